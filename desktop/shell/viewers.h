#pragma once

#include <QString>

namespace shell {

class App;

// The View menu's commands: each shows one of the case's text outputs in the
// built-in viewer, or in the external viewer program the user chose
// (app.state.ViewerProgram), after telling a missing file.
void ViewReportFile(App& app);
void ViewStdDevFile(App& app);
void ViewParFile(App& app);
void ViewLogFile(App& app);

// Shows a text file in the built-in viewer "frmView", modally; returns when
// the user closes it. A file it cannot read or show gives "Unable to View
// File: " and the path (titled "Morvandel").
void ViewTextFile(App& app, const QString& path);

// Starts the external viewer on the file, the file's path as its one
// argument (no shell: blanks, ";" or "&" in the path stay in it), and does
// not wait for it.
void OpenInFileViewer(App& app, const QString& path);

}  // namespace shell
