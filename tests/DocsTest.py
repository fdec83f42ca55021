#!/usr/bin/env python3
"""The README stays a page a newcomer reads, and the notes beside it say what the tree does."""

import json
import os
import re
import subprocess
import unittest

KOREN = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))


def precti(cesta):
    with open(os.path.join(KOREN, cesta), encoding="utf-8") as text:
        return text.read()


class DocsTest(unittest.TestCase):
    def test_the_readme_is_at_most_150_lines(self):
        self.assertLessEqual(precti("README.md").count("\n"), 150)

    def test_every_link_of_the_readme_and_the_notes_leads_to_a_file(self):
        soubory = ["README.md"] + ["docs/" + jmeno for jmeno in sorted(os.listdir(os.path.join(KOREN, "docs")))]
        for soubor in soubory:
            for cil in re.findall(r"\]\(([^)#:]+)\)", precti(soubor)):
                with self.subTest(soubor=soubor, cil=cil):
                    self.assertTrue(os.path.exists(os.path.join(KOREN, os.path.dirname(soubor), cil)))

    def test_every_preset_is_in_the_table_with_its_build_folder(self):
        radky = precti("docs/DEVELOPING.md").splitlines()
        for preset in json.loads(precti("CMakePresets.json"))["configurePresets"]:
            slozka = preset.get("binaryDir", "").replace("${sourceDir}/", "") + "/"
            with self.subTest(preset=preset["name"]):
                radek = f"| `{preset['name']}` | `{slozka}` |"
                self.assertTrue(any(r.startswith(radek) for r in radky), f"no row {radek}")

    def test_make_build_builds_every_program_the_readme_names(self):
        readme = precti("README.md")
        self.assertTrue("make build" in readme, "the README does not name make build")
        prikazy = subprocess.run(
            ["make", "-s", "-n", "-C", KOREN, "build"],
            capture_output=True,
            text=True,
            check=True,
            env={k: v for k, v in os.environ.items() if k not in ("MAKEFLAGS", "MFLAGS", "MAKELEVEL")},
        ).stdout
        stavby = [r for r in prikazy.splitlines() if "cmake --build" in r]
        self.assertEqual(stavby, ["cmake --build --preset default"], prikazy)
        # The README names where make build puts each program.
        programy = set(re.findall(r"`build/(tarvino[-a-z]*)`", readme))
        self.assertTrue({"tarvino", "tarvino-diag", "tarvino-sila"} <= programy, programy)


if __name__ == "__main__":
    unittest.main()
