"""A go-between that lets a real SNMP agent be watched and made to misbehave."""

import dataclasses

from device import Device
from snmp import PORT, Message, Snmp

PATIENCE_MILLISECONDS = 5000


def ask_agent(device, agent, request, on_answer):
    """Sends one datagram to the agent from the agent's own side, and hands the first answer to on_answer."""

    def hear(answer, _):
        device.reactor.close(sock)
        on_answer(answer)

    sock = device.networks.of(agent).bind(agent, 0)
    device.reactor.watch(sock, hear)
    device.reactor.call_later(PATIENCE_MILLISECONDS, lambda: device.reactor.close(sock))
    sock.sendto(request, (agent, PORT))


class Forwarder(Snmp):
    def __init__(self, relay):
        self._relay = relay

    def answer(self, request, send):
        def pass_on(answer):
            send(_with_names_of(request, answer) if self._relay.settings["sameOids"] == "true" else answer)

        ask_agent(self._relay, self._relay.settings["agent"], request, pass_on)


def _with_names_of(request, answer):
    asked, answered = Message.decode(request), Message.decode(answer)
    bindings = [(oid, value) for (oid, _), (_, value) in zip(asked.bindings, answered.bindings)]
    return dataclasses.replace(answered, bindings=bindings).encode()


class Relay(Device):
    DEFAULTS = {"agent": "", "sameOids": "false"}

    def protocols(self):
        return [Forwarder(self)]
