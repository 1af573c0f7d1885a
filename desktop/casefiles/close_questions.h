#pragma once

namespace shell {
class App;
}

// The save questions the two input windows ask when the user closes them or
// the program ends (a close from the program's own code asks nothing). With
// the exit prompt off they ask nothing either and the close goes ahead.
namespace casefiles {

// The input-data window's question, "Save Input Files Now?" (Yes, No,
// Cancel). Yes checks the input data and, when lblFile(0) names a
// parameter input file, the parameters, before anything is written; then
// saves, each through its Save As dialog, the input data file, the
// parameter input file when lblFile(0) names one, and the control file;
// then closes the parameter window and the input-data window from code. True when the close may go ahead: No, or Yes
// with every save completed. Cancel, a field that fails its check, or a
// Save As that does not complete (cancelled, a refused path, a failed
// write) keeps the window open, and so stops the program's exit; the files
// saved before it stay saved.
bool AskSaveInputFiles(shell::App& app);

// The parameter window's question, "Save Parameter Input File Now?" (Yes,
// No, Cancel, Yes preselected). Yes checks the parameters, saves the
// parameter input file through its Save As dialog and closes the window
// from code. True when the close may go ahead, as for AskSaveInputFiles.
bool AskSaveParameterFile(shell::App& app);

}  // namespace casefiles
