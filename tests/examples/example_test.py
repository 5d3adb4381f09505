#!/usr/bin/env python3
"""Runs the example as it was built (Example), and builds callers against an installed tree (Installed).

CMakeLists.txt passes what is known of the build in the environment.
"""

import os
import re
import shlex
import shutil
import subprocess
import sys
import unittest
from pathlib import Path

sys.dont_write_bytecode = True

from demo import COLOUR, Office, command_for, play

SOURCE = Path(__file__).resolve().parents[2]
EXAMPLE = Path(os.environ["ZRCM_EXAMPLE"])
EXE = EXAMPLE.suffix

COLOUR_REPORT = """\
Example ColorPage 400
  address        10.1.0.10
  protocols      ZRPC;SNMP
  status         running, idle
  Black toner    80%
  Cyan toner     60%
  Magenta toner  45%
  Yellow toner   8%"""

OTHER_REPORTS = """\
Net-SNMP agent
  address        10.1.0.11
  protocols      ZRPC;SNMP
  status         running, idle
  Black toner    35%

Example MonoPage 20
  address        10.1.0.12
  protocols      ZRPC;SNMP
  status         running, printing
  Black toner    97%"""

JAM_REPORT = "Example ColorPage 400: down, not ready\n"


def run(*command, folder=None):
    done = subprocess.run(command, cwd=folder, capture_output=True, text=True, check=False)
    if done.returncode != 0:
        raise AssertionError(f"{command} ended with {done.returncode}:\n{done.stdout}{done.stderr}")
    return done.stdout


class InOffice(unittest.TestCase):
    maxDiff = None

    def setUp(self):
        self.office = Office()
        self.addCleanup(self.office.close)

    def assert_reads_and_watches(self, program):
        self.assertEqual(
            "".join(play(self.office, program, COLOUR)),
            f"\n{COLOUR_REPORT}\n\nWatching their status; press Enter to quit.\n"
            f"Example ColorPage 400: running, idle\n{JAM_REPORT}",
        )


class Example(InOffice):
    def test_discovers_every_printer(self):
        # The probe may be stopped before a printer that ZRPC has found is heard over SLP too.
        output = "".join(play(self.office, EXAMPLE)).replace(";SLP", "")
        _, *reports, watch = output.split("\n\n")
        self.assertCountEqual(reports, [COLOUR_REPORT, *OTHER_REPORTS.split("\n\n")])
        self.assertTrue(watch.endswith(JAM_REPORT), watch)

    def test_opens_an_address(self):
        self.assert_reads_and_watches(EXAMPLE)

    def test_says_when_a_name_leads_nowhere(self):
        with self.assertRaisesRegex(AssertionError, "ended with 1:\nprinters: nowhere.invalid: error -11"):
            run(*command_for(EXAMPLE), "nowhere.invalid")


class Installed(InOffice):
    @classmethod
    def setUpClass(cls):
        # Moved after installing, so that a path that is not relative shows.
        cls.tree = Path.cwd() / "moved"
        run(os.environ["CMAKE"], "--install", os.environ["ZRCM_BUILD_DIR"], "--prefix", Path.cwd() / "first")
        shutil.move("first", cls.tree)
        cls.library = cls.find("zrcm.dll" if EXE else "libzrcm.so")
        os.environ["WINEPATH" if EXE else "LD_LIBRARY_PATH"] = str(cls.library.parent)
        os.environ["PKG_CONFIG_PATH"] = str(cls.find("zrcm.pc").parent)

    @classmethod
    def find(cls, name):
        (path,) = cls.tree.rglob(name)
        return path

    def build_with_pkg_config(self, source):
        program = f"{Path.cwd() / source.stem}{EXE}"
        flags = run("pkg-config", "--cflags", "--libs", "zrcm")
        run(os.environ["CC"], "-std=c99", "-Wall", "-Werror", source, "-o", program, *shlex.split(flags))
        return program

    def test_cmake_package_builds_the_example(self):
        cmake = os.environ["CMAKE"]
        package = self.find("zrcmConfig.cmake").parent
        run(cmake, "-S", SOURCE / "examples", "-B", "example", "-G", "Ninja", f"-Dzrcm_DIR={package}")
        run(cmake, "--build", "example")
        self.assert_reads_and_watches(Path.cwd() / "example" / EXAMPLE.name)

    def test_pkg_config_builds_the_example(self):
        self.assert_reads_and_watches(self.build_with_pkg_config(SOURCE / "examples" / "printers.c"))

    def test_readme_shows_real_output(self):
        readme = (SOURCE / "README.md").read_text(encoding="utf-8")
        code, output = re.search(r"```c\n(.*?)```.*?```xml\n(.*?)```", readme, re.DOTALL).groups()
        source = Path("readme.c")
        source.write_text(code, encoding="utf-8")
        # On Windows, C's text mode doubles the carriage returns of a response.
        printed = run(*command_for(self.build_with_pkg_config(source))).replace("\n\n", "\n")
        self.assertEqual(printed.strip(), output.strip())

    def test_packer_makes_the_built_in_container_from_the_definitions(self):
        packer = command_for(self.find(f"zrcm-pack{EXE}"))
        files = self.find("ZRCMDefinitions.xml")
        run(*packer, files.name, "packed.bin", folder=files.parent)
        self.assertTrue(self.find("packed.bin").read_bytes() in self.library.read_bytes())

    def test_library_tells_its_version(self):
        version = os.environ["ZRCM_VERSION"]
        if EXE:
            resources = run(os.environ["RC"], "-J", "coff", "-O", "rc", self.library)
            self.assertIn(f'"FileVersion", "{version}"', resources)
        else:
            major = version.split(".")[0]
            self.assertRegex(run("objdump", "-p", self.library), rf"SONAME +libzrcm.so.{major}\n")


if __name__ == "__main__":
    unittest.main()
