"""What all simulated devices share: settings, sockets, a record of what arrived, and misbehaviour."""

import collections
import contextlib
import functools
import random
import socket

from network import family_of

KEPT_DATAGRAMS = 10000

Datagram = collections.namedtuple("Datagram", "protocol source destination data")


class Audience:
    """The sockets on which the devices of a network hear broadcasts and multicasts to one port."""

    _open = {}  # By network and port.

    def __init__(self, reactor, sockets):
        self.members = []
        self.sockets = sockets
        for sock in sockets:
            reactor.watch(sock, functools.partial(self._hear, sock.getsockname()))

    @classmethod
    @contextlib.contextmanager
    def joined(cls, reactor, network, endpoint):
        """The first member opens the sockets and the last closes them."""
        protocol = endpoint.protocol
        key = network.ipv4, protocol.port
        if key not in cls._open:
            cls._open[key] = cls(reactor, network.bind_groups(protocol.port, protocol.groups))
        members = cls._open[key].members
        members.append(endpoint)
        yield
        members.remove(endpoint)
        if not members:
            for sock in cls._open.pop(key).sockets:
                reactor.close(sock)

    def _hear(self, destination, data, source):
        for member in self.members:
            if member.sock.family == family_of(source[0]):
                member.hear(destination, data, source)


class Endpoint:
    """One protocol of a device on one of its addresses."""

    def __init__(self, device, protocol, sock):
        self.device = device
        self.protocol = protocol
        self.sock = sock
        self.previous_reply = None

    def hear(self, destination, data, source):
        self.device.record(Datagram(self.protocol.name, source, destination, data))
        self.protocol.answer(data, lambda reply: self.device.reply(self, reply, source))

    def send(self, data, destination, sock=None):
        # The device may have been stopped, or the network removed, while the reply was delayed.
        with contextlib.suppress(OSError):
            (sock or self.sock).sendto(data, destination)


class Protocol:
    """One wire protocol of a device."""

    name = ""
    port = 0
    groups = None  # The multicast groups of a protocol that also hears broadcasts.

    def answer(self, request, send):
        """Calls send(reply), at once or later, unless the request is to be ignored."""
        raise NotImplementedError

    def refuse(self, reply, code):
        """The reply turned into the protocol's error answer."""
        raise NotImplementedError

    def misdirect(self, reply):
        """The reply changed so that it belongs to another request."""
        raise NotImplementedError


class Device:
    """A simulated device. A subclass names its settings in DEFAULTS and implements protocols()."""

    DEFAULTS = {}

    def __init__(self, reactor, networks, address, settings):
        self.reactor = reactor
        self.networks = networks
        self.address = address
        self.settings = {"alsoAt": "", "mac": "", **self.DEFAULTS}
        self.random = random.Random(address)
        self._faults = []
        self._received = collections.deque(maxlen=KEPT_DATAGRAMS)
        self._counts = collections.Counter()
        self._running = contextlib.ExitStack()
        self.set(settings)

    def protocols(self):
        raise NotImplementedError

    def addresses(self):
        return [self.address, *self.settings["alsoAt"].split()]

    def address_of(self, family):
        """The first address of that family, or the empty text."""
        return next((each for each in self.addresses() if family_of(each) == family), "")

    def mac(self):
        """Twelve hex digits: the setting, else made from the address."""
        packed = socket.inet_pton(family_of(self.address), self.address)
        return self.settings["mac"] or f"02{len(packed):02X}{packed[-4:].hex().upper()}"

    def start(self):
        self.stop()
        self.networks.provide(self.addresses())
        with self.reactor.lock:
            for protocol in self.protocols():
                for address in self.addresses():
                    self._listen(protocol, address)

    def stop(self):
        with self.reactor.lock:
            self._running.close()

    def set(self, settings):
        with self.reactor.lock:
            for name, value in settings.items():
                self.set_one(name, value)

    def set_one(self, name, value):
        if name not in self.settings:
            raise KeyError(f"a {type(self).__name__} has no setting {name}")
        self.settings[name] = value

    def get(self, name):
        with self.reactor.lock:
            return self.mac() if name == "mac" else self.settings[name]

    def misbehave(self, fault):
        if fault.kind == "impersonate":
            self.networks.provide([fault.text])
        with self.reactor.lock:
            self._faults.append(fault)

    def behave(self):
        with self.reactor.lock:
            self._faults.clear()

    def record(self, datagram):
        self._received.append(datagram)
        self._counts.update(("", datagram.protocol))

    def received(self, protocol):
        with self.reactor.lock:
            return [each for each in self._received if protocol in ("", each.protocol)]

    def wait_for(self, protocol, count, seconds):
        with self.reactor.lock:
            return self.reactor.lock.wait_for(lambda: self._counts[protocol] >= count, seconds)

    def reply(self, endpoint, reply, destination):
        """Sends the reply, or what the first fault that strikes makes of it."""
        striking = [fault for fault in self._faults if fault.strikes(endpoint.protocol.name, self.random)]
        if striking:
            striking[0].apply(endpoint, reply, destination)
        else:
            endpoint.send(reply, destination)
        endpoint.previous_reply = reply

    def _listen(self, protocol, address):
        network = self.networks.of(address)
        endpoint = Endpoint(self, protocol, network.bind(address, protocol.port))
        self.reactor.watch(endpoint.sock, functools.partial(endpoint.hear, (address, protocol.port)))
        self._running.callback(self.reactor.close, endpoint.sock)
        if protocol.groups is not None:
            self._running.enter_context(Audience.joined(self.reactor, network, endpoint))
        return endpoint
