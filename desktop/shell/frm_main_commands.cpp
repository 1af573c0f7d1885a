// The main window's menu commands. Each handler takes the user's choice to
// the case and its windows; the commands themselves live with their
// subsystems.
#include "desktop/app/app.h"
#include "desktop/app/grid_commands.h"
#include "desktop/app/settings.h"
#include "desktop/casefiles/case_commands.h"
#include "desktop/casefiles/case_work.h"
#include "desktop/casefiles/close_questions.h"
#include "desktop/casefiles/control_file.h"
#include "desktop/casefiles/input_data_writer.h"
#include "desktop/casefiles/parameter_file_writer.h"
#include "desktop/inputcharts/frm_plot_input.h"
#include "desktop/inputcharts/plot_all_input_data.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/frm_pin.h"
#include "desktop/inputeditor/validation.h"
#include "desktop/resultcharts/frm_output.h"
#include "desktop/resultcharts/frm_plot_collect.h"
#include "desktop/results/frm_output_data.h"
#include "desktop/results/frm_std.h"
#include "desktop/results/model_run.h"
#include "desktop/results/report_reader.h"
#include "desktop/shell/frm_about.h"
#include "desktop/shell/frm_edit_gp.h"
#include "desktop/shell/frm_main.h"
#include "desktop/shell/frm_view_opt.h"
#include "desktop/shell/viewers.h"
#include "desktop/vpaimport/import_vpa_case.h"
#include "platform/files.h"
#include "platform/services.h"

