// The layout of "Output Data": tabs, frames, grids and labels at their
// places in twips, with the captions they are created with. Below SSTab1's
// two rows of tabs (captions of up to three lines) a page is about 6900
// twips high: nothing on it reaches below 6840.
#include <utility>

#include <QFrame>

#include "desktop/results/frm_output_data.h"
#include "desktop/results/result_grid.h"
#include "platform/control_geometry.h"

namespace results {

namespace {

using platform::FlexGrid;
using platform::Frame;
using platform::Label;
using platform::indexed;
using platform::placed;

// A label that shows a value read from the report: empty until then, in a
// sunken box.
Label* valueLabel(QWidget* parent, const QString& name, int left, int top, int width) {
  // Every value label is 285 twips high, like the captions placed beside it, so a caption and its
  // value placed at the same top share one line.
  auto* label = placed(new Label(QString(), parent), name, left, top, width, 285);
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  return label;
}

// Creates the page widget without a parent and hands it to addPage. Each builder then places its
// controls on the widget returned.
QWidget* page(platform::TabControl* tabs, const QString& caption) {
  auto* widget = new QWidget;
  tabs->addPage(widget, caption);
  return widget;
}

// A jump list in its frame: the label "Jump To:" and the list.
Frame* jumpList(QWidget* parent, const QString& frameName, const QString& caption, int top, Label*& label,
                const QString& labelName, platform::ComboBox*& list, const QString& listName) {
  // The frame is 5400 by 900 twips. Its callers put it at top 120 on a page, with the grid's frame
  // at 1140, which is 120 below the jump frame's bottom at 1020. The fishery tab instead puts it
  // at 300 inside its own frame, with the grid at 1320 (300 + 900 + 120).
  auto* frame = placed(new Frame(caption, parent), frameName, 120, top, 5400, 900);
  label = placed(new Label(QStringLiteral("Jump To:"), frame), labelName, 120, 420, 840, 285);
  list = placed(new platform::ComboBox(frame), listName, 1020, 360, 3000, 330);
  // Each pick jumps, that of the block the list already names too: the
  // user may have scrolled away from it.
  list->setClickOnEveryPick(true);
  return frame;
}

// The captions of the jump lists' frames.
const char* const jumpToSurvey = "To Jump to a Survey Select Item from List Below";
const char* const jumpToType = "To Jump to a Data Type Select Item from List Below";

}  // namespace

void FrmOutputData::buildLayout() {
  setObjectName(QStringLiteral("frmOutputData"));
  setWindowTitle(QStringLiteral("Output Data"));
  // resize takes pixels, unlike the twips that placed takes.
  resize(810, 575);

  SSTab1 = placed(new platform::TabControl(this), QStringLiteral("SSTab1"), 60, 60, 12030, 8400);
  // At 9 tabs per row, the 17 pages make two rows of tabs, 9 and 8.
  SSTab1->setTabsPerRow(9);
  using Builder = void (FrmOutputData::*)(QWidget*);
  // The order of this table fixes each page's index in SSTab1: 0 for numbers at age up to 16 for
  // RMS errors. The builders' comments below use those indices. Some captions carry doubled or
  // trailing spaces, which go into the tab text as they stand.
  const std::pair<const char*, Builder> tabs[] = {
      {"Numbers at Age", &FrmOutputData::buildNumbersAtAgeTab},
      {"CPUE  Biomass  Index ", &FrmOutputData::buildCpueIndexTab},
      {"Survey  Biomass  Index ", &FrmOutputData::buildSurveyIndexTab},
      {"Fishery Proportion at Age", &FrmOutputData::buildFisheryProportionsTab},
      {"Survey Proportion at Age", &FrmOutputData::buildSurveyProportionsTab},
      {"Fishery and Survey Sample Size", &FrmOutputData::buildSampleSizesTab},
      {"Recruitment and Surplus Production", &FrmOutputData::buildRecruitmentAndSurplusTab},
      {"Biomass Totals", &FrmOutputData::buildBiomassTotalsTab},
      {"Biomass at Age", &FrmOutputData::buildBiomassAtAgeTab},
      {"Biomass Target and Limit Ratios", &FrmOutputData::buildBiomassRatiosTab},
      {"Unfished Biomass", &FrmOutputData::buildUnfishedBiomassTab},
      {"Age Specific  F ", &FrmOutputData::buildFAtAgeTab},
      {"Average Annual F", &FrmOutputData::buildAverageFTab},
      {"F Target and Limit Ratios", &FrmOutputData::buildFRatiosTab},
      {"Fishery and Survey Selectivity", &FrmOutputData::buildSelectivityTab},
      {"Likelihood Components", &FrmOutputData::buildLikelihoodTab},
      {"RMS Errors", &FrmOutputData::buildRmsErrorsTab},
  };
  // Each builder gets the fresh page for its caption and fills it. A builder may rely on controls
  // made by an earlier one; buildSurveyProportionsTab does this with cmbJumpSurvey.
  for (const auto& [caption, build] : tabs) (this->*build)(page(SSTab1, QLatin1String(caption)));
}

// A grid of the array: the shape the window creates it with (rows,
// columns, fixed columns) and its place inside its frame.
void FrmOutputData::grid(OutputDataGrid name, QWidget* parent, int rows, int cols, int fixedCols, int left, int top,
                         int width, int height) {
  // The enum's integer value is both the slot in the MSFlexGrid array and the number in the grid's
  // object name, so the two agree.
  const int index = static_cast<int>(name);
  MSFlexGrid.add(index,
                 resultGrid(parent, indexed("MSFlexGrid", index), rows, cols, fixedCols, left, top, width, height));
}

// A frame with a grid of the array filling it below its caption (or below
// `gridTop`).
Frame* FrmOutputData::framed(OutputDataGrid index, QWidget* parent, const QString& name, const QString& caption,
                             int left, int top, int width, int height, int rows, int cols, int fixedCols, int gridTop) {
  auto* frame = placed(new Frame(caption, parent), name, left, top, width, height);
  // The grid is inset 120 twips left, right and at the bottom. For example, a frame of 11640 by
  // 6720 with gridTop 300 gets a grid of 11400 by 6300 at (120, 300).
  grid(index, frame, rows, cols, fixedCols, 120, gridTop, width - 240, height - gridTop - 120);
  return frame;
}

// A ratio's caption lblRatioText(index) and its value lblRatio(index) to its right.
void FrmOutputData::ratio(QWidget* parent, int index, const QString& caption, int left, int top, int captionWidth) {
  lblRatioText.add(index,
                   placed(new Label(caption, parent), indexed("lblRatioText", index), left, top, captionWidth, 285));
  // The value starts 60 twips past the caption's end and is 1500 wide. With left 240 and
  // captionWidth 2400, it spans 2700 to 4200.
  lblRatio.add(index, valueLabel(parent, indexed("lblRatio", index), left + captionWidth + 60, top, 1500));
}

// A ratio's standard deviation: "Std. Dev." lblRatioStD(index) and its value lblRatioStdDev(index).
void FrmOutputData::ratioStdDev(QWidget* parent, int index, int left, int top) {
  lblRatioStD.add(index, placed(new Label(QStringLiteral("Std. Dev."), parent), indexed("lblRatioStD", index), left,
                                top, 900, 285));
  // The caption is 900 wide and the value starts 60 twips after it. With left 1860, the value
  // spans 2820 to 4080.
  lblRatioStdDev.add(index, valueLabel(parent, indexed("lblRatioStdDev", index), left + 960, top, 1260));
}

// The rows of a summary page, from the top at 480 twips, 540 apart.
void FrmOutputData::summary(QWidget* parent, Label*& cpueCaption, const QString& cpueName,
                            std::initializer_list<SummaryRow> rows) {
  // Rows go down 540 twips each from 480, so a sixth row lands at 480 + 5 × 540 = 3180. The
  // caption ends at 2940 and the value starts at 3000.
  int top = 480;
  for (const SummaryRow& row : rows) {
    // A negative label index marks the CPUE row. Its caption is named cpueName and handed back
    // through cpueCaption instead of going into Label8.
    const QString name = row.label < 0 ? cpueName : indexed("Label8", row.label);
    auto* caption = placed(new Label(QString::fromLatin1(row.caption), parent), name, 240, top, 2700, 285);
    if (row.label < 0) {
      cpueCaption = caption;
    } else {
      Label8.add(row.label, caption);
    }
    // Every row, the CPUE row included, adds its value to lblSumm at its summ index. The two
    // summary pages and the likelihood page use distinct indices: 1..6, 10 and 22..25.
    lblSumm.add(row.summ, valueLabel(parent, indexed("lblSumm", row.summ), 3000, top, 1800));
    top += 540;
  }
}

// A caption Label8(index) of the likelihood and error pages.
Label* FrmOutputData::label8(QWidget* parent, int index, const QString& text, int left, int top, int width) {
  // The Label8 indices split by page: 6..12 on the likelihood page (6..10 through summary, 11 and
  // 12 here) and 0..5 on the error page.
  Label8.add(index, placed(new Label(text, parent), indexed("Label8", index), left, top, width, 285));
  return &Label8(index);
}

// 0: numbers at age.
void FrmOutputData::buildNumbersAtAgeTab(QWidget* tab) {
  // The frame reaches 120 + 6720 = 6840 twips, the lowest point any page uses. The grid starts
  // with 2 rows and 3 columns, one of them fixed, as most grids here do.
  Frame1 = framed(OutputDataGrid::NumbersAtAge, tab, QStringLiteral("Frame1"),
                  QStringLiteral("Estimated Numbers (000s) of Fish at Age"), 120, 120, 11640, 6720, 2, 3, 1);
}

// 1: CPUE index.
void FrmOutputData::buildCpueIndexTab(QWidget* tab) {
  FrameCPUE = framed(OutputDataGrid::CpueIndexFit, tab, QStringLiteral("FrameCPUE"),
                     QStringLiteral("CPUE Biomass Index"), 120, 120, 9000, 6720, 2, 3, 1);
}

// 2: survey index fits, one band of years per survey.
void FrmOutputData::buildSurveyIndexTab(QWidget* tab) {
  // The jump frame spans 120 to 1020. The grid's frame starts at 1140 with its height cut to 5700,
  // so it still ends at 6840.
  Frame30 = jumpList(tab, QStringLiteral("Frame30"), jumpToSurvey, 120, Label1, QStringLiteral("Label1"), cmbJumpSurvey,
                     QStringLiteral("cmbJumpSurvey"));
  Frame3 = framed(OutputDataGrid::SurveyIndexFits, tab, QStringLiteral("Frame3"),
                  QStringLiteral("Survey Biomass Index"), 120, 1140, 11640, 5700, 2, 3, 2);
}

// 3: fishery proportions at age, four blocks of years.
void FrmOutputData::buildFisheryProportionsTab(QWidget* tab) {
  // Here the jump list sits inside the grid's own frame. The grid starts at 1320 and, with height
  // 5280, ends at 6600, inside the frame's 6720.
  Frame4 = placed(new Frame(QStringLiteral("Fishery Proportion at Age"), tab), QStringLiteral("Frame4"), 120, 120,
                  11640, 6720);
  Frame31 = jumpList(Frame4, QStringLiteral("Frame31"), jumpToType, 300, Label2, QStringLiteral("Label2"), Combo1,
                     QStringLiteral("Combo1"));
  grid(OutputDataGrid::FisheryProportionsAtAge, Frame4, 2, 3, 2, 120, 1320, 11400, 5280);
}

// 4: survey proportions at age, four blocks of years per survey.
void FrmOutputData::buildSurveyProportionsTab(QWidget* tab) {
  // This tab uses the same arrangement as the survey index tab, but its grid starts with 4
  // columns, 3 of them fixed.
  Frame33 = jumpList(tab, QStringLiteral("Frame33"), jumpToType, 120, Label3, QStringLiteral("Label3"), Combo2,
                     QStringLiteral("Combo2"));
  Frame5 = framed(OutputDataGrid::SurveyProportionsAtAge, tab, QStringLiteral("Frame5"),
                  QStringLiteral("Survey Proportion at Age"), 120, 1140, 11640, 5700, 2, 4, 3);
  const QString jumpTip =
      QStringLiteral("Use this as a shortcut to display the selected Survey at the top of the grid");
  // cmbJumpSurvey already exists here only because the survey index tab is built before this one
  // in buildLayout's table. Reordering the tabs would leave it null at this point.
  cmbJumpSurvey->setToolTip(jumpTip);
  Combo2->setToolTip(jumpTip);
}

// 5: sample sizes.
void FrmOutputData::buildSampleSizesTab(QWidget* tab) {
  // The fishery frame ends at 3720. The survey frame starts 120 later at 3840 and ends at 11760,
  // the same right edge as the full-width frames (120 + 11640). The survey grid starts with 3
  // rows.
  Frame17 = framed(OutputDataGrid::FisherySampleSizes, tab, QStringLiteral("Frame17"),
                   QStringLiteral("Fishery Sample Size"), 120, 120, 3600, 6720, 2, 3, 1);
  Frame18 = framed(OutputDataGrid::SurveySampleSizes, tab, QStringLiteral("Frame18"),
                   QStringLiteral("Survey Sample Size"), 3840, 120, 7920, 6720, 3, 3, 1);
}

// 6: recruitment and surplus production.
void FrmOutputData::buildRecruitmentAndSurplusTab(QWidget* tab) {
  Frame7 = placed(new Frame(QStringLiteral("Recruitment (1000s of Age-1 Recruits)"), tab), QStringLiteral("Frame7"),
                  120, 120, 6240, 6720);
  // The grid stops at 300 + 5820 = 6120 to leave room for the mean recruitment row at 6300. That
  // row uses ratio index 11, the last of 0..11.
  grid(OutputDataGrid::Recruitment, Frame7, 2, 3, 1, 120, 300, 6000, 5820);
  ratio(Frame7, 11, QStringLiteral("Mean Recruitment"), 120, 6300, 1800);
  // The surplus frame starts at 6480, 120 past the recruitment frame's right edge at 6360.
  Frame9 = framed(OutputDataGrid::SurplusProduction, tab, QStringLiteral("Frame9"),
                  QStringLiteral("Surplus Production (mt)"), 6480, 120, 5280, 6720, 2, 3, 1);
}

// 7: biomass totals, with the depletion ratios beside them.
void FrmOutputData::buildBiomassTotalsTab(QWidget* tab) {
  // Two inner pages each hold one framed grid. The depletion ratios stand to the right in two
  // frames, stacked at tops 120 and 3480 (120 + 3240 + 120).
  SSTab3 = placed(new platform::TabControl(tab), QStringLiteral("SSTab3"), 120, 120, 7200, 6720);
  SSTab3->setTabsPerRow(2);
  QWidget* inner = page(SSTab3, QStringLiteral("Catch Biomass"));
  Frame8 = framed(OutputDataGrid::CatchBiomass, inner, QStringLiteral("Frame8"), QStringLiteral("Catch Biomass (mt)"),
                  120, 120, 6840, 6060, 2, 3, 1);
  inner = page(SSTab3, QStringLiteral("Pop., Spawning and Exploitable Biomass"));
  Frame6 = framed(OutputDataGrid::BiomassTotals, inner, QStringLiteral("Frame6"), QStringLiteral("Biomass (mt)"), 120,
                  120, 6840, 6060, 2, 3, 1);
  Frame22 =
      placed(new Frame(QStringLiteral("Population Biomass"), tab), QStringLiteral("Frame22"), 7440, 120, 4320, 3240);
  Label5 =
      placed(new Label(QStringLiteral("Depletion Ratios"), Frame22), QStringLiteral("Label5"), 120, 360, 3000, 285);
  Frame19 =
      placed(new Frame(QStringLiteral("Spawning Biomass"), tab), QStringLiteral("Frame19"), 7440, 3480, 4320, 3360);
  Label6 =
      placed(new Label(QStringLiteral("Depletion Ratios"), Frame19), QStringLiteral("Label6"), 120, 360, 3000, 285);
  // Pair 0 fills Frame22 with ratio indices 0 and 1, and pair 1 fills Frame19 with 2 and 3.
  // ratio() is not used, because here each value stands under its caption (caption at 780, value
  // at 1110), with its standard deviation from 1860 on the same line.
  for (int pair = 0; pair < 2; ++pair) {
    Frame* frame = pair == 0 ? Frame22 : Frame19;
    const int first = 2 * pair;
    lblRatioText.add(first, placed(new Label(QStringLiteral("Ratio in Last Year"), frame),
                                   indexed("lblRatioText", first), 120, 780, 3600, 285));
    lblRatio.add(first, valueLabel(frame, indexed("lblRatio", first), 240, 1110, 1500));
    ratioStdDev(frame, first, 1860, 1110);
    lblRatioText.add(first + 1, placed(new Label(QStringLiteral("Ratio in Last Yr Relative to Reference Yr"), frame),
                                       indexed("lblRatioText", first + 1), 120, 1860, 3720, 285));
    lblRatio.add(first + 1, valueLabel(frame, indexed("lblRatio", first + 1), 240, 2190, 1500));
    ratioStdDev(frame, first + 1, 1860, 2190);
  }
}

// 8: biomass at age.
void FrmOutputData::buildBiomassAtAgeTab(QWidget* tab) {
  // Four inner pages each get a frame of 11280 by 6060 with its grid. Each frame pointer is
  // written into its member (Frame28, Frame29, Frame32, Frame34) through the table's frame field.
  SSTab2 = placed(new platform::TabControl(tab), QStringLiteral("SSTab2"), 120, 120, 11640, 6720);
  SSTab2->setTabsPerRow(4);
  const struct {
    const char* caption;
    Frame** frame;
    const char* frameName;
    const char* frameCaption;
    OutputDataGrid grid;
  } atAge[] = {
      {"Catch Biomass", &Frame28, "Frame28", "Catch Biomass at Age", OutputDataGrid::CatchBiomassAtAge},
      {"Population Biomass", &Frame29, "Frame29", "Population Biomass at Age", OutputDataGrid::PopulationBiomassAtAge},
      {"Spawning Biomass", &Frame32, "Frame32", "Spawning Biomass at Age", OutputDataGrid::SpawningBiomassAtAge},
      {"Exploitable Biomass", &Frame34, "Frame34", "Exploitable Biomass at Age",
       OutputDataGrid::ExploitableBiomassAtAge}};
  for (const auto& p : atAge) {
    QWidget* inner = page(SSTab2, QString::fromLatin1(p.caption));
    *p.frame = framed(p.grid, inner, QString::fromLatin1(p.frameName), QString::fromLatin1(p.frameCaption), 120, 120,
                      11280, 6060, 2, 3, 1);
  }
}

// 9: spawning biomass against its target and limit.
void FrmOutputData::buildBiomassRatiosTab(QWidget* tab) {
  // Both frames end at 120 + 6060 = 6180, leaving room for the target and limit rows at 6360.
  // Those values land at 2700 and 8580.
  Frame13 = framed(OutputDataGrid::SpawningBiomassToTarget, tab, QStringLiteral("Frame13"),
                   QStringLiteral("Ratio of Annual Spawning Biomass to Target"), 120, 120, 5760, 6060, 2, 3, 1);
  Frame14 = framed(OutputDataGrid::SpawningBiomassToLimit, tab, QStringLiteral("Frame14"),
                   QStringLiteral("Ratio of Annual Spawning Biomass to Limit"), 6000, 120, 5760, 6060, 2, 3, 1);
  ratio(tab, 9, QStringLiteral("Target Spawning Biomass:"), 240, 6360, 2400);
  ratio(tab, 10, QStringLiteral("Limit Spawning Biomass:"), 6120, 6360, 2400);
}

// 10: unfished biomass.
void FrmOutputData::buildUnfishedBiomassTab(QWidget* tab) {
  // The two left frames end at 4380. Frame25 below them runs from 4500 to 6840, and the fraction
  // frame on the right takes the full height.
  Frame24 = framed(OutputDataGrid::UnfishedSpawningWeight, tab, QStringLiteral("Frame24"),
                   QStringLiteral("Unfished Mean Spawning Weight"), 120, 120, 3000, 4260, 2, 2, 1);
  Frame26 = framed(OutputDataGrid::UnfishedSpawnings, tab, QStringLiteral("Frame26"),
                   QStringLiteral("Unfished Expected Spawnings"), 3240, 120, 3000, 4260, 2, 2, 1);
  Frame27 = framed(OutputDataGrid::FractionOfUnfished, tab, QStringLiteral("Frame27"),
                   QStringLiteral("Fraction of Unfished Spawning Biomass"), 6360, 120, 3600, 6720, 2, 2, 1);
  Frame25 = placed(new Frame(QString(), tab), QStringLiteral("Frame25"), 120, 4500, 6120, 2340);
  const struct {
    Label** label;
    const char* name;
    const char* caption;
  } unfished[] = {{&Label7, "Label7", "Unfished Mean Recruitment (1000s)"},
                  {&Label9, "Label9", "Unfished Spawning Biomass Per Recruit"},
                  {&Label10, "Label10", "Unfished Spawning Biomass"}};
  for (int i = 0; i < 3; ++i) {
    // Rows are 660 twips apart from 360, giving tops 360, 1020 and 1680. Each lblUnfished(i) value
    // is on its caption's line at 3840.
    const int top = 360 + 660 * i;
    *unfished[i].label = placed(new Label(QString::fromLatin1(unfished[i].caption), Frame25),
                                QString::fromLatin1(unfished[i].name), 120, top, 3600, 285);
    lblUnfished.add(i, valueLabel(Frame25, indexed("lblUnfished", i), 3840, top, 2040));
  }
}

// 11: fishing mortality at age.
void FrmOutputData::buildFAtAgeTab(QWidget* tab) {
  // Frame2 is an array shared by tabs 11 and 16: index 0 is added here and index 1 by the RMS
  // errors tab. framed() is not used because it creates its own frame instead of one stored in the
  // array. The grid gets the same 11400 by 6300 at (120, 300) that framed() would give.
  Frame2.add(0, placed(new Frame(QStringLiteral("Estimated Fishing Mortality"), tab), QStringLiteral("Frame2(0)"), 120,
                       120, 11640, 6720));
  grid(OutputDataGrid::FishingMortalityAtAge, &Frame2(0), 2, 3, 1, 120, 300, 11400, 6300);
}

// 12: average annual F and the F ratios.
void FrmOutputData::buildAverageFTab(QWidget* tab) {
  Frame21 = placed(new Frame(QStringLiteral("Fishing Mortality Parameters"), tab), QStringLiteral("Frame21"), 120, 120,
                   5640, 3900);
  // ratio() first places each value at 120 + 5280 + 60 = 5460, beyond the 5640-wide frame. The
  // lines below move values 4 and 5 under their captions, onto their standard deviations' lines
  // (720 and 1800), and value 6 to 3000.
  ratio(Frame21, 4, QStringLiteral("Ratio of F in Last Year to F in First Year"), 120, 360, 5280);
  ratioStdDev(Frame21, 4, 1860, 720);
  ratio(Frame21, 5, QStringLiteral("Ratio of F in Last Year to F in Reference Year"), 120, 1440, 5280);
  ratioStdDev(Frame21, 5, 1860, 1800);
  ratio(Frame21, 6, QStringLiteral("Initial Equilibrium F Mort Prior to First Year"), 120, 2640, 5280);
  // The ratios' values stand under their captions, beside their standard deviations.
  for (int i : {4, 5}) platform::place(lblRatio(i), 240, platform::topTwips(lblRatioStdDev(i)), 1500, 285);
  platform::place(lblRatio(6), 240, 3000, 1500, 285);
  // Frame10 starts at 5880, 120 past Frame21's right edge.
  Frame10 = framed(OutputDataGrid::AverageF, tab, QStringLiteral("Frame10"),
                   QStringLiteral("Estimated Average Annual Fishing Mortality"), 5880, 120, 5880, 6720, 2, 3, 1);
}

// 13: fishing mortality against its target and limit.
void FrmOutputData::buildFRatiosTab(QWidget* tab) {
  Frame11 = framed(OutputDataGrid::FToTarget, tab, QStringLiteral("Frame11"),
                   QStringLiteral("Ratio of Annual F Mortality to Target"), 120, 120, 5760, 6060, 2, 3, 1);
  Frame12 = framed(OutputDataGrid::FToLimit, tab, QStringLiteral("Frame12"),
                   QStringLiteral("Ratio of Annual F Mortality to Limit"), 6000, 120, 5760, 6060, 2, 3, 1);
  // Each caption is 1200 wide, so the target value lands at 1500 and the limit value at 7380.
  ratio(tab, 7, QStringLiteral("Target F:"), 240, 6360, 1200);
  ratio(tab, 8, QStringLiteral("Limit F:"), 6120, 6360, 1200);
}

// 14: selectivity.
void FrmOutputData::buildSelectivityTab(QWidget* tab) {
  // The two top frames end at 3360 (120 + 3240). The by-year frame below starts at 3480 and ends
  // at 6840.
  Frame15 = framed(OutputDataGrid::FisherySelectivity, tab, QStringLiteral("Frame15"),
                   QStringLiteral("Fishery Selectivity by Age"), 120, 120, 5760, 3240, 2, 3, 1);
  Frame16 = framed(OutputDataGrid::SurveySelectivity, tab, QStringLiteral("Frame16"),
                   QStringLiteral("Survey Selectivity by Age"), 6000, 120, 5760, 3240, 2, 3, 1);
  Frame23 = framed(OutputDataGrid::FisherySelectivityByYear, tab, QStringLiteral("Frame23"),
                   QStringLiteral("Fishery Selectivity at Age by Year"), 120, 3480, 11640, 3360, 2, 3, 1);
}

// 15: likelihood components.
void FrmOutputData::buildLikelihoodTab(QWidget* tab) {
  Label4 = placed(new Label(QStringLiteral("Objective Function Value:"), tab), QStringLiteral("Label4"), 240, 180, 2400,
                  285);
  // The objective function value, lblSumm(10), stands on the page itself above Frame20, and its
  // name is given whole instead of built by indexed.
  lblSumm.add(10, valueLabel(tab, QStringLiteral("lblSumm(10)"), 2700, 180, 1800));
  Frame20 =
      placed(new Frame(QStringLiteral("Likelihood Components"), tab), QStringLiteral("Frame20"), 120, 600, 11640, 6240);
  // The CPUE row comes third and its caption becomes LabelCPUE1. The lblSumm indices run 1, 4, 6,
  // 5, 2, 3 down the page.
  summary(Frame20, LabelCPUE1, QStringLiteral("LabelCPUE1"),
          {{6, "Recruitment Deviations", 1},
           {9, "Catch Biomass", 4},
           {-1, "CPUE Biomass Index", 6},
           {10, "Fishing Mortality Deviations", 5},
           {7, "Fishery Age Composition", 2},
           {8, "Fishery Selectivity", 3}});
  // The summary column ends at 3000 + 1800 = 4800. The two survey grids stand to its right at 5400
  // and 8400, each under its caption at 480, with the grid top at 840.
  label8(Frame20, 11, QStringLiteral("Survey Age Composition"), 5400, 480, 2700);
  MSFlexGrid1 = resultGrid(Frame20, QStringLiteral("MSFlexGrid1"), 2, 2, 1, 5400, 840, 2760, 5160);
  label8(Frame20, 12, QStringLiteral("Survey Biomass Index"), 8400, 480, 2700);
  MSFlexGrid2 = resultGrid(Frame20, QStringLiteral("MSFlexGrid2"), 2, 2, 1, 8400, 840, 2760, 5160);
}

// 16: root mean square errors.
void FrmOutputData::buildRmsErrorsTab(QWidget* tab) {
  Frame2.add(1, placed(new Frame(QStringLiteral("Root Mean Square Errors"), tab), QStringLiteral("Frame2(1)"), 120, 120,
                       11640, 6720));
  Frame* errors = &Frame2(1);
  // The four rows end at 480 + 3 × 540 = 2100, so the survey index caption goes below them at
  // 2760, with MSFlexGrid3 from 3120 to 6480. The CPUE caption becomes LabelCPUE2.
  summary(errors, LabelCPUE2, QStringLiteral("LabelCPUE2"),
          {{0, "Recruitment Dev.", 22},
           {1, "Catch Biomass", 23},
           {-1, "CPUE Biomass Index", 25},
           {2, "Fishing Mortality Dev.", 24}});
  label8(errors, 3, QStringLiteral("Survey Biomass Index"), 240, 2760, 2700);
  MSFlexGrid3 = resultGrid(errors, QStringLiteral("MSFlexGrid3"), 2, 2, 1, 240, 3120, 2760, 3360);
  // The age composition grids stand to the right at 5400 and 8040. The survey grid is wider (3480)
  // and ends at 11520, inside the frame's 11640.
  label8(errors, 4, QStringLiteral("Fishery Age Composition"), 5400, 480, 2700);
  MSFlexGrid4 = resultGrid(errors, QStringLiteral("MSFlexGrid4"), 2, 2, 1, 5400, 840, 2400, 5640);
  label8(errors, 5, QStringLiteral("Survey Age Composition"), 8040, 480, 2700);
  MSFlexGrid5 = resultGrid(errors, QStringLiteral("MSFlexGrid5"), 2, 2, 1, 8040, 840, 3480, 5640);
}

}  // namespace results
