"""Received datagrams as a capture file, so that tshark can judge them."""

import socket
import struct

from network import family_of

PCAP_MAGIC = 0xA1B2C3D4
LINKTYPE_RAW = 101
HOP_LIMIT = 64


def _packet(datagram):
    family = family_of(datagram.source[0])
    ends = (datagram.source, datagram.destination)
    addresses = b"".join(socket.inet_pton(family, end[0]) for end in ends)
    udp = struct.pack(">4H", ends[0][1], ends[1][1], 8 + len(datagram.data), 0) + datagram.data
    if family == socket.AF_INET6:
        header = struct.pack(">IHBB", 6 << 28, len(udp), socket.IPPROTO_UDP, HOP_LIMIT)
    else:
        header = struct.pack(">BxH4xBB2x", 0x45, 20 + len(udp), HOP_LIMIT, socket.IPPROTO_UDP)
    return header + addresses + udp


def pcap(datagrams):
    """The IP and UDP headers are rebuilt from the addresses, without checksums."""
    parts = [struct.pack(">IHH8xII", PCAP_MAGIC, 2, 4, 0xFFFF, LINKTYPE_RAW)]
    for second, packet in enumerate(map(_packet, datagrams)):
        parts.append(struct.pack(">4I", second, 0, len(packet), len(packet)) + packet)
    return b"".join(parts)
