#pragma once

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

namespace resultcharts {

using platform::ChartView;

// "Output Data Plots" (frmOutput): the charts of the model results, one per
// tab of SSTab1 (22 tabs, in rows of 8), each with the selectors that choose
// what it shows: option groups for the view, lists of years, ages or
// surveys, check boxes that limit a year list, the standard-deviation level
// boxes of the band charts with their Update Plot buttons. It closes
// together with the result-table window: closing either closes the other.
//
// Its handlers never draw by themselves: each empties its chart where the
// window's design says so, hands the choice to the drawing procedure through
// PlotSelection and PlotChoices (or leaves it to read the selectors),
// switches dependent selectors, and calls the chart's drawing procedure.
// They live in one file per group of charts, each with its own connect
// member: frm_output_fits.cpp (numbers and F at age, survey index, age
// compositions), frm_output_stock.cpp (biomass, recruitment, catch, surplus
// production, average F, selectivity), frm_output_status.cpp (end-year
// numbers, CPUE, survey sample size, status ratios).
class FrmOutput : public QWidget, public platform::Form, public shell::CaseDocument {
  Q_OBJECT
 public:
  explicit FrmOutput(platform::WindowRegistry& registry);

  void Form_Load() override;
  void Form_Unload() override;

  // Takes up what the result readers found (the case state's CPUE index
  // and missing standard deviations): the CPUE tab's caption, the caption
  // of its first view and whether it is enabled, its first view chosen (and
  // drawn) when the tab comes to be enabled; the band levels and their
  // Update Plot buttons switched off without standard deviations. Sets
  // nothing the state does not ask for: a caption stays while no kind is
  // known, and switched-off levels stay off.
  void showFindings();

  // The window's client area in twips.
  static constexpr int WindowWidth = 18750;
  static constexpr int WindowHeight = 8625;

  // The tab of the CPUE index chart, captioned and enabled after the
  // report's CPUE index (showFindings).
  static constexpr int CpueTab = 2;

  // The tab of the survey index chart, which takes the caption of the
  // result table's survey index tab.
  static constexpr int SurveyIndexTab = 3;

  // --- Controls
  platform::TabControl* SSTab1 = nullptr;

  // The charts, each on its tab: 0 Chart1, 1 Chart23, 2 Chart27, 3 Chart3,
  // 4 Chart4, 5 Chart5, 6 Chart17, 7 Chart18, 8 Chart9, 9 Chart11,
  // 10 Chart10, 11 Chart6, 12 Chart7, 13 Chart26, 14 Chart8, 15 Chart2,
  // 16 Chart12, 17 Chart25, 18 Chart15, 19 Chart13, 20 Chart14, 21 Chart16.
  ChartView* Chart1 = nullptr;   // numbers at age
  ChartView* Chart2 = nullptr;   // F at age
  ChartView* Chart3 = nullptr;   // survey index
  ChartView* Chart4 = nullptr;   // fishery proportions at age
  ChartView* Chart5 = nullptr;   // survey proportions at age
  ChartView* Chart6 = nullptr;   // biomass totals
  ChartView* Chart7 = nullptr;   // biomass at age
  ChartView* Chart8 = nullptr;   // unfished biomass
  ChartView* Chart9 = nullptr;   // recruits
  ChartView* Chart10 = nullptr;  // total catch biomass
  ChartView* Chart11 = nullptr;  // surplus production
  ChartView* Chart12 = nullptr;  // average F
  ChartView* Chart13 = nullptr;  // fishery selectivity
  ChartView* Chart14 = nullptr;  // survey selectivity
  ChartView* Chart15 = nullptr;  // F against SSB
  ChartView* Chart16 = nullptr;  // likelihood components
  ChartView* Chart17 = nullptr;  // fishery sample size
  ChartView* Chart18 = nullptr;  // survey sample size
  ChartView* Chart23 = nullptr;  // end and projected numbers
  ChartView* Chart25 = nullptr;  // F target and limit ratios
  ChartView* Chart26 = nullptr;  // biomass target and limit ratios
  ChartView* Chart27 = nullptr;  // CPUE index
  // The chart of a tab (0..21).
  ChartView& chartOnTab(int tab) const;

