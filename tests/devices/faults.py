"""The ways in which a device can misbehave. tests/support/Lab.h describes each kind."""

import dataclasses

from text import to_bytes

ALWAYS = -1


@dataclasses.dataclass
class Fault:
    kind: str
    protocol: str
    skip: int
    times: int
    percent: int
    number: int
    text: str

    def strikes(self, protocol, random):
        """Counts one reply of the protocol, and tells whether it is one to spoil."""
        if self.protocol not in ("", protocol) or self.times == 0:
            return False
        if self.skip > 0:
            self.skip -= 1
            return False
        if random.randrange(100) >= self.percent:
            return False
        if self.times != ALWAYS:
            self.times -= 1
        return True

    def apply(self, endpoint, reply, destination):
        device = endpoint.device
        if self.kind == "delay":
            device.reactor.call_later(self.number, lambda: endpoint.send(reply, destination))
        elif self.kind == "impersonate":
            with device.networks.of(self.text).bind(self.text, endpoint.protocol.port) as sock:
                endpoint.send(reply, destination, sock)
        elif self.kind == "other-port":
            address = endpoint.sock.getsockname()[0]
            with device.networks.of(address).bind(address, 0) as sock:
                endpoint.send(reply, destination, sock)
        else:
            for datagram in self._in_place_of(reply, endpoint):
                endpoint.send(datagram, destination)

    def _in_place_of(self, reply, endpoint):
        match self.kind:
            case "drop":
                return []
            case "repeat":
                return [reply] * (1 + max(self.number, 1))
            case "stale":
                return [endpoint.previous_reply, reply] if endpoint.previous_reply else [reply]
            case "cut":
                return [reply[: self.number]]
            case "garble":
                return [_garble(reply, max(self.number, 1), endpoint.device.random)]
            case "precede":
                return [to_bytes(self.text), reply]
            case "replace":
                return [to_bytes(self.text)]
            case "refuse":
                return [endpoint.protocol.refuse(reply, self.number)]
            case "misdirect":
                return [endpoint.protocol.misdirect(reply)]
        raise ValueError(f"no such fault: {self.kind}")


def _garble(data, count, random):
    garbled = bytearray(data)
    for position in random.sample(range(len(data)), min(count, len(data))):
        garbled[position] ^= random.randrange(1, 256)
    return bytes(garbled)
