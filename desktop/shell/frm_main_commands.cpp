// The main window's menu commands. Each handler takes the user's choice to
// the case and its windows; the commands themselves live with their
// subsystems.
#include "desktop/resultcharts/frm_output.h"
#include "desktop/results/frm_output_data.h"
#include "desktop/results/frm_std.h"
#include "desktop/results/report_reader.h"
#include "desktop/shell/app.h"
#include "desktop/shell/frm_about.h"
#include "desktop/shell/frm_edit_gp.h"
#include "desktop/shell/frm_main.h"
#include "desktop/shell/frm_view_opt.h"
#include "desktop/shell/grid_commands.h"
#include "desktop/shell/settings.h"
#include "desktop/shell/viewers.h"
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

void FrmMain::mnuFileExit_Click() { app.unload(*this); }

void FrmMain::mnuEditCopy_Click() { CopyGridSelection(app); }

void FrmMain::mnuEditSelect_Click() { SelectAllGridCells(app); }

void FrmMain::mnuModelScan_Click() {
  // The results of an earlier scan or run go first.
  if (app.state.ResultsLoaded) {
    app.unload<resultcharts::FrmOutput>();
    app.unload<results::FrmSTD>();
    app.unload<results::FrmOutputData>();
  }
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
    // The plot-collection dialog opens here once the result charts are built.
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

}  // namespace shell
