#pragma once

#include <QWidget>

#include "desktop/app/document_windows.h"
#include "desktop/inputeditor/grid_names.h"
#include "gridcontrol/cellsheet.h"
#include "platform/control_array.h"
#include "platform/controls.h"
#include "platform/window_registry.h"

namespace shell {
class App;
}

namespace inputeditor {

// The parameter window "frmPin" (caption "Input Parameter Values"): the
// start values of the estimated parameters, the on-screen form of the
// parameter input file. Five text boxes hold the scalars (txtParmFile: 0 M,
// 1 mean_log_rec, 2 log_avg_fmort, 3 qCPUE, 4 exp_CPUE); the grid array
// CellSheet1 the vectors and matrices, named by ParameterGrid
// (grid_names.h): 0 recruitment deviations, 1 F deviations, 2 parametric
// fishery selectivity, 3 survey q and exponent, 4 nonparametric fishery
// selectivity by period, 5 parametric survey selectivity, 6 nonparametric
// survey selectivity, 7 annual nonparametric fishery selectivity. Only the
// selectivity frames of the chosen models are shown; the three fishery
// frames share one place, as do the two survey frames.
class FrmPin : public QWidget, public platform::Form, public shell::CaseDocument {
  Q_OBJECT
 public:
  explicit FrmPin(platform::WindowRegistry& registry);
  ~FrmPin() override;

  void Form_Load() override;
  void Form_Activate() override;
  bool Form_QueryUnload(platform::CloseReason reason) override;

  // --- Controls
  platform::TabControl* SSTab1 = nullptr;
  platform::ControlArray<cellworks::CellSheet, ParameterGrid> CellSheet1;  // 0..7
  platform::ControlArray<platform::TextBox> txtParmFile;    // 0..4
  platform::ControlArray<platform::Label> Label1;           // 0..6

  // Tab 0 "Initial Parameter Values - Biological"
  platform::Frame* Frame1 = nullptr;
  // Tab 1 "Initial Parameter Values - Fishery"
  platform::Frame* frmParFishSel = nullptr;
  platform::Frame* frmNonParFishSel1 = nullptr;
  platform::Frame* frmNonParFishSel2 = nullptr;
  // Tab 2 "Initial Parameter Values - Survey"
  platform::Frame* Frame3 = nullptr;
  platform::Frame* frmParSurvSel = nullptr;
  platform::Frame* frmNonParSurvSel = nullptr;

 private:
  void buildLayout();
  // The parameter file leaves the case with the window.
  void releaseParameterFile();

  shell::App& app;
};

}  // namespace inputeditor
