"""The SNMP objects of the lab's printer models (RFC 2790, RFC 3418, RFC 3805, PWG 5107.1)."""

import functools

import legacy
from objects import Objects, parse_oid, parse_value

MIB_2 = "1.3.6.1.2.1"
PRIVATE = "1.3.6.1.4.1.32473"
PORT_MONITOR = "1.3.6.1.4.1.2699.1.2"
DEVICE_ID = "MFG:Example;MDL:ColorPage 400;CMD:PJL,PCL,POSTSCRIPT;CLS:PRINTER;"

# Name: the OID of the one instance, and its value.
SCALARS = {
    "sysDescr": (f"{MIB_2}.1.1.0", "s Example network printer"),
    "sysObjectID": (f"{MIB_2}.1.2.0", f"o {PRIVATE}.1"),
    "sysContact": (f"{MIB_2}.1.4.0", "s Help desk"),
    "sysName": (f"{MIB_2}.1.5.0", "s colorpage"),
    "sysLocation": (f"{MIB_2}.1.6.0", "s Second floor"),
    "hrDeviceIndex": (f"{MIB_2}.25.3.2.1.1.1", "i 1"),
    "hrDeviceType": (f"{MIB_2}.25.3.2.1.2.1", f"o {MIB_2}.25.3.1.5"),
    "hrDeviceDescr": (f"{MIB_2}.25.3.2.1.3.1", "s Example ColorPage 400"),
    "hrDeviceID": (f"{MIB_2}.25.3.2.1.4.1", f"o {PRIVATE}.1"),
    "hrDeviceStatus": (f"{MIB_2}.25.3.2.1.5.1", "i 2"),
    "hrPrinterStatus": (f"{MIB_2}.25.3.5.1.1.1", "i 3"),
    "hrPrinterDetectedErrorState": (f"{MIB_2}.25.3.5.1.2.1", "x 00"),
    "prtGeneralPrinterName": (f"{MIB_2}.43.5.1.1.16.1", "s Office printer"),
    "ppmPrinterIEEE1284DeviceId": (f"{PORT_MONITOR}.1.2.1.1.3.1", f"s {DEVICE_ID}"),
    # snmpEngineID (RFC 3411). Real agents have the SNMP engine's objects, behind every enterprise's, so that
    # a GetNext of an object that a printer lacks at the end of its MIB still gets an answer.
    "snmpEngineID": ("1.3.6.1.6.3.10.2.1.1.0", "x 80007f990300112233aabb"),
}
LEGACY_SCALARS = {
    "legacyDeviceId": (f"{PRIVATE}.1.2.2.1.1.1.1.1", f"s {legacy.DEVICE_ID}"),
    "legacyStatus": (f"{PRIVATE}.1.2.2.1.1.1.4.1", f"s {legacy.page_status(legacy.READY)}"),
}

