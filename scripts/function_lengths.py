#!/usr/bin/env python3
"""The scan of the suite's long functions.

Counts the lines of every function of the production code (desktop/,
platform/, gridcontrol/, textio/, tools/, estimator/, without their tests/,
fuzz/, bench/, pictures/, demo/ and testing/ folders) from the first line of
its signature to its closing brace, and lists those over 80 lines. Each one
must stand in the allow-list (scripts/function_lengths_allowed.txt), which
names declaration tables only, each with the reason it stays whole; those are
listed and pass. A long function the list does not name, or an entry that
names no long function any more, is an error. Exits 1 when there are errors,
else 0.

The count is a reader's, not a compiler's: comments, string and character
literals and preprocessor lines are blanked first, and a brace opens a
function's body where the text before it at namespace or class level ends a
parameter list (with its qualifiers, or a constructor's initializers). A
lambda or a local class inside a function counts with that function.

    python3 scripts/function_lengths.py [<top of the source tree>]
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_layers import tree_top  # noqa: E402

MAX_LINES = 80
ROOTS = ("desktop", "platform", "gridcontrol", "textio", "tools", "estimator")
NOT_PRODUCTION = {"tests", "fuzz", "bench", "pictures", "demo", "testing"}
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
ALLOWED = os.path.join("scripts", "function_lengths_allowed.txt")
KINDS = ("table",)

SCOPE_KEYWORDS = re.compile(r"\b(namespace|class|struct|union|enum|extern)\b")
ACCESS = re.compile(r"^(?:\s*(?:(?:public|protected|private)(?:\s+(?:slots|Q_SLOTS))?|signals|Q_SIGNALS)\s*:(?!:))+")
QUALIFIERS = r"(?:\s|const\b|volatile\b|noexcept\b(?:\s*\([^()]*\))?|override\b|final\b|mutable\b|&|->[^{;]*|requires\b[^{;]*)*"
ENDS_PARAMETERS = re.compile(r"\)" + QUALIFIERS + r"$")
INITIALIZERS = re.compile(r"\)" + QUALIFIERS + r":(?!:)")
# Lines that hold a macro's name alone (Q_OBJECT, CELLSHEET_COLOR(BackColor)).
MACRO_LINES = re.compile(r"^(?:\s*[A-Z][A-Z0-9_]*\s*(?:\([^()\n]*\))?[ \t]*\n)+")
NAME_BEFORE = re.compile(r"((?:[A-Za-z_]\w*\s*::\s*)*(?:operator\s*\(\s*\)|operator\s*[^\s(\w][^\s(]*|operator\s+\w+|~?[A-Za-z_]\w*))\s*$")


class ScanError(Exception):
    pass


def blank(text):
    """The text with comments, the insides of string and character literals
    and preprocessor lines replaced by spaces; newlines stay, so that
    positions keep their lines."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == "#":
            # A preprocessor line, with its continuations.
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    out.append(" \n")
                    i += 2
                    continue
                out.append(" ")
                i += 1
            continue
        if c == "\n":
            out.append(c)
            line_start = True
            i += 1
            continue
        if not c.isspace():
            line_start = False
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                out.append(" ")
                i += 1
            continue
        if text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
            continue
        raw = re.match(r'R"([^()\\\s]{0,16})\(', text[i:i + 20])
        if raw and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_") or text[i - 1] in "8uUL"):
            close = ")" + raw.group(1) + '"'
            end = text.find(close, i + len(raw.group(0)))
            end = n if end < 0 else end + len(close)
            out.append('"' + re.sub(r"[^\n]", " ", text[i + 1:end - 1]) + '"')
            i = end
            continue
        if c == '"' or (c == "'" and not digit_separator(text, i)):
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + " " * (min(j, n) - i - 1) + (c if j < n and text[j] == c else ""))
            i = j + 1 if j < n and text[j] == c else j
            continue
        out.append(c)
        i += 1
    return "".join(out)


def digit_separator(text, i):
    """Whether the quote at `i` separates digits (1'000) rather than opens
    a character literal: the word it stands in starts with a digit."""
    j = i
    while j > 0 and (text[j - 1].isalnum() or text[j - 1] in "_'"):
        j -= 1
    return j < i and text[j].isdigit()


def spaces(match):
    return re.sub(r"[^\n]", " ", match.group(0))


def without_templates(head):
    """The head without its template parameter lists (`template <class T>`)."""
    while True:
        match = re.search(r"\btemplate\s*<", head)
        if not match:
            return head
        depth, j = 1, match.end()
        while j < len(head) and depth:
            depth += {"<": 1, ">": -1}.get(head[j], 0)
            j += 1
        head = head[:match.start()] + " " * (j - match.start()) + head[j:]


def classify(head, initializer_ready):
    """What a brace opens after `head` (the text since the last statement at
    namespace or class level): "function", "scope" or "block"."""
    head = without_templates(head)
    if ENDS_PARAMETERS.search(head) or initializer_ready:
        return "function"
    if SCOPE_KEYWORDS.search(head):
        return "scope"
    return "block"


