#pragma once

#include <QWidget>

#include "platform/control_array.h"
#include "platform/controls.h"
#include "platform/window_registry.h"

namespace shell {
class App;
}

namespace resultcharts {

// "Plot Collection" (frmPlotCollect): the plot kinds that go into a plot
// collection, one check box each (chkPlots(0) to chkPlots(28), spread over
// three tabs), and the buttons that choose all, none or the usual set and
// that write the collection. Shown modally from View > Create Plot
// Collection, loaded afresh each time: it keeps no memory of an earlier
// choice. The CPUE box and the two ratio boxes follow whether the
// result-chart window's tab for them is enabled, since a case without a
// CPUE index or without reference points has nothing to draw there.
class FrmPlotCollect : public QWidget, public platform::Form {
  Q_OBJECT
 public:
  explicit FrmPlotCollect(platform::WindowRegistry& registry);

  void Form_Load() override;

  // The number of plot kinds, and the boxes of kinds that follow a tab of
  // the result-chart window.
  static constexpr int KindCount = 29;
  static constexpr int CpueBox = 24;
  static constexpr int FRatioBox = 26;
  static constexpr int BiomassRatioBox = 27;
  // The boxes the three selection buttons work on: 0 to 27 (not 28, the
  // fishery selectivity of every year).
  static constexpr int ButtonBoxes = 28;

  // --- Controls
  platform::TabControl* SSTab1 = nullptr;
  platform::Label* Label1 = nullptr;  // the heading of each tab
  platform::Label* Label4 = nullptr;
  platform::Label* Label6 = nullptr;
  platform::Frame* Frame1 = nullptr;  // the boxes of each tab
  platform::Frame* Frame2 = nullptr;
  platform::Frame* Frame3 = nullptr;
  platform::Label* Label3 = nullptr;  // "Plots of Fishery Proportions at Age"
  platform::Label* Label5 = nullptr;  // "Plots of Survey Proportions at Age"
  platform::ControlArray<platform::CheckBox> chkPlots;  // 0..28
  platform::CommandButton* cmdAll = nullptr;
  platform::CommandButton* cmdNone = nullptr;
  platform::CommandButton* cmdDefault = nullptr;
  platform::CommandButton* cmdGenerate = nullptr;
  platform::CommandButton* cmdCancel = nullptr;

 private:
  void buildLayout();  // frm_plot_collect_layout.cpp

  // --- Handlers
  void cmdAll_Click();
  void cmdNone_Click();
  void cmdDefault_Click();
  void cmdGenerate_Click();
  void cmdCancel_Click();

  // Box `box` chosen and enabled when the result-chart window's tab `tab`
  // is enabled, otherwise clear and disabled.
  void followTab(int box, int tab);
  bool chartTabEnabled(int tab) const;
  static bool chosenByDefault(int box);  // frm_plot_collect_layout.cpp

  shell::App& app;
};

}  // namespace resultcharts
