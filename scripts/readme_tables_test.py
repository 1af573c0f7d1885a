#!/usr/bin/env python3
"""Tests of the README tables' scan (readme_tables.py) on small trees of its
own."""

import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import readme_tables  # noqa: E402

TRUE_README = """# app

| file | what it holds |
|---|---|
| `app.*` | the App |
| `utils.h` | the tokenizer |
| `frm_input*.cpp` | the window's parts |
| `testing/fixture.h` | the fixture |
| `tests/` | `app_test` (`app_test.cpp`) |

| to ... | write |
|---|---|
| reach the case | `app.state` (`desktop/app/app.h`) |
"""

FILES = {
    "desktop/app/app.h": "", "desktop/app/app.cpp": "", "desktop/app/utils.h": "",
    "desktop/app/frm_input.cpp": "", "desktop/app/frm_input_layout.cpp": "",
    "desktop/app/testing/fixture.h": "",
    # Tests, build folders and what is no source are no one's business.
    "desktop/app/tests/app_test.cpp": "", "desktop/app/tests/fuzz/fuzz.cpp": "",
    "desktop/app/CMakeLists.txt": "", "desktop/app/notes.txt": "",
    "build/CMakeCache.txt": "", "build/gen.cpp": "",
}


class ReadmeTables(unittest.TestCase):
    def tree(self, readme=TRUE_README, files=None):
        """A tree of `files` ({path: text}) with desktop/app/README.md;
        returns its top."""
        top = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, top)
        for path, text in {**FILES, **(files or {}), "desktop/app/README.md": readme}.items():
            full = os.path.join(top, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        return top

    def test_a_true_readme_passes(self):
        top = self.tree()
        self.assertEqual(readme_tables.scan(top), [])
        self.assertEqual(readme_tables.main(["", top]), 0)

    def test_an_untrue_readme_fails(self):
        cases = [
            # (name, the README, more files, the error)
            ("a file the table misses", TRUE_README, {"desktop/app/settings.cpp": ""},
             "desktop/app/README.md: desktop/app/settings.cpp is named in no table of its folder's README"),
            ("a source beside a header the table names", TRUE_README.replace("`app.*`", "`app.h`"), {},
             "desktop/app/README.md: desktop/app/app.cpp is named in no table of its folder's README"),
            ("a script is a source too", TRUE_README, {"desktop/app/make.py": ""},
             "desktop/app/README.md: desktop/app/make.py is named in no table of its folder's README"),
            ("a file of a subfolder without a README of its own", TRUE_README, {"desktop/app/testing/case.h": ""},
             "desktop/app/README.md: desktop/app/testing/case.h is named in no table of its folder's README"),
            ("a name in prose only", TRUE_README + "\nThe settings: `settings.cpp`.\n",
             {"desktop/app/settings.cpp": ""},
             "desktop/app/README.md: desktop/app/settings.cpp is named in no table of its folder's README"),
            ("a file the table names and that is not there",
             TRUE_README.replace("| `utils.h` |", "| `utils.h`, `result_charts.cpp` |"), {},
             "desktop/app/README.md:6: `result_charts.cpp` names no file"),
            ("a pattern that matches nothing", TRUE_README.replace("`app.*`", "`app.*`, `case_files.*`"), {},
             "desktop/app/README.md:5: `case_files.*` names no file"),
            ("a path from the top that is not there",
             TRUE_README.replace("`desktop/app/app.h`", "`desktop/app/state.h`"), {},
             "desktop/app/README.md:13: `desktop/app/state.h` names no file"),
            ("a folder that is not there", TRUE_README.replace("| `tests/` |", "| `bench/` |"), {},
             "desktop/app/README.md:9: the folder `bench/` is not there"),
            ("a pattern that names nothing in particular",
             TRUE_README.replace("`frm_input*.cpp`", "`*.cpp`"), {},
             "desktop/app/README.md:7: the pattern `*.cpp` names no file in particular: start its name before "
             "the first *"),
        ]
        for name, readme, files, error in cases:
            with self.subTest(name):
                top = self.tree(readme, files)
                self.assertIn(error, readme_tables.scan(top))
                self.assertEqual(readme_tables.main(["", top]), 1)

    def test_a_subfolder_with_a_readme_lists_its_own_files(self):
        sub = "# testing\n\n| file | job |\n|---|---|\n| `fixture.h` | the fixture |\n"
        top = self.tree(TRUE_README.replace("| `testing/fixture.h` | the fixture |\n", ""),
                        {"desktop/app/testing/README.md": sub})
        self.assertEqual(readme_tables.scan(top), [])
        top = self.tree(TRUE_README.replace("| `testing/fixture.h` | the fixture |\n", ""),
                        {"desktop/app/testing/README.md": sub.replace("fixture.h", "case.h")})
        self.assertEqual(readme_tables.scan(top), [
            "desktop/app/testing/README.md:5: `case.h` names no file",
            "desktop/app/testing/README.md: desktop/app/testing/fixture.h is named in no table of its folder's "
            "README"])

    def test_names_in_a_row_of_a_folder_lie_in_that_folder(self):
        cases = [
            # (name, the table, passes)
            ("the row's first cell", "| folder | job |\n|---|---|\n| `common/` | the text (`text.*`) |\n", True),
            ("the header's first cell", "| file (`common/`) | job |\n|---|---|\n| `text.*` | the text |\n", True),
            ("no folder named", "| file | job |\n|---|---|\n| `text.*` | the text |\n", False),
        ]
        for name, table, passes in cases:
            with self.subTest(name):
                top = self.tree("# tools\n\n" + table, {})
                shutil.rmtree(os.path.join(top, "desktop"))
                for path in ("tools/common/text.h", "tools/common/text.cpp"):
                    os.makedirs(os.path.dirname(os.path.join(top, path)), exist_ok=True)
                    open(os.path.join(top, path), "w").close()
                with open(os.path.join(top, "tools/README.md"), "w", encoding="utf-8") as f:
                    f.write("# tools\n\n" + table)
                self.assertEqual(readme_tables.scan(top) == [], passes, readme_tables.scan(top))


if __name__ == "__main__":
    unittest.main()
