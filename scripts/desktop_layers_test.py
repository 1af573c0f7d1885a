#!/usr/bin/env python3
"""Tests of the include scan (desktop_layers.py) on small trees of its own."""

import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop_layers  # noqa: E402

FLOORS = """# The desktop program

| folder | floor | may include | pending |
|---|---|---|---|
| `app/` | ground | — | |
| `casefiles/` | subsystems | `app/` | |
| `results/` | subsystems | `app/`, `casefiles/` | `charts/` |
| `charts/` | subsystems | `app/`, `results/` | |
| `shell/` | roof | every folder | |

Text after the table.
"""


class DesktopLayers(unittest.TestCase):
    def tree(self, files, readme=FLOORS):
        """A source tree of `files` ({path under desktop/: text}) beside
        desktop/README.md; returns its top."""
        top = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, top)
        for path, text in {"README.md": readme, **files}.items():
            full = os.path.join(top, "desktop", path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        for path in ("app/app.h", "casefiles/reader.h", "results/grid.h", "charts/chart.h", "shell/frm_main.h"):
            full = os.path.join(top, "desktop", path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            if not os.path.exists(full):
                open(full, "w").close()
        return top

    def test_each_include_is_judged_by_its_folders_row(self):
        cases = [
            # (name, file, its text, errors, warnings)
            ("an allowed direction", "results/scan.cpp", '#include "desktop/casefiles/reader.h"\n', 0, 0),
            ("the folder's own files", "app/app.cpp", '#include "desktop/app/app.h"\n', 0, 0),
            ("outside the desktop", "app/app.cpp", '#include "platform/services.h"\n#include <QString>\n', 0, 0),
            ("the roof includes every folder", "shell/frm_main.cpp", '#include "desktop/charts/chart.h"\n', 0, 0),
            ("the ground floor includes a subsystem", "app/settings.cpp", '#include "desktop/casefiles/reader.h"\n', 1, 0),
            ("a subsystem includes the roof", "casefiles/reader.cpp", '#include "desktop/shell/frm_main.h"\n', 1, 0),
            ("a relative include of the roof", "casefiles/reader.cpp", '#include "../shell/frm_main.h"\n', 1, 0),
            ("a pending direction only warns", "results/scan.cpp", '#include "desktop/charts/chart.h"\n', 0, 1),
            ("a folder without a row", "vpaimport/import.cpp", '#include "desktop/app/app.h"\n', 1, 0),
            ("a test may include anything", "casefiles/tests/reader_test.cpp", '#include "desktop/shell/frm_main.h"\n', 0, 0),
            ("a picture program under tests/ too", "results/tests/pictures/pictures.cpp",
             '#include "desktop/shell/frm_main.h"\n', 0, 0),
            ("test support too", "results/testing/result_case.cpp", '#include "desktop/shell/frm_main.h"\n', 0, 0),
        ]
        for name, path, text, errors, warnings in cases:
            with self.subTest(name):
                found_errors, found_warnings = desktop_layers.scan(self.tree({path: text}))
                self.assertEqual((len(found_errors), len(found_warnings)), (errors, warnings),
                                 found_errors + found_warnings)

    def test_a_finding_names_the_file_and_line_and_the_exit_code_follows_errors_only(self):
        top = self.tree({"results/scan.cpp": '// scan\n#include "desktop/charts/chart.h"\n'})
        errors, warnings = desktop_layers.scan(top)
        self.assertEqual(warnings, ["desktop/results/scan.cpp:2: results/ includes charts/ "
                                    "(desktop/charts/chart.h): pending, not yet enforced"])
        self.assertEqual(desktop_layers.main(["", top]), 0)
        # Without the mark the same include is an error.
        top = self.tree({"results/scan.cpp": '// scan\n#include "desktop/charts/chart.h"\n'},
                        FLOORS.replace("| `charts/` |\n", "| |\n"))
        errors, warnings = desktop_layers.scan(top)
        self.assertEqual((len(errors), warnings), (1, []))
        self.assertEqual(desktop_layers.main(["", top]), 1)

    def test_a_table_whose_directions_run_in_a_circle_fails(self):
        cases = [
            # (name, the row replaced, its replacement, the circle named)
            ("two folders include each other", "| `casefiles/` | subsystems | `app/` | |",
             "| `casefiles/` | subsystems | `app/`, `results/` | |", "casefiles/ -> results/ -> casefiles/"),
            ("a longer loop", "| `casefiles/` | subsystems | `app/` | |",
             "| `casefiles/` | subsystems | `app/`, `charts/` | |", "casefiles/ -> charts/ -> results/ -> casefiles/"),
            ("the ground floor includes the roof", "| `app/` | ground | — | |",
             "| `app/` | ground | `shell/` | |", "app/ -> shell/ -> app/"),
        ]
        for name, row, replacement, circle in cases:
            with self.subTest(name):
                self.assertIn(row, FLOORS)
                top = self.tree({}, FLOORS.replace(row, replacement))
                with self.assertRaisesRegex(desktop_layers.LayoutError, "runs in a circle: " + circle):
                    desktop_layers.scan(top)
                self.assertEqual(desktop_layers.main(["", top]), 1)

    def test_a_readme_without_the_floors_table_fails(self):
        top = self.tree({}, "# The desktop program\n\nNo table.\n")
        with self.assertRaises(desktop_layers.LayoutError):
            desktop_layers.scan(top)
        self.assertEqual(desktop_layers.main(["", top]), 1)


if __name__ == "__main__":
    unittest.main()
