// The input-data window's browse buttons, which run the case-file commands.
#include "desktop/app/app.h"
#include "desktop/casefiles/case_commands.h"
#include "desktop/casefiles/close_questions.h"
#include "desktop/casefiles/control_file.h"
#include "desktop/casefiles/parameter_file_reader.h"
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
  if (!casefiles::AskSaveBeforeReplacing(app, casefiles::Replacing::Both)) return;
  casefiles::OpenControlFile(app);
  FrmInput& input = app.get<FrmInput>();
  input.SSTab1->setTab(0);
  app.showWindow(input);
}

// Another parameter file: the outputs stored beside the control file count
// only once the check finds that the control file names it. Work in the
// parameter window may be saved first.
void FrmInput::cmdBrowse1_Click() {
  if (!casefiles::AskSaveBeforeReplacing(app, casefiles::Replacing::Parameters)) return;
  app.commands().enable(shell::CommandGroup::Results, false);
  casefiles::OpenParameterFile(app);
  app.state.ControlFileCurrent = false;
  casefiles::CheckOutputsCurrent(app);
}

// Another input data file: as for another parameter file, the outputs count
// only once the check finds the control file naming it; work in this
// window may be saved first.
void FrmInput::cmdBrowse2_Click() {
  if (!casefiles::AskSaveBeforeReplacing(app, casefiles::Replacing::InputData)) return;
  casefiles::OpenInputDataFile(app);
  app.state.ControlFileCurrent = false;
  casefiles::CheckOutputsCurrent(app);
}

}  // namespace inputeditor
