#include "desktop/inputeditor/case_windows.h"

#include <QPointer>
#include <QWidget>

#include "desktop/app/app.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/shell/frm_main.h"
#include "platform/controls.h"
#include "platform/olecolor.h"

namespace inputeditor {

void showFileName(platform::Label& label, const QString& path) {
  const QString none = QStringLiteral("None Selected");
  if (path.isEmpty() || path == none) {
    label.setCaption(none);
    label.setForeColor(platform::rgb(255, 0, 0));
  } else {
    label.setCaption(path);
    label.setForeColor(platform::rgb(0, 0, 255));
  }
}

void unloadWindowNamed(shell::App& app, const QString& objectName) {
  for (QWidget* window : app.windows()) {
    if (window && window->objectName() == objectName) {
      app.unload(*window);
      return;
    }
  }
}

void disableInputDataCommands(shell::App& app) {
  shell::FrmMain* main = app.find<shell::FrmMain>();
  if (!main) return;
  for (platform::MenuItem* item : {main->mnuFileSaveAll, main->mnuFileSaveAllAs, main->mnuFileSaveControlAs,
                                   main->mnuFileSaveDataAs, main->mnuModelRun, main->mnuModelScan,
                                   main->mnuViewReport, main->mnuViewStdDev, main->mnuViewOutPar,
                                   main->mnuViewPlotCollect}) {
    item->setEnabled(false);
  }
}

namespace {

void setResultCommandsEnabled(shell::App& app, bool enabled) {
  shell::FrmMain* main = app.find<shell::FrmMain>();
  if (!main) return;
  for (platform::MenuItem* item :
       {main->mnuModelScan, main->mnuViewReport, main->mnuViewStdDev, main->mnuViewOutPar, main->mnuViewPlotCollect}) {
    item->setEnabled(enabled);
  }
}

}  // namespace

void disableResultCommands(shell::App& app) { setResultCommandsEnabled(app, false); }

void enableResultCommands(shell::App& app) { setResultCommandsEnabled(app, true); }

void enableNewFileCommands(shell::App& app) {
  shell::FrmMain& main = app.get<shell::FrmMain>();
  main.mnuFileCreatePin->setEnabled(true);
  main.mnuFileCreateData->setEnabled(true);
  FrmInput& input = app.get<FrmInput>();
  input.cmdBrowse1->setEnabled(true);
  input.cmdBrowse2->setEnabled(true);
}

void closeInputCharts(shell::App& app) {
  unloadWindowNamed(app, QStringLiteral("frmPlotInput"));
  if (shell::FrmMain* main = app.find<shell::FrmMain>()) main->mnuDataPlotInput->setEnabled(false);
}

bool closeLoadedResults(shell::App& app) {
  const shell::CaseState& s = app.state;
  if (!s.ResultsLoaded && !s.StdDevAvailable && !s.ParEstimatesAvailable) return false;
  for (const char* window : {"frmOutput", "frmOutputData", "frmSTD"}) unloadWindowNamed(app, QLatin1String(window));
  if (shell::FrmMain* main = app.find<shell::FrmMain>()) main->mnuModelScan->setEnabled(false);
  return true;
}

}  // namespace inputeditor
