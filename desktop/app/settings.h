#pragma once

#include <QString>

namespace shell {

class App;

// The settings file "TERVANE.CFG": the general parameter ranges, the file
// viewer and the exit prompt, eight lines ended by CR LF:
//
//   [General Parameter Ranges]
//   Years: 1900 0          (first and last year; 0: the last follows the current year)
//   Ages: 60
//   Surveys: 50
//   [File Viewer]
//   None Selected          (or the viewer program's full path)
//   [Save on Exit]
//   T                      (T: the exit prompt is on; F: off)
//
// It lives beside the program when that folder is writable, else in the
// user's configuration folder.
QString settingsFilePath(const App& app);

// Where the default files of a new case go: the program's folder when it is
// writable, else the user's home folder.
QString defaultCaseFolder(const App& app);

// Reads the settings file over the settings in the case state. The viewer
// is reset first and set only to a program that exists; sections come in
// any order, a missing one keeps its settings, one given twice counts twice.
// A value beyond 16 bits, an age or survey count below 1, or a first year
// not below the last leaves that line's settings as they were, and so does a
// file that ends before a line of its section. Reports nothing.
void ReadSettingsFile(App& app);

// Rewrites the whole settings file from the case state (the exit prompt
// from the check mark of Options > Prompt for Save on Exit > Enable). A
// failed write keeps the old file whole and reports nothing; the settings
// stay in effect for the rest of the run.
void WriteSettingsFile(App& app);

// The exit prompt on or off: the case state and the check marks of the
// Enable and Disable menu items.
void SetPromptSaveOnExit(App& app, bool on);

}  // namespace shell
