// "Output Data Plots" as the user meets it: its tabs, charts and selectors
// as designed, and every handler driven through its control: what it hands
// over, which controls it switches, which chart it empties and draws.
#include <functional>
#include <map>

#include <QTest>

#include "desktop/resultcharts/chart_rules.h"
#include "desktop/resultcharts/tests/result_charts_test.h"
#include "platform/control_geometry.h"
#include "platform/olecolor.h"
#include "platform/testing/list_picks.h"

namespace resultcharts {
namespace {

using testing::ResultChartsTest;
using testing::Values;

// Finds a frame by object name; a missing frame yields "(missing)", so the caption check fails
// with a readable value.
QString frameCaption(QWidget& window, const char* name) {
  auto* frame = window.findChild<platform::Frame*>(QString::fromLatin1(name));
  return frame ? frame->Caption() : QStringLiteral("(missing)");
}

// Collects the captions in the order of the group's indexes, so the expected lists below are in
// index order.
QStringList captions(const platform::ControlArray<platform::OptionButton>& group) {
  QStringList all;
  for (int i : group.indexes()) all << group(i).Caption();
  return all;
}

// The index of the selected option, or nullopt when no option of the group is set.
std::optional<int> chosen(const platform::ControlArray<platform::OptionButton>& group) { return selectedOption(group); }

TEST_F(ResultChartsTest, TheWindowIsCreatedWithItsChartsSelectorsAndSelections) {
  FrmOutput& w = charts();
  // Eight tabs to a row.
  EXPECT_EQ(w.SSTab1->TabsPerRow(), 8);
  // Each tab holds its own chart, starts empty and is enabled.
  for (int tab = 0; tab < w.SSTab1->count(); ++tab) {
    SCOPED_TRACE(tab);
    ChartView& chart = w.chartOnTab(tab);
    EXPECT_TRUE(w.SSTab1->widget(tab)->isAncestorOf(&chart));
    EXPECT_EQ(chart.model().seriesCount(), 0);
    EXPECT_TRUE(w.SSTab1->TabEnabled(tab));
  }
  // The charts without selectors take the whole tab.
  for (int tab : {6, 18, 21}) EXPECT_EQ(platform::leftTwips(w.chartOnTab(tab)), 120);
  // Chart1 sits further right because its tab also holds the year selectors.
  EXPECT_GT(platform::leftTwips(*w.Chart1), 3000);

  const struct {
    const char* name;
    const platform::ControlArray<platform::OptionButton>* group;
    QStringList captions;
    std::optional<int> selected;
  } groups[] = {
      {"Option23", &w.Option23, {"End Year Numbers", "End Year + 1 Numbers"}, 0},
      {"Option27",
       &w.Option27,
       {"CPUE Biomass Index -- Observed and Predicted", "Residuals", "Log-Scale Residuals",
        "Standardized Log-Scale Residuals"},
       std::nullopt},
      {"Option3a",
       &w.Option3a,
       {"Survey Biomass Index -- Observed and Predicted", "Residuals", "Log-Scale Residuals",
        "Standardized Log-Scale Residuals"},
       0},
      {"Option4",
       &w.Option4,
       {"Fishery Proportion at Age -- Observed and Predicted", "Residuals", "Standardized Residuals"},
       0},
      {"Option5", &w.Option5, {"Survey Proportion at Age -- Observed and Predicted", "Residuals", "Standardized Residuals"}, 0},
      {"Option9", &w.Option9, {"Recruits", "Standardized Log-Scale Residuals for Recruitment"}, std::nullopt},
      {"Option10",
       &w.Option10,
       {"Total Catch Biomass -- Observed and Predicted", "Residuals", "Standardized Log-Scale Residuals"},
       std::nullopt},
      {"Option6", &w.Option6, {"Population Biomass", "Spawning Biomass", "Exploitable Biomass"}, 0},
      {"Option7",
       &w.Option7,
       {"Catch Biomass by Year", "Catch Biomass by Age", "Population Biomass by Year", "Population Biomass by Age",
        "Spawning Biomass by Year", "Spawning Biomass by Age", "Exploitable Biomass by Yr", "Exploitable Biomass by Age"},
       0},
      {"Option26", &w.Option26, {"Ratio of Annual Spawning Biomass to Target", "Ratio of Annual Spawning Biomass to Limit"}, 0},
      {"Option8",
       &w.Option8,
       {"Unfished Mean Spawning Weight", "Unfished Expected Spawnings", "Fraction of Unfished Spawning Biomass"},
       0},
      {"Option12", &w.Option12, {"Average Annual Fishing Mortality", "Standardized Log-Scale Residuals"}, std::nullopt},
      {"Option25", &w.Option25, {"Ratio of Annual Fishing Mortality to Target", "Ratio of Annual Fishing Mortality to Limit"}, 0},
      {"Option13", &w.Option13, {"Plot by Selectivity Period", "Plot by Year"}, 0},
  };
  for (const auto& group : groups) {
    SCOPED_TRACE(group.name);
    EXPECT_EQ(captions(*group.group), group.captions);
    EXPECT_EQ(chosen(*group.group), group.selected);
    EXPECT_EQ(frameCaption(w, "FramePlot13(0)"), "Select Option to Plot");
  }
  const struct {
    const char* name;
    const char* caption;
  } frames[] = {{"FramePlot1(0)", "Select Year to Plot"},    {"FramePlot1(1)", "Selected Y-Series"},
                {"FramePlot3(0)", "Select Data to Plot"},    {"FramePlot3(1)", "Select Survey to Plot"},
                {"FramePlot4(1)", "Select Year to Plot"},    {"FramePlot5(1)", "Select Survey to Plot"},
                {"FramePlot5(2)", "Select Year to Plot"},    {"FramePlot18(0)", "Select Survey to Plot"},
                {"FramePlot7(0)", "Select Year to Plot"},    {"FramePlot7(1)", "Select Age to Plot"},
                {"FramePlot2(0)", "Select Age Series to Plot"}, {"FramePlot14(0)", "Select Survey to Plot"},
                {"FramePlot27(0)", "Select Data to Plot"},   {"FramePlot9(0)", "Select Data to Plot"}};
  for (const auto& frame : frames) EXPECT_EQ(frameCaption(w, frame.name), frame.caption) << frame.name;

  // Lists empty; the age list of biomass at age and the year list of the
  // fishery selectivity off; both frames of biomass at age on.
  for (platform::ComboBox* list : {w.cboPlot1, w.cboPlot2, w.cboPlot3, w.cboPlot4, w.cboPlot5a, w.cboPlot5b, w.cboPlot18,
                                   w.cboPlot14, &w.Combo7(0), &w.Combo7(1), &w.cboPlot13(0), &w.cboPlot13(1)}) {
    EXPECT_EQ(list->ListCount(), 0) << list->objectName().toStdString();
  }
  EXPECT_FALSE(platform::enabled(w.Combo7(1)));
  EXPECT_TRUE(platform::enabled(w.Combo7(0)));
  EXPECT_FALSE(platform::enabled(w.cboPlot13(1)));
  EXPECT_TRUE(platform::enabled(w.cboPlot13(0)));
  EXPECT_TRUE(platform::enabled(w.FramePlot7(0)));
  EXPECT_TRUE(platform::enabled(w.FramePlot7(1)));
  for (platform::CheckBox* check : {w.Check4, w.Check5}) {
    // Both boxes share one caption and start unticked.
    EXPECT_EQ(check->text(), "Limit Selection to Years with Both Observed and Predicted Values Only");
    EXPECT_EQ(check->Value(), 0);
  }
  for (int k = 0; k < 5; ++k) EXPECT_EQ(w.lblPlot1(k).Caption(), "");
  EXPECT_EQ(w.cmdPlot1->text(), "Show Plot");
  EXPECT_EQ(w.cmdClearPlot1->text(), "Clear Plot");
  // On the recruits and average-F tabs the levels stand inside the views' frame.
  EXPECT_EQ(w.FrameSTD(3).parentWidget()->objectName(), "FramePlot9(0)");
  EXPECT_EQ(w.FrameSTD(5).parentWidget()->objectName(), "FramePlot12(0)");
  // Each of these level frames starts visible, with 2 in its plus box.
  for (int i : {0, 3, 4, 5, 6, 7, 8}) {
    EXPECT_TRUE(platform::visible(w.FrameSTD(i)));
    EXPECT_EQ(w.txtSTDplus(i).Text(), "2");
  }
}

// --- Every handler through its control

// What a handler did to a chart: nothing, emptied it (legend hidden), or
// drew it afresh with a title.
struct ChartAfter {
  // Drawn covers both a new title and any change that kept the marker title.
  enum { Untouched, Emptied, Drawn } what;
  // The title found when the chart was drawn; it stays empty for Untouched and Emptied.
  QString title;
};
ChartAfter emptied() { return {ChartAfter::Emptied, {}}; }
ChartAfter drawn(const char* title) { return {ChartAfter::Drawn, QString::fromLatin1(title)}; }

// A title no handler sets, so a chart whose title differs from it has been drawn.
const QString Marker = QStringLiteral("(before)");

// Every chart marked: one point, a title, its legend shown.
void markCharts(FrmOutput& w) {
  for (int tab = 0; tab < w.SSTab1->count(); ++tab) {
    ChartModel& chart = w.chartOnTab(tab).model();
    // Emptied first so that each chart holds exactly the one marked point.
    chart.ChartClearData(ClearAllData);
    openXAndValues(chart, 1, 1);
    chart.ChartSetYValue(0, 0, 1);
    closeXAndValues(chart);
    chart.ChartSetTitle(0, Marker);
    chart.ChartSetLegendVisible(true);
  }
}

// The checks run in order: a changed title means drawn; no series with a hidden legend means
// emptied; the single marked point with its legend shown means untouched. Anything else counts as
// drawn with the title kept, for example an emptied chart whose legend stays shown.
ChartAfter chartAfter(const ChartModel& chart) {
  if (chart.title(0).text != Marker) return {ChartAfter::Drawn, chart.title(0).text};
  if (chart.seriesCount() == 0 && !chart.legendVisible()) return emptied();
  if (chart.seriesCount() == 1 && chart.pointCount() == 1 && chart.legendVisible()) return {ChartAfter::Untouched, {}};
  return {ChartAfter::Drawn, QStringLiteral("(changed, title kept)")};
}

// Turns the verdict into text so that a failing comparison prints what was found and what was
// expected.
std::string describe(const ChartAfter& after) {
  switch (after.what) {
    case ChartAfter::Untouched: return "untouched";
    case ChartAfter::Emptied: return "emptied";
    case ChartAfter::Drawn: return "drawn \"" + after.title.toStdString() + "\"";
  }
  // Reached only by a value outside the three named states.
  return "";
}

// One row of the handler table: what is done before (not observed), the
// user's action, the hand-over afterwards, the charts touched by tab, and
// the other controls' states.
struct HandlerRow {
  // Names the row in the failure trace.
  const char* handler;
  // Runs after the scan but before the charts are marked, so drawings made here are not counted.
  std::function<void(FrmOutput&, shell::CaseState&)> before;
  std::function<void(FrmOutput&)> action;
  // The expected PlotSelection and PlotChoices after the action.
  int plotSelection;
  std::array<int, 5> plotChoices;
  // Tab index to the expected verdict; any tab that is not listed must be untouched.
  std::map<int, ChartAfter> charts;
  // Optional checks of other controls; nullptr skips them.
  std::function<void(FrmOutput&)> controls;
};

// A set-up step that does nothing, for rows that need no preparation.
void nothing(FrmOutput&, shell::CaseState&) {}

// The handlers after a scan of the "full" fixture: 1990-1999, 5 ages, two
// surveys of a numbers index, a CPUE numbers index; fishery observations in
// 1990, 1992, 1993, 1995, 1996, 1998, 1999.
TEST_F(ResultChartsTest, EveryHandlerHandsOverSwitchesAndDrawsAsDesigned) {
  // Each pick stores its list index plus 1 in PlotChoices: index 3 is 1993 and is stored as 4, and
  // index 10 is 2000, the year after the fixture's last.
  const std::vector<HandlerRow> rows = {
      {"cboPlot1_Click: a pick joins the chosen years, nothing drawn",
       nothing,
       [](FrmOutput& w) { w.cboPlot1->setListIndex(3); },
       1,
       {4, 0, 0, 0, 0},
       {},
       [](FrmOutput& w) { EXPECT_EQ(w.lblPlot1(0).Caption(), "1993"); }},
      {"cmdPlot1_Click: the chosen years drawn, their count kept",
       [](FrmOutput& w, shell::CaseState&) {
         w.cboPlot1->setListIndex(3);
         w.cboPlot1->setListIndex(10);
       },
       [](FrmOutput& w) { w.cmdPlot1->click(); },
       2,
       {4, 11, 0, 0, 0},
       {{0, drawn("Estimated Numbers (000s) of Fish at Age")}},
       nullptr},
      {"cmdPlot1_Click: no year chosen, nothing drawn", nothing, [](FrmOutput& w) { w.cmdPlot1->click(); }, 0,
       {0, 0, 0, 0, 0}, {}, nullptr},
      {"cmdClearPlot1_Click: the chosen years forgotten, the chart emptied",
       [](FrmOutput& w, shell::CaseState&) { w.cboPlot1->setListIndex(3); },
       [](FrmOutput& w) { w.cmdClearPlot1->click(); },
       0,
       {0, 0, 0, 0, 0},
       {{0, emptied()}},
       [](FrmOutput& w) { EXPECT_EQ(w.lblPlot1(0).Caption(), ""); }},
      {"cboPlot2_Click: the age drawn", nothing, [](FrmOutput& w) { w.cboPlot2->setListIndex(2); }, 0, {0, 0, 0, 0, 0},
       {{15, drawn("Estimated Fishing Mortality for Age 3")}}, nullptr},
      {"Option3a_Click: the view of the chosen survey",
       nothing,
       [](FrmOutput& w) { w.Option3a(2).setValue(true); },
       0,
       {0, 0, 0, 0, 0},
       {{3, drawn("Log-Scale Numbers Index Residuals for Survey 1")}},
       nullptr},
      {"cboPlot3_Click: the survey in the chosen view",
       [](FrmOutput& w, shell::CaseState&) { w.Option3a(1).setValue(true); },
       [](FrmOutput& w) { w.cboPlot3->setListIndex(1); },
       0,
       {0, 0, 0, 0, 0},
       {{3, drawn("Numbers Index Residuals for Survey 2")}},
       nullptr},
      {"Option4_Click: a residual view ticks and locks Check4",
       [](FrmOutput& w, shell::CaseState&) { w.cboPlot4->setListIndex(2); },
       [](FrmOutput& w) { w.Option4(1).setValue(true); },
       0,
       {0, 0, 0, 0, 0},
       {{4, drawn("Fishery Proportion Residuals at Age for Year 1992")}},
       [](FrmOutput& w) {
         EXPECT_EQ(w.Check4->Value(), 1);
         EXPECT_FALSE(platform::enabled(*w.Check4));
         // The residual view limits the list to the seven fishery years with observations.
         EXPECT_EQ(items(*w.cboPlot4), (QStringList{"1990", "1992", "1993", "1995", "1996", "1998", "1999"}));
       }},
      {"Option4_Click: the observed-and-predicted view unlocks Check4, ticked",
       [](FrmOutput& w, shell::CaseState&) { w.Option4(2).setValue(true); },
       [](FrmOutput& w) { w.Option4(0).setValue(true); },
       0,
       {0, 0, 0, 0, 0},
       {{4, drawn("Fishery Proportion at Age for Year 1990")}},
       [](FrmOutput& w) {
         EXPECT_EQ(w.Check4->Value(), 1);
         EXPECT_TRUE(platform::enabled(*w.Check4));
       }},
      {"cboPlot4_Click: the year in the chosen view",
       [](FrmOutput& w, shell::CaseState&) { w.Option4(2).setValue(true); },
       [](FrmOutput& w) { w.cboPlot4->setListIndex(3); },
       0,
       {0, 0, 0, 0, 0},
       {{4, drawn("Standardized Fishery Proportion Residuals at Age for Year 1995")}},
       nullptr},
      {"Check4_Click: the years with observations, the year kept",
       [](FrmOutput& w, shell::CaseState&) { w.cboPlot4->setListIndex(3); },
       [](FrmOutput& w) { w.Check4->setValue(1); },
       0,
       {0, 0, 0, 0, 0},
       {{4, drawn("Fishery Proportion at Age for Year 1993")}},
       [](FrmOutput& w) { EXPECT_EQ(w.cboPlot4->ListIndex(), 2); }},
      {"Option5_Click: a residual view ticks and locks Check5",
       [](FrmOutput& w, shell::CaseState&) {
         w.cboPlot5a->setListIndex(1);
         w.cboPlot5b->setListIndex(3);
       },
       [](FrmOutput& w) { w.Option5(1).setValue(true); },
       0,
       {0, 0, 0, 0, 0},
       {{5, drawn("Proportion Residuals at Age for Year 1993 for Survey 2")}},
       [](FrmOutput& w) {
         EXPECT_EQ(w.Check5->Value(), 1);
         EXPECT_FALSE(platform::enabled(*w.Check5));
       }},
      {"cboPlot5a_Click: the survey, every year listed",
       nothing,
       [](FrmOutput& w) { w.cboPlot5a->setListIndex(1); },
       0,
       {0, 0, 0, 0, 0},
       {{5, drawn("Proportion at Age for Year 1990 for Survey 2")}},
       nullptr},
      {"cboPlot5b_Click: the year of the survey",
       [](FrmOutput& w, shell::CaseState&) { w.Option5(2).setValue(true); },
       [](FrmOutput& w) { w.cboPlot5b->setListIndex(1); },
       0,
       {0, 0, 0, 0, 0},
       {{5, drawn("Standardized Proportion Residuals at Age for Year 1991 for Survey 1")}},
       nullptr},
      {"Check5_Click: the survey's years with observations",
       [](FrmOutput& w, shell::CaseState&) {
         w.cboPlot5a->setListIndex(1);
         w.cboPlot5b->setListIndex(4);
       },
       [](FrmOutput& w) { w.Check5->setValue(1); },
       0,
       {0, 0, 0, 0, 0},
       {{5, drawn("Proportion at Age for Year 1994 for Survey 2")}},
       [](FrmOutput& w) {
         // Survey 2's first year with observations is 1993, and the chosen 1994 is kept.
         EXPECT_EQ(w.cboPlot5b->List(0), "1993");
         EXPECT_EQ(w.cboPlot5b->Text(), "1994");
       }},
      {"cboPlot18_Click: the survey handed over and drawn",
       [](FrmOutput& w, shell::CaseState&) {
         // The survey list is filled by hand because the scan leaves it empty.
         w.cboPlot18->AddItem("Survey 1");
         w.cboPlot18->AddItem("Survey 2");
       },
       [](FrmOutput& w) { w.cboPlot18->setListIndex(1); },
       0,
       {0, 0, 0, 0, 0},
       {{7, drawn("Age Composition Sample Size for Survey 2")}},
       nullptr},
      {"Option9_Click: the residuals drawn, the levels left alone without standard deviations",
       [](FrmOutput&, shell::CaseState& s) { s.StdDevAvailable = false; },
       [](FrmOutput& w) { w.Option9(1).setValue(true); },
       0,
       {0, 0, 0, 0, 0},
       {{8, drawn("Standardized Log-Scale Residuals for Recruitment")}},
       [](FrmOutput& w) {
         EXPECT_TRUE(platform::enabled(w.txtSTDplus(3)));
         EXPECT_TRUE(platform::enabled(*w.cmdPlot9));
       }},
      {"Option9_Click: with standard deviations the residual view greys the levels",
       [](FrmOutput&, shell::CaseState& s) { s.StdDevAvailable = true; },
       [](FrmOutput& w) { w.Option9(1).setValue(true); },
       0,
       {0, 0, 0, 0, 0},
       {{8, drawn("Standardized Log-Scale Residuals for Recruitment")}},
       [](FrmOutput& w) {
         for (platform::TextBox* box : {&w.txtSTDplus(3), &w.txtSTDminus(3)}) {
           EXPECT_FALSE(platform::enabled(*box));
           EXPECT_EQ(box->backColor(), platform::color::ButtonFace);
         }
         EXPECT_FALSE(platform::enabled(*w.cmdPlot9));
       }},
      {"cmdPlot9_Click: the chosen view drawn (without standard deviations the button stays open)",
       [](FrmOutput& w, shell::CaseState& s) {
         s.StdDevAvailable = false;
         w.Option9(1).setValue(true);
         // Cleared so that the button alone decides the hand-over.
         s.PlotSelection = 0;
       },
       [](FrmOutput& w) { w.cmdPlot9->click(); },
       0,
       {0, 0, 0, 0, 0},
       {{8, drawn("Standardized Log-Scale Residuals for Recruitment")}},
       nullptr},
      {"cmdPlot9_Click: the recruits view, whatever was handed over before",
       [](FrmOutput&, shell::CaseState& s) { s.PlotSelection = 4; },
       [](FrmOutput& w) { w.cmdPlot9->click(); },
       0,
       {0, 0, 0, 0, 0},
       {{8, drawn("Recruitment (thousands of age-1 recruits)")}},
       nullptr},
      {"Option10_Click: the view drawn", nothing, [](FrmOutput& w) { w.Option10(2).setValue(true); }, 0,
       {0, 0, 0, 0, 0}, {{10, drawn("Standardized Log-Scale Residuals for Catch Biomass")}}, nullptr},
      {"Option6_Click: the quantity drawn", nothing, [](FrmOutput& w) { w.Option6(2).setValue(true); }, 0,
       {0, 0, 0, 0, 0}, {{11, drawn("Exploitable Biomass (mt)")}}, nullptr},
      {"cmdPlot6_Click: the levels drawn", nothing, [](FrmOutput& w) { w.cmdPlot6->click(); }, 0, {0, 0, 0, 0, 0},
       {{11, drawn("Population Biomass (mt)")}}, nullptr},
      {"Combo7_Click: the year drawn", nothing, [](FrmOutput& w) { w.Combo7(0).setListIndex(4); }, 0,
       {0, 0, 0, 0, 0}, {{12, drawn("Catch Biomass for Year 1994")}}, nullptr},
      {"Option8_Click: the view drawn", nothing, [](FrmOutput& w) { w.Option8(1).setValue(true); }, 0,
       {0, 0, 0, 0, 0}, {{14, drawn("Unfished Expected Spawnings")}}, nullptr},
      {"cmdPlot11_Click: the levels drawn", nothing, [](FrmOutput& w) { w.cmdPlot11->click(); }, 0,
       {0, 0, 0, 0, 0}, {{9, drawn("Annual Surplus Production (mt)")}}, nullptr},
      {"cmdPlot12_Click: the levels drawn", nothing, [](FrmOutput& w) { w.cmdPlot12->click(); }, 0,
       {0, 0, 0, 0, 0}, {{16, drawn("Estimated Average Annual Fishing Mortality")}}, nullptr},
      {"Option7_Click: a view by age takes the age list",
       nothing,
       [](FrmOutput& w) { w.Option7(3).setValue(true); },
       0,
       {0, 0, 0, 0, 0},
       {{12, drawn("Population Biomass for Age 1")}},
       [](FrmOutput& w) {
         EXPECT_FALSE(platform::enabled(w.FramePlot7(0)));
         EXPECT_FALSE(platform::enabled(w.Combo7(0)));
         EXPECT_TRUE(platform::enabled(w.FramePlot7(1)));
         EXPECT_TRUE(platform::enabled(w.Combo7(1)));
       }},
      {"Option7_Click: a view by year takes the year list",
       [](FrmOutput& w, shell::CaseState&) { w.Option7(1).setValue(true); },
       [](FrmOutput& w) { w.Option7(6).setValue(true); },
       0,
       {0, 0, 0, 0, 0},
       {{12, drawn("Exploitable Biomass for Year 1990")}},
       [](FrmOutput& w) {
         EXPECT_TRUE(platform::enabled(w.FramePlot7(0)));
         EXPECT_TRUE(platform::enabled(w.Combo7(0)));
         EXPECT_FALSE(platform::enabled(w.FramePlot7(1)));
         EXPECT_FALSE(platform::enabled(w.Combo7(1)));
       }},
      {"Option12_Click: with standard deviations the estimate view opens the levels",
       [](FrmOutput& w, shell::CaseState& s) {
         s.StdDevAvailable = true;
         w.Option12(1).setValue(true);
       },
       [](FrmOutput& w) { w.Option12(0).setValue(true); },
       0,
       {0, 0, 0, 0, 0},
       {{16, drawn("Estimated Average Annual Fishing Mortality")}},
       [](FrmOutput& w) {
         for (platform::TextBox* box : {&w.txtSTDplus(5), &w.txtSTDminus(5)}) {
           EXPECT_TRUE(platform::enabled(*box));
           EXPECT_EQ(box->backColor(), platform::color::WindowBackground);
         }
         EXPECT_TRUE(platform::enabled(*w.cmdPlot12));
       }},
      {"Option13_Click: by year takes the year list",
       nothing,
       [](FrmOutput& w) { w.Option13(1).setValue(true); },
       0,
       {0, 0, 0, 0, 0},
       {{19, drawn("Fishery Selectivity for Year 1990")}},
       [](FrmOutput& w) {
         EXPECT_FALSE(platform::enabled(w.cboPlot13(0)));
         EXPECT_TRUE(platform::enabled(w.cboPlot13(1)));
       }},
      {"cboPlot13_Click: the chosen period drawn",
       nothing,
       [](FrmOutput& w) { w.cboPlot13(0).setListIndex(1); },
       0,
       {0, 0, 0, 0, 0},
       {{19, drawn("Fishery Selectivity for Period 2: 1995-1999")}},
       nullptr},
      {"cboPlot14_Click: the chosen survey drawn",
       nothing,
       [](FrmOutput& w) { w.cboPlot14->setListIndex(1); },
       0,
       {0, 0, 0, 0, 0},
       {{20, drawn("Selectivity for Survey 2")}},
       nullptr},
      {"Option27_Click: the view drawn", nothing, [](FrmOutput& w) { w.Option27(1).setValue(true); }, 0,
       {0, 0, 0, 0, 0}, {{2, drawn("Residuals for CPUE Numbers Index")}}, nullptr},
  };

  for (const HandlerRow& row : rows) {
    SCOPED_TRACE(row.handler);
    // A fresh scan for each row keeps the rows independent of each other.
    scanFixture(QStringLiteral("full"));
    FrmOutput& w = charts();
    row.before(w, app.state);
    // Marking comes after the set-up step, so only the action's effect is classified.
    markCharts(w);
    row.action(w);
    EXPECT_EQ(app.state.PlotSelection, row.plotSelection);
    EXPECT_EQ(app.state.PlotChoices, row.plotChoices);
    for (int tab = 0; tab < w.SSTab1->count(); ++tab) {
      // Tabs missing from the row must be untouched.
      const auto expected = row.charts.count(tab) ? row.charts.at(tab) : ChartAfter{ChartAfter::Untouched, {}};
      EXPECT_EQ(describe(chartAfter(w.chartOnTab(tab).model())), describe(expected)) << "tab " << tab;
    }
    if (row.controls) row.controls(w);
    // No handler in the table may raise a message box.
    EXPECT_TRUE(services.boxes().isEmpty());
    // Reset so that a row that sets it does not carry it into the next one.
    app.state.StdDevAvailable = false;
  }
}

// --- The numbers-at-age picks

TEST_F(ResultChartsTest, FiveYearsMayBePickedASixthIsRefusedAndClearPlotStartsAgain) {
  scanFixture(QStringLiteral("full"));
  FrmOutput& w = charts();
  // Five picks fill every slot; the stored values are the positions plus 1, and position 2 (1992)
  // is taken twice.
  for (int position : {0, 2, 5, 2, 10}) w.cboPlot1->setListIndex(position);
  EXPECT_EQ(app.state.PlotSelection, 5);
  EXPECT_EQ(app.state.PlotChoices, (std::array<int, 5>{1, 3, 6, 3, 11}));  // the same year twice is allowed
  // Queues the OK answer for the refusal of a sixth pick.
  services.answerNext("Maximum of 5 Series May Be Plotted Simulatneously", platform::answer::OK);
  w.cboPlot1->setListIndex(4);
  ASSERT_EQ(services.boxes().size(), 1);
  EXPECT_EQ(services.boxes()[0].icon(), platform::mb::Information);
  EXPECT_EQ(services.boxes()[0].buttons(), platform::mb::OKOnly);
  // The refused pick changes neither the count nor the labels.
  EXPECT_EQ(app.state.PlotSelection, 5);
  QStringList shown;
  for (int k = 0; k < 5; ++k) shown << w.lblPlot1(k).Caption();
  EXPECT_EQ(shown, (QStringList{"1990", "1992", "1995", "1992", "2000"}));

  w.cmdPlot1->click();
  EXPECT_EQ(w.Chart1->model().seriesCount(), 5);
  EXPECT_EQ(legends(w.Chart1->model()), shown);

  w.cmdClearPlot1->click();
  EXPECT_EQ(w.Chart1->model().seriesCount(), 0);
  EXPECT_FALSE(w.Chart1->model().legendVisible());
  // Clear Plot forgot the picks, so five new picks are taken without another refusal; position 6
  // is 1996.
  for (int position : {1, 2, 3, 4, 6}) w.cboPlot1->setListIndex(position);
  EXPECT_EQ(app.state.PlotSelection, 5);
  EXPECT_EQ(w.lblPlot1(4).Caption(), "1996");
  EXPECT_EQ(services.boxes().size(), 1);
}

// A pick of the year the list shows is a pick like any other: right after
// Clear Plot it becomes the first series, and again the second.
TEST_F(ResultChartsTest, APickOfTheYearTheListShowsAddsItAsAnyPickDoes) {
  scanFixture(QStringLiteral("full"));
  FrmOutput& w = charts();
  app.showWindow(w);
  // Picks the fifth entry, 1994, through the opened list as a user would.
  platform::pickFromList(*w.cboPlot1, 4);
  ASSERT_EQ(app.state.PlotSelection, 1);
  w.cmdClearPlot1->click();
  // Clear Plot forgets the picks but leaves the list's text showing.
  ASSERT_EQ(w.cboPlot1->Text(), "1994");  // still shown
  platform::pickFromList(*w.cboPlot1, 4);
  EXPECT_EQ(app.state.PlotSelection, 1);
  EXPECT_EQ(w.lblPlot1(0).Caption(), "1994");
  platform::pickFromList(*w.cboPlot1, 4);
  EXPECT_EQ(app.state.PlotSelection, 2);
  // Both picks of position 4 are stored as 5.
  EXPECT_EQ(app.state.PlotChoices, (std::array<int, 5>{5, 5, 0, 0, 0}));
  EXPECT_EQ(w.lblPlot1(1).Caption(), "1994");
  w.cmdPlot1->click();
  EXPECT_EQ(legends(w.Chart1->model()), (QStringList{"1994", "1994"}));
  EXPECT_TRUE(services.boxes().isEmpty());
}

// With standard deviations loaded the residual views of recruits and
// average F grey their levels; without them (the loader switched the boxes
// off) the estimate views leave them off.
TEST_F(ResultChartsTest, TheLevelBoxesFollowTheViewOnlyWithStandardDeviations) {
  scanFixture(QStringLiteral("full"));
  FrmOutput& w = charts();
  app.state.StdDevAvailable = true;
  // The residual view greys the average-F levels (index 5) and their button; the recruits levels
  // (index 3) stay enabled.
  w.Option12(1).setValue(true);
  EXPECT_FALSE(platform::enabled(w.txtSTDminus(5)));
  EXPECT_FALSE(platform::enabled(*w.cmdPlot12));
  EXPECT_TRUE(platform::enabled(w.txtSTDplus(3)));  // the other band tabs keep theirs
  w.Option12(0).setValue(true);
  EXPECT_TRUE(platform::enabled(w.txtSTDminus(5)));

  // Sets up the state the loader leaves without standard deviations: boxes empty, disabled and
  // greyed, and cmdPlot9 off.
  app.state.StdDevAvailable = false;
  for (int i : {3, 5}) {
    for (platform::TextBox* box : {&w.txtSTDplus(i), &w.txtSTDminus(i)}) {
      box->setText(QString());
      box->setEnabled(false);
      box->setBackColor(platform::color::ButtonFace);
    }
  }
  w.cmdPlot9->setEnabled(false);
  // Switching to the estimate views must not enable them again.
  w.Option9(0).setValue(true);
  w.Option12(1).setValue(true);
  w.Option12(0).setValue(true);
  for (int i : {3, 5}) {
    EXPECT_FALSE(platform::enabled(w.txtSTDplus(i)));
    EXPECT_EQ(w.txtSTDminus(i).backColor(), platform::color::ButtonFace);
  }
  EXPECT_FALSE(platform::enabled(*w.cmdPlot9));
}

TEST_F(ResultChartsTest, ClosingTheChartWindowClosesTheTablesAndClearsResultsLoaded) {
  scanFixture(QStringLiteral("full"));
  // A scanned window opens on its first tab.
  EXPECT_EQ(charts().SSTab1->Tab(), 0);
  // Unloading the chart window also unloads the data window and clears ResultsLoaded.
  app.unload<FrmOutput>();
  EXPECT_FALSE(app.state.ResultsLoaded);
  EXPECT_FALSE(app.isLoaded<results::FrmOutputData>());
}

}  // namespace
}  // namespace resultcharts
