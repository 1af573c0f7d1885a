#include "desktop/vpaimport/import_vpa_case.h"

#include "desktop/app/app.h"
#include "desktop/app/utils.h"
#include "desktop/casefiles/case_file_common.h"
#include "desktop/casefiles/case_work.h"
#include "desktop/casefiles/control_file.h"
#include "desktop/inputeditor/case_windows.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/frm_pin.h"
#include "desktop/vpaimport/frm_vpa_indices.h"
#include "desktop/vpaimport/index_list_file.h"
#include "desktop/vpaimport/survey_selection_file.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/runtime_error.h"
#include "platform/services.h"

#include <QFileInfo>

namespace casefiles {

using platform::Services;

namespace {

const QString ConverterLogName = QStringLiteral("caseconvert_error.log");

void warn(Services& services, const QString& text) { services.msgBox(text, platform::mb::Exclamation); }

// Runs one of the two tools beside the program on the VPA file, in the VPA
// folder; false when no process was created (the tool is missing there or
// could not start). The tools' exit status is not looked at: each is
// judged by the files it leaves.
bool runTool(Services& services, const QString& tool, const QString& vpaPath, const QString& stderrFile) {
  const QString program = services.programFolder() + u'/' + tool;
  const QFileInfo info(program);
  if (!info.isFile() || !info.isExecutable()) return false;
  platform::ProcessRequest request;
  request.program = program;
  request.arguments = {vpaPath};
  request.workingFolder = shell::GetFilePath(vpaPath);
  request.stderrFile = stderrFile;
  return services.runProcess(request).created;
}

// Runs the converter, its standard error going to `log`; false after the
// box that says why it did not run: no process was created, or its log
// could not be made (another user's link on the log's path, the folder
// gone), named as the road's other files are.
bool runConverter(Services& services, const QString& vpaPath, const QString& log) {
  try {
    if (runTool(services, QStringLiteral("caseconvert"), vpaPath, log)) return true;
    warn(services, QStringLiteral("Process Creation Failed"));
  } catch (const platform::RuntimeError& e) {
    warn(services, platform::joinLines({QStringLiteral("Import VPA Failed"), e.description() + QStringLiteral(": ") + log}));
  }
  return false;
}

// The files of an earlier import, by whatever spelling they are found, as
// they stand now.
QList<std::optional<platform::FileIdentity>> identitiesOf(const QStringList& files) {
  QList<std::optional<platform::FileIdentity>> now;
  for (const QString& file : files) {
    const std::optional<QString> found = platform::findFileNoCase(file);
    now.append(found ? platform::fileIdentity(*found) : std::nullopt);
  }
  return now;
}

// The Overwrite question on an earlier import's files, agreeing to them as
// it showed them: one another program saved or made while a question was
// up is asked about again, and nothing goes until the files are as the
// last questions showed them.
bool confirmOverwriteAsShown(shell::App& app, const QStringList& files) {
  QList<std::optional<platform::FileIdentity>> shown = identitiesOf(files);
  if (!ConfirmOverwrite(app, files)) return false;
  for (;;) {
    const QList<std::optional<platform::FileIdentity>> now = identitiesOf(files);
    QStringList moved;
    for (qsizetype i = 0; i < files.size(); ++i) {
      if (now[i] && now[i] != shown[i]) moved << files[i];
    }
    if (moved.isEmpty()) return true;
    shown = now;
    if (!ConfirmOverwrite(app, moved)) return false;
  }
}

void deleteNamed(const QString& path) {
  const QString folder = platform::folderOf(path);
  platform::deleteFileNoCase(folder, path.mid(folder.size()));
}

// The box of a file or folder the road may not replace or write in.
void warnNoAccess(Services& services, const QString& path) {
  warn(services, platform::joinLines({QStringLiteral("Import VPA Failed"),
                                      platform::errorDescription(platform::err::PathFileAccessError) +
                                          QStringLiteral(": ") + path}));
}

// The folder as the box names it: without its final "/", unless it is the
// root folder.
QString shownFolder(const QString& folder) {
  return folder.size() > 1 && folder.endsWith(u'/') ? folder.left(folder.size() - 1) : folder;
}

// Whether the road may make files in the VPA folder `folder` (both tools
// write theirs there, and a file there goes only where files may be made)
// and every file of `files` that the road deletes and has written anew can
// go (each letter-case variant of its name, as the deletion finds them).
// Otherwise the box names the folder, or the first file that cannot go, as
// the writers name a file they may not write, and the road stops before it
// deletes anything.
bool replaceable(Services& services, const QString& folder, const QStringList& files) {
  try {
    platform::checkFolderWritable(folder.isEmpty() ? QStringLiteral(".") : folder);
  } catch (const platform::RuntimeError&) {
    warnNoAccess(services, shownFolder(folder));
    return false;
  }
  for (const QString& file : files) {
    const QString fileFolder = platform::folderOf(file);
    if (const std::optional<QString> kept = platform::undeletableFileNoCase(fileFolder, file.mid(fileFolder.size()))) {
      warnNoAccess(services, *kept);
      return false;
    }
  }
  return true;
}

// The desktop program takes no case of a single year. A converted file of
// one year is refused here, before the loaded case is dropped, with the
// reader's own refusal; the converted files stay for the user to see.
bool convertedYearsAccepted(Services& services, const QString& dataFile) {
  platform::TextFileReader file(dataFile, platform::LineBreaks::AnyStrayLf);
  const QString years = shell::ReadDataLine(file);
  int next = 0;
  const double first = platform::leadingNumber(shell::GetFirstWord(years, next));
  const double last = platform::leadingNumber(shell::GetNextWord(years, next));
  if (last > first) return true;
  warn(services, platform::joinLines({QStringLiteral("Error Reading Input File"),
                                      QStringLiteral("Invalid Value for End Year")}));
  return false;
}

// The VPA file the user chooses in the open box; nothing when the box was
// cancelled, when the case files could not hold its name (the converter
// writes it into them with their endings) or when no file is there (after
// saying so).
std::optional<QString> chooseVpaFile(Services& services) {
  platform::FileDialogRequest open;
  open.mode = platform::FileDialogRequest::Mode::Open;
  open.title = QStringLiteral("Open VPA/ADAPT Model Input Data File");
  open.filter = QStringLiteral("DAT Files (*.dat)|*.dat");
  open.flags = platform::ofn::FileMustExist | platform::ofn::HideReadOnly;
  const std::optional<QString> chosen = services.fileDialog(open);
  if (!chosen) return std::nullopt;
  if (const std::optional<QString> refused = caseFileCannotHold(*chosen)) {
    warn(services, platform::joinLines({QStringLiteral("Import VPA Failed"), *refused}));
    return std::nullopt;
  }
  if (chosen->isEmpty() || !platform::fileExists(*chosen)) {
    warn(services, QStringLiteral("Import VPA Failed - VPA Input File Not Found"));
    return std::nullopt;
  }
  return chosen;
}

// The loaded case leaves the windows: closed from code, they ask nothing
// and come back empty when next used.
void dropLoadedCase(shell::App& app) {
  shell::CaseState& s = app.state;
  s.DataFileLoaded = false;
  app.unload<inputeditor::FrmInput>();
  s.ParamFileLoaded = false;
  app.unload<inputeditor::FrmPin>();
  inputeditor::closeInputCharts(app);
  s.InputPlotsOpen = false;
  if (inputeditor::closeLoadedResults(app)) s.ResultsLoaded = s.StdDevAvailable = s.ParEstimatesAvailable = false;
}

}  // namespace

QString ImportRoot(const QString& vpaPath) {
  if (!vpaPath.endsWith(QLatin1String(".dat"), Qt::CaseInsensitive)) return {};
  return vpaPath.left(vpaPath.size() - 4);
}

// The new case opens as every case does, through its control file, which
// names the converted parameter input and input data files.
void OpenImportedCase(shell::App& app, const QString& root) {
  shell::CaseState& s = app.state;
  s.ControlFileName = root + QStringLiteral("_tervane.ctl");
  s.ControlFileCurrent = false;
  ReadControlFile(app);
}

void ImportVpaCase(shell::App& app) {
  Services& services = app.services();
  shell::CaseState& s = app.state;
  try {
    app.get<inputeditor::FrmInput>().SSTab1->setTab(0);
    const std::optional<QString> chosen = chooseVpaFile(services);
    if (!chosen) return;
    const QString vpaPath = *chosen;

    // Each file the road replaces, from the lists to the converted case.
    const QString folder = shell::GetFilePath(vpaPath);
    const QString root = ImportRoot(vpaPath);
    const QString control = root + QStringLiteral("_tervane.ctl");
    const QString parameter = root + QStringLiteral("_tervane.pin");
    const QString data = root + QStringLiteral("_tervane.dat");
    QStringList converted{folder + ConverterLogName};
    if (!root.isEmpty()) converted << control << parameter << data;
    if (!replaceable(services, folder,
                     QStringList{folder + IndexListFileName, folder + SurveySelectionFileName} + converted)) {
      return;
    }

    // The lister and the index selection dialog.
    platform::deleteFileNoCase(folder, IndexListFileName);
    platform::deleteFileNoCase(folder, SurveySelectionFileName);
    if (!runTool(services, QStringLiteral("indexlister"), vpaPath, QString())) {
      warn(services, QStringLiteral("Process Creation Failed"));
      return;
    }
    const QString listFile = folder + IndexListFileName;
    if (!platform::fileExists(listFile)) {
      warn(services, QStringLiteral("Import VPA Failed - Unable to Find vpa_survey_list.txt"));
      return;
    }
    s.RunSucceeded = false;
    ReadIndexListFile(app, listFile);
    if (!s.RunSucceeded || !platform::fileExists(listFile)) return;
    FrmVPAIndices& dialog = app.get<FrmVPAIndices>();
    dialog.lblVPAFile->setCaption(vpaPath);
    services.showModal(dialog);
    if (!platform::fileExists(folder + SurveySelectionFileName)) return;

    // The converter. An earlier import of the same file, perhaps edited
    // since, goes only when the user agrees, and only when the new one can
    // take its place (a file may have been locked while the dialog was up).
    if (!replaceable(services, folder, converted)) return;
    if (!root.isEmpty()) {
      if (!confirmOverwriteAsShown(app, {control, parameter, data})) return;
      for (const QString& file : {control, parameter, data}) deleteNamed(file);
    }
    platform::deleteFileNoCase(folder, ConverterLogName);
    if (!runConverter(services, vpaPath, folder + ConverterLogName)) return;
    if (root.isEmpty() || !platform::fileExists(control)) {
      warn(services, QStringLiteral("Import VPA Failed - Unable to Find Tervane Input Control File"));
      return;
    }
    if (!platform::fileExists(parameter)) {
      warn(services, QStringLiteral("Import VPA Failed - Unable to Find Tervane Parameter Input File"));
      return;
    }
    if (!platform::fileExists(data)) {
      warn(services, QStringLiteral("Import VPA Failed - Unable to Find Tervane Data Input File"));
      return;
    }
    if (!convertedYearsAccepted(services, data)) return;

    // The new case replaces the loaded one.
    dropLoadedCase(app);
    OpenImportedCase(app, root);
    inputeditor::FrmInput& input = app.get<inputeditor::FrmInput>();
    app.showWindow(input);
    input.SSTab1->setTab(0);
  } catch (const platform::RuntimeError&) {
    // The road ends silently on a run-time error, as on a cancelled dialog.
  }
}

}  // namespace casefiles
