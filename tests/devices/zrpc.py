"""The device's side of ZRPC, with the functions of definitions/ZRPC.xml."""

import collections
import struct

from device import Protocol
from text import to_bytes

PORT = 32473
MAGIC = b"KALVO"
HEADER = struct.Struct(">5scBBHHH")
Header = collections.namedtuple("Header", "magic letter device_type number function result length")

IDENTITY, STATUS, DESCRIPTION = (0x00, 0x0000), (0x01, 0x0001), (0x01, 0x0002)
SUCCESS, CIPHER_REQUIRED, UNSUPPORTED = 0x0000, 0xF001, 0xFF01
DEVICE_STATUS_UNKNOWN, PRINTER_STATUS_UNKNOWN = b"\x01", b"\x02"
DESCRIPTION_OBJECTS = (
    "ppmPrinterIEEE1284DeviceId",
    "hrDeviceDescr",  # As the printer's name.
    "prtGeneralPrinterName",
    "hrDeviceDescr",
    "sysLocation",
)

ROTATIONS = (3, 11, 6, 14, 1, 9, 5, 12)
ARC4_KEY = "58213946715238469172583649217538"
ARC4_DEVICE_NUMBER = 0x85
ARC4_NUMBERS = range(0x80, 0xFF)
ARC4_CLEAR_TAIL = 14


def scramble(data, mac):
    """Cipher kind 1. Data of odd length grows by one byte."""
    key = int(mac[-4:], 16)
    count = ROTATIONS[key & 7]
    words = (word ^ key for (word,) in struct.iter_unpack(">H", data + bytes(len(data) % 2)))
    return b"".join(struct.pack(">H", (word << count | word >> (16 - count)) & 0xFFFF) for word in words)


def arc4(data, key):
    """Cipher kind 2, which leaves the last bytes as they are."""
    state = list(range(256))
    j = 0
    for i in range(256):
        j = (j + state[i] + key[i % len(key)]) % 256
        state[i], state[j] = state[j], state[i]

    result = bytearray(data)
    j = 0
    for position in range(len(data) - ARC4_CLEAR_TAIL):
        i = (position + 1) % 256
        j = (j + state[i]) % 256
        state[i], state[j] = state[j], state[i]
        result[position] ^= state[(state[i] + state[j]) % 256]
    return bytes(result)


def _counted(content):
    return struct.pack(">H", len(content)) + content


def _with_header(reply, **changes):
    return HEADER.pack(*Header(*HEADER.unpack_from(reply))._replace(**changes)) + reply[HEADER.size :]


class Server(Protocol):
    name = "zrpc"
    port = PORT
    groups = ()

    def __init__(self, printer):
        self._printer = printer
        self._settings = printer.settings

    def answer(self, request, send):
        if len(request) < HEADER.size:
            return
        header = Header(*HEADER.unpack_from(request))
        if header.magic != MAGIC or not header.letter.isupper():
            return
        result, data = self._run(header)
        number = ARC4_DEVICE_NUMBER if self._settings["cipher"] == "arc4" else 0
        reply = header._replace(letter=header.letter.lower(), number=number, result=result, length=len(data))
        send(HEADER.pack(*reply) + self._encipher(header, data))

    def refuse(self, reply, code):
        return _with_header(reply, result=code, length=0)[: HEADER.size]

    def misdirect(self, reply):
        return _with_header(reply, function=0x7FFF)

    def _run(self, header):
        function = header.device_type, header.function
        if function == IDENTITY and header.letter in b"PQ":
            name = _counted(to_bytes(self._settings["nicName"])) if header.letter == b"Q" else b""
            return SUCCESS, self._identity() + name
        read = {STATUS: self._status, DESCRIPTION: self._description}.get(function)
        if not read or header.letter != b"Q":
            return UNSUPPORTED, b""
        if self._settings["cipher"] == "arc4" and header.number != ARC4_DEVICE_NUMBER:
            return CIPHER_REQUIRED, b""
        return SUCCESS, read()

    def _identity(self):
        scrambles = self._settings["cipher"] == "scramble"
        password_cipher = 0
        return struct.pack(
            ">6scBBHI",
            bytes.fromhex(self._printer.mac()),
            to_bytes(self._settings["version"]),
            scrambles,
            scrambles,
            password_cipher,
            int(self._settings["capabilities"], 0),
        )

    def _status(self):
        content = self._printer.content
        device = content("hrDeviceStatus") or DEVICE_STATUS_UNKNOWN
        printer = content("hrPrinterStatus") or PRINTER_STATUS_UNKNOWN
        return device + printer + _counted(content("hrPrinterDetectedErrorState"))

    def _description(self):
        return b"".join(_counted(self._printer.content(name)) for name in DESCRIPTION_OBJECTS)

    def _encipher(self, request, data):
        # A caller expects ARC4 only once it has learnt the device number, and then it sends that number.
        if request.number in ARC4_NUMBERS:
            return arc4(data, to_bytes(self._settings["key"]))
        if self._settings["cipher"] == "scramble" and (request.device_type, request.function) != IDENTITY:
            return scramble(data, self._printer.mac())
        return data
