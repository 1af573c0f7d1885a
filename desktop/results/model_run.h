#pragma once

#include <QString>
#include <QStringList>

namespace shell {
class App;
}

// Model > Run Model: the case saved from the input windows, the outputs of
// the last run cleared, the estimator `tervane` run in the control file's
// folder in its console window, and its report, standard-deviation and
// output parameter files kept beside the control file under the case's
// name, from which the result tables are filled.
namespace results {

// The estimator's output and work files that go before every run, by the
// names the program gives them; the estimator writes them in lower case and
// every case variant of a name in the control folder is deleted. Phases 07
// on, the bootstrap file and the minimiser's log are not among them.
const QStringList& ModelOutputNames();

// The run, for the shell's Run Model command (which unloads the result
// windows first when results are loaded). Asks for confirmation (Cancel
// ends it with a notice and touches nothing), saves the case
// (casefiles::SaveAllInputFiles; a fault there ends the run silently),
// checks that the three case files exist and that the control file's path
// holds no blank, deletes the outputs of the last run, then starts
// <program folder>/tervane with "-ainp <pin> -ind <dat>" in the control
// file's folder, in the console window, standard error into the case's log
// file, with the hourglass and "Running Tervane Model" in the status bar.
// An estimator that ends with a status other than 0 or on a signal has
// failed: how it ended is added to the case's log (View Log File is then
// enabled) and said in a box in place of the completion notice, after the
// collection. When the collection finds the report and output parameter
// file, the five result commands are enabled, "Tervane - Model Run
// Completed" is shown (a run that failed has said so instead) and the
// results are scanned in (ScanModelResults). Every other way out says why
// in a box; a failure anywhere shows "Error Running Model" and the error.
// The program's current folder becomes the control file's folder.
void RunModel(shell::App& app);

// After the estimator's run: copies TERVANE.REP, .STD and .PAR of the
// control folder (found without regard to case) to <root>rep, std and par
// beside the control file, each keeping the estimator file's modification
// time, and sets ReportFileName, StdFileName and ParFileName. A missing
// report or output parameter file is reported and ends the collection; a
// missing standard-deviation file is replaced by the one line
// `missingStdDevs` (NoHessianLine or RunEndedLine, std_reader.h) and clears
// StdDevAvailable. RunSucceeded is set only when all three steps passed.
void CollectModelOutputs(shell::App& app, const QString& missingStdDevs);

// Before the run: deletes every case variant of ModelOutputNames() in the
// control folder, then the case's copies <root>rep, std, par and its log
// file by their exact names. An output that is there and cannot be deleted
// (a folder under its name, say) raises "Path/File access error" naming
// it: a run that went on would collect that old file as its own.
void DeleteModelOutputs(shell::App& app);

// Whether the path, leading and trailing blanks left out, holds no blank
// (the space character; other white space does not count).
bool PathHasNoSpaces(const QString& path);

}  // namespace results
