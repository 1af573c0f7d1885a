#!/usr/bin/env python3
"""Tests of the grid-number scan (grid_literals.py) on small trees of its own."""

import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import grid_literals  # noqa: E402


class GridLiterals(unittest.TestCase):
    def tree(self, files):
        """A source tree of `files` ({path under desktop/: text}); returns its top."""
        top = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, top)
        for path, text in files.items():
            full = os.path.join(top, "desktop", path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        return top

    def test_each_form_of_a_grid_number_is_found_and_each_name_passes(self):
        cases = [
            # (name, line of code, findings)
            ("an input grid by number", "input.CellSheet(11).hide();", 1),
            ("a parameter grid by number", "pin.CellSheet1( 2 ).setRowHeight(1, 0);", 1),
            ("a result grid by number", "data.MSFlexGrid(18);", 1),
            ("a grid added by number", "CellSheet.add(3, grid);", 1),
            ("a layout code by number", "inputeditor::FormatInputGrid(app_, 34);", 1),
            ("a survey grid stored by number", "StoreSurveyGrid(app, 15);", 1),
            ("a focus loss by number", "InputGridLostFocus(app, 8);", 1),
            ("a number cast to a name", "store(static_cast<inputeditor::InputGrid>(15));", 1),
            ("a number made a name", "store(InputGrid(15));", 1),
            ("a number braced into a name", "layout(GridCode{10});", 1),
            ("a grid by name", "input.CellSheet(InputGrid::FisheryCpue).hide();", 0),
            ("a grid by its index variable", "input.CellSheet(index).hide(); CellSheet1(grid.index);", 0),
            ("a layout code by name", "FormatInputGrid(app, GridCode::FisheryCpue);", 0),
            ("a variable cast to a name", "StoreSurveyGrid(app, static_cast<InputGrid>(grid));", 0),
            ("a number in a comment", "x();  // CellSheet(5), MSFlexGrid(18)\n/* FormatInputGrid(app, 10) */", 0),
            ("a number in a text", 'indexed("CellSheet(5)"); QStringLiteral("MSFlexGrid(1)");', 0),
            ("another array of the same kind", "MSFlexGrid1->setRows(2); Chart5.model();", 0),
        ]
        for name, code, findings in cases:
            with self.subTest(name):
                found = grid_literals.scan(self.tree({"inputeditor/file.cpp": code + "\n"}))
                self.assertEqual(len(found), findings, found)

    def test_a_finding_names_the_file_and_line_and_test_code_is_not_scanned(self):
        top = self.tree({
            "results/report.cpp": '// the report\nconst char* t = "a\\"b";\ngrid = data.MSFlexGrid(5);\n',
            "results/tests/report_test.cpp": "data.MSFlexGrid(5);\n",
            "results/tests/pictures/pictures.cpp": "data.MSFlexGrid(5);\n",
            "results/testing/result_case.cpp": "data.MSFlexGrid(5);\n",
            "results/tests/bench/scan_bench.cpp": "data.MSFlexGrid(5);\n",
        })
        self.assertEqual(grid_literals.scan(top),
                         ["desktop/results/report.cpp:3: a grid array's element by number: MSFlexGrid(5)"])
        self.assertEqual(grid_literals.main(["", top]), 1)
        self.assertEqual(grid_literals.main(["", self.tree({"results/report.cpp": "x();\n"})]), 0)


if __name__ == "__main__":
    unittest.main()
