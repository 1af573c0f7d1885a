// "Plot Collection": the counts in its captions, the boxes that follow the
// chart window's CPUE and ratio tabs, the three selection buttons, and what
// Generate refuses. The dialog is opened modally as the menu opens it and
// driven through its controls.
#include <functional>
#include <set>

#include "desktop/resultcharts/frm_plot_collect.h"
#include "desktop/resultcharts/tests/result_charts_test.h"

namespace resultcharts {
namespace {

constexpr int FRatioTab = 17;
constexpr int BiomassRatioTab = 13;

class PlotCollectDialogTest : public testing::ResultChartsTest {
 protected:
  // A case of 30 years, 8 ages, 2 surveys and 3 selectivity periods with
  // the chart window open, its CPUE and ratio tabs enabled as given.
  void openCase(bool cpue, bool fRatios, bool biomassRatios, int surveys = 2) {
    // The sizes fix the counts the captions are checked against: the years 1970 to 1999 give 30
    // plots, the 8 ages give 8 plots, and the surveys give the per-survey counts such as box 17's
    // "(2 Plots)".
    sizeCase(1970, 1999, 8, surveys);
    // The 3 periods show up as box 16's "(3 Plots)", and the 25 fishery age years as box 4's
    // "Residuals  (25 Plots)".
    app.state.CaseNumSelPeriods = 3;
    app.state.NumFisheryAgeYears = 25;
    // These tabs must be set before the dialog opens. Box 24 follows the CPUE tab, box 26 follows
    // FRatioTab and box 27 follows BiomassRatioTab.
    charts().SSTab1->setTabEnabled(FrmOutput::CpueTab, cpue);
    charts().SSTab1->setTabEnabled(FRatioTab, fRatios);
    charts().SSTab1->setTabEnabled(BiomassRatioTab, biomassRatios);
  }

  // Shows the dialog modally and runs `action` in it, then closes it with
  // Cancel unless the action closed it.
  void inDialog(const std::function<void(FrmPlotCollect&)>& action) {
    // inModal registers the action before showModal blocks, so the action runs inside the modal
    // loop. Cancel is clicked only if the dialog is still loaded, because Generate may already
    // have closed it.
    inModal<FrmPlotCollect>([&](FrmPlotCollect& dialog) {
      action(dialog);
      if (app.isLoaded<FrmPlotCollect>()) dialog.cmdCancel->click();
    });
    services.showModal(app.get<FrmPlotCollect>());
    // Whichever button ended the action, the dialog must be unloaded when showModal returns.
    EXPECT_FALSE(app.isLoaded<FrmPlotCollect>());
  }