# The prefix of the columns' names: the entry's OID, the arcs in front of the row number, and per
# column its number, the rest of its name, its type letter and a value for each row.
TABLES = {
    "hrStorage": (
        f"{MIB_2}.25.2.3.1",
        "",
        [
            (2, "Type", "o", f"{MIB_2}.25.2.1.2", f"{MIB_2}.25.2.1.9"),
            (3, "Descr", "s", "Main memory", "Font flash"),
            (4, "AllocationUnits", "i", 1024, 512),
            (5, "Size", "i", 262144, 65536),
            (6, "Used", "i", 81920, 4096),
            (7, "AllocationFailures", "c", 0, 2),
        ],
    ),
    "prtInput": (
        f"{MIB_2}.43.8.2.1",
        "1.",
        [
            (2, "Type", "i", 5, 4, 3),
            (3, "DimUnit", "i", 4, 4, 3),
            (4, "MediaDimFeedDirDeclared", "i", -2, 297000, 110000),
            (5, "MediaDimXFeedDirDeclared", "i", -2, 210000, 85000),
            (6, "MediaDimFeedDirChosen", "i", -1, 297001, 110001),
            (7, "MediaDimXFeedDirChosen", "i", -1, 210001, 85001),
            (8, "CapacityUnit", "i", 8, 8, 8),
            (9, "MaxCapacity", "i", 100, 250, 550),
            (10, "CurrentLevel", "i", 0, 125, -3),
            (11, "Status", "i", 9, 0, 0),
            (12, "MediaName", "s", "Any", "A4", "Letter"),
            (13, "Name", "s", "Bypass", "Tray 1", "Tray 2"),
            (14, "VendorName", "s", "Example", "Example", "Example Options"),
            (15, "Model", "s", "B-100", "T-250", "T-550"),
            (16, "Version", "s", "1.0", "1.1", "2.0"),
            (17, "SerialNumber", "s", "IN0001", "IN0002", "IN0003"),
            (18, "Description", "s", "Bypass tray", "Standard cassette", "Optional cassette"),
            (19, "Security", "i", 5, 5, 4),
        ],
    ),
    "prtOutput": (
        f"{MIB_2}.43.9.2.1",
        "1.",
        [
            (2, "Type", "i", 4, 3),
            (3, "CapacityUnit", "i", 8, 8),
            (4, "MaxCapacity", "i", 150, 500),
            (5, "RemainingCapacity", "i", -3, 420),
            (6, "Status", "i", 0, 2),
            (7, "Name", "s", "Top bin", "Stacker"),
            (8, "VendorName", "s", "Example", "Example Options"),
            (9, "Model", "s", "O-150", "O-500"),
            (10, "Version", "s", "1.0", "3.2"),
            (11, "SerialNumber", "s", "OUT001", "OUT002"),
            (12, "Description", "s", "Face-down bin", "Offset stacker"),
            (13, "Security", "i", 5, 4),
            (19, "StackingOrder", "i", 3, 4),
            (20, "PageDeliveryOrientation", "i", 4, 3),
            (21, "Bursting", "i", 5, 4),
            (22, "Decollating", "i", 5, 1),
            (23, "PageCollated", "i", 4, 3),
            (24, "OffsetStacking", "i", 5, 3),
        ],
    ),
    "prtMarker": (
        f"{MIB_2}.43.10.2.1",
        "1.",
        [
            (2, "MarkTech", "i", 4),
            (3, "CounterUnit", "i", 7),
            (4, "LifeCount", "c", 48211),
            (5, "PowerOnCount", "c", 37),
            (6, "ProcessColorants", "i", 4),
            (7, "SpotColorants", "i", 0),
            (8, "AddressabilityUnit", "i", 3),
            (9, "AddressabilityFeedDir", "i", 600),
            (10, "AddressabilityXFeedDir", "i", 1200),
            (11, "NorthMargin", "i", 1660),
            (12, "SouthMargin", "i", 1670),
            (13, "WestMargin", "i", 1680),
            (14, "EastMargin", "i", 1690),
            (15, "Status", "i", 2),
        ],
    ),
    "prtMarkerSupplies": (
        f"{MIB_2}.43.11.1.1",
        "1.",
        [
            (2, "MarkerIndex", "i", 1, 1, 1, 1, 1),
            (3, "ColorantIndex", "i", 1, 2, 3, 4, 0),
            (4, "Class", "i", 3, 3, 3, 3, 4),
            (5, "Type", "i", 21, 21, 21, 21, 4),
            (6, "Description", "s", "Black toner", "Cyan toner", "Magenta toner", "Yellow toner", "Waste"),
            (7, "SupplyUnit", "i", 19, 19, 19, 19, 7),
            (8, "MaxCapacity", "i", 100, 100, 100, 100, -2),
            (9, "Level", "i", 80, 60, 45, 8, -3),
        ],
    ),
    "prtMarkerColorant": (
        f"{MIB_2}.43.12.1.1",
        "1.",
        [
            (2, "MarkerIndex", "i", 1, 1, 1, 1),
            (3, "Role", "i", 3, 3, 3, 3),
            (4, "Value", "s", "black", "cyan", "magenta", "yellow"),
            (5, "Tonality", "i", 256, 128, 128, 64),
        ],
    ),
    "prtMediaPath": (
        f"{MIB_2}.43.13.4.1",
        "1.",
        [
            (2, "MaxSpeedPrintUnit", "i", 7, 7, 7),
            (3, "MediaSizeUnit", "i", 4, 4, 4),
            (4, "MaxSpeed", "i", 2400, 1800, 1700),
            (5, "MaxMediaFeedDir", "i", 356000, 297000, 297000),
            (6, "MaxMediaXFeedDir", "i", 216000, 215900, 215900),
            (7, "MinMediaFeedDir", "i", 127000, 210000, 210000),
            (8, "MinMediaXFeedDir", "i", 76000, 148000, 148000),
            (9, "Type", "i", 5, 3, 4),
            (10, "Description", "s", "Simplex", "Duplex Long Edge Binding", "Duplex Short Edge Binding"),
            (11, "Status", "i", 0, 2, 2),
        ],
    ),
    "prtInterpreter": (
        f"{MIB_2}.43.15.1.1",
        "1.",
        [
            (2, "LangFamily", "i", 5, 3, 6),
            (3, "LangLevel", "s", "one", "five", "three"),
            (4, "LangVersion", "s", "1.0", "5.1", "3010"),
            (5, "Description", "s", "PJL", "PCL", "PostScript"),
            (6, "Version", "s", "10.1", "10.2", "10.3"),
            (7, "DefaultOrientation", "i", 1, 3, 4),
            (8, "FeedAddressability", "i", -1, 7200, 600),
            (9, "XFeedAddressability", "i", -1, 3600, 1200),
            (10, "DefaultCharSetIn", "i", 2004, 2011, 2),
            (11, "DefaultCharSetOut", "i", 106, 2004, 3),
            (12, "TwoWay", "i", 3, 4, 3),
        ],
    ),
    "prtAlert": (
        f"{MIB_2}.43.18.1.1",
        "1.",
        [
            (2, "SeverityLevel", "i", 4, 4),
            (3, "TrainingLevel", "i", 3, 4),
            (4, "Group", "i", 8, 11),
            (5, "GroupIndex", "i", 1, 4),
            (6, "Location", "i", -2, 7),
            (7, "Code", "i", 808, 1104),
            (8, "Description", "s", "Bypass tray is empty", "Yellow toner is low"),
        ],
    ),
}

