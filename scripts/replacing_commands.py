#!/usr/bin/env python3
"""The scan for commands that replace the input windows without asking.

A command that replaces or empties the input-data or the parameter window
(another case opened, a new file, an import) asks first whether the work
they hold is to be saved: casefiles::AskSaveBeforeReplacing (through the
App, `app.caseFiles().askSaveBeforeReplacing`), or, for Create Entirely New
Case, casefiles::AskSaveBeforeNewCase. This scan finds a command that does
not.

The procedures that replace the windows are listed below (REPLACING): the
readers, ResetInputForm, the new-file and open commands, the import. A call
of one of them is allowed

- inside another of them (its caller has asked), or
- after a call of one of the questions (QUESTIONS) earlier in the same
  function.

Any other call is an error, in the desktop's production code (the files of
desktop_layers.py: not tests/ or testing/). So a new command calling a
listed procedure without the question fails, and so does a new procedure
that resets or reads the windows itself: it is then either asked before, or
listed here, and its callers checked in turn. Comments and string literals
are left out, and a function is found as scripts/function_lengths.py finds
it (a lambda counts with the function around it). A listed name that the
production code no longer holds anywhere (a procedure renamed or gone) is
an error too: its new name's calls would pass unchecked. Exits 1 when there
are errors, else 0.

    python3 scripts/replacing_commands.py [<top of the source tree>]
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_layers import production_files, report, tree_top  # noqa: E402
from function_lengths import ScanError, blank, functions  # noqa: E402

REPLACING = {
    # The readers and the window's reset.
    "ReadControlFile", "ReadInputDataFile", "ReadParameterFile", "ResetInputForm",
    # The case files' commands, and the same through the App.
    "OpenControlFile", "OpenInputDataFile", "OpenParameterFile",
    "openControlFile", "openInputDataFile", "openParameterFile",
    "CreateNewDataFile", "CreateNewParameterFile", "CreateNewCase",
    # The VPA import.
    "ImportVpaCase", "OpenImportedCase",
}
QUESTIONS = {"AskSaveBeforeReplacing", "askSaveBeforeReplacing", "AskSaveBeforeNewCase"}
LISTED = REPLACING | QUESTIONS
CALL = re.compile(r"(?<![\w~])(" + "|".join(sorted(LISTED)) + r")\s*\(")
NAME = re.compile(r"(?<![\w~])(" + "|".join(sorted(LISTED)) + r")(?!\w)")


def offsets_of_lines(code):
    starts = [0]
    for i, c in enumerate(code):
        if c == "\n":
            starts.append(i + 1)
    return starts


def findings(text):
    """(line, function, procedure called) of each call of a replacing
    procedure that no question comes before, in one source text."""
    code = blank(text)
    starts = offsets_of_lines(code)
    found = []
    for name, first, last in functions(text):
        own = name.split("::")[-1]
        end = starts[last] if last < len(starts) else len(code)
        begin = starts[first - 1]
        # The body: from the function's first brace (its signature names
        # itself, which is no call).
        body_start = code.find("{", begin, end)
        if body_start < 0 or own in REPLACING:
            continue
        asked = False
        for match in CALL.finditer(code, body_start, end):
            called = match.group(1)
            if called in QUESTIONS:
                asked = True
            elif not asked:
                line = code.count("\n", 0, match.start()) + 1
                found.append((line, name, called))
    return found


def listed_names(text):
    """The listed names one source text holds outside its comments and
    string literals."""
    return set(NAME.findall(blank(text)))


def scan(top):
    """The calls that replace the input windows without a question first,
    and the listed names found nowhere, as lines."""
    errors = []
    present = set()
    for source in production_files(os.path.join(top, "desktop")):
        where = os.path.relpath(source, top).replace(os.sep, "/")
        with open(source, encoding="utf-8", errors="replace") as f:
            text = f.read()
        present |= listed_names(text)
        try:
            for line, name, called in findings(text):
                errors.append(f"{where}:{line}: {name} calls {called} without asking first "
                              "(AskSaveBeforeReplacing, or list it among the replacing procedures)")
        except ScanError as error:
            raise ScanError(f"{where}: {error}") from None
    for name in sorted(LISTED - present):
        errors.append(f"scripts/replacing_commands.py: the listed procedure {name} is found nowhere in the "
                      "desktop's production code (renamed or gone? list its new name, or take it off the list)")
    return errors


def main(argv):
    try:
        errors = scan(tree_top(argv))
    except (ScanError, OSError) as error:
        print(f"error: {error}")
        return 1
    return report(errors, f"commands replacing the input windows without asking, and listed names found nowhere: "
                          f"{len(errors)}")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
