// The three tabs of "Plot Collection": on each a heading and a frame with
// that tab's check boxes from top to bottom (two boxes side by side where a
// kind has two sides), then the row of selection buttons and the row with
// Generate and Cancel; captions and check states as the dialog is created.
#include "desktop/resultcharts/frm_plot_collect.h"

#include <vector>

#include <QWidget>

#include "platform/control_geometry.h"

namespace resultcharts {

namespace {

using platform::CheckBox;
using platform::Label;
using platform::indexed;
using platform::placed;

// The frame inside a tab's page and its rows of boxes, in twips.
constexpr int PageWidth = 8160;
constexpr int FrameLeft = 120;
constexpr int FrameTop = 480;
constexpr int FrameWidth = PageWidth - 2 * FrameLeft - 60;
constexpr int FrameHeight = 4440;
constexpr int RowLeft = 240;
constexpr int RowTop = 240;
constexpr int RowWidth = FrameWidth - 2 * RowLeft;
constexpr int RowHeight = 330;
constexpr int BoxHeight = 285;
constexpr int HalfWidth = RowWidth / 2 - 60;

// A box's designed caption and whether it is chosen when the dialog opens.
struct DesignedBox {
  const char* caption;
  bool chosen;
};
constexpr DesignedBox Designed[FrmPlotCollect::KindCount] = {
    {"Plots of Numbers at Age", false},
    {"Time Series Plots of Age Specific Fishing Mortality", false},
    {"Time Series Plots of Biomass Index for Surveys", true},
    {"Observed/Predicted", false},
    {"Residuals", true},
    {"Standardized Residuals", true},
    {"Observed/Predicted", false},
    {"Residuals", true},
    {"Standardized Residuals", true},
    {"Time Series Plot of Total Population Biomass  (1 Plot)", false},
    {"Time Series Plot of Total Spawning Biomass  (1 Plot)", false},
    {"Time Series Plot of Total Exploitable Biomass  (1 Plot)", false},
    {"Time Series Plots of Recruitment  (2 Plots)", false},
    {"Time Series Plots of Total Catch Biomass  (3 Plots)", true},
    {"Time Series Plot of Annual Surplus Production  (1 Plot)", false},
    {"Time Series Plots of Average Annual Fishing Mortality  (2 Plots)", true},
    {"Plots of Fishery Selectivity by Period", true},
    {"Plots of Survey Selectivity", true},
    {"Plot of F vs. SSB  (1 Plot)", false},
    {"Plot of Likelihood Components  (1 Plot)", true},
    {"Plots of Fishery Sample Size  (1 Plot)", false},
    {"Plot of Recruitment Deviations  (1 Plot)", false},
    {"Plot of Fishing Mortality Deviations  (1 Plot)", false},
    {"Plot of Survey Sample Size", false},
    {"Time Series Plots of CPUE Biomass Index  (4 Plots)", false},
    {"Plot of Numbers at Age: Last Year; Last Year + 1.  (2 Plots)", true},
    {"Plots of F/F_Target and F/F_Limit  (2 Plots)", true},
    {"Plots of Spawning Biomass/Target and Spawning Biomass/Limit  (2 Plots)", true},
    {"Plots of Fishery Selectivity by Year", false},
};

// One line of a tab's frame: a box across the row, two boxes side by side,
// or a heading label (box -1, with its label).
struct Row {
  int left = -1;
  int right = -1;
  Label** heading = nullptr;
  const char* headingName = nullptr;
  const char* headingCaption = nullptr;
  int lines = 1;  // a box whose caption takes two lines
};

}  // namespace

void FrmPlotCollect::buildLayout() {
  setObjectName(QStringLiteral("frmPlotCollect"));
  setWindowTitle(QStringLiteral("Plot Collection"));
  setFixedSize(562, 440);

  SSTab1 = placed(new platform::TabControl(this), QStringLiteral("SSTab1"), 120, 120, PageWidth, 5160);
  SSTab1->setTabsPerRow(3);
  Label** headings[] = {&Label1, &Label4, &Label6};
  const char* headingNames[] = {"Label1", "Label4", "Label6"};
  platform::Frame** frames[] = {&Frame1, &Frame2, &Frame3};
  const char* frameNames[] = {"Frame1", "Frame2", "Frame3"};

  const std::vector<Row> tabs[3] = {
      {{0}, {25}, {24}, {2}, {-1, -1, &Label3, "Label3", "Plots of Fishery Proportions at Age"}, {3, 4}, {5},
       {-1, -1, &Label5, "Label5", "Plots of Survey Proportions at Age"}, {6, 7}, {8}},
      {{20}, {23}, {12}, {14}, {13}, {9}, {10}, {11}},
      {{27, -1, nullptr, nullptr, nullptr, 2}, {1}, {15}, {26}, {18}, {16}, {28}, {17}, {19}, {21}, {22}},
  };

  for (int t = 0; t < 3; ++t) {
    auto* page = new QWidget;
    SSTab1->addPage(page, QStringLiteral("Plot Selection %1").arg(t + 1));
    *headings[t] = placed(new Label(QStringLiteral("Select Plots for Output Collection"), page),
                          QString::fromLatin1(headingNames[t]), FrameLeft + 120, 150, RowWidth, 255);
    platform::Frame* frame = placed(new platform::Frame(QString(), page), QString::fromLatin1(frameNames[t]),
                                    FrameLeft, FrameTop, FrameWidth, FrameHeight);
    *frames[t] = frame;

    int top = RowTop;
    for (const Row& row : tabs[t]) {
      if (row.heading) {
        *row.heading = placed(new Label(QString::fromLatin1(row.headingCaption), frame),
                              QString::fromLatin1(row.headingName), RowLeft, top + 30, RowWidth, 255);
        top += RowHeight;
        continue;
      }
      const int height = BoxHeight + (row.lines - 1) * 240;
      auto box = [&](int index, int left, int width) {
        auto* check = placed(new CheckBox(QString::fromLatin1(Designed[index].caption), frame),
                             indexed("chkPlots", index), left, top, width, height);
        check->setCaptionWrapped(row.lines > 1);
        check->setValue(Designed[index].chosen ? 1 : 0);
        chkPlots.add(index, check);
      };
      if (row.right < 0) {
        box(row.left, RowLeft, RowWidth);
      } else {
        box(row.left, RowLeft, HalfWidth);
        box(row.right, RowLeft + HalfWidth + 120, HalfWidth);
      }
      top += RowHeight + (row.lines - 1) * 240;
    }
  }

  using platform::CommandButton;
  cmdAll = placed(new CommandButton(QStringLiteral("Select All"), this), QStringLiteral("cmdAll"), 480, 5400, 2160, 375);
  cmdNone =
      placed(new CommandButton(QStringLiteral("De-Select All"), this), QStringLiteral("cmdNone"), 3120, 5400, 2160, 375);
  cmdDefault = placed(new CommandButton(QStringLiteral("Select Defaults"), this), QStringLiteral("cmdDefault"), 5760,
                      5400, 2160, 375);
  cmdGenerate = placed(new CommandButton(QStringLiteral("Generate Plot Collection"), this),
                       QStringLiteral("cmdGenerate"), 480, 5940, 3000, 375);
  cmdCancel =
      placed(new CommandButton(QStringLiteral("Cancel"), this), QStringLiteral("cmdCancel"), 5760, 5940, 2160, 375);
}

// The default set: the boxes chosen when the dialog opens.
bool FrmPlotCollect::chosenByDefault(int box) { return Designed[box].chosen; }

}  // namespace resultcharts
