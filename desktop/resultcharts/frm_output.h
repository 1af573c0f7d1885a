#pragma once

#include <QWidget>

#include "platform/control_array.h"
#include "platform/controls.h"
#include "platform/window_registry.h"

namespace shell {
class App;
}

namespace resultcharts {

// "Output Data Plots" (frmOutput): the charts of the model results, one per
// tab of SSTab1 (22 tabs). It closes together with the result-table window:
// closing either closes the other.
//
// Built so far: the tabs with their captions, the CPUE chart's view
// options Option27, the standard-deviation level boxes of the band charts
// (txtSTDplus and txtSTDminus 0 and 3..8, "2" when created) with their
// Update Plot buttons, and the load and unload. The charts and their other
// selectors join it as they are built.
class FrmOutput : public QWidget, public platform::Form {
  Q_OBJECT
 public:
  explicit FrmOutput(platform::WindowRegistry& registry);

  void Form_Load() override;
  void Form_Unload() override;

  // The tab of the CPUE index chart, which the report reader captions and
  // enables after the report's CPUE index.
  static constexpr int CpueTab = 2;

  // --- Controls
  platform::TabControl* SSTab1 = nullptr;
  platform::ControlArray<platform::Frame> FramePlot27;  // 0: "Select Data to Plot" of the CPUE chart
  // 0: observed and predicted, 1: residuals, 2: log-scale residuals,
  // 3: standardized log-scale residuals; none chosen when created.
  platform::ControlArray<platform::OptionButton> Option27;
  // The levels of the bands, each pair in a frame "Select Standard
  // Deviation" on its chart's tab: 0 biomass totals, 3 recruits, 4 surplus
  // production, 5 average F, 6 F ratios, 7 spawning biomass ratios, 8 end
  // and projected numbers.
  platform::ControlArray<platform::Frame> FrameSTD;
  platform::ControlArray<platform::TextBox> txtSTDplus;
  platform::ControlArray<platform::TextBox> txtSTDminus;
  platform::CommandButton* cmdPlot6 = nullptr;
  platform::CommandButton* cmdPlot9 = nullptr;
  platform::CommandButton* cmdPlot11 = nullptr;
  platform::CommandButton* cmdPlot12 = nullptr;
  platform::CommandButton* cmdPlot23 = nullptr;
  platform::CommandButton* cmdPlot25 = nullptr;
  platform::CommandButton* cmdPlot26 = nullptr;

 private:
  void buildLayout();

  shell::App& app;
};

}  // namespace resultcharts
