#pragma once

#include "desktop/app/case_files.h"

namespace shell {
class App;
}

// The save questions the two input windows ask when the user closes them or
// the program ends (a close from the program's own code asks nothing), and
// before a command replaces what they hold. With the exit prompt off they
// ask nothing either and the close or the command goes ahead.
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

// Before a command replaces or empties input windows (Open Existing Input
// Files and the browse buttons, Create New Data File Only and Parameter
// File Only, Import Data from a VPA Input File), each of them that holds
// work its file does not (case_work.h) asks its close question, the
// input-data window's first; nothing is asked while the exit prompt is off.
// Yes saves as File > Save All Input Files does (the parameter window's
// question saves its own file only, SaveParameterFile), No goes on. True
// when the command may go on: Cancel, or a Yes whose save was refused or
// failed, stops it before anything changed.
bool AskSaveBeforeReplacing(shell::App& app, shell::Replacing windows);

// Before Create Entirely New Case replaces both windows, whenever they hold
// a case (one read from its files, or one typed in and not saved), "Save
// All Input Files Now?" (Yes, No, Cancel; the long form while input charts
// or results are open), asked whether or not the exit prompt is on. Yes
// saves as File > Save All Input Files does. True when the new case may
// come: No, or Yes with every file saved.
bool AskSaveBeforeNewCase(shell::App& app);

}  // namespace casefiles
