// What a command that reads the input windows does first: a value still
// open in a cell editor goes into its cell, and the grid (or the box
// txtFishSelAge) holding the focus does what it would do on losing it. Menu
// commands take no focus, so the grid never loses it on their way.
#include <QMdiArea>
#include <QMdiSubWindow>

#include "desktop/app/app.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/frm_pin.h"
#include "desktop/inputeditor/input_grid_layouts.h"
#include "desktop/inputeditor/model_choices.h"
#include "desktop/inputeditor/survey_store.h"
#include "desktop/inputeditor/validation.h"

namespace inputeditor {

namespace {

template <class Names>
void commitEditors(const platform::ControlArray<cellworks::CellSheet, Names>& grids) {
  for (int index : grids.indexes()) grids(index).CommitOpenEditor();
}

// The widget of the input-data window that holds the window's focus; none
// when another document window is the active one.
const QWidget* inputFocus(shell::App& app, FrmInput& input) {
  const QMdiArea* area = app.mdiArea();
  const QMdiSubWindow* active = area ? area->activeSubWindow() : nullptr;
  if (active && active->widget() != &input) return nullptr;
  return input.focusWidget();
}

bool within(const QWidget& control, const QWidget* focus) {
  return focus && (focus == &control || control.isAncestorOf(focus));
}

// The index of the input grid that holds the focus (the grid or one of its
// editors); -1 when none does.
int focusedInputGrid(FrmInput& input, const QWidget* focus) {
  for (int index : input.CellSheet.indexes()) {
    if (within(input.CellSheet(index), focus)) return index;
  }
  return -1;
}

}  // namespace

void CommitActiveInputGridEdit(shell::App& app) {
  FrmInput* input = app.find<FrmInput>();
  if (!input) return;
  commitEditors(input->CellSheet);
  if (FrmPin* pin = app.find<FrmPin>()) commitEditors(pin->CellSheet1);

  // The follow-ups of the grids' focus loss; txtFishSelAge stands in for
  // grid 11, whose first period the input data file takes from it.
  const QWidget* focus = inputFocus(app, *input);
  InputGridLostFocus(app, within(*input->txtFishSelAge, focus) ? static_cast<int>(InputGrid::FisherySelectivityAges)
                                                                : focusedInputGrid(*input, focus));
}

void InputGridLostFocus(shell::App& app, int grid) {
  switch (static_cast<InputGrid>(grid)) {
    case InputGrid::FisherySelectivityPeriods:
      // A start year typed moves the end of the period before it.
      setPeriodEndYears(app.get<FrmInput>().CellSheet(grid), app.state.CaseFirstYear, app.state.CaseLastYear);
      for (int code : {2, 3, 4}) RefreshSelectivityPeriodLabels(app, code);
      break;
    case InputGrid::FisherySelectivityAges:
      ApplyFisherySelectivityAges(app);
      ApplyAnnualFisherySelectivityAges(app);
      break;
    case InputGrid::SurveyAgeComposition:
    case InputGrid::SurveyIndex:
      StoreSurveyGrid(app, static_cast<InputGrid>(grid));
      break;
    default:
      break;
  }
}

}  // namespace inputeditor
