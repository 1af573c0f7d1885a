#pragma once

#include <QWidget>

#include "desktop/app/document_windows.h"
#include "desktop/results/grid_names.h"
#include "platform/control_array.h"
#include "platform/controls.h"
#include "platform/flexgrid/flexgrid.h"
#include "platform/window_registry.h"

namespace platform {
class ChartView;
}

namespace shell {
class App;
}

namespace results {

// "Output Parameters" (frmSTD): the point estimates with their standard
// deviations, the natural mortality at age, the recruitment and F
// deviations with their charts, and the selectivity and survey parameters.
// It lives on its own; closing it clears StdDevAvailable and
// ParEstimatesAvailable until the results are scanned again.
class FrmSTD : public QWidget, public platform::Form, public shell::CaseDocument {
  Q_OBJECT
 public:
  explicit FrmSTD(platform::WindowRegistry& registry);

  void Form_Load() override;
  void Form_Unload() override;

  // --- Controls
  platform::TabControl* SSTab1 = nullptr;
  // 0 recruitment deviations, 1 F deviations, 2 fishery selectivity
  // parameters, 3 survey parameters, 4 M multiplier, 5 M at age (StdGrid).
  platform::ControlArray<platform::FlexGrid, StdGrid> MSFlexGrid;
  platform::Frame* Frame1 = nullptr;
  platform::Frame* Frame15 = nullptr;
  platform::Frame* Frame3 = nullptr;
  platform::Frame* Frame2 = nullptr;
  platform::Frame* Frame17 = nullptr;
  platform::Frame* Frame4 = nullptr;
  platform::Frame* Frame5 = nullptr;
  platform::ControlArray<platform::Frame> Frame9;  // 3, 4: the band levels of the two charts
  platform::Label* Label1 = nullptr;
  platform::Label* Label2 = nullptr;
  platform::Label* Label3 = nullptr;
  // The point estimates, one row each: 0 M, 1 mean log recruitment, 2 log of
  // average F, 3 CPUE q, 4 CPUE exponent, 5 mean R.
  platform::ControlArray<platform::Label> lbl1;
  platform::ControlArray<platform::Label> lblEst;
  platform::ControlArray<platform::Label> lblStd;
  platform::ControlArray<platform::Label> LabelPlot8;  // 3..8
  platform::ControlArray<platform::TextBox> txtSTDplus;   // 6, 7: the bands' levels, "2" when created
  platform::ControlArray<platform::TextBox> txtSTDminus;  // 6, 7
  platform::CommandButton* cmdPlot19 = nullptr;
  platform::CommandButton* cmdPlot20 = nullptr;
  platform::ChartView* Chart19 = nullptr;  // recruitment deviations
  platform::ChartView* Chart20 = nullptr;  // F deviations

 private:
  // --- Layout: one builder per tab, in tab order (the two deviation charts' tabs together).
  void buildLayout();
  void buildPointEstimatesTab();
  void buildDeviationsTab();
  void buildDeviationPlotTabs();
  void buildSelectivityTab();
  void grid(StdGrid name, QWidget* parent, int rows, int cols, int left, int top, int width, int height);

  void connectHandlers();

  // --- Handlers (the Update Plot buttons redraw their deviation charts
  // with the boxes' levels)
  void MSFlexGrid_KeyDown(int index, int keyCode, int shift);
  void MSFlexGrid_MouseDown(int index, int button);
  void cmdPlot19_Click();
  void cmdPlot20_Click();

  shell::App& app;
};

}  // namespace results
