#include "desktop/results/model_run.h"

#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include <QFile>
#include <QFileInfo>

#include "desktop/app/app.h"
#include "desktop/app/utils.h"
#include "desktop/casefiles/case_commands.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/results/frm_std.h"
#include "desktop/results/report_reader.h"
#include "desktop/results/std_reader.h"
#include "platform/files.h"
#include "platform/handler_guard.h"
#include "platform/numbers.h"
#include "platform/runtime_error.h"
#include "platform/services.h"

namespace results {

namespace {

using inputeditor::FrmInput;
using platform::joinLines;
namespace mb = platform::mb;

// The estimator's three files that a run keeps, as the program names them.
const QString ReportOutput = QStringLiteral("TERVANE.REP");
const QString StdOutput = QStringLiteral("TERVANE.STD");
const QString ParOutput = QStringLiteral("TERVANE.PAR");

// A path as a case file label shows it: the blanks around the text left
// out (only a label set from code can carry them) and a bare or relative
// name taken in the program's current folder.
QString labelPath(shell::App& app, const platform::Label& label) {
  return app.services().resolvePath(platform::trimBlanks(label.Caption()));
}

QString controlFilePath(shell::App& app) { return labelPath(app, *app.get<FrmInput>().lblCTL); }

// The estimator's file `name` in its working folder, found without regard
// to case.
std::optional<QString> estimatorFile(platform::CaseBlindFolder& folder, const QString& name) {
  const std::optional<QString> found = folder.find(name);
  if (found && platform::fileExists(*found)) return found;
  return std::nullopt;
}

// Whether two paths name the same file on disk: on Linux "TERVANE.rep"
// beside "tervane.rep" are two files.
bool sameFile(const QString& first, const QString& second) {
  std::error_code ec;
  return std::filesystem::equivalent(std::filesystem::path(QFile::encodeName(first).toStdString()),
                                     std::filesystem::path(QFile::encodeName(second).toStdString()), ec) &&
         !ec;
}

// The estimator's file stored as the case's copy (overwritten, with the
// estimator file's modification time); a case named after the estimator
// already holds it.
void storeCopy(const QString& source, const QString& target) {
  if (!sameFile(source, target)) platform::copyFileKeepTime(source, target);
}

// An output the run must leave and did not.
void reportMissing(platform::Services& services, const QString& what) {
  services.msgBox(joinLines({QStringLiteral("Error Running Basic Estimation Model"), what}), mb::Exclamation);
}

[[noreturn]] void raiseUndeletable(const QString& path) {
  platform::raiseError(platform::err::PathFileAccessError,
                       platform::errorDescription(platform::err::PathFileAccessError) + QStringLiteral(": ") + path);
}

// The status text and the pointer of a run, put back on every way out.
class RunningIndicator {
 public:
  explicit RunningIndicator(shell::App& app) : app_(app) {}
  ~RunningIndicator() { clear(); }
  RunningIndicator(const RunningIndicator&) = delete;
  RunningIndicator& operator=(const RunningIndicator&) = delete;

  void show() {
    shown_ = true;
    app_.commands().setRunStatus(QStringLiteral("Running Tervane Model"));
    app_.services().setMousePointer(platform::MousePointer::Hourglass);
  }
  void clear() {
    if (!std::exchange(shown_, false)) return;
    app_.services().setMousePointer(platform::MousePointer::Default);
    app_.commands().setRunStatus(QString());
  }

