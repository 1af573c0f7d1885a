#pragma once

#include <QList>
#include <QWidget>

#include "desktop/app/document_windows.h"
#include "platform/control_array.h"
#include "platform/controls.h"
#include "platform/list_controls.h"
#include "platform/window_registry.h"

namespace platform {
class ChartView;
}

namespace shell {
class App;
}

namespace inputcharts {

// "Input Data and Parameter Values Plots" (frmPlotInput): the case's input
// data and initial parameter values as the input windows hold them, one
// chart per tab of SSTab1 (14 tabs, five to a row). The charts that show
// one year, period or survey at a time have their drop-down lists in
// captioned frames at the left of the tab; every tab has its no-data label,
// red and hidden until a drawing shows it.
//
// Every activation redraws all charts (PlotAllInputData) when both case
// files are loaded, so the charts follow the edits made on the input
// windows meanwhile. A list's pick redraws only its own chart: the handler
// empties the chart, hands the choice over through PlotSelection (and
// PlotChoices(0) for the survey proportions) and calls the drawing.
class FrmPlotInput : public QWidget, public platform::Form, public shell::CaseDocument {
  Q_OBJECT
 public:
  explicit FrmPlotInput(platform::WindowRegistry& registry);

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Unload() override;

  // The tabs whose charts the redraw may disable.
  static constexpr int MTab = 9;
  static constexpr int FisherySelectivityTab = 12;
  static constexpr int SurveySelectivityTab = 13;

  // --- Controls
  platform::TabControl* SSTab1 = nullptr;

  // The charts, each on its tab: 0 Chart2, 1 Chart3, 2 Chart4, 3 Chart5,
  // 4 Chart1, 5 Chart6, 6 Chart7, 7 Chart11, 8 Chart8, 9 Chart14,
  // 10 Chart9, 11 Chart10, 12 Chart12, 13 Chart13.
  platform::ChartView* Chart1 = nullptr;   // catch biomass
  platform::ChartView* Chart2 = nullptr;   // fishery proportions at age
  platform::ChartView* Chart3 = nullptr;   // fishery CPUE
  platform::ChartView* Chart4 = nullptr;   // survey proportions at age
  platform::ChartView* Chart5 = nullptr;   // survey biomass index
  platform::ChartView* Chart6 = nullptr;   // catch weight at age
  platform::ChartView* Chart7 = nullptr;   // stock weight at age
  platform::ChartView* Chart8 = nullptr;   // maturity at age
  platform::ChartView* Chart9 = nullptr;   // recruitment deviations
  platform::ChartView* Chart10 = nullptr;  // F deviations
  platform::ChartView* Chart11 = nullptr;  // spawning weight at age
  platform::ChartView* Chart12 = nullptr;  // nonparametric fishery selectivity
  platform::ChartView* Chart13 = nullptr;  // nonparametric survey selectivity
  platform::ChartView* Chart14 = nullptr;  // prior of natural mortality
  // The chart of a tab (0..13).
  platform::ChartView& chartOnTab(int tab) const;

  // The lists, each in its frame.
  platform::ComboBox* cboPlot2 = nullptr;   // Frame2: fishery year
  platform::ComboBox* cboPlot4a = nullptr;  // Frame3(0): survey
  platform::ComboBox* cboPlot4b = nullptr;  // Frame3(1): the survey's year
  platform::ComboBox* cboPlot5 = nullptr;   // Frame4: survey
  platform::ComboBox* cboPlot6 = nullptr;   // Frame5: year
  platform::ComboBox* cboPlot7 = nullptr;   // Frame6: year
  platform::ComboBox* cboPlot8 = nullptr;   // Frame7: year
  platform::ComboBox* cboPlot11 = nullptr;  // Frame1: year
  platform::ComboBox* cboPlot12 = nullptr;  // frmPlot12: period or year
  platform::ComboBox* cboPlot13 = nullptr;  // Frame8: survey
  platform::Frame* Frame1 = nullptr;
  platform::Frame* Frame2 = nullptr;
  platform::ControlArray<platform::Frame> Frame3;  // 0, 1
  platform::Frame* Frame4 = nullptr;
  platform::Frame* Frame5 = nullptr;
  platform::Frame* Frame6 = nullptr;
  platform::Frame* Frame7 = nullptr;
  platform::Frame* Frame8 = nullptr;
  platform::Frame* frmPlot12 = nullptr;

  // The no-data labels.
  platform::Label* lblFishNoData = nullptr;
  platform::Label* lblCPUENoData = nullptr;
  platform::Label* lblSurvNoData = nullptr;
  platform::Label* lblNoData1 = nullptr;
  platform::Label* lblNoData5 = nullptr;
  platform::Label* lblNoData6 = nullptr;
  platform::Label* lblNoData7 = nullptr;
  platform::Label* lblNoData8 = nullptr;
  platform::Label* lblNoData9 = nullptr;
  platform::Label* lblNoData10 = nullptr;
  platform::Label* lblNoData11 = nullptr;
  platform::Label* lblNoData12 = nullptr;
  platform::Label* lblNoData13 = nullptr;
  platform::Label* lblMNoData = nullptr;

 private:
  // --- Layout (frm_plot_input_layout.cpp): one builder per tab, in tab
  // order, each given its tab's page.
  void buildLayout();
  void buildFisheryProportionsTab(QWidget* page);
  void buildFisheryCpueTab(QWidget* page);
  void buildSurveyProportionsTab(QWidget* page);
  void buildSurveyIndexTab(QWidget* page);
  void buildCatchBiomassTab(QWidget* page);
  void buildCatchWeightTab(QWidget* page);
  void buildStockWeightTab(QWidget* page);
  void buildSpawningWeightTab(QWidget* page);
  void buildMaturityTab(QWidget* page);
  void buildNaturalMortalityTab(QWidget* page);
  void buildRecruitmentDeviationsTab(QWidget* page);
  void buildFDeviationsTab(QWidget* page);
  void buildFisherySelectivityTab(QWidget* page);
  void buildSurveySelectivityTab(QWidget* page);
  void chart(QWidget* page, platform::ChartView*& view, const char* name, bool wholeTab);
  void noData(QWidget* page, platform::Label*& label, const char* name, const char* caption);

  // --- Controls to the charts
  void cboPlot2_Click();
  void cboPlot4a_Click();
  void cboPlot4b_Click();
  void cboPlot5_Click();
  void cboPlot6_Click();
  void cboPlot7_Click();
  void cboPlot8_Click();
  void cboPlot11_Click();
  void cboPlot12_Click();
  void cboPlot13_Click();

  shell::App& app;
};

}  // namespace inputcharts
