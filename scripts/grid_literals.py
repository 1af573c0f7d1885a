#!/usr/bin/env python3
"""The scan for grid numbers in the desktop program's production code.

The desktop's grids are named by what they hold (desktop/inputeditor/
grid_names.h, desktop/results/grid_names.h); a grid given by its number
instead fails this scan. The compiler already refuses a number wherever a
procedure or table takes a grid's name; what it cannot refuse are the
places that keep taking a number for the sake of code that has one (a
control array's element by its index variable, a grid event's index, a
layout code read from elsewhere). There a literal number is caught here:

    CellSheet(5)  CellSheet1(2)  MSFlexGrid(18)      an element of a grid array
    CellSheet.add(5, ...)                             ... and its other members
    FormatInputGrid(app, 10)                          a layout code
    StoreSurveyGrid(app, 15)  InputGridLostFocus(app, 8)
    static_cast<InputGrid>(5)  InputGrid(5)           a number made a name

Comments and string literals are left out of the scan, so a comment may
give a grid's number. The files scanned are the production files of
desktop_layers.py (not tests/ or testing/). Exits 1 when
a literal is found, else 0.

    python3 scripts/grid_literals.py [<top of the source tree>]
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_layers import production_files, report, tree_top  # noqa: E402

NAMES = r"(?:\w+::)*(?:InputGrid|ParameterGrid|GridCode|OutputDataGrid|SummaryGrid|StdGrid)"
LITERAL = r"\s*[-+]?\s*\d"
PATTERNS = [
    ("a grid array's element by number", re.compile(r"\b(?:CellSheet1?|MSFlexGrid)\s*\(" + LITERAL)),
    ("a grid array's member by number",
     re.compile(r"\b(?:CellSheet1?|MSFlexGrid)\s*\.\s*(?:add|find|exists|Load|Unload)\s*\(" + LITERAL)),
    ("a grid procedure's grid or code by number",
     re.compile(r"\b(?:FormatInputGrid|StoreSurveyGrid|InputGridLostFocus)\s*\([^,()]*,"  + LITERAL)),
    ("a number made a grid's name", re.compile(r"\bstatic_cast\s*<\s*" + NAMES + r"\s*>\s*\(" + LITERAL)),
    ("a number made a grid's name", re.compile(r"(?<![\w:])" + NAMES + r"\s*[({]" + LITERAL)),
]

CODE_PARTS = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)


def code_only(text):
    """The text with its comments and string and character literals blanked,
    line breaks kept, so that line numbers stay."""
    return CODE_PARTS.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)


def scan(top):
    """The grid literals of the desktop's production code, as lines."""
    findings = []
    for source in production_files(os.path.join(top, "desktop")):
        with open(source, encoding="utf-8", errors="replace") as f:
            lines = code_only(f.read()).split("\n")
        where = os.path.relpath(source, top)
        for number, line in enumerate(lines, 1):
            for what, pattern in PATTERNS:
                match = pattern.search(line)
                if match:
                    end = line.find(")", match.end())
                    shown = line[match.start():end + 1 if end >= 0 else len(line)].strip()
                    findings.append(f"{where}:{number}: {what}: {shown}")
                    break
    return findings


def main(argv):
    findings = scan(tree_top(argv))
    return report(findings, f"desktop grid literals: {len(findings)} found")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
