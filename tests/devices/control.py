"""The control protocol, whose other end is tests/support/Lab.cpp.

A message is a list of byte strings: their number, then each with its length, all numbers 32 bits
big-endian. A request is a method of Session and its arguments; the answer is "ok" and the results,
or "error" and a text.
"""

import contextlib
import resource
import socket
import struct
import subprocess
import tempfile
import threading
from pathlib import Path

import capture
from faults import Fault
from network import Networks, find_tool
from peer import Peer
from printer import Printer
from reactor import Reactor
from relay import Relay
from sharing import SharingComputer
from snmpd import Snmpd
from text import to_bytes, to_text

DEVICE_KINDS = {
    "peer": Peer,
    "printer": Printer,
    "relay": Relay,
    "sharing": SharingComputer,
    "snmpd": Snmpd,
}
COMMAND_SECONDS = 120
WAIT_SECONDS = 30


def _pairs(words):
    return dict(zip(words[::2], words[1::2]))


class Session:
    """Everything that one client has started. It all goes when the client does."""

    def __init__(self, reactor):
        self._reactor = reactor
        self._resources = contextlib.ExitStack()
        self._folder = Path(self._resources.enter_context(tempfile.TemporaryDirectory(prefix="lab")))
        self._networks = self._resources.enter_context(contextlib.closing(Networks()))
        self._devices = []

    def close(self):
        self._resources.close()

    def add_network(self):
        return [self._networks.add().number]

    def add_devices(self, kind, addresses, *settings):
        addresses = addresses.split()
        self._networks.provide(addresses)
        first = len(self._devices)
        for address in addresses:
            device = DEVICE_KINDS[kind](self._reactor, self._networks, address, _pairs(settings))
            self._devices.append(device)
            self._resources.callback(device.stop)
            device.start()
        return range(first, len(self._devices))

    def start(self, device):
        self._device(device).start()

    def stop(self, device):
        self._device(device).stop()

    def set(self, device, *settings):
        self._device(device).set(_pairs(settings))

    def get(self, device, name):
        return [self._device(device).get(name)]

    def misbehave(self, device, kind, protocol, skip, times, percent, number, text):
        fault = Fault(kind, protocol, int(skip), int(times), int(percent), int(number), text)
        self._device(device).misbehave(fault)

    def behave(self, device):
        self._device(device).behave()

    def received(self, device, protocol):
        datagrams = self._device(device).received(protocol)
        fields = ((each.source[0], each.source[1], each.destination[0], each.data) for each in datagrams)
        return [word for each in fields for word in each]

    def send(self, device, host, port, data):
        self._device(device).send(host, int(port), data)

    def wait_for(self, device, protocol, count):
        return [int(self._device(device).wait_for(protocol, int(count), WAIT_SECONDS))]

    def capture(self, device, protocol):
        return [capture.pcap(self._device(device).received(protocol))]

    def write_file(self, name, content):
        path = self._folder / name
        path.write_bytes(to_bytes(content))
        return [path]

    def run(self, standard_input, program, *arguments):
        done = subprocess.run(
            [find_tool(program), *arguments],
            input=to_bytes(standard_input),
            capture_output=True,
            cwd=self._folder,
            env=Snmpd.environment(self._folder),
            timeout=COMMAND_SECONDS,
            check=False,
        )
        return [done.returncode, done.stdout, done.stderr]

    def _device(self, number):
        return self._devices[int(number)]


def _read_message(stream):
    def number():
        return struct.unpack(">I", stream.read(4))[0]

    return [to_text(stream.read(number())) for _ in range(number())]


def _pack_message(words):
    words = [word if isinstance(word, bytes) else to_bytes(str(word)) for word in words]
    return struct.pack(">I", len(words)) + b"".join(struct.pack(">I", len(word)) + word for word in words)


def _serve_client(connection, reactor):
    with connection, connection.makefile("rb") as stream, contextlib.closing(Session(reactor)) as session:
        connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        with contextlib.suppress(struct.error, ConnectionError):  # The client has gone.
            while True:
                method, *arguments = _read_message(stream)
                try:
                    answer = ["ok", *(getattr(session, method)(*arguments) or [])]
                except Exception as error:  # Whatever went wrong, it is the test that must hear of it.
                    answer = ["error", f"{type(error).__name__}: {error}"]
                connection.sendall(_pack_message(answer))


def serve(listener, connection):
    """Serves the connection and every later one, each on a thread of its own."""
    _, most_files = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (most_files, most_files))
    reactor = Reactor()
    while True:
        threading.Thread(target=_serve_client, args=(connection, reactor)).start()
        connection, _ = listener.accept()
