// The input-data window's browse buttons, which run the case-file commands.
#include "desktop/casefiles/control_file.h"
#include "desktop/casefiles/parameter_file_reader.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/shell/app.h"
#include "desktop/shell/frm_main.h"
#include "platform/handler_guard.h"

namespace inputeditor {

void FrmInput::connectCaseFileHandlers() {
  platform::connectGuarded(cmdBrowse1, &platform::CommandButton::Click, this, &FrmInput::cmdBrowse1_Click);
}

// --- Controls to the case

// Another parameter file: the outputs stored beside the control file count
// only once the check finds that the control file names it.
void FrmInput::cmdBrowse1_Click() {
  shell::FrmMain& main = app.get<shell::FrmMain>();
  for (platform::MenuItem* item :
       {main.mnuModelScan, main.mnuViewReport, main.mnuViewStdDev, main.mnuViewOutPar, main.mnuViewPlotCollect}) {
    item->setEnabled(false);
  }
  casefiles::OpenParameterFile(app);
  app.state.ControlFileCurrent = false;
  casefiles::CheckOutputsCurrent(app);
}

}  // namespace inputeditor
