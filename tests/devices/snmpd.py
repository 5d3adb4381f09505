"""A real SNMP agent: net-snmp's snmpd, serving nothing but the objects it is given."""

import os
import re
import subprocess
import tempfile
import time
from pathlib import Path

import ber
import models
import snmp
from network import find_tool
from objects import format_oid, format_value, parse_value

START_SECONDS = 20
ANSWER_SECONDS = 10
OWN_COMMUNITY = "laboratory"
MODULES = "override,vacm_conf,usmConf"
OVERRIDE_TYPES = {
    ber.INTEGER: "integer",
    ber.GAUGE: "uinteger",
    ber.COUNTER: "counter",
    ber.TIME_TICKS: "timeticks",
    ber.OBJECT_IDENTIFIER: "object_id",
}


def _override_line(oid, value):
    tag, content = value
    if tag == ber.OCTET_STRING:
        typed = "octet_str " + (f"0x{content.hex()}" if content else '""')
    else:
        typed = f"{OVERRIDE_TYPES[tag]} {format_value(tag, content).split()[1]}"
    return f"override -rw .{format_oid(oid)} {typed}"


class Snmpd:
    """Has the life cycle and the settings of a Device. To watch or spoil its traffic, add a Relay."""

    def __init__(self, reactor, networks, address, settings):
        del reactor
        self._networks = networks
        self._address = address
        self._settings = {"alsoAt": "", "model": "full", "communities": snmp.COMMUNITIES, "config": ""}
        self._objects = models.objects_of(settings.get("model", self._settings["model"]))
        self._process = None
        self._folder = None
        self._starts = 0
        self.set(settings)

    @staticmethod
    def environment(folder):
        """Keeps net-snmp's programs away from the machine's MIB files, configuration and state."""
        (folder / "cert_indexes").mkdir(exist_ok=True)  # Else they make it, and say so.
        return {**os.environ, "MIBS": "", "SNMPCONFPATH": str(folder), "SNMP_PERSISTENT_DIR": str(folder)}

    def start(self):
        self.stop()
        self._networks.provide(self._addresses())
        self._folder = tempfile.TemporaryDirectory(prefix="snmpd")
        folder = Path(self._folder.name)
        (folder / "agent.conf").write_text(self._configuration())
        with self._networks.of(self._address).entered(), open(folder / "log", "wb") as log:
            self._process = subprocess.Popen(
                [find_tool("snmpd"), "-f", "-r", "-Le", "-C", "-c", folder / "agent.conf", "-I", MODULES],
                stdout=log,
                stderr=log,
                env=self.environment(folder),
            )
        self._starts += 1
        self._await_start(folder / "log")

    def stop(self):
        if self._process:
            self._process.kill()
            self._process.wait()
            self._process = None
            self._folder.cleanup()

    def set(self, settings):
        """A running agent takes new values of the objects it has; all else waits for the next start."""
        bindings = []
        for name, value in settings.items():
            if oid := models.oid_of(name):
                if value and self._objects.get(oid):
                    bindings.append((oid, parse_value(value)))
                self._objects.change(oid, value)
            elif name in self._settings:
                self._settings[name] = value
            else:
                raise KeyError(f"snmpd has no setting {name}")
        if self._process and bindings:
            self._ask(snmp.SET, bindings)

    def get(self, name):
        oid = models.oid_of(name)
        if not oid:
            return self._settings[name]
        ((_, value),) = self._ask(snmp.GET, [(oid, (ber.NULL, b""))])
        return format_value(*value)

    def _addresses(self):
        return [self._address, *self._settings["alsoAt"].split()]

    def _configuration(self):
        transports = (f"udp6:[{each}]" if ":" in each else f"udp:{each}" for each in self._addresses())
        communities = [OWN_COMMUNITY, *self._settings["communities"].split()]
        engine = "0x80007ed904" + self._address.encode()[-27:].hex()
        lines = [
            "agentaddress " + ",".join(f"{transport}:{snmp.PORT}" for transport in transports),
            "dontLogTCPWrappersConnects yes",
            # Like a real device it keeps its engine ID and counts its starts.
            f"exactEngineID {engine}",
            f"oldEngineID {engine}",
            f"engineBoots {self._starts}",
            *(f"rwcommunity{suffix} {community}" for community in communities for suffix in ("", "6")),
            *(_override_line(*each) for each in self._objects),
            self._settings["config"],
        ]
        return "\n".join(lines) + "\n"

    def _await_start(self, log):
        """The agent logs its version once its ports are open."""
        deadline = time.monotonic() + START_SECONDS
        while "NET-SNMP version" not in log.read_text(errors="replace"):
            if self._process.poll() is not None or time.monotonic() > deadline:
                raise ChildProcessError(f"snmpd did not start: {log.read_text(errors='replace')}")
            time.sleep(0.005)
        if complaint := re.search(r"line \d+: (Error|Warning).*", log.read_text(errors="replace")):
            raise ValueError(f"snmpd dislikes its configuration: {complaint[0]}")

    def _ask(self, kind, bindings):
        request = snmp.Message(snmp.VERSION_1, OWN_COMMUNITY.encode(), kind, 1, bindings)
        with self._networks.of(self._address).bind(self._address, 0) as sock:
            sock.settimeout(ANSWER_SECONDS)
            sock.sendto(request.encode(), (self._address, snmp.PORT))
            answer = snmp.Message.decode(sock.recv(0xFFFF))
        if answer.error_status != 0:
            raise ValueError(f"snmpd answers error {answer.error_status} for object {answer.error_index}")
        return answer.bindings
