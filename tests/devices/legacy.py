"""A page printer without a Printer MIB: its device ID and its status reply."""

import struct

DEVICE_ID = "MFG:Example;MDL:Page 100;CMD:QRL,PCL;"
READY = 1000

FORMAT = 0x11
SIZE = 51
ABSENT = 0xFF


def page_status(code):
    """The reply of a colour page printer with two trays."""
    fields = [
        (0, "B", FORMAT),
        (2, "H", code),
        (4, "H", 64),  # Megabytes of memory.
        (6, "3B", 40, 50, 60),  # Yellow, magenta and cyan toner.
        (9, "3B", ABSENT, ABSENT, ABSENT),  # Waste toner, fuser oil, tray 5.
        (20, "I", 12345),  # Pages.
        (28, "2B", 70, 90),  # Black toner, photoconductor.
        (30, "3B", 50, 100, ABSENT),  # Levels of trays 1 to 3.
        (33, "2H", 100, 250),  # Capacities of trays 1 and 2.
        (47, "B", ABSENT),  # Tray 4.
    ]
    status = bytearray(SIZE)
    for offset, layout, *values in fields:
        struct.pack_into(">" + layout, status, offset, *values)
    return f"@QRL STATUS CODE={status.hex().upper()}\r\n"
