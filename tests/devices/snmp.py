"""SNMP versions 1 and 2c (RFC 1157, RFC 3416): messages, and an agent light enough to run by the hundred."""

import dataclasses

import ber
from device import Protocol
from models import oid_of
from objects import parse_oid

PORT = 161
COMMUNITIES = "vrelm public"

VERSION_1, VERSION_2C = 0, 1
GET, GET_NEXT, RESPONSE, SET = 0xA0, 0xA1, 0xA2, 0xA3
TOO_BIG, NO_SUCH_NAME, BAD_VALUE, GEN_ERR, WRONG_TYPE, NO_CREATION = 1, 2, 3, 5, 7, 11
NO_SUCH_OBJECT, END_OF_MIB_VIEW = (0x80, b""), (0x82, b"")

# Settings of the agent that bound the objects of a Get or GetNext, and the error that a larger one gets.
BOUNDS = {"tooBigAbove": TOO_BIG, "genErrAbove": GEN_ERR, "noSuchNameAbove": NO_SUCH_NAME}
# The same for answers without error that hold a varbind fewer or more than asked.
MISCOUNTS = {"oneFewerAbove": lambda found: found[:-1], "oneMoreAbove": lambda found: found + found[-1:]}


@dataclasses.dataclass
class Message:
    version: int
    community: bytes
    kind: int
    request_id: int
    bindings: list  # Pairs of an OID's arcs and a (tag, content) value.
    error_status: int = 0
    error_index: int = 0

    @classmethod
    def decode(cls, data):
        ((_, message),) = ber.decode(data)
        (_, version), (_, community), (kind, pdu) = ber.decode(message)
        *numbers, (_, binding_list) = ber.decode(pdu)
        request_id, status, index = (ber.to_integer(content) for _, content in numbers)
        pairs = (ber.decode(binding) for _, binding in ber.decode(binding_list))
        bindings = [(ber.to_oid(name), value) for (_, name), value in pairs]
        return cls(ber.to_integer(version), community, kind, request_id, bindings, status, index)

    def encode(self):
        def integer(number):
            return ber.encode(ber.INTEGER, ber.from_integer(number))

        def binding(oid, value):
            name = ber.encode(ber.OBJECT_IDENTIFIER, ber.from_oid(oid))
            return ber.encode(ber.SEQUENCE, name + ber.encode(*value))

        numbers = b"".join(map(integer, (self.request_id, self.error_status, self.error_index)))
        bindings = ber.encode(ber.SEQUENCE, b"".join(binding(*each) for each in self.bindings))
        head = integer(self.version) + ber.encode(ber.OCTET_STRING, self.community)
        return ber.encode(ber.SEQUENCE, head + ber.encode(self.kind, numbers + bindings))


class Snmp(Protocol):
    """What the agent and the relay share."""

    name = "snmp"
    port = PORT

    def refuse(self, reply, code):
        return dataclasses.replace(Message.decode(reply), error_status=code, error_index=1).encode()

    def misdirect(self, reply):
        message = Message.decode(reply)
        return dataclasses.replace(message, request_id=message.request_id ^ 0x40000000).encode()


class Agent(Snmp):
    """Serves Get, GetNext and Set from the objects of a printer, and answers as faulty agents in the field
    do where its settings say so. It reads them on every request."""

    def __init__(self, printer):
        self._settings = printer.settings
        self._objects = printer.objects

    def answer(self, request, send):
        try:
            message = Message.decode(request)
        except ValueError:
            return
        handle = {GET: self._get, GET_NEXT: self._get_next, SET: self._set}.get(message.kind)
        known = message.community in self._settings["communities"].encode().split()
        if handle and known and message.version in (VERSION_1, VERSION_2C):
            send(dataclasses.replace(message, kind=RESPONSE, **handle(message)).encode())

    def _get(self, message):
        found = [(oid, self._objects.get(oid) or NO_SUCH_OBJECT) for oid, _ in message.bindings]
        return self._read(message, found)

    def _get_next(self, message):
        found = [
            self._endless_after(oid)
            or self._stray_after(oid)
            or self._objects.after(oid)
            or (oid, END_OF_MIB_VIEW)
            for oid, _ in message.bindings
        ]
        return self._read(message, found)

    def _stray_after(self, oid):
        """What the setting "nextOf" names in place of the object that follows, as a faulty agent answers."""
        for pair in self._settings["nextOf"].split():
            asked, _, answered = pair.partition(">")
            if parse_oid(asked) == oid:
                return parse_oid(answered), self._objects.get(parse_oid(answered)) or END_OF_MIB_VIEW
        return None

    def _endless_after(self, oid):
        """Behind each row of the column named by the setting "endless", one more, as a faulty agent has it."""
        column = self._settings["endless"] and parse_oid(self._settings["endless"])
        if not column or oid[: len(column)] != column:
            return None
        row = oid[len(column)] + 1 if len(oid) > len(column) else 1
        return column + (row,), (ber.INTEGER, ber.from_integer(row))

    def _read(self, message, found):
        """The answer to a Get or GetNext that finds these bindings. A request too large for the agent is
        refused as a whole; else the first object that fails, or that a version 1 agent lacks, is named; and
        an answer that carries an object too big for any message is refused last, as it is put together."""
        for setting, status in BOUNDS.items():
            if self._more_than(setting, found):
                return self._refusal(message, status)
        for index, (oid, value) in enumerate(found, 1):
            if self._among("genErrAt", oid):
                return self._refusal(message, GEN_ERR, index)
            if message.version == VERSION_1 and value in (NO_SUCH_OBJECT, END_OF_MIB_VIEW):
                return self._refusal(message, NO_SUCH_NAME, index)
        if any(self._among("tooBigWith", oid) for oid, _ in found):
            return self._refusal(message, TOO_BIG)
        for setting, miscount in MISCOUNTS.items():
            if self._more_than(setting, found):
                return {"bindings": miscount(found)}
        return {"bindings": found}

    def _more_than(self, setting, bindings):
        """Whether there are more bindings than the setting allows; an empty one allows any number."""
        return self._settings[setting] != "" and len(bindings) > int(self._settings[setting])

    def _among(self, setting, oid):
        """Whether the OID is at or below one of the objects that the setting names, separated by blanks."""
        return any(oid[: len(each)] == each for each in map(oid_of, self._settings[setting].split()))

    def _refusal(self, message, status, index=0):
        """An error answer that names the object at the index, or none at 0, as the setting "errorIndex" has
        it: there, at 0 whatever it is, or behind the last; tooBig names none. The setting "errorBindings" says
        whether its varbind list echoes the request, as most agents do, or is empty."""
        named = {"right": index, "zero": 0, "beyond": len(message.bindings) + 1}[self._settings["errorIndex"]]
        bindings = {"echo": message.bindings, "none": []}[self._settings["errorBindings"]]
        return {"error_status": status, "error_index": 0 if status == TOO_BIG else named, "bindings": bindings}

    def _set(self, message):
        missing = NO_SUCH_NAME if message.version == VERSION_1 else NO_CREATION
        mistyped = BAD_VALUE if message.version == VERSION_1 else WRONG_TYPE
        for index, (oid, (tag, _)) in enumerate(message.bindings, 1):
            present = self._objects.get(oid)
            if not present or present[0] != tag:
                return self._refusal(message, mistyped if present else missing, index)
        for oid, value in message.bindings:
            self._objects.put(oid, value)
        return {}
