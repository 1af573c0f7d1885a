// The input-data window's browse buttons, which run the case-file commands
// (app.caseFiles()).
#include "desktop/app/app.h"
#include "desktop/inputeditor/frm_input.h"
#include "platform/handler_guard.h"

namespace inputeditor {

void FrmInput::connectCaseFileHandlers() {
  platform::connectGuarded(cmdBrowseCTL, &platform::CommandButton::Click, this, &FrmInput::cmdBrowseCTL_Click);
  platform::connectGuarded(cmdBrowse1, &platform::CommandButton::Click, this, &FrmInput::cmdBrowse1_Click);
  platform::connectGuarded(cmdBrowse2, &platform::CommandButton::Click, this, &FrmInput::cmdBrowse2_Click);
}

// --- Controls to the case

// Another case: the command rebuilds this window, so what follows is done
// on the new one. Work in either window may be saved first.
void FrmInput::cmdBrowseCTL_Click() {
  if (!app.caseFiles().askSaveBeforeReplacing(shell::Replacing::Both)) return;
  app.caseFiles().openControlFile();
  FrmInput& input = app.get<FrmInput>();
  input.SSTab1->setTab(0);
  app.showWindow(input);
}

// Another parameter file: the outputs stored beside the control file count
// only once the check finds that the control file names it. Work in the
// parameter window may be saved first.
void FrmInput::cmdBrowse1_Click() {
  if (!app.caseFiles().askSaveBeforeReplacing(shell::Replacing::Parameters)) return;
  app.commands().enable(shell::CommandGroup::Results, false);
  app.caseFiles().openParameterFile();
  app.state.ControlFileCurrent = false;
  app.caseFiles().checkOutputsCurrent();
}

// Another input data file: as for another parameter file, the outputs count
// only once the check finds the control file naming it; work in this
// window may be saved first.
void FrmInput::cmdBrowse2_Click() {
  if (!app.caseFiles().askSaveBeforeReplacing(shell::Replacing::InputData)) return;
  app.caseFiles().openInputDataFile();
  app.state.ControlFileCurrent = false;
  app.caseFiles().checkOutputsCurrent();
}

}  // namespace inputeditor
