#!/usr/bin/env python3
"""tests/check-includes over copies of the project's tree, each with one fault planted in it."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

KOREN = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
KONTROLA = os.path.join(KOREN, "tests", "check-includes")
SLOZKY = ["include", "src", "diag", "sila", "bench", "tests", "main.cpp"]


def pridej(koren, soubor, radek):
    """Appends `radek` to `soubor` of the copy; the number of the line it lands on."""
    cesta = os.path.join(koren, soubor)
    with open(cesta, encoding="utf-8") as text:
        obsah = text.read()
    if not obsah.endswith("\n"):
        obsah += "\n"
    with open(cesta, "w", encoding="utf-8") as text:
        text.write(obsah + radek + "\n")
    return obsah.count("\n") + 1


class IncludeCheckTest(unittest.TestCase):
    def setUp(self):
        self.slozka = tempfile.mkdtemp(prefix="tarvino-includes-")
        for jmeno in SLOZKY:
            zdroj = os.path.join(KOREN, jmeno)
            cil = os.path.join(self.slozka, jmeno)
            if os.path.isdir(zdroj):
                shutil.copytree(zdroj, cil, ignore=shutil.ignore_patterns("*.o", "__pycache__"))
            else:
                shutil.copy(zdroj, cil)

    def tearDown(self):
        shutil.rmtree(self.slozka)

    def spust(self):
        beh = subprocess.run(
            [sys.executable, KONTROLA, self.slozka], capture_output=True, text=True, check=False, timeout=60
        )
        return beh.returncode, beh.stdout.splitlines()

    def test_the_untouched_copy_passes(self):
        status, radky = self.spust()
        self.assertEqual(status, 0, radky)

    def test_each_planted_fault_is_the_one_line_reported(self):
        # (file, planted line, the fault reported for it after "file:line: ")
        pripady = [
            (
                "src/pravidla/Player.cpp",
                '#include "hra/GUI.h"',
                "pravidla includes include/hra/GUI.h of hra, a layer above it",
            ),
            (
                "include/platforma/Deskriptory.h",
                '#include "terminal/Terminal.h"',
                "platforma includes include/terminal/Terminal.h of terminal, a layer above it",
            ),
            (
                "src/model/Radce.cpp",
                '#include "SamoHra.h"',
                "model includes sila/SamoHra.h of sila, a layer above it",
            ),
            (
                "src/hra/GameEngine.cpp",
                '#include "../terminal/FiltrB4.h"',
                "src/terminal/FiltrB4.h is private to terminal",
            ),
            (
                "src/hra/GUI.cpp",
                "#include <pravidla/Player.h>",
                "the project's header pravidla/Player.h belongs in quotes",
            ),
            ("src/cli/Volby.cpp", '#include "NeniTu.h"', '"NeniTu.h" is no header of the project'),
        ]
        for soubor, radek, duvod in pripady:
            with self.subTest(soubor=soubor, radek=radek):
                self.tearDown()
                self.setUp()
                cislo = pridej(self.slozka, soubor, radek)
                status, radky = self.spust()
                self.assertEqual(status, 1, radky)
                self.assertEqual(radky, [f"{soubor}:{cislo}: {duvod}"])

    def test_headers_that_include_each_other_are_a_circle(self):
        # Kostka_full.h includes Kostka.h, which includes StrukturyIncl.h: one more include closes it.
        pridej(self.slozka, "include/pravidla/StrukturyIncl.h", '#include "pravidla/Kostka_full.h"')
        status, radky = self.spust()
        self.assertEqual(status, 1, radky)
        self.assertEqual(len(radky), 1, radky)
        self.assertIn(": the headers include each other round: ", radky[0])
        kruh = radky[0].split(": the headers include each other round: ")[1].split(" -> ")
        self.assertEqual(kruh[0], kruh[-1])
        self.assertEqual(
            sorted(kruh[1:]),
            ["include/pravidla/Kostka.h", "include/pravidla/Kostka_full.h", "include/pravidla/StrukturyIncl.h"],
        )


if __name__ == "__main__":
    unittest.main()