def function_name(head):
    """The (qualified) name before the parameter list of a function's head."""
    head = without_templates(head)
    init = INITIALIZERS.search(head)
    declarator = head[:init.start() + 1] if init else head
    end = declarator.rfind(")")
    if end < 0:
        return "?"
    depth, j = 0, end
    while j >= 0:
        depth += {")": 1, "(": -1}.get(declarator[j], 0)
        if depth == 0:
            break
        j -= 1
    match = NAME_BEFORE.search(declarator[:j])
    if not match:
        # A lambda given a name at namespace level: `auto f = [](...)`.
        variable = re.search(r"(\w+)\s*=\s*\[[^\]]*\]\s*$", declarator[:j])
        return variable.group(1) if variable else "?"
    return re.sub(r"\s+", "", match.group(1))


def functions(text):
    """(name, first line, last line) of each function of a source text, in
    the order of their closing braces."""
    code = blank(text)
    line_of = []
    line = 1
    for c in code:
        line_of.append(line)
        if c == "\n":
            line += 1
    found = []
    # Frames: [kind, head start, name, first line] for each open brace.
    stack = [["scope", 0, None, 0]]
    head_start = 0
    parens = 0
    for i, c in enumerate(code):
        top = stack[-1]
        at_scope = top[0] == "scope"
        if c in "([" and at_scope:
            parens += 1
        elif c in ")]" and at_scope:
            parens = max(0, parens - 1)
        elif c == ";" and at_scope and parens == 0:
            head_start = i + 1
        elif c == "{":
            if not at_scope or parens:
                stack.append(["block", None, None, 0])
                continue
            head = code[head_start:i]
            before = head.rstrip()
            ready = bool(INITIALIZERS.search(without_templates(head))) and before.endswith((")", "}"))
            kind = classify(head, ready)
            if kind == "function":
                signature = MACRO_LINES.sub(spaces, ACCESS.sub(spaces, head))
                offset = len(signature) - len(signature.lstrip())
                stack.append(["function", head_start, function_name(head), line_of[head_start + offset]])
            elif kind == "scope":
                stack.append(["scope", head_start, None, 0])
                head_start = i + 1
            else:
                # A brace initializer or a table: the statement goes on.
                stack.append(["block", head_start, None, 0])
        elif c == "}":
            if len(stack) == 1:
                raise ScanError(f"line {line_of[i]}: a closing brace without its opening one")
            kind, start, name, first = stack.pop()
            if kind == "function":
                found.append((name, first, line_of[i]))
            if stack[-1][0] == "scope":
                if kind in ("function", "scope"):
                    head_start = i + 1
                    parens = 0
    if len(stack) != 1:
        raise ScanError("an opening brace is never closed")
    return found


def production_files(top):
    for root in ROOTS:
        for folder, subfolders, files in os.walk(os.path.join(top, root)):
            subfolders[:] = sorted(d for d in subfolders if d not in NOT_PRODUCTION)
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.join(folder, name)


def long_functions(top, limit=MAX_LINES):
    """{(path from the top, function name): (first line, lines)} of the
    functions over `limit` lines."""
    found = {}
    for source in production_files(top):
        where = os.path.relpath(source, top).replace(os.sep, "/")
        with open(source, encoding="utf-8", errors="replace") as f:
            text = f.read()
        try:
            for name, first, last in functions(text):
                lines = last - first + 1
                if lines > limit:
                    found[(where, name)] = (first, lines)
        except ScanError as error:
            raise ScanError(f"{where}: {error}") from None
    return found


def read_allowed(path):
    """{(path, function name): (kind, reason)} from the allow-list: one
    entry a line, `table <path> <function>: <reason>`; # starts a comment."""
    allowed = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            match = re.fullmatch(r"(\w+)\s+(\S+)\s+(\S+):\s+(.+)", line)
            if not match or match.group(1) not in KINDS:
                raise ScanError(f"{path}:{number}: an entry is `table <path> <function>: <reason>`: {line}")
            kind, source, name, reason = match.groups()
            allowed[(source, name)] = (kind, reason)
    return allowed


def scan(top, allowed_path=None):
    """The errors and the notes (the allowed tables) of the scan, as lines."""
    allowed = read_allowed(allowed_path or os.path.join(top, ALLOWED))
    found = long_functions(top)
    errors, notes = [], []
    for (source, name), (first, lines) in sorted(found.items()):
        finding = f"{source}:{first}: {name}: {lines} lines"
        entry = allowed.get((source, name))
        if entry is None:
            errors.append(f"{finding}: over {MAX_LINES} lines and not in {ALLOWED}")
        else:
            notes.append(f"{finding}: a declaration table, {entry[1]}")
    for (source, name), (kind, reason) in sorted(allowed.items()):
        if (source, name) not in found:
            errors.append(f"{source}: {name}: in {ALLOWED} ({kind}) but not a function over {MAX_LINES} lines")
    return errors, notes


def main(argv):
    try:
        errors, notes = scan(tree_top(argv))
    except (ScanError, OSError) as error:
        print(f"error: {error}")
        return 1
    for line in notes:
        print(f"allowed: {line}")
    for line in errors:
        print(f"error: {line}")
    print(f"functions over {MAX_LINES} lines: {len(errors)} not allowed, {len(notes)} declaration tables")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
