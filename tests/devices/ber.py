"""As much of the Basic Encoding Rules as SNMP versions 1 and 2c need. Bad input raises ValueError."""

INTEGER = 0x02
OCTET_STRING = 0x04
NULL = 0x05
OBJECT_IDENTIFIER = 0x06
SEQUENCE = 0x30
IP_ADDRESS = 0x40
COUNTER = 0x41
GAUGE = 0x42
TIME_TICKS = 0x43
# In place of a tag: the content is a whole value, tag and length too, to be sent as it stands.
RAW = None


def encode(tag, content):
    if tag is RAW:
        return content
    if len(content) < 0x80:
        return bytes([tag, len(content)]) + content
    return bytes([tag, 0x82]) + len(content).to_bytes(2, "big") + content


def decode(data):
    """The (tag, content) pairs that follow each other in the data."""
    values = []
    position = 0
    while position < len(data):
        tag, length = data[position : position + 2]
        position += 2
        if length & 0x80:
            width = length & 0x7F
            length = int.from_bytes(data[position : position + width], "big")
            position += width
        if position + length > len(data):
            raise ValueError("a value is longer than what holds it")
        values.append((tag, data[position : position + length]))
        position += length
    return values


def from_integer(number):
    return number.to_bytes((number if number >= 0 else ~number).bit_length() // 8 + 1, "big", signed=True)


def to_integer(content):
    return int.from_bytes(content, "big", signed=True)


def from_oid(arcs):
    content = bytearray()
    for arc in (40 * arcs[0] + arcs[1], *arcs[2:]):
        shifts = range(max(arc.bit_length() - 1, 0) // 7 * 7, -1, -7)
        content += bytes((arc >> shift) & 0x7F | (0x80 if shift else 0) for shift in shifts)
    return bytes(content)


def to_oid(content):
    arcs = []
    arc = 0
    for byte in content:
        arc = arc << 7 | byte & 0x7F
        if byte < 0x80:
            arcs.append(arc)
            arc = 0
    if not arcs:
        return ()
    first = min(arcs[0] // 40, 2)
    return (first, arcs[0] - 40 * first, *arcs[1:])
