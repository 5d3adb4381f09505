#!/usr/bin/env python3
"""Sets up a small office of printers and plays the user of examples/printers.c in it.

    tests/support/isolate tests/examples/demo.py /absolute/path/of/printers
"""

import contextlib
import os
import subprocess
import sys
import threading
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.append(str(Path(__file__).resolve().parents[1] / "devices"))

from control import Session
from reactor import Reactor

RUN_SECONDS = 120

COLOUR, REAL_AGENT, MONO = PRINTERS = "10.1.0.10", "10.1.0.11", "10.1.0.12"
PAPER_JAM = {"hrDeviceStatus": "i 5", "hrPrinterStatus": "i 1", "hrPrinterDetectedErrorState": "x 04"}


def _words(settings):
    return [word for pair in settings.items() for word in pair]


def _black_only(name, level):
    """The settings that make a printer of the full model one with a single cartridge."""
    others = {f"prtMarkerSuppliesLevel.{row}": "" for row in range(2, 6)}
    return {"hrDeviceDescr": f"s {name}", "prtMarkerSuppliesLevel.1": f"i {level}", **others}


class Office:
    """Three printers on a network of their own."""

    def __init__(self):
        if "ISOLATE_SCRATCH" not in os.environ:
            sys.exit("demo: not in a private network namespace; use tests/support/isolate")
        self._lab = Session(Reactor())
        self._lab.add_network()
        self._colour = self._add("printer", COLOUR, {})

        # SNMP finds nobody, so a simulated network card answers the probe for snmpd.
        agent = _black_only("Net-SNMP agent", 35)
        self._add("snmpd", REAL_AGENT, agent)
        self._add("printer", REAL_AGENT, {**agent, "protocols": "zrpc"})

        mono = {**_black_only("Example MonoPage 20", 97), "hrPrinterStatus": "i 4"}
        self._add("printer", MONO, {**mono, "protocols": "zrpc snmp", "cipher": "arc4"})

    def close(self):
        self._lab.close()

    def jam(self):
        self._lab.set(self._colour, *_words(PAPER_JAM))

    def _add(self, kind, address, settings):
        return self._lab.add_devices(kind, address, *_words(settings))[0]


def command_for(program):
    return [os.environ["WINELOADER"], program] if str(program).endswith(".exe") else [program]


def play(office, program, *addresses):
    """Runs the example, pressing Enter whenever it has said all there is to say. Yields its lines."""
    count = len(addresses or PRINTERS)
    command = [*command_for(program), *addresses]
    with subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True) as example:

        def lines_through(start, times=1):
            while times > 0:
                line = example.stdout.readline()
                if not line:
                    raise ChildProcessError(f"the example ended or was too slow (status {example.wait()})")
                yield line
                times -= line.startswith(start)

        watchdog = threading.Timer(RUN_SECONDS, example.kill)
        watchdog.daemon = True
        watchdog.start()
        if not addresses:
            yield from lines_through("Found", count)
            print(file=example.stdin, flush=True)
        yield from lines_through("Watching")
        yield from lines_through("", count)
        office.jam()
        yield from lines_through("")
        example.stdin.close()
        yield from example.stdout
    watchdog.cancel()
    if example.returncode != 0:
        raise ChildProcessError(f"the example ended with status {example.returncode}")


def main(program):
    print("Three simulated printers on a private network. Enter is pressed for you, and one will jam.\n")
    try:
        with contextlib.closing(Office()) as office:
            for line in play(office, program):
                print(line, end="", flush=True)
    except OSError as error:
        sys.exit(f"demo: {error}")


if __name__ == "__main__":
    main(*sys.argv[1:])