# The columns of the optional conformance groups.
OPTIONAL_COLUMNS = {"prtInput": range(13, 20), "prtOutput": range(7, 25)}


def _scalars(table):
    return {name: (parse_oid(oid), value) for name, (oid, value) in table.items()}


def _cells():
    return {
        f"{prefix}{name}.{row}": (parse_oid(f"{entry}.{column}.{index}{row}"), f"{letter} {value}")
        for prefix, (entry, index, columns) in TABLES.items()
        for column, name, letter, *values in columns
        for row, value in enumerate(values, 1)
    }


_STANDARD = {**_scalars(SCALARS), **_cells()}
_ALL = {**_STANDARD, **_scalars(LEGACY_SCALARS)}


def oid_of(name):
    """The arcs of a dotted OID or of an object of the models, such as prtInputName.2; else None."""
    if name[:1].isdigit():
        return parse_oid(name)
    return _ALL[name][0] if name in _ALL else None


def _sparse():
    """No printer name, device ID, alerts or optional columns, and every text ends in a zero byte."""
    absent = [oid_of("prtGeneralPrinterName"), parse_oid(PORT_MONITOR), parse_oid(TABLES["prtAlert"][0])]
    for table, columns in OPTIONAL_COLUMNS.items():
        absent += [parse_oid(f"{TABLES[table][0]}.{column}") for column in columns]
    return [
        (oid, value + "\0" if value.startswith("s ") else value)
        for oid, value in _STANDARD.values()
        if not any(oid[: len(prefix)] == prefix for prefix in absent)
    ]


