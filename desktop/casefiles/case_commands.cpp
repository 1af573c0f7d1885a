#include "desktop/casefiles/case_commands.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <QDir>

#include "desktop/app/app.h"
#include "desktop/app/settings.h"
#include "desktop/app/utils.h"
#include "desktop/casefiles/case_file_common.h"
#include "desktop/casefiles/case_work.h"
#include "desktop/casefiles/control_file.h"
#include "desktop/casefiles/input_data_reader.h"
#include "desktop/casefiles/input_data_writer.h"
#include "desktop/casefiles/parameter_file_reader.h"
#include "desktop/casefiles/parameter_file_writer.h"
#include "desktop/inputeditor/case_windows.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/frm_pin.h"
#include "desktop/inputeditor/input_loading.h"
#include "desktop/inputeditor/model_choices.h"
#include "desktop/inputeditor/parameter_shape.h"
#include "desktop/inputeditor/reset_input_form.h"
#include "desktop/inputeditor/update_input_grids.h"
#include "desktop/inputeditor/validation.h"
#include "platform/files.h"
#include "platform/runtime_error.h"
#include "platform/services.h"

namespace casefiles {

namespace {

using inputeditor::FrmInput;
using inputeditor::FrmPin;
using inputeditor::ParameterGrid;
using inputeditor::showFileName;

// The input-data window in front, on its first tab.
void frontOnFirstTab(shell::App& app) {
  FrmInput& input = app.get<FrmInput>();
  app.showWindow(input);
  input.SSTab1->setTab(0);
}

// A data file gone before the reader opened it leaves no case sized (the
// reader zeroes the case's dimensions first) while the grids keep their
// shape: a new file then starts from the dimensions the window shows, sized
// as a freshly loaded window sizes them.
void sizeCaseLeftUnsized(shell::App& app) {
  if (app.state.CaseNumYears > 0) return;
  const inputeditor::InputLoadingScope loading(app.state);
  app.get<FrmInput>().sizeCaseToChoices();
}

// The open dialog of one kind of case file: the file must exist.
std::optional<QString> askOpenPath(shell::App& app, const QString& title, const QString& filter,
                                   const QString& extension) {
  platform::FileDialogRequest request;
  request.mode = platform::FileDialogRequest::Mode::Open;
  request.title = title;
  request.filter = filter;
  request.defaultExtension = extension;
  request.flags = platform::ofn::FileMustExist | platform::ofn::HideReadOnly;
  return app.services().fileDialog(request);
}

// Whether the parameter window holds none of the values a case brings: the
// M, its CV and the initial catch boxes, the two deviation columns and the
// cells of the fishery curve, survey q and fishery matrix grids. The other
// boxes and grids are not looked at.
bool parameterWindowIsEmpty(shell::App& app) {
  const FrmPin& pin = app.get<FrmPin>();
  for (int i = 0; i <= 2; ++i) {
    if (!pin.txtParmFile(i).Text().isEmpty()) return false;
  }
  for (ParameterGrid g : {ParameterGrid::RecruitmentDeviations, ParameterGrid::FishingMortalityDeviations}) {
    const cellworks::CellSheet& grid = pin.CellSheet1(g);
    for (int r = 1; r < grid.Rows(); ++r) {
      if (grid.Cols() > 1 && !grid.TextMatrix(r, 1).isEmpty()) return false;
    }
  }
  for (ParameterGrid g : {ParameterGrid::ParametricFisherySelectivity, ParameterGrid::SurveyIndexParameters,
                          ParameterGrid::NonparametricFisherySelectivity}) {
    const cellworks::CellSheet& grid = pin.CellSheet1(g);
    for (int r = 1; r < grid.Rows(); ++r) {
      for (int c = 1; c < grid.Cols(); ++c) {
        if (!grid.TextMatrix(r, c).isEmpty()) return false;
      }
    }
  }
  return true;
}

// The parameter window's grids shaped for the loaded case, the estimated
// selectivity ages marked.
void shapeParametersForCase(shell::App& app) {
  inputeditor::shapeParameterGrids(app);
  inputeditor::ApplyFisherySelectivityAges(app);
  inputeditor::ApplyAnnualFisherySelectivityAges(app);
}

// The parameter window as it stood before an input data file was read:
// the shape of its grids, and each grid's texts row by row. The reader
// shapes the window for the case it reads, cutting or padding the values
// held; these keep what they were laid out for, and the values themselves.
struct HeldParameters {
  inputeditor::ParameterShape shape;
  std::vector<std::vector<QStringList>> grids;
};

std::optional<HeldParameters> holdParameters(shell::App& app) {
  if (!app.find<FrmPin>()) return std::nullopt;
  HeldParameters held{inputeditor::parameterShape(app), {}};
  const FrmPin& pin = app.get<FrmPin>();
  for (int g : pin.CellSheet1.indexes()) {
    const cellworks::CellSheet& grid = pin.CellSheet1(g);
    std::vector<QStringList>& rows = held.grids.emplace_back();
    for (int r = 0; r < grid.Rows(); ++r) rows.push_back(inputeditor::rowCells(grid, r, grid.Cols() - 1));
  }
  return held;
}

// The held values back in the parameter window, in the grids' shapes they
// had; the text boxes are never touched by a read.
void restoreParameters(shell::App& app, const HeldParameters& held) {
  FrmPin& pin = app.get<FrmPin>();
  auto rows = held.grids.begin();
  for (int g : pin.CellSheet1.indexes()) {
    cellworks::CellSheet& grid = pin.CellSheet1(g);
    const std::vector<QStringList>& texts = *rows++;
    grid.setRows(static_cast<int>(texts.size()));
    if (!texts.empty()) grid.setCols(static_cast<int>(texts.front().size()));
    for (int r = 0; r < grid.Rows(); ++r) {
      for (int c = 0; c < grid.Cols(); ++c) grid.setTextMatrix(r, c, texts[r][c]);
    }
  }
}

}  // namespace

namespace {

// A field check before a save; when a field fails, `refusal` after the
// check's own message.
bool readyToSave(shell::App& app, void (*check)(shell::App&), const QStringList& refusal) {
  check(app);
  if (app.state.InputValid) return true;
  app.services().msgBox(platform::joinLines(refusal), platform::mb::Exclamation);
  return false;
}

}  // namespace

bool inputDataReadyToSave(shell::App& app) {
  return readyToSave(app, &inputeditor::ValidateInputData,
                     {QStringLiteral("Input Data File Not Saved"),
                      QStringLiteral("Please Correct Value Before Saving Input Data")});
}

bool parametersHaveCase(shell::App& app) {
  if (app.isLoaded<FrmInput>()) return true;
  app.services().msgBox(platform::joinLines({QStringLiteral("Input Parameters File Not Saved"),
                                             QStringLiteral("Please Open or Create a New Input Data File")}),
                        platform::mb::Exclamation);
  return false;
}

bool parametersReadyToSave(shell::App& app) {
  if (!parametersHaveCase(app)) return false;
  return readyToSave(app, &inputeditor::ValidateParameterInput,
                     {QStringLiteral("Input Parameters File Not Saved"),
                      QStringLiteral("Please Correct Value Before Saving")});
}

namespace {

// The time-stamped name with `extension` in `folder` (ending in "/"). Names
// made in the same minute are equal: when a case file of that root is
// already there (a case saved earlier in the minute), a number follows the
// stamp ("_2", "_3", ...), so that the next save writes new files instead of
// overwriting those without asking. A new case takes all three of its names
// from this root, so the root is free only when none of them exists.
QString freeStampedName(shell::App& app, const QString& folder, const QString& extension) {
  const QString stamp = folder + shell::MakeTimeStampName(app);
  const auto taken = [](const QString& root) {
    return platform::fileExists(root + QStringLiteral(".dat")) || platform::fileExists(root + QStringLiteral(".pin")) ||
           platform::fileExists(root + QStringLiteral(".ctl"));
  };
  QString root = stamp;
  for (int n = 2; taken(root); ++n) root = stamp + u'_' + QString::number(n);
  return root + u'.' + extension;
}

}  // namespace

QString NewCaseFileName(shell::App& app, const QString& extension) {
  const QString inProgramFolder = freeStampedName(app, shell::defaultCaseFolder(app) + u'/', extension);
  const QString control = app.get<FrmInput>().lblCTL->Caption();
  if (namesNoFile(control)) return inProgramFolder;
  // A "." in a folder's name ("/home/me/v1.2/run1") starts no extension.
  const QString folder = shell::GetFilePath(control);
  const qsizetype dot = control.lastIndexOf(u'.');
  if (dot >= folder.size()) {
    const QString sameRoot = control.left(dot + 1) + extension;
    if (!platform::fileExists(sameRoot)) return sameRoot;
  }
  if (!folder.isEmpty() && !QDir(folder).entryList(QDir::Files).isEmpty()) {
    return freeStampedName(app, folder, extension);
  }
  return inProgramFolder;
}

// --- New files

void CreateNewDataFile(shell::App& app) {
  shell::CaseState& s = app.state;
  FrmInput& input = app.get<FrmInput>();
  const ParametersReshaped reshaped(app);
  sizeCaseLeftUnsized(app);
  const int recruitmentYear = input.cmbRecYr->ListIndex();
  const int referenceYear = input.cmbRefYr->ListIndex();
  inputeditor::ResetInputForm(app);

  inputeditor::closeInputCharts(app);
  app.unload({shell::DocumentWindow::ResultCharts, shell::DocumentWindow::OutputParameters});
  app.commands().enable(shell::CommandGroup::Run, false);
  app.commands().enable(shell::CommandGroup::Results, false);
  // The year grids are formatted below with a row per case year.
  for (int i = 0; i <= 1; ++i) {
    input.cmdExpandGrd(i).setEnabled(false);
    input.cmdCondenseGrd(i).setEnabled(true);
  }

  s.DataFileName = NewCaseFileName(app, QStringLiteral("dat"));
  showFileName(input.lblFile(1), s.DataFileName);
  input.txtModel->setText(QStringLiteral("None Selected"));
  app.commands().enable(shell::CommandGroup::WindowList, true);

  input.cmbNFYear->setListIndex(s.CaseFirstYear - s.YearListMin);
  input.cmbNXYear->setListIndex(s.CaseLastYear - s.YearListMin);
  input.cmbNAges->setListIndex(s.CaseNumAges - 1);
  input.cmbSelPer->setListIndex(s.CaseNumSelPeriods - 1);
  input.cmbNIndex->setListIndex(s.CaseNumSurveys - 1);
  input.cmbRecYr->setListIndex(recruitmentYear);
  input.cmbRefYr->setListIndex(referenceYear);
  {
    const inputeditor::InputLoadingScope loading(s);
    input.formatCaseGrids();
  }
  inputDataMatchesFile(app);
  forgetCaseFile(app, s.DataFileName);
  frontOnFirstTab(app);
}

void CreateNewParameterFile(shell::App& app) {
  shell::CaseState& s = app.state;
  FrmInput& input = app.get<FrmInput>();
  sizeCaseLeftUnsized(app);
  s.ParamFileName = NewCaseFileName(app, QStringLiteral("pin"));
  showFileName(input.lblFile(0), s.ParamFileName);

  FrmPin& pin = app.get<FrmPin>();
  app.showWindow(pin);
  for (int i = 0; i <= 4; ++i) pin.txtParmFile(i).setText(QString());
  for (int g : pin.CellSheet1.indexes()) pin.CellSheet1(g).Clear();
  shapeParametersForCase(app);
  parametersAreNew(app);
  forgetCaseFile(app, s.ParamFileName);

  shell::MainCommands& commands = app.commands();
  commands.enable(shell::CommandGroup::CaseSaves, true);
  commands.enable(shell::CommandGroup::ParameterSave, true);
  commands.enable(shell::CommandGroup::WindowList, true);
  commands.enable(shell::CommandGroup::Results, false);
  app.showWindow(input);
}

void CreateNewCase(shell::App& app) {
  shell::CaseState& s = app.state;
  app.unload<FrmPin>();
  CreateNewDataFile(app);
  const QString root = s.DataFileName.left(s.DataFileName.size() - 4);
  FrmInput& input = app.get<FrmInput>();
  s.ParamFileName = root + QStringLiteral(".pin");
  showFileName(input.lblFile(0), s.ParamFileName);
  s.ControlFileName = root + QStringLiteral(".ctl");
  showFileName(*input.lblCTL, s.ControlFileName);
  // Files of this root already there are another case's.
  forgetCaseFile(app, s.ParamFileName);
  forgetCaseFile(app, s.ControlFileName);
  app.commands().enable(shell::CommandGroup::NewFiles, true);
  input.cmdBrowse1->setEnabled(true);
  input.cmdBrowse2->setEnabled(true);
  frontOnFirstTab(app);
}

// --- Opening

void OpenInputDataFile(shell::App& app) {
  shell::CaseState& s = app.state;
  // The parameter window's values put back or reshaped below stay the
  // user's work, or their file's, as they were.
  const ParametersReshaped reshaped(app);
  try {
    // The question is about the values the parameter window held before
    // the read shaped it for the file's case.
    const std::optional<HeldParameters> held = holdParameters(app);
    bool askedAgain = false;
    // A Yes to the mismatch question comes back here for another file.
    for (;;) {
      app.get<FrmInput>().SSTab1->setTab(0);
      const std::optional<QString> chosen =
          askOpenPath(app, QStringLiteral("Open Tervane Model Input Data File"),
                      QStringLiteral("Input Data Files (*.dat)|*.dat"), QStringLiteral("dat"));
      if (!chosen) return;
      inputeditor::closeInputCharts(app);
      if (inputeditor::closeLoadedResults(app)) app.commands().enable(shell::CommandGroup::Results, false);
      s.DataFileLoaded = false;
      inputeditor::ResetInputForm(app);
      s.DataFileName = *chosen;
      if (!chosen->isEmpty()) {
        ReadInputDataFile(app);
        if (!s.DataFileLoaded) {
          if (held) restoreParameters(app, *held);
          return;
        }
        if (parameterWindowIsEmpty(app)) {
          CreateNewParameterFile(app);
        } else {
          if (held) {
            CheckParametersMatchData(app, held->shape);
          } else {
            CheckParametersMatchData(app);
          }
          if (s.ParamsMatchData && held && askedAgain) {
            // The values held, whole, shaped for the case again: the reset
            // and the read of the file refused before may have cut them.
            restoreParameters(app, *held);
            shapeParametersForCase(app);
          } else if (!s.ParamsMatchData) {
            const int answer = app.services().msgBox(
                platform::joinLines({inputeditor::parametersDoNotFitCase(), QString(),
                                     QStringLiteral("Would you like to choose another data file?"),
                                     QStringLiteral("Click Yes to open another data file."),
                                     QStringLiteral("Click No to use the selected data file and create a new "
                                                    "parameter file.")}),
                platform::mb::YesNo | platform::mb::Exclamation);
            if (answer == platform::answer::Yes) {
              // The window as it was, should the dialog be cancelled.
              if (held) restoreParameters(app, *held);
              askedAgain = true;
              continue;
            }
            app.unload<FrmPin>();
            CreateNewParameterFile(app);
          }
        }
      }
      frontOnFirstTab(app);
      return;
    }
  } catch (const platform::RuntimeError&) {
    // The command ends silently, as on a cancelled dialog.
  }
}

void OpenControlFile(shell::App& app) {
  shell::CaseState& s = app.state;
  try {
    app.get<FrmInput>().SSTab1->setTab(0);
    const std::optional<QString> chosen = askOpenPath(app, QStringLiteral("Open Tervane Model Control File"),
                                                      QStringLiteral("Control Files (*.ctl)|*.ctl"), QString());
    if (!chosen) return;
    s.DataFileLoaded = false;
    app.unload<FrmInput>();
    s.ParamFileLoaded = false;
    app.unload<FrmPin>();
    inputeditor::closeInputCharts(app);
    inputeditor::closeLoadedResults(app);
    s.ControlFileName = *chosen;
    if (!chosen->isEmpty()) {
      s.ControlFileCurrent = false;
      ReadControlFile(app);
    }
    frontOnFirstTab(app);
  } catch (const platform::RuntimeError&) {
    // The command ends silently, as on a cancelled dialog.
  }
}

// --- Saving

namespace {

// The case's three files as the labels show them, and what the windows
// held when they last matched them.
struct CaseFileNames {
  QString control, parameters, data;
  QString controlName, parametersName, dataName;
  std::optional<QStringList> inputDataAsFiled, parametersAsFiled;
};

CaseFileNames caseFileNames(shell::App& app) {
  const shell::CaseState& s = app.state;
  const FrmInput& input = app.get<FrmInput>();
  return {input.lblCTL->Caption(), input.lblFile(0).Caption(), input.lblFile(1).Caption(),
          s.ControlFileName,       s.ParamFileName,             s.DataFileName,
          s.InputDataAsFiled,      s.ParametersAsFiled};
}

void restoreCaseFileNames(shell::App& app, const CaseFileNames& files) {
  shell::CaseState& s = app.state;
  FrmInput& input = app.get<FrmInput>();
  showFileName(*input.lblCTL, files.control);
  showFileName(input.lblFile(0), files.parameters);
  showFileName(input.lblFile(1), files.data);
  s.ControlFileName = files.controlName;
  s.ParamFileName = files.parametersName;
  s.DataFileName = files.dataName;
  s.InputDataAsFiled = files.inputDataAsFiled;
  s.ParametersAsFiled = files.parametersAsFiled;
}

}  // namespace

bool SaveParameterFile(shell::App& app) {
  if (!parametersReadyToSave(app)) return false;
  const QString file = app.get<FrmInput>().lblFile(0).Caption();
  if (refuseAnotherCaseFile(app, {{file, CaseFileRole::Parameters}}, labelledCaseFiles(app)) ||
      !confirmReplacing(app, {file})) {
    return false;
  }
  WriteParameterInputFile(app);
  return app.state.InputFilesWritten;
}

void SaveAllInputFiles(shell::App& app) {
  shell::CaseState& s = app.state;
  if (!inputDataReadyToSave(app)) return;
  const FrmInput& input = app.get<FrmInput>();
  const QStringList labels{input.lblCTL->Caption(), input.lblFile(0).Caption(), input.lblFile(1).Caption()};
  const bool unholdable = std::any_of(labels.begin(), labels.end(), [&app](const QString& label) {
    return refuseUnholdablePath(app.services(), label);
  });
  if (unholdable || refuseAnotherCaseFile(app, labelledCaseFiles(app)) ||
      !confirmReplacing(app, labels)) {
    s.InputFilesWritten = false;
    return;
  }
  WriteInputDataFile(app);
  if (!s.InputFilesWritten) return;
  if (!parametersReadyToSave(app)) {
    // The parameter file stays as it was, so the case on disk is not the
    // case on the windows: no run may start on it.
    s.InputFilesWritten = false;
    return;
  }
  WriteParameterInputFile(app);
  if (!s.InputFilesWritten) return;
  WriteCaseControlFile(app);
  if (!s.InputFilesWritten) return;
  app.services().msgBox(QStringLiteral("Input Files Have Been Saved"), platform::mb::Information);
}

void SaveAllInputFilesAs(shell::App& app) {
  shell::CaseState& s = app.state;
  if (!inputDataReadyToSave(app) || !parametersReadyToSave(app)) return;
  try {
    const std::optional<QString> chosen =
        askSavePath(app, QStringLiteral("Save All Input Files (.ctl, .dat, .pin) with a Common Root Name"),
                    QStringLiteral("All Files (*.*)|*.*"), QString());
    if (!chosen) return;
    QString root = *chosen;
    const QString ending = root.right(4).toUpper();
    if (ending == QLatin1String(".CTL") || ending == QLatin1String(".DAT") || ending == QLatin1String(".PIN")) {
      root.chop(4);
    }
    const QString control = root + QStringLiteral(".ctl");
    const QString parameters = root + QStringLiteral(".pin");
    const QString data = root + QStringLiteral(".dat");
    if (refuseAnotherCaseFile(app,
                              {{control, CaseFileRole::Control},
                               {parameters, CaseFileRole::Parameters},
                               {data, CaseFileRole::Data}},
                              labelledCaseFiles(app))) {
      return;
    }
    rememberCaseFile(app, *chosen);
    if (!confirmReplacing(app, {control, parameters, data}, OverwriteQuestion::ForEveryFile)) return;

    // Each file becomes the case's once it is written; when a later one is
    // not, the case's files are those of before, so that no later save
    // writes the control file of before naming this root's files.
    const CaseFileNames before = caseFileNames(app);
    WriteInputDataFile(app, data);
    if (!s.InputFilesWritten) return;
    WriteParameterInputFile(app, parameters);
    if (s.InputFilesWritten) WriteCaseControlFile(app, control);
    if (!s.InputFilesWritten) restoreCaseFileNames(app, before);
  } catch (const platform::RuntimeError&) {
    // The command ends silently, as on a cancelled dialog.
  }
}

}  // namespace casefiles