namespace shell {

namespace {

// Opens a document that lies beside the program (the reference manual, the
// help file) through the desktop's program for it.
void openBesideProgram(App& app, const QString& document, const QString& missing, const QStringList& failure) {
  platform::Services& services = app.services();
  const auto path = platform::findFileNoCase(document);
  if (!path || !platform::fileExists(*path)) {
    services.msgBox(missing, platform::mb::Exclamation);
    return;
  }
  if (!services.openDocument(*path)) services.msgBox(platform::joinLines(failure), platform::mb::Exclamation);
}

}  // namespace

// --- Controls to the case

void FrmMain::mnuFileExit_Click() { app.unload(*this); }

// A case in the windows may be saved first.
void FrmMain::mnuFileCreateAll_Click() {
  if (!casefiles::AskSaveBeforeNewCase(app)) return;
  CaseState& s = app.state;
  s.DataFileLoaded = false;
  s.ParamFileLoaded = false;
  casefiles::CreateNewCase(app);
}

// The window's work the user has not saved may be saved first.
void FrmMain::mnuFileCreateData_Click() {
  if (casefiles::AskSaveBeforeReplacing(app, shell::Replacing::InputData)) casefiles::CreateNewDataFile(app);
}

void FrmMain::mnuFileCreatePin_Click() {
  if (!casefiles::AskSaveBeforeReplacing(app, shell::Replacing::Parameters)) return;
  inputeditor::FrmPin& pin = app.get<inputeditor::FrmPin>();
  pin.SSTab1->setTab(0);
  casefiles::CreateNewParameterFile(app);
  app.get<inputeditor::FrmPin>().SSTab1->setTab(0);
}

void FrmMain::mnuFileOpen_Click() {
  if (!casefiles::AskSaveBeforeReplacing(app, shell::Replacing::Both)) return;
  inputeditor::FrmInput& input = app.get<inputeditor::FrmInput>();
  app.showWindow(input);
  input.SSTab1->setTab(0);
  casefiles::OpenControlFile(app);
}

void FrmMain::mnuFileSaveAll_Click() { casefiles::SaveAllInputFiles(app); }

// A case saved under another root has no outputs beside its new control
// file yet: the result commands would show those of the old root.
void FrmMain::mnuFileSaveAllAs_Click() {
  const inputeditor::FrmInput& input = app.get<inputeditor::FrmInput>();
  const QString control = input.lblCTL->Caption();
  casefiles::SaveAllInputFilesAs(app);
  if (input.lblCTL->Caption() != control) enable(CommandGroup::Results, false);
}

// The input data file goes to a new path only once its fields pass their checks.
void FrmMain::mnuFileSaveDataAs_Click() {
  if (casefiles::inputDataReadyToSave(app)) casefiles::SaveDataFileAs(app);
}

// The parameter input file goes to a new path only once its values pass
// their checks.
void FrmMain::mnuFileSavePinAs_Click() {
  if (casefiles::parametersReadyToSave(app)) casefiles::SaveParameterFileAs(app);
}

// A control file saved under another name has no outputs beside it yet.
void FrmMain::mnuFileSaveControlAs_Click() {
  casefiles::SaveControlFileAs(app);
  enable(CommandGroup::Results, false);
}

// The imported case replaces both input windows.
void FrmMain::mnuFileImportVPA_Click() {
  if (casefiles::AskSaveBeforeReplacing(app, shell::Replacing::Both)) casefiles::ImportVpaCase(app);
}

void FrmMain::mnuEditCopy_Click() { CopyGridSelection(app); }

void FrmMain::mnuEditSelect_Click() { SelectAllGridCells(app); }

// The results of an earlier scan or run go first. "Output Parameters" stays
// open when the other two close, so it goes even when no results are loaded:
// the readers would otherwise fill the new results over what it still holds.
void FrmMain::unloadResultWindows() {
  if (!app.state.ResultsLoaded) {
    app.unload({DocumentWindow::OutputParameters});
    return;
  }
  app.unload({DocumentWindow::ResultCharts, DocumentWindow::OutputParameters, DocumentWindow::ResultTables});
}

void FrmMain::mnuModelRun_Click() {
  unloadResultWindows();
  results::RunModel(app);
}

void FrmMain::mnuModelScan_Click() {
  unloadResultWindows();
  results::ScanModelResults(app);
}

void FrmMain::mnuOptionsGPEdit_Click() { app.services().showModal(app.get<FrmEditGP>()); }

void FrmMain::mnuOptionsFileView_Click() { app.services().showModal(app.get<FrmViewOpt>()); }

void FrmMain::mnuOptionsExitPromptEnable_Click() {
  SetPromptSaveOnExit(app, true);
  WriteSettingsFile(app);
}

void FrmMain::mnuOptionsExitPromptDisable_Click() {
  SetPromptSaveOnExit(app, false);
  WriteSettingsFile(app);
}

void FrmMain::mnuViewReport_Click() { ViewReportFile(app); }

void FrmMain::mnuViewStdDev_Click() { ViewStdDevFile(app); }

void FrmMain::mnuViewOutPar_Click() { ViewParFile(app); }

void FrmMain::mnuViewLog_Click() { ViewLogFile(app); }

void FrmMain::mnuViewPlotCollect_Click() {
  const CaseState& s = app.state;
  if (s.ResultsLoaded && (s.StdDevAvailable || s.ParEstimatesAvailable)) {
    app.services().showModal(app.get<resultcharts::FrmPlotCollect>());
    return;
  }
  app.services().msgBox(QStringLiteral("Please Scan In Model Results Before Proceding with Plot Collection"),
                        platform::mb::Exclamation);
}

void FrmMain::mnuHelpAbout_Click() { app.services().showModal(app.get<FrmAboutTERVANE>()); }

void FrmMain::mnuHelpUsing_Click() {
  openBesideProgram(app, app.state.HelpFile,
                    QStringLiteral("Tervane Help File TERVANEHELP.CHM is Not Available"),
                    {QStringLiteral("Unable to Open Tervane Help File"),
                     QStringLiteral("Please Check that the File TERVANEHELP.CHM is Available"),
                     QStringLiteral("and that a Help Viewer is Installed on your PC")});
}

void FrmMain::mnuHelpRefMan_Click() {
  openBesideProgram(app, app.services().programFolder() + QStringLiteral("/tervane.pdf"),
                    QStringLiteral("Tervane Reference Manual tervane.pdf is Not Available"),
                    {QStringLiteral("Unable to Open Tervane Reference Manual"),
                     QStringLiteral("Please Check that the File tervane.pdf is Available"),
                     QStringLiteral("and that Acrobat Reader is Installed on your PC")});
}

// Both input windows are checked before anything is drawn from them; each
// check names its own fault, and this command says why it stops.
void FrmMain::mnuDataPlotInput_Click() {
  platform::Services& services = app.services();
  inputeditor::ValidateInputData(app);
  if (!app.state.InputValid) {
    services.msgBox(platform::joinLines({QStringLiteral("Cannot Plot Input Data"),
                                         QStringLiteral("Please Correct Input Data Before Continuing")}),
                    platform::mb::Exclamation);
    return;
  }
  inputeditor::ValidateParameterInput(app);
  if (!app.state.InputValid) {
    services.msgBox(platform::joinLines({QStringLiteral("Cannot Plot Input Data"),
                                         QStringLiteral("Please Correct Input Parameters Before Continuing")}),
                    platform::mb::Exclamation);
    return;
  }
  inputcharts::PlotAllInputData(app);
  // The window opens when it is not open yet, also for a case that nothing
  // was drawn for (no file read yet) and after a redraw that failed and
  // closed it (its error shown).
  inputcharts::FrmPlotInput& charts = app.get<inputcharts::FrmPlotInput>();
  charts.SSTab1->setTab(0);
  app.showWindow(charts);
}

}  // namespace shell