# Tables of the gap model, as (entry, index prefix, row indexes, columns); a value of None leaves a cell out.
GAP_TABLES = {
    "hrStorage": (
        f"{MIB_2}.25.2.3.1",
        "",
        (1, 2),
        [
            (2, "Type", "o", f"{MIB_2}.25.2.1.2", f"{MIB_2}.25.2.1.9"),
            (3, "Descr", "s", "Main memory", "Font\x01flash"),
            (4, "AllocationUnits", "i", 1024, 512),
            (5, "Size", "i", 262144, 65536),
        ],
    ),
    "prtInput": (
        f"{MIB_2}.43.8.2.1",
        "1.",
        (1, 2, 3, 5),
        [
            (2, "Type", "i", 5, 4, 4, 3),
            (3, "DimUnit", "i", 4, 4, 4, 3),
            (8, "CapacityUnit", "i", 8, 8, 8, 8),
            (9, "MaxCapacity", "i", 100, 250, 250, 2000),
            (10, "CurrentLevel", "i", 0, 125, -3, 1500),
            (11, "Status", "i", 9, 0, 0, 4),
            (12, "MediaName", "s", "Any", "A4", None, None),
            (13, "Name", "s", "Bypass", "Tray\t1", "Tray 2", "Large capacity feeder"),
        ],
    ),
    "prtMarkerSupplies": (
        f"{MIB_2}.43.11.1.1",
        "1.",
        (1, 2, 3, 4, 5),
        [
            (2, "MarkerIndex", "i", 1, 1, 1, 1, 1),
            (4, "Class", "i", 3, 3, 3, 3, 4),
            (5, "Type", "i", 21, 21, 21, 21, 4),
            (6, "Description", "s", "Black toner", "Cyan toner\x1b", "Magenta toner", "Yellow toner", "Waste"),
            (7, "SupplyUnit", "i", 19, 19, 19, 19, 7),
            (8, "MaxCapacity", "i", 100, 100, 100, 100, -2),
            (9, "Level", "i", 80, 60, 45, 8, -3),
        ],
    ),
    "prtMarkerColorant": (
        f"{MIB_2}.43.12.1.1",
        "1.",
        (1, 2, 3, 4),
        [
            (2, "MarkerIndex", "i", 1, 1, 1, 1),
            (3, "Role", "i", 3, 3, 3, 3),
            (4, "Value", "s", "black", "cyan", "magenta", "yellow"),
        ],
    ),
    "prtInterpreter": (
        f"{MIB_2}.43.15.1.1",
        "1.",
        tuple(range(1, 9)),
        [
            (2, "LangFamily", "i", 5, 3, 6, 47, 45, 54, 37, 32),
            (3, "LangLevel", "s", "one", "five", "three", "1.7", "1.0", "2.0", "6.0", "1.02"),
            (5, "Description", "s", "PJL", "PCL 5e", "PostScript 3", "PDF", "XPS", "PCL XL", "TIFF", "JPEG"),
            (7, "DefaultOrientation", "i", 1, 3, 4, 3, 3, 3, 3, 3),
            (8, "FeedAddressability", "i", -1, 7200, 600, 600, 600, 1200, 600, 600),
            (9, "XFeedAddressability", "i", -1, 3600, 1200, 600, 600, 1200, 600, 600),
            (10, "DefaultCharSetIn", "i", 2004, 2011, 2, 106, 106, 2011, 2, 2),
            (11, "DefaultCharSetOut", "i", 106, 2004, 3, 2, 2, 2, 2, 2),
            (12, "TwoWay", "i", 3, 4, 3, 4, 4, 4, 4, 4),
        ],
    ),
    "prtAlert": (
        f"{MIB_2}.43.18.1.1",
        "1.",
        (1, 2, 7),
        [
            (2, "SeverityLevel", "i", 4, 4, 3),
            (4, "Group", "i", 8, 11, 5),
            (5, "GroupIndex", "i", 1, 4, 1),
            (6, "Location", "i", -2, 7, 13200),
            (7, "Code", "i", 808, 1104, 8),
            (8, "Description", "s", "Bypass tray is empty", "Yellow toner is low", None),
        ],
    ),
}


def _gap_cells():
    return [
        (parse_oid(f"{entry}.{column}.{prefix}{row}"), f"{letter} {value}")
        for entry, prefix, rows, columns in GAP_TABLES.values()
        for column, _, letter, *values in columns
        for row, value in zip(rows, values)
        if value is not None
    ]


