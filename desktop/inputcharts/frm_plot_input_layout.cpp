// The tabs of "Input Data and Parameter Values Plots": on each, the list
// frames at the left and the chart to their right (across the whole tab
// where a chart has no list), the no-data label below the chart, at their
// places in twips, with the captions the window is created with.
#include <iterator>

#include "desktop/inputcharts/frm_plot_input.h"
#include "platform/chart/chart_view.h"
#include "platform/control_geometry.h"
#include "platform/olecolor.h"
#include "platform/runtime_error.h"

namespace inputcharts {

namespace {

using platform::ComboBox;
using platform::Frame;
using platform::Label;
using platform::placed;

// The column of list frames and the chart beside it.
constexpr int FrameLeft = 120;
constexpr int FrameWidth = 3000;
constexpr int ChartLeft = FrameLeft + FrameWidth + 120;
constexpr int ChartTop = 120;
// The width of a tab's page, and the height the charts fill.
constexpr int PageWidth = 11550;
constexpr int ChartHeight = 6240;
// Inside a frame: the list below the caption.
constexpr int InnerLeft = 120;
constexpr int InnerTop = 300;
constexpr int ListHeight = 315;
constexpr int FrameHeight = InnerTop + ListHeight + 180;
constexpr int Gap = 120;

// The no-data labels' captions.
const char* const yearNoData = "Please Note: This Year Contains No Data";
const char* const plotNoData = "Please Note: This Plot Contains No Data";

// A frame holding one list, `row` frames down the column.
ComboBox* listFrame(QWidget* page, Frame*& frame, const QString& frameName, const char* caption, const QString& listName,
                    int row = 0) {
  frame = placed(new Frame(QString::fromLatin1(caption), page), frameName, FrameLeft,
                 ChartTop + row * (FrameHeight + Gap), FrameWidth, FrameHeight);
  return placed(new ComboBox(frame), listName, InnerLeft, InnerTop, FrameWidth - 2 * InnerLeft, ListHeight);
}

}  // namespace

void FrmPlotInput::buildLayout() {
  setObjectName(QStringLiteral("frmPlotInput"));
  setWindowTitle(QStringLiteral("Input Data and Parameter Values Plots"));
  resize(11790 / 15, 8595 / 15);  // the client area, 11790 x 8595 twips
  SSTab1 = placed(new platform::TabControl(this), QStringLiteral("SSTab1"), 60, 60, 11670, 8475);
  SSTab1->setTabsPerRow(5);

  const char* const captions[] = {"Fishery Prop. at Age",   "Fishery CPUE",          "Survey Prop. at Age",
                                  "Survey Biomass Index",   "Catch Biomass",         "Catch Weight at Age",
                                  "Stock Weight at Age",    "Spawning Weight at Age", "Maturity at Age",
                                  "M",                      "Recruitment Deviations", "F Mortality Deviations",
                                  "Fishery Selectivity",    "Survey Selectivity"};
  QList<QWidget*> pages;
  for (const char* caption : captions) {
    pages << new QWidget;
    SSTab1->addPage(pages.last(), QString::fromLatin1(caption));
  }

  using Builder = void (FrmPlotInput::*)(QWidget*);
  const Builder tabs[] = {
      &FrmPlotInput::buildFisheryProportionsTab,
      &FrmPlotInput::buildFisheryCpueTab,
      &FrmPlotInput::buildSurveyProportionsTab,
      &FrmPlotInput::buildSurveyIndexTab,
      &FrmPlotInput::buildCatchBiomassTab,
      &FrmPlotInput::buildCatchWeightTab,
      &FrmPlotInput::buildStockWeightTab,
      &FrmPlotInput::buildSpawningWeightTab,
      &FrmPlotInput::buildMaturityTab,
      &FrmPlotInput::buildNaturalMortalityTab,
      &FrmPlotInput::buildRecruitmentDeviationsTab,
      &FrmPlotInput::buildFDeviationsTab,
      &FrmPlotInput::buildFisherySelectivityTab,
      &FrmPlotInput::buildSurveySelectivityTab,
  };
  for (int tab = 0; tab < int(std::size(tabs)); ++tab) (this->*tabs[tab])(pages[tab]);
}

// The chart of a tab's page: to the right of its list frames, or across the
// whole tab.
void FrmPlotInput::chart(QWidget* page, platform::ChartView*& view, const char* name, bool wholeTab) {
  const int left = wholeTab ? FrameLeft : ChartLeft;
  view = placed(new platform::ChartView(page), QString::fromLatin1(name), left, ChartTop,
                PageWidth - left - 120, ChartHeight);
}

// The no-data label below the chart of a tab's page, red, hidden until a
// drawing shows it.
void FrmPlotInput::noData(QWidget* page, Label*& label, const char* name, const char* caption) {
  label = placed(new Label(QString::fromLatin1(caption), page), QString::fromLatin1(name), ChartLeft,
                 ChartTop + ChartHeight + Gap, PageWidth - ChartLeft - 120, 285);
  label->setForeColor(platform::color::Red);
  label->setVisible(false);
}

// 0: fishery proportions at age.
void FrmPlotInput::buildFisheryProportionsTab(QWidget* page) {
  cboPlot2 = listFrame(page, Frame2, QStringLiteral("Frame2"), "Select Year to Plot", QStringLiteral("cboPlot2"));
  chart(page, Chart2, "Chart2", false);
  noData(page, lblFishNoData, "lblFishNoData", yearNoData);
}

// 1: fishery CPUE.
void FrmPlotInput::buildFisheryCpueTab(QWidget* page) {
  chart(page, Chart3, "Chart3", true);
  noData(page, lblCPUENoData, "lblCPUENoData", plotNoData);
}

// 2: survey proportions at age: the survey, then its year.
void FrmPlotInput::buildSurveyProportionsTab(QWidget* page) {
  Frame* survey = nullptr;
  Frame* year = nullptr;
  cboPlot4a =
      listFrame(page, survey, QStringLiteral("Frame3(0)"), "Select Survey to Plot", QStringLiteral("cboPlot4a"));
  cboPlot4b = listFrame(page, year, QStringLiteral("Frame3(1)"), "Select Year to Plot", QStringLiteral("cboPlot4b"), 1);
  Frame3.add(0, survey);
  Frame3.add(1, year);
  chart(page, Chart4, "Chart4", false);
  noData(page, lblSurvNoData, "lblSurvNoData", yearNoData);
}

// 3: survey biomass index.
void FrmPlotInput::buildSurveyIndexTab(QWidget* page) {
  cboPlot5 = listFrame(page, Frame4, QStringLiteral("Frame4"), "Select Survey to Plot", QStringLiteral("cboPlot5"));
  chart(page, Chart5, "Chart5", false);
  noData(page, lblNoData5, "lblNoData5", "Please Note: This Survey Contains No Data");
}

// 4: catch biomass.
void FrmPlotInput::buildCatchBiomassTab(QWidget* page) {
  chart(page, Chart1, "Chart1", true);
  noData(page, lblNoData1, "lblNoData1", plotNoData);
}

// 5: catch weight at age.
void FrmPlotInput::buildCatchWeightTab(QWidget* page) {
  cboPlot6 = listFrame(page, Frame5, QStringLiteral("Frame5"), "Select Year to Plot", QStringLiteral("cboPlot6"));
  chart(page, Chart6, "Chart6", false);
  noData(page, lblNoData6, "lblNoData6", yearNoData);
}

// 6: stock weight at age.
void FrmPlotInput::buildStockWeightTab(QWidget* page) {
  cboPlot7 = listFrame(page, Frame6, QStringLiteral("Frame6"), "Select Year to Plot", QStringLiteral("cboPlot7"));
  chart(page, Chart7, "Chart7", false);
  noData(page, lblNoData7, "lblNoData7", yearNoData);
}

// 7: spawning weight at age.
void FrmPlotInput::buildSpawningWeightTab(QWidget* page) {
  cboPlot11 = listFrame(page, Frame1, QStringLiteral("Frame1"), "Select Year to Plot", QStringLiteral("cboPlot11"));
  chart(page, Chart11, "Chart11", false);
  noData(page, lblNoData11, "lblNoData11", yearNoData);
}

// 8: maturity at age.
void FrmPlotInput::buildMaturityTab(QWidget* page) {
  cboPlot8 = listFrame(page, Frame7, QStringLiteral("Frame7"), "Select Year to Plot", QStringLiteral("cboPlot8"));
  chart(page, Chart8, "Chart8", false);
  noData(page, lblNoData8, "lblNoData8", yearNoData);
}

// 9: the prior of natural mortality.
void FrmPlotInput::buildNaturalMortalityTab(QWidget* page) {
  chart(page, Chart14, "Chart14", true);
  noData(page, lblMNoData, "lblMNoData", plotNoData);
}

// 10: the recruitment deviations.
void FrmPlotInput::buildRecruitmentDeviationsTab(QWidget* page) {
  chart(page, Chart9, "Chart9", true);
  noData(page, lblNoData9, "lblNoData9", plotNoData);
}

// 11: the F mortality deviations.
void FrmPlotInput::buildFDeviationsTab(QWidget* page) {
  chart(page, Chart10, "Chart10", true);
  noData(page, lblNoData10, "lblNoData10", plotNoData);
}

// 12: the nonparametric fishery selectivity.
void FrmPlotInput::buildFisherySelectivityTab(QWidget* page) {
  cboPlot12 = listFrame(page, frmPlot12, QStringLiteral("frmPlot12"), "Select Period to Plot",
                        QStringLiteral("cboPlot12"));
  chart(page, Chart12, "Chart12", false);
  noData(page, lblNoData12, "lblNoData12", plotNoData);
}

// 13: the nonparametric survey selectivity.
void FrmPlotInput::buildSurveySelectivityTab(QWidget* page) {
  cboPlot13 = listFrame(page, Frame8, QStringLiteral("Frame8"), "Select a Survey to Plot", QStringLiteral("cboPlot13"));
  chart(page, Chart13, "Chart13", false);
  noData(page, lblNoData13, "lblNoData13", plotNoData);
}

platform::ChartView& FrmPlotInput::chartOnTab(int tab) const {
  platform::ChartView* const charts[] = {Chart2, Chart3,  Chart4, Chart5,  Chart1, Chart6,  Chart7,
                                             Chart11, Chart8, Chart14, Chart9, Chart10, Chart12, Chart13};
  if (tab < 0 || tab >= static_cast<int>(std::size(charts))) platform::raiseError(platform::err::SubscriptOutOfRange);
  return *charts[tab];
}

}  // namespace inputcharts
