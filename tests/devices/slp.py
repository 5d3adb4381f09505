"""A service agent that answers SLP version 2 attribute requests (RFC 2608, RFC 3111)."""

import ipaddress
import re
import socket
import struct

from device import Protocol
from text import to_bytes, to_text

PORT = 427
VERSION = 2
ATTRIBUTE_REQUEST, ATTRIBUTE_REPLY = 6, 7
SERVICE_URL = "service:x-32473-device"
SCOPE = "DEFAULT"
XID_OFFSET = 10

# Tags in braces do not ask for an attribute; they say which devices are to answer.
FILTER = re.compile(r"\{x-32473-p-nd:([^|]*)\|([^}]*)\},?")
RESERVED = re.compile(r"[(),\\!<=>~\x00-\x1f\x7f]")


def _read_request(data):
    """The XID and the texts: language, previous responders, URL, scopes, tags and SPI."""
    if data[:2] != bytes([VERSION, ATTRIBUTE_REQUEST]) or int.from_bytes(data[2:5], "big") != len(data):
        raise ValueError("not an attribute request")
    (xid,) = struct.unpack_from(">H", data, XID_OFFSET)
    position = XID_OFFSET + 2
    texts = []
    for _ in range(6):
        (length,) = struct.unpack_from(">H", data, position)
        texts.append(to_text(data[position + 2 : position + 2 + length]))
        position += 2 + length
    if position != len(data):
        raise ValueError("the lengths do not add up")
    return xid, texts


def _reply(xid, error, attribute_list):
    no_authentication = 0
    tail = struct.pack(">HH2sHH", xid, 2, b"en", error, len(attribute_list))
    tail += attribute_list + bytes([no_authentication])
    return bytes([VERSION, ATTRIBUTE_REPLY]) + (XID_OFFSET + len(tail)).to_bytes(3, "big") + bytes(5) + tail


def _xid_of(reply):
    return struct.unpack_from(">H", reply, XID_OFFSET)[0]


def _escape(value):
    return RESERVED.sub(lambda match: f"\\{ord(match[0]):02X}", value)


class Responder(Protocol):
    """Gives the device's addresses and what its slp_attributes() adds."""

    name = "slp"
    port = PORT
    groups = ("239.255.255.253", "ff02::116")

    def __init__(self, device):
        self._device = device

    def answer(self, request, send):
        try:
            xid, (_, _, url, scopes, tags, _) = _read_request(request)
            meant = url == SERVICE_URL and SCOPE in scopes.split(",") and self._passes(FILTER.findall(tags))
        except (ValueError, struct.error):
            return
        wanted = [tag for tag in FILTER.sub("", tags).split(",") if tag]
        attributes = [
            f"({tag}={_escape(value)})"
            for tag, value in self._attributes().items()
            if value and (not wanted or tag in wanted)
        ]
        if meant and attributes:
            send(_reply(xid, 0, to_bytes(",".join(attributes))))

    def refuse(self, reply, code):
        return _reply(_xid_of(reply), code, b"")

    def misdirect(self, reply):
        return reply[:XID_OFFSET] + struct.pack(">H", _xid_of(reply) ^ 0x8000) + reply[XID_OFFSET + 2 :]

    def _attributes(self):
        return {
            "x-32473-mac": self._device.mac(),
            "x-32473-ipv4": self._device.address_of(socket.AF_INET),
            "x-32473-ipv6": self._device.address_of(socket.AF_INET6),
            **self._device.slp_attributes(),
        }

    def _passes(self, filters):
        macs = [re.sub("[:-]", "", value).upper() for kind, value in filters if kind == "mac"]
        pairs = [value.replace(",", "/") for kind, value in filters if kind != "mac"]
        subnets = [ipaddress.ip_network(pair, strict=False) for pair in pairs]
        addresses = [ipaddress.ip_address(each) for each in self._device.addresses()]
        in_subnet = any(address in subnet for subnet in subnets for address in addresses)
        return (not macs or self._device.mac() in macs) and (not subnets or in_subnet)