  // The boxes chosen.
  static std::set<int> chosen(const FrmPlotCollect& dialog) {
    std::set<int> boxes;
    // A box counts as chosen only when its Value() is 1.
    for (int box = 0; box < FrmPlotCollect::KindCount; ++box) {
      if (dialog.chkPlots(box).Value() == 1) boxes.insert(box);
    }
    return boxes;
  }
};

// These are the boxes ticked on opening and after Default when every CPUE and ratio tab is
// enabled.
const std::set<int> Defaults = {2, 4, 5, 7, 8, 13, 15, 16, 17, 19, 25, 26, 27};

// Box 28 is left out of the range 0 to 27 because All never ticks it. For example, allBut({26,
// 27}) gives 0 to 25.
std::set<int> allBut(std::initializer_list<int> left) {
  std::set<int> boxes;
  for (int box = 0; box < 28; ++box) boxes.insert(box);
  for (int box : left) boxes.erase(box);
  return boxes;
}

TEST_F(PlotCollectDialogTest, CaptionsCountThePlotsOfTheCase) {
  openCase(true, true, true);
  inDialog([](FrmPlotCollect& d) {
    EXPECT_EQ(d.windowTitle(), "Plot Collection");
    EXPECT_EQ(d.SSTab1->Tab(), 0);
    EXPECT_EQ(d.SSTab1->TabCaption(2), "Plot Selection 3");
    const std::pair<int, const char*> captions[] = {
        {0, "Plots of Numbers at Age  (30 Plots)"},
        {1, "Time Series Plots of Age Specific Fishing Mortality  (8 Plots)"},
        {2, "Time Series Plots of Biomass Index for Surveys  (8 Plots)"},
        {3, "Observed/Predicted  (30 Plots)"},
        {4, "Residuals  (25 Plots)"},
        {6, "Observed/Predicted  (60 Plots)"},
        {7, "Residuals  (0 Plots)"},  // the fishery's years with observations: none in this case
        {9, "Time Series Plot of Total Population Biomass  (1 Plot)"},
        {16, "Plots of Fishery Selectivity by Period  (3 Plots)"},
        {17, "Plots of Survey Selectivity  (2 Plots)"},
        {23, "Plot of Survey Sample Size  (2 Plots)"},
        {25, "Plot of Numbers at Age: Last Year; Last Year + 1.  (2 Plots)"},
        {28, "Plots of Fishery Selectivity by Year  (30 Plots)"},
    };
    // The streamed box number names the failing entry, since the loop itself gives no other trace.
    for (const auto& [box, caption] : captions) EXPECT_EQ(d.chkPlots(box).text(), caption) << "box " << box;
    EXPECT_EQ(d.Label3->Caption(), "Plots of Fishery Proportions at Age");
  });
}

// With one survey the caption still reads "(1 Plots)", unlike box 9's singular "(1 Plot)".
TEST_F(PlotCollectDialogTest, OneSurveyStillSaysPlots) {
  openCase(true, true, true, 1);
  inDialog([](FrmPlotCollect& d) { EXPECT_EQ(d.chkPlots(17).text(), "Plots of Survey Selectivity  (1 Plots)"); });
}

TEST_F(PlotCollectDialogTest, TheCpueAndRatioBoxesFollowTheChartTabs) {
  struct Row {
    const char* name;
    bool cpue, fRatios, biomassRatios;
    std::set<int> opened, all, defaults;
  };
  // Each row gives the boxes expected on opening, after All and after Default. A disabled tab
  // drops its box from all three sets.
  const Row rows[] = {
      {"every tab enabled", true, true, true, Defaults, allBut({}), Defaults},
      {"no CPUE", false, true, true, Defaults, allBut({24}), Defaults},
      {"no ratios", true, false, false, {2, 4, 5, 7, 8, 13, 15, 16, 17, 19, 25}, allBut({26, 27}),
       {2, 4, 5, 7, 8, 13, 15, 16, 17, 19, 25}},
      {"no F ratios", true, false, true, {2, 4, 5, 7, 8, 13, 15, 16, 17, 19, 25, 27}, allBut({26}),
       {2, 4, 5, 7, 8, 13, 15, 16, 17, 19, 25, 27}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // The same app is reused for every row, so each row also relies on reopening to restore the
    // defaults.
    openCase(r.cpue, r.fRatios, r.biomassRatios);
    inDialog([&](FrmPlotCollect& d) {
      EXPECT_EQ(chosen(d), r.opened);
      EXPECT_EQ(d.chkPlots(24).isEnabled(), r.cpue);
      EXPECT_EQ(d.chkPlots(26).isEnabled(), r.fRatios);
      EXPECT_EQ(d.chkPlots(27).isEnabled(), r.biomassRatios);
      d.cmdAll->click();
      EXPECT_EQ(chosen(d), r.all);
      d.cmdNone->click();
      EXPECT_EQ(chosen(d), std::set<int>{});
      d.cmdDefault->click();
      EXPECT_EQ(chosen(d), r.defaults);
      EXPECT_EQ(d.chkPlots(24).isEnabled(), r.cpue);
      EXPECT_EQ(d.chkPlots(26).isEnabled(), r.fRatios);
    });
  }
}

TEST_F(PlotCollectDialogTest, TheButtonsLeaveTheSelectivityOfEveryYearAlone) {
  openCase(true, true, true);
  inDialog([&](FrmPlotCollect& d) {
    // Box 28 stays outside the buttons: once ticked it survives None and Default, and once
    // unticked it stays off through All.
    d.chkPlots(28).click();  // the user ticks it
    ASSERT_EQ(d.chkPlots(28).Value(), 1);
    d.cmdNone->click();
    EXPECT_EQ(chosen(d), std::set<int>{28});
    d.cmdDefault->click();
    EXPECT_EQ(d.chkPlots(28).Value(), 1);
    d.chkPlots(28).click();
    d.cmdAll->click();
    EXPECT_EQ(d.chkPlots(28).Value(), 0);
  });
}

TEST_F(PlotCollectDialogTest, ReopeningRestoresTheDefaults) {
  openCase(true, true, true);
  inDialog([](FrmPlotCollect& d) {
    d.cmdAll->click();
    d.chkPlots(28).click();
  });
  inDialog([](FrmPlotCollect& d) {
    EXPECT_EQ(chosen(d), Defaults);
    // The count is checked again so that reopening is seen not to append a second "(30 Plots)".
    EXPECT_EQ(d.chkPlots(0).text(), "Plots of Numbers at Age  (30 Plots)");  // counted once, not again
  });
}

TEST_F(PlotCollectDialogTest, GenerateRefusesWithoutAChoiceOrWithoutResults) {
  openCase(true, true, true);
  app.state.StdDevAvailable = true;
  inDialog([&](FrmPlotCollect& d) {
    d.cmdNone->click();
    // The answer is queued before the click so that the message box Generate raises returns
    // without waiting.
    services.answerNext(platform::answer::OK);
    d.cmdGenerate->click();
    ASSERT_EQ(services.boxes().size(), 1);
    EXPECT_EQ(services.boxes()[0].text, "No Plots Selected");
    EXPECT_EQ(services.boxes()[0].icon(), platform::mb::Exclamation);
    EXPECT_TRUE(d.isVisible());  // still open, nothing chosen
    EXPECT_EQ(chosen(d), std::set<int>{});

    // With nothing chosen the exclamation box comes first. Once a box is chosen, the missing
    // results give the information box instead, and the choice is kept.
    app.state.StdDevAvailable = false;  // neither deviations nor estimates read
    d.chkPlots(9).click();
    services.answerNext(platform::answer::OK);
    d.cmdGenerate->click();
    ASSERT_EQ(services.boxes().size(), 2);
    EXPECT_EQ(services.boxes()[1].text, "Please Scan In Model Results Before Proceding");
    EXPECT_EQ(services.boxes()[1].icon(), platform::mb::Information);
    EXPECT_EQ(chosen(d), std::set<int>{9});

    // Parameter estimates alone do not satisfy Generate while ResultsLoaded is false: a third box
    // appears and the dialog stays open.
    app.state.ParEstimatesAvailable = true;
    app.state.ResultsLoaded = false;
    services.answerNext(platform::answer::OK);
    d.cmdGenerate->click();
    EXPECT_EQ(services.boxes().size(), 3);
    EXPECT_TRUE(d.isVisible());
  });
}

}  // namespace
}  // namespace resultcharts
