"""A set of SNMP objects, and the text form in which tests give and read their values."""

import bisect
import socket

import ber
from text import to_bytes, to_text

NUMBER_TAGS = {"i": ber.INTEGER, "u": ber.GAUGE, "c": ber.COUNTER, "t": ber.TIME_TICKS}
NUMBER_LETTERS = {tag: letter for letter, tag in NUMBER_TAGS.items()}


def parse_oid(text):
    return tuple(map(int, text.split(".")))


def format_oid(arcs):
    return ".".join(map(str, arcs))


def parse_value(text):
    """A type letter of snmpset, a blank and the value, as (tag, content). The letter b gives a whole value in
    hex, tag and length too, which is sent as it stands, however odd."""
    letter, _, value = text.partition(" ")
    match letter:
        case "s":
            return ber.OCTET_STRING, to_bytes(value)
        case "x":
            return ber.OCTET_STRING, bytes.fromhex(value)
        case "o":
            return ber.OBJECT_IDENTIFIER, ber.from_oid(parse_oid(value))
        case "a":
            return ber.IP_ADDRESS, socket.inet_aton(value)
        case "b":
            return ber.RAW, bytes.fromhex(value)
    return NUMBER_TAGS[letter], ber.from_integer(int(value))


def format_value(tag, content):
    match tag:
        case ber.OCTET_STRING:
            return "s " + to_text(content)
        case ber.OBJECT_IDENTIFIER:
            return "o " + format_oid(ber.to_oid(content))
        case ber.IP_ADDRESS:
            return "a " + socket.inet_ntoa(content)
        case ber.RAW:
            return "b " + content.hex()
    return f"{NUMBER_LETTERS[tag]} {ber.to_integer(content)}"


class Objects:
    """Values, each a (tag, content) pair, in the order of their OIDs."""

    def __init__(self, values):
        self._values = dict(values)
        self._order = sorted(self._values)

    def __iter__(self):
        return ((oid, self._values[oid]) for oid in self._order)

    def get(self, oid):
        return self._values.get(oid)

    def after(self, oid):
        """The next object as (OID, value), or None behind the last."""
        index = bisect.bisect_right(self._order, oid)
        return (self._order[index], self._values[self._order[index]]) if index < len(self._order) else None

    def put(self, oid, value):
        if oid not in self._values:
            bisect.insort(self._order, oid)
        self._values[oid] = value

    def change(self, oid, text):
        """Sets one object from its text form; the empty text removes everything at or below the OID."""
        if text:
            self.put(oid, parse_value(text))
        else:
            self._values = {key: value for key, value in self._values.items() if key[: len(oid)] != oid}
            self._order = sorted(self._values)
