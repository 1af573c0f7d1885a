#pragma once

namespace shell {
class App;
}

// The case commands of the File menu and of the input-data window's browse
// buttons: create a new case or file, open a data file or a whole case, save
// all three case files. None takes arguments; each leaves its results in the
// case state (app.state) and the windows.
namespace casefiles {

// The field check before a save of the input data file
// (inputeditor::ValidateInputData): true when every field passes, else
// "Input Data File Not Saved" after the check's own message.
bool inputDataReadyToSave(shell::App& app);
// The same for the parameter input file (ValidateParameterInput), refused
// with "Input Parameters File Not Saved".
bool parametersReadyToSave(shell::App& app);

// Saves the input data, parameter input and control files under the names
// their labels show, in this order, once the fields pass their checks: an
// input-data fault shows "Input Data File Not Saved" and writes nothing; a
// parameter fault shows "Input Parameters File Not Saved" after the input
// data file is written and writes no more. The chain stops at the first
// write that is refused or fails (the writer shows why). Only when all three
// files were written are InputValid and InputFilesWritten both set and
// "Input Files Have Been Saved" shown; otherwise InputFilesWritten is false.
// The model run relies on these two flags.
void SaveAllInputFiles(shell::App& app);

}  // namespace casefiles
