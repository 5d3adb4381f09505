"""The server's side of HTTP over UDP.

The client uploads its request in slices and is told with 303 where the response is. It downloads that
range by range until a 200, and closes with an empty POST. The query's "cid" names the exchange.
"""

import dataclasses
import re
import urllib.parse

from device import Protocol

PORT = 3289
LARGEST_DATAGRAM = 1024
UPLOAD_PATH, DOWNLOAD_PATH = "/ws", "/ws/response"
KEPT_EXCHANGES = 1000
REASONS = {
    200: "OK",
    206: "Partial Content",
    303: "See Other",
    400: "Bad Request",
    404: "Not Found",
    416: "Range Not Satisfiable",
    503: "Service Unavailable",
}


class Request:
    def __init__(self, datagram):
        head, self.body = datagram.split(b"\r\n\r\n", 1)
        request_line, *lines = head.decode("ascii").split("\r\n")
        self.method, target, _ = request_line.split(" ")
        self.path, query = target.split("?")
        query = dict(urllib.parse.parse_qsl(query, keep_blank_values=True))
        self.sid, self.cid, self.aborts = query["sid"], query["cid"], query["info"] == "1"
        self.fields = {name.lower(): value.strip() for name, value in (line.split(":", 1) for line in lines)}
        if int(self.fields["content-length"]) != len(self.body):
            raise ValueError("the body is not as long as announced")

    def numbers(self, field):
        return [int(number) for number in re.findall(r"\d+", self.fields.get(field, ""))]

    def response(self, status, fields=None, body=b""):
        fields = {
            "content-location": f"{self.path}?ver=1.00&sid={self.sid}&cid={self.cid}&info={int(self.aborts)}",
            "content-length": len(body),
            **(fields or {}),
        }
        lines = "".join(f"{name}: {value}\r\n" for name, value in fields.items())
        return f"HTTP/1.1 {status} {REASONS[status]}\r\n{lines}\r\n".encode() + body


@dataclasses.dataclass
class Exchange:
    request: bytes = b""
    response: bytes | None = None

    def finish(self, response):
        self.response = response


class Server(Protocol):
    """Calls handler(request body, finish) for each upload, and answers 503 until finish(response body)."""

    name = "http"
    port = PORT

    def __init__(self, settings, handler):
        self._settings = settings
        self._handler = handler
        self._exchanges = {}

    def answer(self, request, send):
        try:
            request = Request(request)
        except (ValueError, KeyError):
            return
        if not request.sid.endswith(self._settings["sidSuffix"]):
            request.sid += self._settings["sidSuffix"]
        send(self._respond(request))

    def refuse(self, reply, code):
        location = re.search(rb"content-location: .*\r\n", reply)[0]
        return b"HTTP/1.1 %d Refused\r\n%scontent-length: 0\r\n\r\n" % (code, location)

    def misdirect(self, reply):
        return reply.replace(b"&cid=", b"&cid=0", 1)

    def _respond(self, request):
        if request.aborts or (request.method, request.path) == ("POST", DOWNLOAD_PATH):
            self._exchanges.pop(request.cid, None)
            return request.response(200)
        if (request.method, request.path) == ("POST", UPLOAD_PATH):
            return self._upload(request)
        if (request.method, request.path) == ("GET", DOWNLOAD_PATH) and request.cid in self._exchanges:
            return self._download(request, self._exchanges[request.cid].response)
        return request.response(404)

    def _upload(self, request):
        numbers = request.numbers("content-range")
        if len(numbers) != 3:
            return request.response(400)
        first, last, total = numbers
        if first == 0:
            self._exchanges[request.cid] = Exchange()
            if len(self._exchanges) > KEPT_EXCHANGES:
                del self._exchanges[next(iter(self._exchanges))]
        exchange = self._exchanges.get(request.cid)
        if not exchange or first != len(exchange.request) or last + 1 != first + len(request.body):
            return request.response(416)
        exchange.request += request.body
        if len(exchange.request) < total:
            return request.response(206)
        self._handler(exchange.request, exchange.finish)
        return request.response(303, {"location": DOWNLOAD_PATH})

    def _download(self, request, body):
        if body is None:
            return request.response(503)
        # The client either acknowledges the range it got or names the first byte it wants.
        acknowledged = request.numbers("content-range")
        first = acknowledged[1] + 1 if len(acknowledged) > 1 else next(iter(request.numbers("range")), 0)
        if first >= len(body):
            return request.response(416)

        total = len(body) if self._settings["tellsTotal"] == "true" else "*"
        widest = {"content-length": len(body), "content-range": f"bytes {len(body)}-{len(body)}/{total}"}
        room = LARGEST_DATAGRAM - len(request.response(206, widest))
        part = body[first : first + min(room, int(self._settings["rangeSize"]))]
        end = first + len(part)
        status = 200 if end == len(body) else 206
        return request.response(status, {"content-range": f"bytes {first}-{end - 1}/{total}"}, part)