 private:
  shell::App& app_;
  bool shown_ = false;
};

// The folder the estimator runs in: the control file's (a bare name on the
// label is in the program's current folder), where the collection looks
// for its outputs.
QString workingFolder(const shell::App& app) {
  QString folder = shell::GetFilePath(app.state.ControlFileName);
  if (folder.size() > 1) folder.chop(1);
  return folder;
}

// Asks before the case files are rewritten from the windows; false when the
// user cancels (after the notice).
bool confirmRun(shell::App& app) {
  platform::Services& services = app.services();
  const int answer = services.msgBox(
      joinLines({QStringLiteral("Before Running Tervane - "), QString(),
                 QStringLiteral("Input Data File and Parameters File Will be Rewritten from Input Forms"), QString(),
                 QStringLiteral("Click OK to Run Tervane or Cancel to "),
                 QStringLiteral("Terminate Run Before Overwriting Existing Files")}),
      mb::OKCancel + mb::Information + mb::DefaultButton2);
  if (answer != platform::answer::Cancel) return true;
  services.msgBox(joinLines({QStringLiteral("Run is Terminated"), QStringLiteral("Use Save Individual Files on Menu "),
                             QStringLiteral("to Save Files Under New Names")}),
                  mb::Information);
  return false;
}

// Whether the three case files named on the labels are there to be run.
bool caseFilesReady(shell::App& app) {
  const shell::CaseState& s = app.state;
  platform::Services& services = app.services();
  if (!platform::fileExists(s.ParamFileName) || !platform::fileExists(s.DataFileName) ||
      !platform::fileExists(s.ControlFileName)) {
    services.msgBox(joinLines({QStringLiteral("Tervane Can Not be Executed"), QStringLiteral("Input Files Unavailable")}),
                    mb::Exclamation);
    return false;
  }
  if (!PathHasNoSpaces(s.ControlFileName)) {
    services.msgBox(
        joinLines({QStringLiteral("Input Files May Not be in a Directory That Contains Embedded Spaces"),
                   QStringLiteral("User Must Save Input Files in a Different Directory Before Running Model")}),
        mb::Information);
    return false;
  }
  return true;
}

// The estimator's run; when it could not be started, after its message.
platform::ProcessOutcome runEstimator(shell::App& app, const QString& folder) {
  const shell::CaseState& s = app.state;
  platform::Services& services = app.services();
  platform::ProcessRequest run;
  run.program = services.programFolder() + QStringLiteral("/tervane");
  run.arguments = {QStringLiteral("-ainp"), s.ParamFileName, QStringLiteral("-ind"), s.DataFileName};
  run.workingFolder = folder;
  run.stderrFile = shell::logFilePath(s.ControlFileName);
  run.console = true;
  run.consoleTitle = QStringLiteral("Tervane");
  platform::ProcessOutcome outcome;
  try {
    outcome = services.runProcess(run);
  } catch (const platform::RuntimeError& e) {
    // The log could not be made: the error names it.
    platform::raiseError(e.number(), e.description() + QStringLiteral(": ") + run.stderrFile);
  }
  if (!outcome.created) services.msgBox(QStringLiteral("Process Creation Failed"), mb::Exclamation);
  return outcome;
}

// How the estimator's run ended when it failed: a status other than 0 (its
// errors end it with 1, an output it could not write with 8) or a signal
// (the console window closed, the process killed). Nothing for a run that
// ended as a finished one does, the user's q included.
std::optional<QString> runFailure(const platform::ProcessOutcome& outcome) {
  if (outcome.crashed) {
    QString text = QStringLiteral("Tervane Was Stopped by Signal %1").arg(outcome.signal);
    if (const char* name = sigabbrev_np(outcome.signal)) text += QStringLiteral(" (SIG%1)").arg(QLatin1String(name));
    return text;
  }
  if (outcome.exitCode != 0) return QStringLiteral("Tervane Ended With Exit Status %1").arg(outcome.exitCode);
  return std::nullopt;
}

// The line the case's standard-deviation copy holds when the estimator left
// no file. Its Hessian step ends the run with status 1 before the file is
// written: there the Hessian's line, and its warning when the results are
// read. A minimisation the user stopped with q ends with status 0 before any
// Hessian is worked out, and a run killed or ended by another failure never
// reached it: these say nothing of the Hessian, but give their own line,
// read without a word.
const QString& missingStdDevsLine(const platform::ProcessOutcome& outcome) {
  if (outcome.crashed) return RunEndedLine;
  if (outcome.exitCode == 1) return NoHessianLine;
  return outcome.exitCode == 0 && !outcome.stopKeyPressed ? NoHessianLine : RunEndedLine;
}

// How a failed run ended, added to the case's log (the estimator's standard
// error, which may end without a line end), so that View Log File says it
// after the estimator's own last words. A log that cannot be read as every
// file is read (gone, beyond the readers' bounds, another user's link in
// its place) stays as it is: the run's box says how it ended.
void noteInLog(shell::App& app, const QString& failure) {
  const QString log = shell::logFilePath(app.state.ControlFileName);
  QByteArray text;
  try {
    text = platform::readFileBytes(log);
  } catch (const platform::RuntimeError& e) {
    if (e.number() != platform::err::FileNotFound) return;
  }
  if (!text.isEmpty() && !text.endsWith('\n')) text += '\n';
  platform::writeFileBytes(log, text + failure.toUtf8() + '\n');
}

// The estimator's standard error goes to the case's log file, where a run
// that failed says why: View Log File shows it once a run has left
// anything there.
void offerLogFile(shell::App& app) {
  const QFileInfo log(shell::logFilePath(app.state.ControlFileName));
  if (log.isFile() && log.size() > 0) app.commands().enable(shell::CommandGroup::Log, true);
}

}  // namespace

const QStringList& ModelOutputNames() {
  static const QStringList names = [] {
    QStringList list = {QStringLiteral("TERVANE.REP"), QStringLiteral("TERVANE.STD"), QStringLiteral("EIGV.RPT"),
                        QStringLiteral("TERVANE.LOG"), QStringLiteral("VARIANCE")};
    for (int phase = 1; phase <= 6; ++phase) {
      for (const char* kind : {"P", "B", "R"}) {
        list << QStringLiteral("TERVANE.%1%2").arg(QLatin1String(kind)).arg(phase, 2, 10, QChar(u'0'));
      }
    }
    list << QStringLiteral("TERVANE.PAR") << QStringLiteral("TERVANE.BAR") << QStringLiteral("ADMODEL.HES")
         << QStringLiteral("ADMODEL.DEP") << QStringLiteral("TERVANE.EVA") << QStringLiteral("ADMODEL.COV")
         << QStringLiteral("TERVANE.COR");
    return list;
  }();
  return names;
}

void RunModel(shell::App& app) {
  shell::CaseState& s = app.state;
  platform::Services& services = app.services();
  RunningIndicator indicator(app);
  try {
    s.RunSucceeded = false;
    s.InputFilesWritten = false;
    app.unload({shell::DocumentWindow::ResultCharts, shell::DocumentWindow::OutputParameters});
    FrmInput& input = app.get<FrmInput>();
    input.SSTab1->setTab(0);

    if (!confirmRun(app)) return;
    casefiles::SaveAllInputFiles(app);
    if (!s.InputFilesWritten) return;

    s.ControlFileName = controlFilePath(app);
    s.DataFileName = labelPath(app, input.lblFile(1));
    s.ParamFileName = labelPath(app, input.lblFile(0));
    if (!caseFilesReady(app)) return;

    DeleteModelOutputs(app);

    const QString folder = workingFolder(app);
    app.showWindow(input);
    indicator.show();
    services.setCurrentFolder(folder);
    const platform::ProcessOutcome outcome = runEstimator(app, folder);
    if (!outcome.created) return;

    const std::optional<QString> failure = runFailure(outcome);
    if (failure) noteInLog(app, *failure);
    offerLogFile(app);
    CollectModelOutputs(app, missingStdDevsLine(outcome));
    indicator.clear();
    // A failed run says so in place of the completion notice, after what the
    // collection found missing; what it left is read all the same.
    if (failure) {
      services.msgBox(joinLines({QStringLiteral("Error Running Basic Estimation Model"), *failure,
                                 QStringLiteral("See View Log File on the View Menu")}),
                      mb::Exclamation);
    }
    if (!s.RunSucceeded) return;  // the collection said why
    app.commands().enable(shell::CommandGroup::Results, true);
    if (!failure) services.msgBox(QStringLiteral("Tervane - Model Run Completed"), mb::Information);
    ScanModelResults(app);
  } catch (...) {
    indicator.clear();
    platform::reportTrappedError(services, {QStringLiteral("Error Running Model")});
  }
}

void CollectModelOutputs(shell::App& app, const QString& missingStdDevs) {
  shell::CaseState& s = app.state;
  platform::Services& services = app.services();
  try {
    const QString control = controlFilePath(app);
    platform::CaseBlindFolder folder(shell::GetFilePath(control));
    const QString root = shell::caseRoot(control);

    const std::optional<QString> report = estimatorFile(folder, ReportOutput);
    if (!report) return reportMissing(services, QStringLiteral("Report File is Unavailable"));
    storeCopy(*report, root + QStringLiteral("rep"));
    s.ReportFileName = root + QStringLiteral("rep");

    const QString stdCopy = root + QStringLiteral("std");
    if (const std::optional<QString> stdDevs = estimatorFile(folder, StdOutput)) {
      storeCopy(*stdDevs, stdCopy);
    } else {
      s.StdDevAvailable = false;
      platform::writeTextFile(stdCopy, {missingStdDevs});
    }
    s.StdFileName = stdCopy;

    const std::optional<QString> estimates = estimatorFile(folder, ParOutput);
    if (!estimates) {
      s.ParEstimatesAvailable = false;
      return reportMissing(services, QStringLiteral("Output Parameter File is Unavailable"));
    }
    storeCopy(*estimates, root + QStringLiteral("par"));
    s.ParFileName = root + QStringLiteral("par");
    s.RunSucceeded = true;
  } catch (...) {
    platform::reportTrappedError(services, {QStringLiteral("Error Running Model")});
  }
}

void DeleteModelOutputs(shell::App& app) {
  const QString control = controlFilePath(app);
  const QString folder = shell::GetFilePath(control);
  // Whatever still answers to a name (a file that would not go, a folder)
  // would pass for this run's output.
  if (const std::optional<QString> left = platform::deleteFilesNoCase(folder, ModelOutputNames())) {
    raiseUndeletable(*left);
  }
  // The case's copies and log go by their exact names: another case's may
  // differ from them only in letter case.
  const QString root = shell::caseRoot(control);
  for (const QString& copy : {root + QStringLiteral("rep"), root + QStringLiteral("std"), root + QStringLiteral("par"),
                              shell::logFilePath(control)}) {
    const QFileInfo entry(copy);
    if ((entry.exists() || entry.isSymLink()) && !platform::removeFile(copy)) raiseUndeletable(copy);
  }
}

bool PathHasNoSpaces(const QString& path) { return !platform::trimBlanks(path).contains(u' '); }

}  // namespace results