def _gaps():
    """A printer as real ones come: columns left out, gaps in the indexes, control bytes in texts, no
    hrDeviceDescr, no optional output columns, and nothing behind the Printer MIB, so that the walk of its
    last column runs off the end. Where GAP_TABLES has a table it replaces the standard one."""
    mib_2 = parse_oid(MIB_2)
    absent = [oid_of("hrDeviceDescr"), *(parse_oid(entry) for entry, *_ in GAP_TABLES.values())]
    absent += [parse_oid(f"{TABLES['prtOutput'][0]}.{column}") for column in OPTIONAL_COLUMNS["prtOutput"]]
    kept = [
        (oid, value)
        for oid, value in _STANDARD.values()
        if oid[: len(mib_2)] == mib_2 and not any(oid[: len(prefix)] == prefix for prefix in absent)
    ]
    return kept + _gap_cells()


def _column(table, name):
    """The OID of a column of TABLES, such as _column("prtInput", "Name")."""
    entry, _, columns = TABLES[table]
    return next(f"{entry}.{number}" for number, each, *_ in columns if each == name)


# Values as agents in the field write them, each in its whole encoding: numbers with the high bit set and no
# zero in front, which read as the unsigned number, and values that cannot be read as their types, in cells
# and behind the last column of a table, where they only end its walk. The first cell of a table is also the
# object behind the table before it.
QUIRK_CELLS = {
    f"{TABLES['prtInput'][0]}.20.1.1": "b 0101ff",  # BOOLEAN
    f"{_column('prtInput', 'MaxCapacity')}.1.2": "b 4105fffffffff0",  # Counter32 of five octets
    f"{TABLES['prtOutput'][0]}.25.1.1": "b 40050a00000100",  # IpAddress of five octets
    f"{_column('prtMarker', 'LifeCount')}.1.1": "b 4104fffffff0",  # 4294967280
    f"{_column('prtMarker', 'PowerOnCount')}.1.1": "b 410180",  # 128
    f"{TABLES['prtMarker'][0]}.16.1.1": "b 0200",  # INTEGER without octets
    f"{_column('prtMarkerSupplies', 'MarkerIndex')}.1.1": "b 02050100000000",  # INTEGER 2^32
    f"{_column('prtMarkerColorant', 'MarkerIndex')}.1.1": "b 050100",  # NULL with contents
    f"{_column('prtMediaPath', 'MaxSpeedPrintUnit')}.1.1": "b 470105",  # UInteger32
    f"{_column('prtInterpreter', 'LangFamily')}.1.1": "b 0600",  # OID without subidentifiers
    f"{_column('hrStorage', 'AllocationFailures')}.2": "b 4104ffffffff",  # 4294967295
    # prtAlertTime of an agent up for 248 days, behind the last column that GetAlerts reads.
    f"{TABLES['prtAlert'][0]}.9.1.1": "b 4304fffffff0",
    f"{TABLES['prtAlert'][0]}.9.1.2": "b 4304fffffff0",
}
# Columns whose walk turns back: the supplies' descriptions answer row 3 again, the colorants' values row 1.
QUIRK_NEXT = {
    f"{_column('prtMarkerSupplies', 'Description')}.1.3": f"{_column('prtMarkerSupplies', 'Description')}.1.3",
    f"{_column('prtMarkerColorant', 'Value')}.1.2": f"{_column('prtMarkerColorant', 'Value')}.1.1",
}


def _quirks():
    """The full model as agents in the field write it: odd values in single cells and behind tables, and
    columns whose walk does not advance."""
    odd = {parse_oid(oid): value for oid, value in QUIRK_CELLS.items()}
    return [*((oid, odd.pop(oid, value)) for oid, value in _STANDARD.values()), *odd.items()]


def settings_of(model):
    """The settings that a printer of the model starts with."""
    if model == "quirks":
        return {"nextOf": " ".join(f"{asked}>{answered}" for asked, answered in QUIRK_NEXT.items())}
    return {}


def _legacy():
    """Just enough to be identified; its state is in the status reply alone."""
    return [_ALL[name] for name in ("hrDeviceIndex", "hrDeviceDescr", *LEGACY_SCALARS)]


@functools.cache
def _values(model):
    models = {
        "full": _STANDARD.values,
        "sparse": _sparse,
        "gaps": _gaps,
        "quirks": _quirks,
        "legacy": _legacy,
        "empty": list,
    }
    objects = models[model]()
    return {oid: parse_value(value) for oid, value in objects}


def objects_of(model):
    return Objects(_values(model))
