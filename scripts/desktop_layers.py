#!/usr/bin/env python3
"""The include scan of the desktop program's floors.

Reads the table of allowed directions in desktop/README.md (section
"Floors": which folder may include which), refuses a table whose
directions run in a circle (two folders that may include each other, or a
longer loop: then no floor stands above another), and checks every include
of the desktop's production code against it: the files below desktop/, without
the tests/ folders (with the picture programs and benchmarks inside them)
and the testing/ folder. An include of another
desktop folder that the table does not allow is an error; one the table
lists as pending (a rule written ahead of the work that makes it hold) is
printed as a warning. Exits 1 when there are errors, else 0.

    python3 scripts/desktop_layers.py [<top of the source tree>]
"""

import os
import re
import sys

NOT_PRODUCTION = {"tests", "testing"}
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
TABLE_HEADER = re.compile(r"^\|\s*folder\s*\|\s*floor\s*\|\s*may include\s*\|\s*pending\s*\|\s*$")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
FOLDER = re.compile(r"`([A-Za-z0-9_]+)/`")


class LayoutError(Exception):
    pass


def read_rules(readme):
    """{folder: (allowed folders or None for every folder, pending folders)}
    from the table that follows the header line `| folder | floor | may
    include | pending |`."""
    with open(readme, encoding="utf-8") as f:
        lines = f.read().splitlines()
    start = next((i for i, line in enumerate(lines) if TABLE_HEADER.match(line)), None)
    if start is None:
        raise LayoutError(f"{readme}: no table headed | folder | floor | may include | pending |")
    rules = {}
    for line in lines[start + 2:]:
        if not line.startswith("|"):
            break
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if len(cells) != 4:
            raise LayoutError(f"{readme}: a row of the floors' table needs four cells: {line}")
        folder = FOLDER.fullmatch(cells[0])
        if not folder:
            raise LayoutError(f"{readme}: a row of the floors' table names no folder: {line}")
        allowed = None if cells[2] == "every folder" else set(FOLDER.findall(cells[2]))
        rules[folder.group(1)] = (allowed, set(FOLDER.findall(cells[3])))
    return rules


def check_no_cycle(readme, rules):
    """Raises LayoutError when the table's allowed directions ("every
    folder" reaches every other row; a pending one is a direction on its way
    out, not allowed) run in a circle."""
    def reached(folder):
        allowed, _ = rules[folder]
        targets = set(rules) if allowed is None else allowed
        return sorted(t for t in targets if t in rules and t != folder)

    done, path = set(), []

    def visit(folder):
        if folder in path:
            loop = path[path.index(folder):] + [folder]
            raise LayoutError(f"{readme}: the floors' table runs in a circle: "
                              + " -> ".join(f"{f}/" for f in loop))
        if folder in done:
            return
        path.append(folder)
        for target in reached(folder):
            visit(target)
        path.pop()
        done.add(folder)

    for folder in sorted(rules):
        visit(folder)


def tree_top(argv):
    """The top of the source tree a scan's command line names, else the one
    this script lies in."""
    return os.path.abspath(argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))


def report(errors, summary, warnings=()):
    """Prints a scan's warnings, its errors and its summary line; returns
    the exit code, 1 when there are errors."""
    for line in warnings:
        print(f"warning: {line}")
    for line in errors:
        print(f"error: {line}")
    print(summary)
    return 1 if errors else 0


def production_files(desktop):
    for folder, subfolders, files in os.walk(desktop):
        subfolders[:] = sorted(d for d in subfolders if d not in NOT_PRODUCTION)
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(folder, name)


def included_folder(top, desktop, source, included):
    """The desktop folder an include names, or None for a file outside the
    desktop. A quoted include is found beside the including file first, then
    from the top of the tree, as the compiler looks."""
    for base in (os.path.dirname(source), top):
        path = os.path.normpath(os.path.join(base, included))
        if os.path.isfile(path):
            relative = os.path.relpath(path, desktop)
            if relative.startswith(".."):
                return None
            parts = relative.split(os.sep)
            return parts[0] if len(parts) > 1 else None
    if included.startswith("desktop/"):
        parts = included.split("/")
        return parts[1] if len(parts) > 2 else None
    return None


def scan(top):
    """The errors and warnings of the desktop's includes, as lines."""
    desktop = os.path.join(top, "desktop")
    readme = os.path.join(desktop, "README.md")
    rules = read_rules(readme)
    check_no_cycle(readme, rules)
    errors, warnings = [], []
    for source in production_files(desktop):
        own = os.path.relpath(source, desktop).split(os.sep)[0]
        where = os.path.relpath(source, top)
        if own not in rules:
            errors.append(f"{where}: the folder {own}/ has no row in desktop/README.md's floors")
            continue
        allowed, pending = rules[own]
        with open(source, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = included_folder(top, desktop, source, match.group(1))
                if target is None or target == own:
                    continue
                finding = f"{where}:{number}: {own}/ includes {target}/ ({match.group(1)})"
                if target not in rules:
                    errors.append(f"{finding}: {target}/ has no row in desktop/README.md's floors")
                elif allowed is not None and target not in allowed:
                    if target in pending:
                        warnings.append(f"{finding}: pending, not yet enforced")
                    else:
                        errors.append(f"{finding}: not allowed by desktop/README.md's floors")
    return errors, warnings


def main(argv):
    try:
        errors, warnings = scan(tree_top(argv))
    except (LayoutError, OSError) as error:
        print(f"error: {error}")
        return 1
    return report(errors, f"desktop floors: {len(errors)} errors, {len(warnings)} warnings", warnings)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
