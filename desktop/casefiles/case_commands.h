#pragma once

#include <QString>

namespace shell {
class App;
}

// The case commands of the File menu and of the input-data window's browse
// buttons: create a new case or file, open a data file or a whole case, save
// all three case files. None takes arguments; each leaves its results in the
// case state (app.state) and the windows. The open and save-as commands end
// silently on a run-time error (a cancelled dialog included), keeping what
// they changed before it.
namespace casefiles {

// The field check before a save of the input data file
// (inputeditor::ValidateInputData): true when every field passes, else
// "Input Data File Not Saved" after the check's own message.
bool inputDataReadyToSave(shell::App& app);
// The same for the parameter input file (ValidateParameterInput), refused
// with "Input Parameters File Not Saved"; refused before the check while no
// input data case is loaded (parametersHaveCase).
bool parametersReadyToSave(shell::App& app);
// Whether the parameter window belongs to a case: the input-data window is
// loaded (a case read from files, or a new one). After the user closed that
// window (dropping its case) the parameter window may stay open; its check
// and its writer read the input-data window, and a fresh one would reshape
// the parameter grids to its default case before either ran. Refused then
// with "Input Parameters File Not Saved", "Please Open or Create a New Input
// Data File", the parameter window and its values left as they are.
bool parametersHaveCase(shell::App& app);

// The path of a new case file with `extension` ("dat", "pin"), from the
// control file on lblCTL: its root with `extension` ("/cases/run1.ctl" gives
// "/cases/run1.dat") unless that file exists; else the time-stamped name
// (shell::MakeTimeStampName) in the control file's folder when that folder
// holds a file, or in the program's case folder (shell::defaultCaseFolder)
// when it does not or no control file is set. Only a "." after the last
// "/" starts the extension. A time-stamped root that already has a case file
// (.dat, .pin or .ctl) there, saved earlier in the same minute, takes a
// number after the stamp ("_2", "_3", ...) so that no save overwrites it.
QString NewCaseFileName(shell::App& app, const QString& extension);

// File > Create New > "Create New Data File Only": empties the input-data
// window under a new input data file name, keeping the case's dimensions;
// the year grids take a row per case year. The chart and result windows
// close; nothing is written.
void CreateNewDataFile(shell::App& app);

// A new parameter input file name on lblFile(0), the parameter window
// emptied and shaped for the case; the save commands enabled.
void CreateNewParameterFile(shell::App& app);

// "Create Entirely New Case" (after its save question): a new parameter
// window and a new input data file; the parameter input and control files
// take the data file's root. Nothing is written.
void CreateNewCase(shell::App& app);

// The data-file browse button: reads the chosen input data file into the
// emptied input-data window. An empty parameter window gets a new parameter
// file name; one whose values, as they stood before the read, do not fit
// the data asks whether to choose another data file (Yes: the values put
// back, the dialog again) or to start a new parameter file (No). A file
// that fails to load asks nothing and leaves the parameter window as it was.
void OpenInputDataFile(shell::App& app);

// File > "Open Existing Input Files" and the control-file browse button:
// both input windows rebuilt from the chosen control file and the files it
// names.
void OpenControlFile(shell::App& app);

// Saves the input data, parameter input and control files under the names
// their labels show, in this order, once the fields pass their checks: an
// input-data fault shows "Input Data File Not Saved" and writes nothing; a
// parameter fault shows "Input Parameters File Not Saved" after the input
// data file is written and writes no more. The chain stops at the first
// write that is refused or fails (the writer shows why). A file on a label
// that exists, and that the program neither read nor wrote since it
// started nor the user agreed to overwrite, is replaced only after
// "Overwrite the following files?" (those so found), asked before anything
// is written; Cancel writes nothing. Only when all three files were
// written are InputValid and InputFilesWritten both set and "Input Files
// Have Been Saved" shown; otherwise InputFilesWritten is false. The model
// run relies on these two flags.
void SaveAllInputFiles(shell::App& app);

// The parameter window's own save, as Save All saves it: the parameters'
// field check, then the file on lblFile(0) written, when it exists and was
// neither read nor written since the program started only after
// "Overwrite the following files?". True when it was written.
bool SaveParameterFile(shell::App& app);

// File > "Save All With Root Name ...": once both checks pass, the chosen
// path, without a final ".ctl", ".dat" or ".pin" in any letter case, is the
// root of the three files; after "Overwrite the following files?" (the ones
// that exist), root.dat, root.pin and root.ctl are written in turn, each
// only when the one before was, and each becomes the case's file once it
// is written. When one is not written, the case keeps the three files it
// had (the labels as they were). No notice follows.
void SaveAllInputFilesAs(shell::App& app);

}  // namespace casefiles
