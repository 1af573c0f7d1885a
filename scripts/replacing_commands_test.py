#!/usr/bin/env python3
"""Tests of the scan for commands that replace the input windows without
asking (replacing_commands.py), on small sources and trees of its own."""

import os
import re
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import replacing_commands  # noqa: E402


def declarations(names):
    """A header declaring the named procedures, one a line."""
    return "".join(f"bool {name}(App& app);\n" for name in sorted(names))


class ReplacingCommands(unittest.TestCase):
    def tree(self, files):
        """A tree of its own holding `files` ({path: text}), removed after
        the test."""
        top = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, top)
        for path, text in files.items():
            full = os.path.join(top, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        return top

    def test_each_call_is_judged_by_what_comes_before_it_in_its_function(self):
        cases = [
            # (name, source, the procedures found called without asking)
            ("a command that asks first",
             "void FrmMain::mnuFileOpen_Click() {\n"
             "  if (!casefiles::AskSaveBeforeReplacing(app, shell::Replacing::Both)) return;\n"
             "  casefiles::OpenControlFile(app);\n}\n", []),
            ("a button that asks through the App",
             "void FrmInput::cmdBrowse1_Click() {\n"
             "  if (!app.caseFiles().askSaveBeforeReplacing(shell::Replacing::Parameters)) return;\n"
             "  app.caseFiles().openParameterFile();\n}\n", []),
            ("the new case's own question",
             "void FrmMain::mnuFileCreateAll_Click() {\n"
             "  if (!casefiles::AskSaveBeforeNewCase(app)) return;\n  casefiles::CreateNewCase(app);\n}\n", []),
            ("a command that forgets", "void FrmMain::mnuFileNew_Click() {\n  casefiles::CreateNewDataFile(app);\n}\n",
             ["CreateNewDataFile"]),
            ("a question after the call comes too late",
             "void f(App& app) {\n  ImportVpaCase(app);\n  AskSaveBeforeReplacing(app, Replacing::Both);\n}\n",
             ["ImportVpaCase"]),
            ("another function's question does not count",
             "bool ask(App& app) { return AskSaveBeforeReplacing(app, Replacing::Both); }\n"
             "void g(App& app) {\n  ResetInputForm(app);\n}\n", ["ResetInputForm"]),
            ("a call in a lambda counts with its function",
             "void h(App& app) {\n  connect(b, [&app] { ReadInputDataFile(app); });\n}\n", ["ReadInputDataFile"]),
            ("a replacing procedure may call the others",
             "void OpenControlFile(App& app) {\n  ResetInputForm(app);\n  ReadControlFile(app);\n}\n", []),
            ("so may its App face",
             "class C : public CaseFiles {\n  void openControlFile() override { OpenControlFile(app_); }\n};\n", []),
            ("a declaration is no call", "void OpenControlFile(App& app);\nvoid ResetInputForm(App& app);\n", []),
            ("comments and texts are left out",
             "void k(App& app) {\n  // then OpenControlFile(app)\n  log(\"ResetInputForm(app)\");\n}\n", []),
        ]
        for name, source, called in cases:
            with self.subTest(name):
                found = replacing_commands.findings(source)
                self.assertEqual([c for _, _, c in found], called, found)

    def test_a_finding_names_the_file_the_line_and_the_function(self):
        top = self.tree({
            "desktop/casefiles/procedures.h": declarations(replacing_commands.LISTED),
            "desktop/shell/frm_main_commands.cpp":
                "// The menu.\nvoid FrmMain::mnuFileNew_Click() {\n  casefiles::CreateNewParameterFile(app);\n}\n",
            # Tests and test support may do as they please.
            "desktop/casefiles/tests/case_test.cpp": "void t(App& app) { OpenControlFile(app); }\n",
            "desktop/testing/fuzz_app.cpp": "void u(App& app) { ResetInputForm(app); }\n",
        })
        errors = replacing_commands.scan(top)
        self.assertEqual(len(errors), 1, errors)
        self.assertTrue(errors[0].startswith("desktop/shell/frm_main_commands.cpp:3: FrmMain::mnuFileNew_Click "
                                             "calls CreateNewParameterFile without asking first"), errors[0])
        self.assertEqual(replacing_commands.main(["", top]), 1)
        os.remove(os.path.join(top, "desktop/shell/frm_main_commands.cpp"))
        self.assertEqual(replacing_commands.main(["", top]), 0)

    def test_a_listed_name_the_production_code_no_longer_holds_is_an_error(self):
        cases = [
            # (name, listed names left out of the declarations, other files,
            #  the names reported missing)
            ("every listed name declared", [], {}, []),
            ("a replacing procedure renamed", ["OpenImportedCase"],
             {"desktop/casefiles/vpa_import.h": "void OpenVpaCase(App& app);\n"},
             ["OpenImportedCase"]),
            ("a question renamed", ["AskSaveBeforeNewCase"], {}, ["AskSaveBeforeNewCase"]),
            ("a name called only, never declared, is there", ["ImportVpaCase"],
             {"desktop/shell/frm_main_commands.cpp":
                  "void f(App& app) {\n  if (AskSaveBeforeReplacing(app, Replacing::Both)) ImportVpaCase(app);\n}\n"},
             []),
            ("a name in comments and texts only", ["ResetInputForm"],
             {"desktop/inputeditor/reset.cpp": "// ResetInputForm(app)\nconst char* s = \"ResetInputForm\";\n"},
             ["ResetInputForm"]),
            ("a name in the tests only", ["ReadControlFile"],
             {"desktop/casefiles/tests/control_test.cpp": "void t(App& app) { ReadControlFile(app); }\n"},
             ["ReadControlFile"]),
            ("a longer name holds no listed one", ["CreateNewCase"],
             {"desktop/shell/new_case.h": "void CreateNewCaseFolder(App& app);\n"}, ["CreateNewCase"]),
        ]
        for name, left_out, files, missing in cases:
            with self.subTest(name):
                top = self.tree({"desktop/casefiles/procedures.h":
                                     declarations(replacing_commands.LISTED - set(left_out)), **files})
                errors = replacing_commands.scan(top)
                reported = [m.group(1) for m in (re.search(r"listed procedure (\w+) is found nowhere", e)
                                                 for e in errors) if m]
                self.assertEqual(reported, missing, errors)
                self.assertEqual(len(errors), len(missing), errors)
                self.assertEqual(replacing_commands.main(["", top]), 1 if missing else 0)


if __name__ == "__main__":
    unittest.main()
