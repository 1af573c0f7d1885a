/*
 * Builds the "Output Data" window and routes its events. The constructor lays out every control
 * first and connects handlers second, because connectHandlers reads the control pointers and the
 * grid array that buildLayout fills. Every key and mouse event of a grid goes to the shared
 * ResultGridKeyDown or ResultGridMouseDown, together with the grid it came from. Each jump list
 * scrolls its stacked grid through JumpToBlock, which sizes a block by the case's year count.
 * Loading and unloading the window keep app.state.ResultsLoaded in step with it.
 */
#include "desktop/results/frm_output_data.h"

#include "desktop/app/app.h"
#include "desktop/results/result_grid.h"
#include "platform/handler_guard.h"

namespace results {

FrmOutputData::FrmOutputData(platform::WindowRegistry& registry)
    : Form(Kind::MdiChild), CaseDocument(shell::DocumentWindow::ResultTables), app(shell::App::of(registry)) {
  buildLayout();
  connectHandlers();
}

void FrmOutputData::connectHandlers() {
  using platform::ComboBox;
  using platform::FlexGrid;
  platform::connectGuarded(cmbJumpSurvey, &ComboBox::Click, this, &FrmOutputData::cmbJumpSurvey_Click);
  platform::connectGuarded(Combo1, &ComboBox::Click, this, &FrmOutputData::Combo1_Click);
  platform::connectGuarded(Combo2, &ComboBox::Click, this, &FrmOutputData::Combo2_Click);
  // The array's grids share one handler per event. onEach passes the grid's index, which the
  // handler uses to take that grid back out of MSFlexGrid. The mouse lambda drops the event's last
  // three arguments.
  MSFlexGrid.onEach(&FlexGrid::KeyDown, this,
                    [this](int index, int keyCode, int shift) { MSFlexGrid_KeyDown(index, keyCode, shift); });
  MSFlexGrid.onEach(&FlexGrid::MouseDown, this,
                    [this](int index, int button, int, int, int) { MSFlexGrid_MouseDown(index, button); });
  // The five single grids are wired in one loop over member-function pointers, so each grid's key
  // and mouse handlers are bound to that grid.
  const struct {
    FlexGrid* grid;
    void (FrmOutputData::*keyDown)(int, int);
    void (FrmOutputData::*mouseDown)(int);
  } singles[] = {
      {MSFlexGrid1, &FrmOutputData::MSFlexGrid1_KeyDown, &FrmOutputData::MSFlexGrid1_MouseDown},
      {MSFlexGrid2, &FrmOutputData::MSFlexGrid2_KeyDown, &FrmOutputData::MSFlexGrid2_MouseDown},
      {MSFlexGrid3, &FrmOutputData::MSFlexGrid3_KeyDown, &FrmOutputData::MSFlexGrid3_MouseDown},
      {MSFlexGrid4, &FrmOutputData::MSFlexGrid4_KeyDown, &FrmOutputData::MSFlexGrid4_MouseDown},
      {MSFlexGrid5, &FrmOutputData::MSFlexGrid5_KeyDown, &FrmOutputData::MSFlexGrid5_MouseDown},
  };
  for (const auto& single : singles) {
    platform::connectGuarded(single.grid, &FlexGrid::KeyDown, this,
                             [this, handler = single.keyDown](int keyCode, int shift) { (this->*handler)(keyCode, shift); });
    platform::connectGuarded(single.grid, &FlexGrid::MouseDown, this,
                             [this, handler = single.mouseDown](int button, int, int, int) { (this->*handler)(button); });
  }
}

// --- Case state to controls

void FrmOutputData::Form_Load() {
  app.state.ResultsLoaded = true;
  // Loading also shows the first tab, numbers at age.
  SSTab1->setTab(0);
}

// --- Controls to the case

void FrmOutputData::Form_Unload() {
  app.state.ResultsLoaded = false;
  // The charts read their values from these tables, so closing this window closes the result-chart
  // window too.
  app.unload({shell::DocumentWindow::ResultCharts});
}

void FrmOutputData::cmbJumpSurvey_Click() {
  JumpToBlock(app, MSFlexGrid(OutputDataGrid::SurveyIndexFits), cmbJumpSurvey->ListIndex());
}

void FrmOutputData::Combo1_Click() {
  JumpToBlock(app, MSFlexGrid(OutputDataGrid::FisheryProportionsAtAge), Combo1->ListIndex());
}

void FrmOutputData::Combo2_Click() {
  JumpToBlock(app, MSFlexGrid(OutputDataGrid::SurveyProportionsAtAge), Combo2->ListIndex());
}

void FrmOutputData::MSFlexGrid_KeyDown(int index, int keyCode, int shift) {
  ResultGridKeyDown(app, MSFlexGrid(index), keyCode, shift);
}

void FrmOutputData::MSFlexGrid_MouseDown(int index, int button) { ResultGridMouseDown(app, MSFlexGrid(index), button); }

void FrmOutputData::MSFlexGrid1_KeyDown(int keyCode, int shift) { ResultGridKeyDown(app, *MSFlexGrid1, keyCode, shift); }
void FrmOutputData::MSFlexGrid1_MouseDown(int button) { ResultGridMouseDown(app, *MSFlexGrid1, button); }
void FrmOutputData::MSFlexGrid2_KeyDown(int keyCode, int shift) { ResultGridKeyDown(app, *MSFlexGrid2, keyCode, shift); }
void FrmOutputData::MSFlexGrid2_MouseDown(int button) { ResultGridMouseDown(app, *MSFlexGrid2, button); }
void FrmOutputData::MSFlexGrid3_KeyDown(int keyCode, int shift) { ResultGridKeyDown(app, *MSFlexGrid3, keyCode, shift); }
void FrmOutputData::MSFlexGrid3_MouseDown(int button) { ResultGridMouseDown(app, *MSFlexGrid3, button); }
void FrmOutputData::MSFlexGrid4_KeyDown(int keyCode, int shift) { ResultGridKeyDown(app, *MSFlexGrid4, keyCode, shift); }
void FrmOutputData::MSFlexGrid4_MouseDown(int button) { ResultGridMouseDown(app, *MSFlexGrid4, button); }
void FrmOutputData::MSFlexGrid5_KeyDown(int keyCode, int shift) { ResultGridKeyDown(app, *MSFlexGrid5, keyCode, shift); }
void FrmOutputData::MSFlexGrid5_MouseDown(int button) { ResultGridMouseDown(app, *MSFlexGrid5, button); }

void JumpToBlock(shell::App& app, platform::FlexGrid& grid, int listIndex) {
  // With CaseNumYears 50, position 2 gives row 2 × 50 + 1 = 101, the first row of the third block.
  // Position 0, or -1 when nothing is chosen, gives row 1.
  grid.setTopRow(listIndex <= 0 ? 1 : listIndex * app.state.CaseNumYears + 1);
}

}  // namespace results
