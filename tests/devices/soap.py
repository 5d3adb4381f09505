"""The TransferWithData call: SOAP 1.2 envelopes, with the data beside them in an XOP package."""

import base64
import collections
import email
from xml.etree import ElementTree

ENVELOPE = "http://www.w3.org/2003/05/soap-envelope"
RPC = "http://www.w3.org/2003/05/soap-rpc"
XOP = "http://www.w3.org/2004/08/xop/include"
DEVICE_CONTROL = "http://zrcm.example/KalvoNet/DeviceControl/1-0"

XOP_TYPE = "application/xop+xml"
BOUNDARY = "sharing-computer-part"
ROOT_ID, DATA_ID = "envelope", "cid:00000002"

Transfer = collections.namedtuple("Transfer", "target port request data")


def read_transfer(body):
    """Raises ValueError when the body is no such call."""
    try:
        envelope, parts = _unpack(body)
        call = ElementTree.fromstring(envelope).find(f"{{{ENVELOPE}}}Body/*")
        target, port, request = (call.findtext(name).strip() for name in ("Target", "Port", "Request"))
        include = call.find(f"Data/{{{XOP}}}Include")
        data = call.findtext("Data").encode() if include is None else parts[include.get("href")]
    except (ElementTree.ParseError, AttributeError, KeyError) as error:
        raise ValueError("not a TransferWithData call") from error
    return Transfer(target, port, request, data)


def _unpack(body):
    """The envelope, and the decoded parts by content id."""
    if body.startswith(b"<"):
        return body, {}
    package = email.message_from_bytes(body)
    if not package.is_multipart() or package.defects:
        raise ValueError("not an XOP package")
    parts = {part["content-id"]: part.get_payload(decode=True) for part in package.get_payload()}
    return parts[package.get_param("start")], parts


def _envelope(content):
    return (
        '<?xml version="1.0" encoding="utf-8"?>'
        f'<env:Envelope xmlns:env="{ENVELOPE}" xmlns:rpc="{RPC}" xmlns:zrws="{DEVICE_CONTROL}">'
        f"<env:Body>{content}</env:Body></env:Envelope>"
    )


def _result(code, returned=""):
    return _envelope(
        "<zrws:TransferWithDataResponse><rpc:result>zrws:Result</rpc:result>"
        f"<zrws:Result><zrws:Code>{code}</zrws:Code>{returned}</zrws:Result>"
        "</zrws:TransferWithDataResponse>"
    )


def success(data):
    lines = [
        f'content-type: multipart/related; type="{XOP_TYPE}"; start="{ROOT_ID}"; boundary={BOUNDARY}',
        "mime-version: 1.0",
        "",
        f"--{BOUNDARY}",
        f"content-id: {ROOT_ID}",
        f'content-type: {XOP_TYPE}; charset=utf-8; type="application/soap+xml"',
        "",
        _result(0, f"<zrws:Return><Reply>0</Reply><Data>href={DATA_ID}</Data></zrws:Return>"),
        f"--{BOUNDARY}",
        f"content-id: {DATA_ID}",
        "content-transfer-encoding: base64",
        "content-type: application/octet-stream",
        "",
        *base64.encodebytes(data).decode().split("\n"),
        f"--{BOUNDARY}--",
    ]
    return "\r\n".join(lines).encode()


def failure(code):
    return _result(code).encode()


def fault(value):
    return _envelope(
        f"<env:Fault><env:Code><env:Value>{value}</env:Value></env:Code>"
        '<env:Reason><env:Text xml:lang="en">The call was refused</env:Text></env:Reason></env:Fault>'
    ).encode()
