#!/usr/bin/env python3
"""Tests of the long-function scan (function_lengths.py) on small sources and
trees of its own."""

import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import function_lengths  # noqa: E402

# Braces that open no function (a table, a class, a namespace, a macro, the
# insides of literals and comments) beside the kinds of function the suite
# writes.
SOURCE = r"""#include <vector>
#define OPEN {
namespace tv {
namespace {

const std::vector<Item> kTable{
    {"a {", "1"},
    {"b", "2"},
};

int helper(int x) {
  // a } in a comment
  const char* s = "}}";
  char c = '}';
  auto r = R"x(}{)x";
  return x + 1'000;
}

}  // namespace

class Shape : public Base {
 public:
  Shape(int w, int h)
      : w_(w),
        h_{h} {
    auto f = [&](int y) {
      return y;
    };
  }
  int area() const override { return w_ * h_; }
  template <typename T>
  T scaled(T k) const noexcept {
    return k;
  }
  bool operator()(int) const { return true; }

 private:
  int w_, h_;
};

}  // namespace tv

void tv::Shape::draw(QPainter& p) const
{
  if (x) {
    for (;;) {}
  }
}
struct Point { int x, y; };
"""


def function_of(lines, name="big"):
    """A function of `lines` lines, signature and closing brace included."""
    return f"void {name}() {{\n" + "  step();\n" * (lines - 2) + "}\n"


class Counting(unittest.TestCase):
    def test_each_function_runs_from_its_signature_to_its_closing_brace(self):
        self.assertEqual(function_lengths.functions(SOURCE), [
            ("helper", 11, 17),           # braces in literals and comments ignored
            ("Shape", 23, 29),            # the initializers and a lambda count with it
            ("area", 30, 30),
            ("scaled", 31, 34),           # from its template line
            ("operator()", 35, 35),
            ("tv::Shape::draw", 43, 48),  # the brace on a line of its own
        ])

    def test_a_brace_without_its_pair_is_an_error(self):
        for name, text in [("unclosed", "void f() {\n"), ("unopened", "void f() {}\n}\n")]:
            with self.subTest(name), self.assertRaises(function_lengths.ScanError):
                function_lengths.functions(text)


class Scan(unittest.TestCase):
    def tree(self, files, allowed=""):
        """A source tree of `files` ({path: text}) and its allow-list; returns its top."""
        top = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, top)
        for path, text in {function_lengths.ALLOWED: allowed, **files}.items():
            full = os.path.join(top, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        return top

    def test_a_function_over_the_limit_fails_unless_listed_as_a_table(self):
        table = "table tools/t.cpp big: a declaration table\n"
        cases = [
            # (name, files, allow-list, errors, allowed tables, exit code)
            ("at the limit", {"tools/t.cpp": function_of(80)}, "", 0, 0, 0),
            ("one line over", {"tools/t.cpp": function_of(81)}, "", 1, 0, 1),
            ("over and listed", {"tools/t.cpp": function_of(81)}, table, 0, 1, 0),
            ("listed but short now", {"tools/t.cpp": function_of(80)}, table, 1, 0, 1),
            ("a test is not production", {"tools/tests/t.cpp": function_of(200)}, "", 0, 0, 0),
            ("nor a benchmark", {"estimator/bench/b.cpp": function_of(200)}, "", 0, 0, 0),
            ("outside the scanned folders", {"examples/e.cpp": function_of(200)}, "", 0, 0, 0),
        ]
        for name, files, allowed, errors, tables, code in cases:
            with self.subTest(name):
                top = self.tree(files, allowed)
                found_errors, notes = function_lengths.scan(top)
                self.assertEqual((len(found_errors), len(notes)), (errors, tables), found_errors + notes)
                self.assertEqual(function_lengths.main(["", top]), code)

    def test_a_finding_names_the_file_line_function_and_length(self):
        top = self.tree({"desktop/w.cpp": "// w\n" + function_of(81, "Window::build")})
        errors, _ = function_lengths.scan(top)
        self.assertEqual(errors, ["desktop/w.cpp:2: Window::build: 81 lines: over 80 lines and not in "
                                  + function_lengths.ALLOWED])

    def test_an_entry_without_its_kind_or_reason_fails(self):
        for entry in ["tools/t.cpp big: no kind\n", "pending tools/t.cpp big: not a kind\n",
                      "table tools/t.cpp big:\n"]:
            with self.subTest(entry):
                top = self.tree({"tools/t.cpp": function_of(81)}, entry)
                self.assertEqual(function_lengths.main(["", top]), 1)


if __name__ == "__main__":
    unittest.main()