  // Numbers at age (tab 0): the year list, the chosen years (up to five),
  // "Clear Plot" and "Show Plot".
  platform::ComboBox* cboPlot1 = nullptr;
  platform::ControlArray<platform::Label> lblPlot1;  // 0..4
  platform::CommandButton* cmdClearPlot1 = nullptr;
  platform::CommandButton* cmdPlot1 = nullptr;
  // F at age (tab 15): "Age 1" .. "Age n".
  platform::ComboBox* cboPlot2 = nullptr;
  // Survey index (tab 3): the view (observed and predicted, residuals,
  // log-scale residuals, standardized log-scale residuals) and the survey.
  platform::ControlArray<platform::OptionButton> Option3a;
  platform::ComboBox* cboPlot3 = nullptr;
  // Fishery proportions at age (tab 4): the view (observed and predicted,
  // residuals, standardized residuals), the year, and the limit of the year
  // list to the years with observations.
  platform::ControlArray<platform::OptionButton> Option4;
  platform::ComboBox* cboPlot4 = nullptr;
  platform::CheckBox* Check4 = nullptr;
  // Survey proportions at age (tab 5): the view, the survey (cboPlot5a),
  // the year (cboPlot5b) and the limit of the year list.
  platform::ControlArray<platform::OptionButton> Option5;
  platform::ComboBox* cboPlot5a = nullptr;
  platform::ComboBox* cboPlot5b = nullptr;
  platform::CheckBox* Check5 = nullptr;
  // Survey sample size (tab 7): the survey.
  platform::ComboBox* cboPlot18 = nullptr;
  // Recruits (tab 8): 0 the recruits with bands, 1 their residuals.
  platform::ControlArray<platform::OptionButton> Option9;
  // Total catch biomass (tab 10): 0 observed and predicted, 1 residuals,
  // 2 standardized log-scale residuals.
  platform::ControlArray<platform::OptionButton> Option10;
  // Biomass totals (tab 11): 0 population, 1 spawning, 2 exploitable biomass.
  platform::ControlArray<platform::OptionButton> Option6;
  // Biomass at age (tab 12): 0..7 catch, population, spawning, exploitable
  // biomass, each by year (even) and by age (odd); the year list Combo7(0)
  // in FramePlot7(0), the age list Combo7(1) in FramePlot7(1).
  platform::ControlArray<platform::OptionButton> Option7;
  platform::ControlArray<platform::Frame> FramePlot7;
  platform::ControlArray<platform::ComboBox> Combo7;
  // Unfished biomass (tab 14): 0 mean spawning weight, 1 expected
  // spawnings, 2 fraction of unfished spawning biomass.
  platform::ControlArray<platform::OptionButton> Option8;
  // Average F (tab 16): 0 the estimate with bands, 1 its residuals.
  platform::ControlArray<platform::OptionButton> Option12;
  // Fishery selectivity (tab 19): 0 by period (cboPlot13(0)), 1 by year
  // (cboPlot13(1)).
  platform::ControlArray<platform::OptionButton> Option13;
  platform::ControlArray<platform::ComboBox> cboPlot13;
  // Survey selectivity (tab 20): the survey.
  platform::ComboBox* cboPlot14 = nullptr;
  // End-year numbers (tab 1): 0 the last year, 1 the year after.
  platform::ControlArray<platform::OptionButton> Option23;
  // Ratios to target and limit: F (tab 17), spawning biomass (tab 13).
  platform::ControlArray<platform::OptionButton> Option25;
  platform::ControlArray<platform::OptionButton> Option26;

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
  // --- The tabs' selectors and charts (frm_output_layout.cpp): one builder
  // per tab, in tab order, each given its tab's page.
  void buildTabs(const QList<QWidget*>& pages);
  void buildNumbersAtAgeTab(QWidget* page);
  void buildEndYearNumbersTab(QWidget* page);
  void buildCpueIndexTab(QWidget* page);
  void buildSurveyIndexTab(QWidget* page);
  void buildFisheryProportionsTab(QWidget* page);
  void buildSurveyProportionsTab(QWidget* page);
  void buildFisherySampleSizeTab(QWidget* page);
  void buildSurveySampleSizeTab(QWidget* page);
  void buildRecruitsTab(QWidget* page);
  void buildSurplusProductionTab(QWidget* page);
  void buildCatchBiomassTab(QWidget* page);
  void buildBiomassTotalsTab(QWidget* page);
  void buildBiomassAtAgeTab(QWidget* page);
  void buildBiomassRatiosTab(QWidget* page);
  void buildUnfishedBiomassTab(QWidget* page);
  void buildFAtAgeTab(QWidget* page);
  void buildAverageFTab(QWidget* page);
  void buildFRatiosTab(QWidget* page);
  void buildFVersusSsbTab(QWidget* page);
  void buildFisherySelectivityTab(QWidget* page);
  void buildSurveySelectivityTab(QWidget* page);
  void buildLikelihoodTab(QWidget* page);
  void chart(QWidget* page, ChartView*& view, const char* name, bool wholeTab = false);
  void levelsBelow(int levels, const QWidget* above);

  // --- Handlers of the numbers-at-age, F-at-age, survey index and
  // age-composition charts (frm_output_fits.cpp)
  void connectFitHandlers();
  void cboPlot1_Click();
  void cmdPlot1_Click();
  void cmdClearPlot1_Click();
  void cboPlot2_Click();
  void Option3a_Click(int index);
  void cboPlot3_Click();
  void Option4_Click(int index);
  void cboPlot4_Click();
  void Check4_Click();
  void Option5_Click(int index);
  void cboPlot5a_Click();
  void cboPlot5b_Click();
  void Check5_Click();

  // --- Handlers of the biomass, recruitment, catch, surplus-production,
  // average-F and selectivity charts (frm_output_stock.cpp)
  void connectStockHandlers();
  void levelsFollowView(int levels, platform::CommandButton& update, int view);
  void Option6_Click(int index);
  void cmdPlot6_Click();
  void Combo7_Click(int index);
  void Option8_Click(int index);
  void cmdPlot11_Click();
  void cmdPlot12_Click();
  void Option9_Click(int index);
  void cmdPlot9_Click();
  void Option10_Click(int index);
  void Option7_Click(int index);
  void Option12_Click(int index);
  void Option13_Click(int index);
  void cboPlot13_Click(int index);
  void cboPlot14_Click();

  // --- Handlers of the end-year numbers, CPUE, survey sample-size and
  // status-ratio charts (frm_output_status.cpp)
  void connectStatusHandlers();
  void cboPlot18_Click();
  void Option27_Click(int index);
  void cmdPlot23_Click();
  void cmdPlot25_Click();
  void cmdPlot26_Click();

  shell::App& app;
};

}  // namespace resultcharts
