// The tabs of "Output Data Plots": on each, the selector frames at the left
// and the chart to their right (across the whole tab where a chart has no
// selectors), at their places in twips, with the captions, selections and
// enabled states the window is created with.
#include <cmath>
#include <iterator>

#include <QFrame>

#include "desktop/resultcharts/frm_output.h"
#include "platform/chart/chart_view.h"
#include "platform/control_geometry.h"
#include "platform/runtime_error.h"

namespace resultcharts {

namespace {

using platform::ComboBox;
using platform::Frame;
using platform::OptionButton;
using platform::indexed;
using platform::placed;

// The column of selector frames and the chart beside it.
constexpr int FrameLeft = 120;
constexpr int FrameWidth = 3240;
constexpr int ChartLeft = FrameLeft + FrameWidth + 120;
constexpr int ChartTop = 120;
// The width of a tab's page, and the height the charts fill.
constexpr int PageWidth = 18480;
constexpr int ChartHeight = 6960;
// Inside a frame: the first control below the caption, and its width.
constexpr int InnerLeft = 120;
constexpr int InnerTop = 300;
constexpr int InnerWidth = FrameWidth - 240;
constexpr int ListHeight = 315;
constexpr int Gap = 120;
// A frame of band levels ("Select Standard Deviation").
constexpr int LevelsHeight = 2280;

// The height of a caption that wraps in a frame's width: one line of 240
// twips per 26 characters or part of them, and room around.
int captionHeight(const QString& caption) {
  const int lines = std::max(1, static_cast<int>(std::ceil(caption.size() / 26.0)));
  return 90 + 240 * lines;
}

// A frame holding a year list and, below it, the check box that limits the
// list (its caption wraps onto three lines).
int yearFrameHeight() {
  return InnerTop + ListHeight + Gap + captionHeight(QStringLiteral("x").repeated(68)) + Gap;
}

// The buttons of an option group one below the other in `frame` from `top`,
// each as tall as its caption needs; `selected` is chosen (-1: none).
// Returns the top of the room below the last button.
int optionGroup(platform::ControlArray<OptionButton>& group, const char* name, Frame* frame,
                std::initializer_list<const char*> captions, int top, int selected) {
  int index = 0;
  for (const char* text : captions) {
    const QString caption = QString::fromLatin1(text);
    const int height = captionHeight(caption);
    auto* button = placed(new OptionButton(caption, frame), indexed(name, index), InnerLeft, top, InnerWidth, height);
    button->setCaptionWrapped(true);
    group.add(index, button);
    top += height;
    ++index;
  }
  if (selected >= 0) group(selected).setValue(true);
  return top;
}

Frame* frame(QWidget* page, const QString& name, const char* caption, int top, int height) {
  return placed(new Frame(QString::fromLatin1(caption), page), name, FrameLeft, top, FrameWidth, height);
}

// A frame "Select Data to Plot" holding an option group, at the top of the
// tab and as tall as its buttons need (plus `room` below them).
Frame* optionFrame(platform::ControlArray<OptionButton>& group, const char* groupName, QWidget* page,
                   const QString& frameName, std::initializer_list<const char*> captions, int selected,
                   const char* caption = "Select Data to Plot", int room = 0) {
  Frame* f = frame(page, frameName, caption, ChartTop, 0);
  const int bottom = optionGroup(group, groupName, f, captions, InnerTop, selected);
  platform::setHeightTwips(*f, bottom + room + Gap);
  return f;
}

int bottomOf(const QWidget& w) { return platform::topTwips(w) + platform::heightTwips(w); }

ComboBox* list(QWidget* parent, const QString& name, int top) {
  return placed(new ComboBox(parent), name, InnerLeft, top, InnerWidth, ListHeight);
}

// A frame holding one list, below `above` (or at the top of the tab).
ComboBox* listFrame(QWidget* page, const QString& frameName, const char* caption, const QString& listName,
                    const QWidget* above) {
  const int top = above ? bottomOf(*above) + Gap : ChartTop;
  Frame* f = frame(page, frameName, caption, top, InnerTop + ListHeight + Gap + 60);
  return list(f, listName, InnerTop);
}

// The check box that limits a year list to the years with observations.
platform::CheckBox* limitBox(QWidget* parent, const QString& name, int top) {
  const QString caption = QStringLiteral("Limit Selection to Years with Both Observed and Predicted Values Only");
  auto* box = placed(new platform::CheckBox(caption, parent), name, InnerLeft, top, InnerWidth, captionHeight(caption));
  box->setCaptionWrapped(true);
  return box;
}

}  // namespace

void FrmOutput::buildTabs(const QList<QWidget*>& pages) {
  using Builder = void (FrmOutput::*)(QWidget*);
  const Builder tabs[] = {
      &FrmOutput::buildNumbersAtAgeTab,
      &FrmOutput::buildEndYearNumbersTab,
      &FrmOutput::buildCpueIndexTab,
      &FrmOutput::buildSurveyIndexTab,
      &FrmOutput::buildFisheryProportionsTab,
      &FrmOutput::buildSurveyProportionsTab,
      &FrmOutput::buildFisherySampleSizeTab,
      &FrmOutput::buildSurveySampleSizeTab,
      &FrmOutput::buildRecruitsTab,
      &FrmOutput::buildSurplusProductionTab,
      &FrmOutput::buildCatchBiomassTab,
      &FrmOutput::buildBiomassTotalsTab,
      &FrmOutput::buildBiomassAtAgeTab,
      &FrmOutput::buildBiomassRatiosTab,
      &FrmOutput::buildUnfishedBiomassTab,
      &FrmOutput::buildFAtAgeTab,
      &FrmOutput::buildAverageFTab,
      &FrmOutput::buildFRatiosTab,
      &FrmOutput::buildFVersusSsbTab,
      &FrmOutput::buildFisherySelectivityTab,
      &FrmOutput::buildSurveySelectivityTab,
      &FrmOutput::buildLikelihoodTab,
  };
  for (int tab = 0; tab < int(std::size(tabs)); ++tab) (this->*tabs[tab])(pages[tab]);
}

// The chart of a tab's page: to the right of its selector frames, or across the
// whole tab.
void FrmOutput::chart(QWidget* page, ChartView*& view, const char* name, bool wholeTab) {
  const int left = wholeTab ? FrameLeft : ChartLeft;
  view = placed(new ChartView(page), QString::fromLatin1(name), left, ChartTop, PageWidth - left - 120,
                ChartHeight);
}

// A tab's band levels below its option frame (or at the top of the tab).
void FrmOutput::levelsBelow(int levels, const QWidget* above) {
  const int top = above ? bottomOf(*above) + Gap : ChartTop;
  platform::place(FrameSTD(levels), FrameLeft, top, FrameWidth, LevelsHeight);
}

// 0: numbers at age.
void FrmOutput::buildNumbersAtAgeTab(QWidget* page) {
  cboPlot1 = listFrame(page, QStringLiteral("FramePlot1(0)"), "Select Year to Plot", QStringLiteral("cboPlot1"), nullptr);
  // Each pick adds a series, the year the list shows included.
  cboPlot1->setClickOnEveryPick(true);
  Frame* chosen = frame(page, QStringLiteral("FramePlot1(1)"), "Selected Y-Series", bottomOf(*cboPlot1->parentWidget()) + Gap,
                        InnerTop + 5 * 360 + Gap);
  for (int k = 0; k < 5; ++k) {
    auto* label = placed(new platform::Label(QString(), chosen), indexed("lblPlot1", k), InnerLeft + 120,
                         InnerTop + 360 * k, InnerWidth - 240, 285);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblPlot1.add(k, label);
  }
  const int buttonsTop = bottomOf(*chosen) + Gap;
  cmdClearPlot1 = placed(new platform::CommandButton(QStringLiteral("Clear Plot"), page), QStringLiteral("cmdClearPlot1"),
                         FrameLeft, buttonsTop, FrameWidth / 2 - 60, 375);
  cmdPlot1 = placed(new platform::CommandButton(QStringLiteral("Show Plot"), page), QStringLiteral("cmdPlot1"),
                    FrameLeft + FrameWidth / 2 + 60, buttonsTop, FrameWidth / 2 - 60, 375);
  chart(page, Chart1, "Chart1");
}

// 1: end-year numbers.
void FrmOutput::buildEndYearNumbersTab(QWidget* page) {
  levelsBelow(8, optionFrame(Option23, "Option23", page, QStringLiteral("FramePlot23(0)"),
                             {"End Year Numbers", "End Year + 1 Numbers"}, 0));
  chart(page, Chart23, "Chart23");
}

// 2: the CPUE index; the first view is captioned after the report's
// index and chosen once it is read (showFindings).
void FrmOutput::buildCpueIndexTab(QWidget* page) {
  FramePlot27.add(0, optionFrame(Option27, "Option27", page, QStringLiteral("FramePlot27(0)"),
                                 {"CPUE Biomass Index -- Observed and Predicted", "Residuals", "Log-Scale Residuals",
                                  "Standardized Log-Scale Residuals"},
                                 -1));
  chart(page, Chart27, "Chart27");
}

// 3: the survey index.
void FrmOutput::buildSurveyIndexTab(QWidget* page) {
  Frame* views = optionFrame(Option3a, "Option3a", page, QStringLiteral("FramePlot3(0)"),
                             {"Survey Biomass Index -- Observed and Predicted", "Residuals", "Log-Scale Residuals",
                              "Standardized Log-Scale Residuals"},
                             0);
  cboPlot3 = listFrame(page, QStringLiteral("FramePlot3(1)"), "Select Survey to Plot",
                       QStringLiteral("cboPlot3"), views);
  chart(page, Chart3, "Chart3");
}

// 4: the fishery proportions at age.
void FrmOutput::buildFisheryProportionsTab(QWidget* page) {
  Frame* views =
      optionFrame(Option4, "Option4", page, QStringLiteral("FramePlot4(0)"),
                  {"Fishery Proportion at Age -- Observed and Predicted", "Residuals", "Standardized Residuals"}, 0);
  Frame* years = frame(page, QStringLiteral("FramePlot4(1)"), "Select Year to Plot", bottomOf(*views) + Gap,
                       yearFrameHeight());
  cboPlot4 = list(years, QStringLiteral("cboPlot4"), InnerTop);
  Check4 = limitBox(years, QStringLiteral("Check4"), InnerTop + ListHeight + Gap);
  chart(page, Chart4, "Chart4");
}

// 5: the survey proportions at age, by survey.
void FrmOutput::buildSurveyProportionsTab(QWidget* page) {
  Frame* views =
      optionFrame(Option5, "Option5", page, QStringLiteral("FramePlot5(0)"),
                  {"Survey Proportion at Age -- Observed and Predicted", "Residuals", "Standardized Residuals"}, 0);
  cboPlot5a = listFrame(page, QStringLiteral("FramePlot5(1)"), "Select Survey to Plot", QStringLiteral("cboPlot5a"),
                        views);
  Frame* years = frame(page, QStringLiteral("FramePlot5(2)"), "Select Year to Plot",
                       bottomOf(*cboPlot5a->parentWidget()) + Gap, yearFrameHeight());
  cboPlot5b = list(years, QStringLiteral("cboPlot5b"), InnerTop);
  Check5 = limitBox(years, QStringLiteral("Check5"), InnerTop + ListHeight + Gap);
  chart(page, Chart5, "Chart5");
}

// 6: the fishery sample size.
void FrmOutput::buildFisherySampleSizeTab(QWidget* page) {
  chart(page, Chart17, "Chart17", true);
}

// 7: the survey sample size, by survey.
void FrmOutput::buildSurveySampleSizeTab(QWidget* page) {
  cboPlot18 = listFrame(page, QStringLiteral("FramePlot18(0)"), "Select Survey to Plot", QStringLiteral("cboPlot18"),
                        nullptr);
  chart(page, Chart18, "Chart18");
}

// 8: recruits; the levels belong to the estimate view and stand in its frame.
void FrmOutput::buildRecruitsTab(QWidget* page) {
  Frame* views = optionFrame(Option9, "Option9", page, QStringLiteral("FramePlot9(0)"),
                             {"Recruits", "Standardized Log-Scale Residuals for Recruitment"}, -1,
                             "Select Data to Plot", LevelsHeight + Gap);
  FrameSTD(3).setParent(views);
  platform::place(FrameSTD(3), 60, platform::heightTwips(*views) - LevelsHeight - Gap, FrameWidth - 120, LevelsHeight);
  chart(page, Chart9, "Chart9");
}

// 9: surplus production.
void FrmOutput::buildSurplusProductionTab(QWidget* page) {
  levelsBelow(4, nullptr);
  chart(page, Chart11, "Chart11");
}

// 10: total catch biomass.
void FrmOutput::buildCatchBiomassTab(QWidget* page) {
  optionFrame(Option10, "Option10", page, QStringLiteral("FramePlot10(0)"),
              {"Total Catch Biomass -- Observed and Predicted", "Residuals", "Standardized Log-Scale Residuals"}, -1);
  chart(page, Chart10, "Chart10");
}

// 11: biomass totals.
void FrmOutput::buildBiomassTotalsTab(QWidget* page) {
  levelsBelow(0, optionFrame(Option6, "Option6", page, QStringLiteral("FramePlot6(0)"),
                             {"Population Biomass", "Spawning Biomass", "Exploitable Biomass"}, 0));
  chart(page, Chart6, "Chart6");
}

// 12: biomass at age, by year or by age.
void FrmOutput::buildBiomassAtAgeTab(QWidget* page) {
  Frame* views = optionFrame(Option7, "Option7", page, QStringLiteral("FramePlot7(2)"),
                             {"Catch Biomass by Year", "Catch Biomass by Age", "Population Biomass by Year",
                              "Population Biomass by Age", "Spawning Biomass by Year", "Spawning Biomass by Age",
                              "Exploitable Biomass by Yr", "Exploitable Biomass by Age"},
                             0);
  Combo7.add(0, listFrame(page, QStringLiteral("FramePlot7(0)"), "Select Year to Plot", QStringLiteral("Combo7(0)"),
                          views));
  Combo7.add(1, listFrame(page, QStringLiteral("FramePlot7(1)"), "Select Age to Plot", QStringLiteral("Combo7(1)"),
                          Combo7(0).parentWidget()));
  for (int k : {0, 1}) FramePlot7.add(k, static_cast<Frame*>(Combo7(k).parentWidget()));
  Combo7(1).setEnabled(false);
  chart(page, Chart7, "Chart7");
}

// 13: spawning biomass against its target and limit.
void FrmOutput::buildBiomassRatiosTab(QWidget* page) {
  levelsBelow(7, optionFrame(Option26, "Option26", page, QStringLiteral("FramePlot26(0)"),
                             {"Ratio of Annual Spawning Biomass to Target", "Ratio of Annual Spawning Biomass to Limit"},
                             0));
  chart(page, Chart26, "Chart26");
}

// 14: unfished biomass.
void FrmOutput::buildUnfishedBiomassTab(QWidget* page) {
  optionFrame(Option8, "Option8", page, QStringLiteral("FramePlot8(0)"),
              {"Unfished Mean Spawning Weight", "Unfished Expected Spawnings", "Fraction of Unfished Spawning Biomass"},
              0);
  chart(page, Chart8, "Chart8");
}

// 15: F at age.
void FrmOutput::buildFAtAgeTab(QWidget* page) {
  cboPlot2 = listFrame(page, QStringLiteral("FramePlot2(0)"), "Select Age Series to Plot", QStringLiteral("cboPlot2"),
                       nullptr);
  chart(page, Chart2, "Chart2");
}

// 16: average F; the levels stand in the frame of the views, as on tab 8.
void FrmOutput::buildAverageFTab(QWidget* page) {
  Frame* views = optionFrame(Option12, "Option12", page, QStringLiteral("FramePlot12(0)"),
                             {"Average Annual Fishing Mortality", "Standardized Log-Scale Residuals"}, -1,
                             "Select Data to Plot", LevelsHeight + Gap);
  FrameSTD(5).setParent(views);
  platform::place(FrameSTD(5), 60, platform::heightTwips(*views) - LevelsHeight - Gap, FrameWidth - 120, LevelsHeight);
  chart(page, Chart12, "Chart12");
}

// 17: F against its target and limit.
void FrmOutput::buildFRatiosTab(QWidget* page) {
  levelsBelow(6, optionFrame(Option25, "Option25", page, QStringLiteral("FramePlot25(0)"),
                             {"Ratio of Annual Fishing Mortality to Target", "Ratio of Annual Fishing Mortality to Limit"},
                             0));
  chart(page, Chart25, "Chart25");
}

// 18: F against spawning biomass.
void FrmOutput::buildFVersusSsbTab(QWidget* page) {
  chart(page, Chart15, "Chart15", true);
}

// 19: fishery selectivity, by period or by year, each view with its list
// below its button.
void FrmOutput::buildFisherySelectivityTab(QWidget* page) {
  Frame* views = frame(page, QStringLiteral("FramePlot13(0)"), "Select Option to Plot", ChartTop, 0);
  int top = InnerTop;
  for (int k : {0, 1}) {
    const QString caption = k == 0 ? QStringLiteral("Plot by Selectivity Period") : QStringLiteral("Plot by Year");
    auto* button = placed(new OptionButton(caption, views), indexed("Option13", k), InnerLeft, top, InnerWidth,
                          captionHeight(caption));
    button->setCaptionWrapped(true);
    Option13.add(k, button);
    top += platform::heightTwips(*button);
    cboPlot13.add(k, list(views, indexed("cboPlot13", k), top));
    top += ListHeight + Gap;
  }
  Option13(0).setValue(true);
  cboPlot13(1).setEnabled(false);
  platform::setHeightTwips(*views, top + Gap);
  chart(page, Chart13, "Chart13");
}

// 20: survey selectivity.
void FrmOutput::buildSurveySelectivityTab(QWidget* page) {
  cboPlot14 = listFrame(page, QStringLiteral("FramePlot14(0)"), "Select Survey to Plot", QStringLiteral("cboPlot14"),
                        nullptr);
  chart(page, Chart14, "Chart14");
}

// 21: likelihood components.
void FrmOutput::buildLikelihoodTab(QWidget* page) {
  chart(page, Chart16, "Chart16", true);
}

ChartView& FrmOutput::chartOnTab(int tab) const {
  ChartView* const charts[] = {Chart1,  Chart23, Chart27, Chart3,  Chart4,  Chart5,  Chart17, Chart18,
                               Chart9,  Chart11, Chart10, Chart6,  Chart7,  Chart26, Chart8,  Chart2,
                               Chart12, Chart25, Chart15, Chart13, Chart14, Chart16};
  if (tab < 0 || tab >= static_cast<int>(std::size(charts))) platform::raiseError(platform::err::SubscriptOutOfRange);
  return *charts[tab];
}

}  // namespace resultcharts
