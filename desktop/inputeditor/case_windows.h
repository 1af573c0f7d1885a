#pragma once

#include <QString>

namespace platform {
class Label;
}
namespace shell {
class App;
}

// What the input windows do to the labels that name the case's files and
// to the other windows of the case.
namespace inputeditor {

// A case file's label: the path in blue, or "None Selected" in red when the
// path is empty or itself reads "None Selected".
void showFileName(platform::Label& label, const QString& path);

// Closes the case window whose object name is `objectName` ("frmOutput",
// "frmPlotInput", ...) when it is open; closing it from code asks nothing.
void unloadWindowNamed(shell::App& app, const QString& objectName);

// Disables the main window's commands that need the case's input data:
// the saves of all files, of the control and of the data file, the run, the
// scan, the three result views and the plot collection. Nothing while the
// main window is not loaded.
void disableInputDataCommands(shell::App& app);

// Disables the main window's commands of a run's outputs: Scan Model
// Results, the report, standard deviations and output parameters views and
// the plot collection (the log view keeps its state).
void disableResultCommands(shell::App& app);
// Enables the same commands.
void enableResultCommands(shell::App& app);

// Enables Create New Parameter File Only, Create New Data File Only and the
// input-data window's parameter and data file browse buttons.
void enableNewFileCommands(shell::App& app);

// Closes the input-chart window and disables Data > Plot Input Data.
void closeInputCharts(shell::App& app);

// When results, standard deviations or parameter estimates are loaded:
// closes the result-chart window, the result table and the
// output-parameters window and disables Scan Model Results; true when it
// did.
bool closeLoadedResults(shell::App& app);

}  // namespace inputeditor
