#include "desktop/casefiles/control_file.h"

#include <exception>
#include <optional>

#include "desktop/app/app.h"
#include "desktop/app/utils.h"
#include "desktop/casefiles/case_file_common.h"
#include "desktop/casefiles/case_work.h"
#include "desktop/casefiles/input_data_reader.h"
#include "desktop/casefiles/parameter_file_reader.h"
#include "desktop/inputeditor/case_windows.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/frm_pin.h"
#include "platform/files.h"
#include "platform/handler_guard.h"
#include "platform/runtime_error.h"
#include "platform/services.h"

namespace casefiles {

namespace {

using inputeditor::FrmInput;

const QString NoneSelected = QStringLiteral("None Selected");
const QString DescriptionHeader = QStringLiteral("# Model Description");
const QString ParameterHeader = QStringLiteral("# Parameter Input File");
const QString DataHeader = QStringLiteral("# Input Data File");

// What a control file holds besides its header lines.
struct ControlLines {
  QString description;
  QString parameterFile;
  QString dataFile;
};

// The three lines of a control file. A file with the three header lines in
// place gives lines 2, 4 and 6 whole, so that a description beginning with
// "#" and a path holding "#" or a double quote come back as written; any
// other file gives its first three data lines that hold a word (comments
// and lines without a word skipped, comments cut); a line missing at the end
// reads empty.
ControlLines readControlLines(const QString& path) {
  platform::TextFileReader file(path, platform::LineBreaks::AnyStrayLf);
  const QStringList& all = file.lines();
  if (all.size() >= 5 && all[0] == DescriptionHeader && all[2] == ParameterHeader && all[4] == DataHeader) {
    return {all[1], all[3], all.size() > 5 ? all[5] : QString()};
  }
  ControlLines lines;
  lines.description = valueLine(file);
  lines.parameterFile = valueLine(file);
  lines.dataFile = valueLine(file);
  return lines;
}

// The text after a path's last separator, "/" or a Windows "\".
QString nameAfterSeparator(const QString& path) {
  return path.mid(std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1);
}
bool holdsSeparator(const QString& path) { return path.contains(u'/') || path.contains(u'\\'); }

// A file as line 4 or 6 names it: its bare name when it lies in the control
// file's folder (folders compared exactly: on this system "Cases" and
// "cases" are two folders), else the path as the label shows it.
QString pathLine(const QString& file, const QString& controlFolder) {
  const QString folder = shell::GetFilePath(file);
  return !folder.isEmpty() && folder == controlFolder ? file.mid(folder.size()) : file;
}

// Whether a control file's line names the file on a label: the same text,
// or the bare name the writer gives a file in the control file's folder.
bool namesLabel(const QString& line, const QString& label, const QString& controlFolder) {
  const QString named = line.trimmed();
  const QString shown = label.trimmed();
  return named == shown || (!holdsSeparator(named) && !controlFolder.isEmpty() && controlFolder + named == shown);
}

// Finds the file a control file's line names, as the path the case takes:
// the file itself when it exists (a bare name in the current folder, where
// the dialog that chose the control file left it); else, for a path, the
// file of that name in `baseFolder` once the user accepts it. Nothing when
// it is not found or refused; a bare name not found is reported.
std::optional<QString> resolveFile(shell::App& app, const QString& line, const QString& kind,
                                   const QString& baseFolder) {
  platform::Services& services = app.services();
  const QString named = line.trimmed();
  const QString notAvailable = kind + QStringLiteral(" is Not Available in Path Specified");
  if (!named.isEmpty() && platform::fileExists(services.resolvePath(named))) return services.resolvePath(named);
  if (holdsSeparator(named)) {
    const QString candidate = (baseFolder + nameAfterSeparator(named)).trimmed();
    if (!platform::fileExists(candidate)) return std::nullopt;
    const int answer =
        services.msgBox(platform::joinLines({notAvailable, QStringLiteral("Would you like to use this file instead?"),
                                             QString(), candidate}),
                        platform::mb::YesNo | platform::mb::Question);
    if (answer == platform::answer::Yes) return candidate;
    return std::nullopt;
  }
  services.msgBox(notAvailable, platform::mb::Exclamation);
  return std::nullopt;
}

}  // namespace

void WriteCaseControlFile(shell::App& app) { WriteCaseControlFile(app, app.get<FrmInput>().lblCTL->Caption()); }

void WriteCaseControlFile(shell::App& app, const QString& path) {
  shell::CaseState& s = app.state;
  platform::Services& services = app.services();
  FrmInput& input = app.get<FrmInput>();
  s.InputFilesWritten = false;
  const auto refuse = [&services](const char* text) {
    services.msgBox(QLatin1String(text), platform::mb::Exclamation);
  };
  if (namesNoFile(path)) return refuse("Please Open or Create a New Control File");
  if (!namesNoFile(input.lblCTL->Caption())) s.ControlFileName = input.lblCTL->Caption();
  if (namesNoFile(input.lblFile(0).Caption())) return refuse("Please Open or Create a New Parameter Input File");
  s.ParamFileName = input.lblFile(0).Caption();
  if (namesNoFile(input.lblFile(1).Caption())) return refuse("Please Open or Create a New Input Data File");
  s.DataFileName = input.lblFile(1).Caption();
  for (const QString& named : {path, s.ParamFileName, s.DataFileName}) {
    if (refuseUnholdablePath(services, named)) return;
  }
  std::optional<platform::FileIdentity> written;
  try {
    const QString folder = shell::GetFilePath(path);
    const QString description = input.txtModel->Text();
    written = replaceCaseFile(
        app, path, {DescriptionHeader, description.trimmed().isEmpty() ? NoneSelected : description, ParameterHeader,
                    pathLine(s.ParamFileName, folder), DataHeader, pathLine(s.DataFileName, folder)});
  } catch (...) {
    platform::reportTrappedError(services, {QStringLiteral("Error Saving Control File ")});
    return;
  }
  if (!written) return;  // the user would not have what stands there now replaced
  s.ControlFileName = path;
  inputeditor::showFileName(*input.lblCTL, path);
  rememberCaseFile(app, path, *written);
  app.commands().enable(shell::CommandGroup::Scan, false);
  s.InputFilesWritten = true;
}

void ReadControlFile(shell::App& app) {
  shell::CaseState& s = app.state;
  platform::Services& services = app.services();
  s.ControlFileCurrent = false;
  rememberCaseFile(app, s.ControlFileName);
  FrmInput& input = app.get<FrmInput>();
  try {
    const ControlLines lines = readControlLines(s.ControlFileName);
    QString baseFolder = shell::GetFilePath(s.ControlFileName);
    if (baseFolder.isEmpty()) baseFolder = services.currentFolder() + u'/';
    input.txtModel->setText(lines.description);
    const auto unresolved = [&input] {
      inputeditor::showFileName(input.lblFile(0), QString());
      inputeditor::showFileName(input.lblFile(1), QString());
    };
    const std::optional<QString> parameterFile =
        resolveFile(app, lines.parameterFile, QStringLiteral("Parameter Input File"), baseFolder);
    if (!parameterFile) return unresolved();
    s.ParamFileName = *parameterFile;
    const std::optional<QString> dataFile =
        resolveFile(app, lines.dataFile, QStringLiteral("Input Data File"), baseFolder);
    if (!dataFile) return unresolved();
    s.DataFileName = *dataFile;
  } catch (...) {
    platform::reportTrappedError(services, {QStringLiteral("Error Reading Control File")});
    return;
  }
  inputeditor::showFileName(*input.lblCTL, s.ControlFileName);
  services.doEvents();
  ReadInputDataFile(app);
  if (!s.DataFileLoaded) return;
  ReadParameterFile(app);
  if (!s.ParamFileLoaded) return;
  app.show<inputeditor::FrmPin>();
  app.commands().enable(shell::CommandGroup::NewFiles, true);
  CheckOutputsCurrent(app);
}

void CheckOutputsCurrent(shell::App& app) {
  shell::CaseState& s = app.state;
  FrmInput& input = app.get<FrmInput>();
  try {
    s.ControlFileName = input.lblCTL->Caption();
    const QString& control = s.ControlFileName;
    if (!s.ControlFileCurrent) {
      if (!platform::fileExists(control)) return;
      const ControlLines lines = readControlLines(control);
      const QString folder = shell::GetFilePath(control);
      if (!namesLabel(lines.parameterFile, input.lblFile(0).Caption(), folder)) return;
      if (!namesLabel(lines.dataFile, input.lblFile(1).Caption(), folder)) return;
    }
    s.ControlFileCurrent = true;
    // Inputs saved after the control file, or outputs older than it, belong
    // to another run of the case.
    const auto inputOlder = [&control](const QString& file) {
      return platform::fileExists(file) && shell::IsFileNewerOrSame(control, file);
    };
    const auto outputNewer = [&control](const QString& file) {
      return platform::fileExists(file) && shell::IsFileNewerOrSame(file, control);
    };
    if (namesNoFile(input.lblFile(1).Caption())) return;
    s.DataFileName = input.lblFile(1).Caption();
    if (!inputOlder(s.DataFileName)) return;
    if (namesNoFile(input.lblFile(0).Caption())) return;
    s.ParamFileName = input.lblFile(0).Caption();
    if (!inputOlder(s.ParamFileName)) return;
    const QString root = shell::caseRoot(control);
    s.ReportFileName = root + QStringLiteral("rep");
    if (!outputNewer(s.ReportFileName)) return;
    s.StdFileName = root + QStringLiteral("std");
    if (!outputNewer(s.StdFileName)) return;
    s.ParFileName = root + QStringLiteral("par");
    if (!outputNewer(s.ParFileName) || !shell::IsFileNewerOrSame(s.ReportFileName, s.ParFileName)) return;
  } catch (...) {
    const platform::RuntimeError error = platform::describeError(std::current_exception());
    app.services().msgBox(QStringLiteral("Error: ") + error.description(), platform::mb::Exclamation);
    return;
  }
  app.commands().enable(shell::CommandGroup::Results, true);
  app.commands().enable(shell::CommandGroup::Log, true);
}

bool SaveControlFileAs(shell::App& app) {
  return saveCaseFileAs(app, CaseFileRole::Control, QStringLiteral("Save Control File"), QStringLiteral("Control Files (*.ctl)|*.ctl"),
                        QStringLiteral("ctl"), &WriteCaseControlFile);
}

}  // namespace casefiles
