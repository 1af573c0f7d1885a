#!/usr/bin/env python3
"""The scan of the folders' README tables.

Every README.md of the tree lists its folder's source files in its tables,
and every source file a table names is there. The rules:

- A folder's source files are the files with a source suffix (SOURCE_SUFFIXES:
  C++ sources and headers, Python and shell scripts, CMake modules; not
  CMakeLists.txt, which every folder has) in the folder and in its
  subfolders that have no README of their own, without the `tests/` folders
  (at any depth: a test's files are the tests' own business), hidden
  folders and build folders (those holding a CMakeCache.txt).
- A file counts as named when a cell of a table of its README (a line that
  starts with "|") names it in backquotes: by its path from the README's
  folder (`app.h`, `testing/temp_folder.h`), or by a pattern, where "*"
  stands for any part of one name (`app_case_files.*` names the header and
  the source; `frm_input*.cpp` every source whose name starts so). A
  pattern starts its file name with at least one letter, digit or "_"
  before its first "*": `*.cpp` names nothing in particular and is an error.
- A name in a row whose first cell, or whose table's first header cell,
  names a folder (`tests/`, `common/`) is read from that folder first; a
  name is also read from the README's folder and from the top of the tree
  (`desktop/testing/result_case.*`).
- Every name with a source suffix (or a pattern ending in one or in ".*")
  that a table holds must find at least one file, read in those places; a
  folder a row's first cell names (`demo/`) must be there.

Exits 1 when there are errors, else 0.

    python3 scripts/readme_tables.py [<top of the source tree>]
"""

import fnmatch
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_layers import report, tree_top  # noqa: E402

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c", ".py", ".sh", ".cmake")
NOT_LISTED = {"tests"}
README = "README.md"
CODE = re.compile(r"`([^`\s]+)`")
FOLDER = re.compile(r"^[A-Za-z0-9_.-]+(?:/[A-Za-z0-9_.-]+)*/$")
FILE = re.compile(r"^(?:[A-Za-z0-9_.*-]+/)*[A-Za-z0-9_.*-]*\.(?:\*|" +
                  "|".join(s[1:] for s in SOURCE_SUFFIXES) + r")$")


def skipped(folder, name):
    """Whether a subfolder is outside every listing: tests, hidden folders,
    build folders."""
    path = os.path.join(folder, name)
    return name in NOT_LISTED or name.startswith(".") or os.path.exists(os.path.join(path, "CMakeCache.txt"))


def readmes(top):
    """The folders of the tree that hold a README, from the top down."""
    for folder, subfolders, files in os.walk(top):
        subfolders[:] = sorted(d for d in subfolders if not skipped(folder, d))
        if README in files:
            yield folder


def source_files(folder):
    """The source files of a README's folder, as paths from it (with "/"):
    its own and those of its subfolders without a README, but not tests/."""
    found = []
    for here, subfolders, files in os.walk(folder):
        subfolders[:] = sorted(d for d in subfolders
                               if not skipped(here, d) and not os.path.isfile(os.path.join(here, d, README)))
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                found.append(os.path.relpath(os.path.join(here, name), folder).replace(os.sep, "/"))
    return found


def cells(line):
    return [cell.strip() for cell in line.strip().strip("|").split("|")]


def table_names(path):
    """(line number, name, folders to read it from first) of every
    backquoted name in the README's tables."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    names = []
    header_folders = []
    in_table = False
    for number, line in enumerate(lines, 1):
        if not line.startswith("|"):
            in_table = False
            continue
        row = cells(line)
        if not in_table:
            # A table's header: a folder it names is where its rows lie.
            in_table = True
            header_folders = [name for name in CODE.findall(row[0]) if FOLDER.match(name)]
            continue
        if all(re.fullmatch(r":?-+:?", cell) for cell in row if cell):
            continue
        row_folders = [name for name in CODE.findall(row[0]) if FOLDER.match(name)]
        for i, cell in enumerate(row):
            for name in CODE.findall(cell):
                folders = row_folders + header_folders
                names.append((number, name, folders, i == 0))
    return names


def matches(pattern, files):
    """The files (paths from the README's folder) a name or pattern names."""
    if "*" not in pattern:
        return [pattern] if pattern in files else []
    return [f for f in files if fnmatch.fnmatchcase(f, pattern) and f.count("/") == pattern.count("/")]


def check_readme(top, folder):
    """The errors of one README, as lines."""
    readme = os.path.join(folder, README)
    where = os.path.relpath(readme, top).replace(os.sep, "/")
    own = source_files(folder)
    named = set()
    errors = []
    for number, name, folders, first_cell in table_names(readme):
        if FOLDER.match(name):
            if first_cell and not any(os.path.isdir(os.path.join(base, name)) for base in (folder, top)):
                errors.append(f"{where}:{number}: the folder `{name}` is not there")
            continue
        if not FILE.match(name):
            continue
        if "*" in name and not re.match(r"[A-Za-z0-9_]", name.rsplit("/", 1)[-1]):
            errors.append(f"{where}:{number}: the pattern `{name}` names no file in particular: "
                          "start its name before the first *")
            continue
        found = False
        for prefix in [f.rstrip("/") + "/" for f in folders] + [""]:
            hits = matches(prefix + name, own)
            named.update(hits)
            found = found or bool(hits)
        if not found:
            # A file outside the folder's own listing: another folder's, a
            # test's, or one from the top of the tree.
            bases = [os.path.join(folder, f) for f in folders] + [folder, top]
            found = any(glob_exists(base, name) for base in bases)
        if not found:
            errors.append(f"{where}:{number}: `{name}` names no file")
    for path in own:
        if path not in named:
            errors.append(f"{where}: {os.path.relpath(os.path.join(folder, path), top).replace(os.sep, '/')} "
                          "is named in no table of its folder's README")
    return errors


def glob_exists(base, name):
    """Whether `name` (a path, or a pattern of one) is a file below `base`."""
    parts = name.split("/")
    here = base
    for part in parts[:-1]:
        here = os.path.join(here, part)
        if "*" in part or not os.path.isdir(here):
            return False
    if not os.path.isdir(here):
        return False
    return any(fnmatch.fnmatchcase(entry, parts[-1]) and os.path.isfile(os.path.join(here, entry))
               for entry in os.listdir(here))


def scan(top):
    """The errors of every README of the tree, as lines."""
    errors = []
    for folder in readmes(top):
        errors.extend(check_readme(top, folder))
    return errors


def main(argv):
    top = tree_top(argv)
    try:
        errors = scan(top)
    except OSError as error:
        print(f"error: {error}")
        return 1
    return report(errors, f"README tables: {len(errors)} errors in {len(list(readmes(top)))} READMEs")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
