"""A plain UDP peer: it answers nothing, and sends whatever a test asks from its own address and port."""

from device import Device, Protocol
from network import family_of
from text import to_bytes


class Plain(Protocol):
    name = "udp"
    groups = ()  # Also hears what is broadcast to its port.

    def __init__(self, port):
        self.port = port

    def answer(self, request, send):
        """A test reads what arrived instead."""


class Peer(Device):
    DEFAULTS = {"port": "9999"}

    def __init__(self, reactor, networks, address, settings):
        self._sockets = {}  # The first of each family, from which it sends.
        super().__init__(reactor, networks, address, settings)

    def protocols(self):
        return [Plain(int(self.settings["port"]))]

    def send(self, host, port, data):
        """Fails as the system does, so that a test hears of a datagram that did not go."""
        with self.reactor.lock:
            sock = self._sockets.get(family_of(host))
            if sock is None:
                raise OSError(f"the peer at {self.address} has no open socket for {host}")
            sock.sendto(to_bytes(data), (host, port))

    def _listen(self, protocol, address):
        endpoint = super()._listen(protocol, address)
        family = endpoint.sock.family
        if family not in self._sockets:
            self._sockets[family] = endpoint.sock
            self._running.callback(self._sockets.pop, family)
        return endpoint
