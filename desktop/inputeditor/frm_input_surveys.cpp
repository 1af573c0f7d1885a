// The input-data window's survey chooser and the shown survey's fit box.
#include "desktop/app/app.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/survey_store.h"
#include "platform/handler_guard.h"

namespace inputeditor {

void FrmInput::connectSurveyHandlers() {
  platform::connectGuarded(cmbiSurv, &platform::ComboBox::Click, this, &FrmInput::cmbiSurv_Click);
  platform::connectGuarded(chkSurvFit, &platform::CheckBox::Click, this, &FrmInput::chkSurvFit_Click);
}

// --- Case state to controls

void FrmInput::cmbiSurv_Click() {
  if (app.state.InputLoading) return;
  ShowSelectedSurvey(app);
}

// --- Controls to the case

// The shown survey's index is fitted or not; the grid's fit column shows
// only while it is.
void FrmInput::chkSurvFit_Click() {
  const bool fitted = chkSurvFit->Value() == 1;
  const int survey = cmbiSurv->ListIndex() + 1;
  if (survey >= 1 && survey < app.state.SurveyFitIndex.size()) app.state.SurveyFitIndex[survey] = fitted;
  CellSheet(InputGrid::SurveyIndex).setColWidth(2, fitted ? 850 : 0);
}

}  // namespace inputeditor
