/*
 * Builds the "Output Parameters" child window: a tab control whose five pages are filled in tab
 * order by four builders, each placing frames, labels, text boxes, grids and charts at fixed
 * coordinates. Indexed controls are registered in their control arrays under their design indices,
 * not under their display order. Handlers are connected only once the layout exists. Every grid's
 * key and mouse presses go to the shared result-grid handlers, and each Update Plot button asks
 * the app's result charts to redraw its deviation chart. Loading selects the first tab, and
 * unloading clears the case's standard-deviation and estimate flags.
 */
#include "desktop/results/frm_std.h"

#include <QFrame>

#include "desktop/app/app.h"
#include "desktop/results/result_grid.h"
#include "platform/chart/chart_view.h"
#include "platform/control_geometry.h"
#include "platform/handler_guard.h"

namespace results {

namespace {

using platform::Frame;
using platform::Label;
using platform::indexed;
using platform::placed;

// The tab control takes the new empty page under the caption, and the page is returned as the
// parent for that tab's controls. Pages take their tab numbers in call order, so the builders'
// order fixes which tab is which.
QWidget* page(platform::TabControl* tabs, const QString& caption) {
  auto* widget = new QWidget;
  tabs->addPage(widget, caption);
  return widget;
}

// A thin line across the point-estimate table.
void separator(QWidget* parent, const QString& name, int top) {
  // The line is 6540 wide and 30 high, spanning the table's three columns from just inside the
  // frame's left edge.
  auto* line = placed(new QFrame(parent), name, 120, top, 6540, 30);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
}

}  // namespace

FrmSTD::FrmSTD(platform::WindowRegistry& registry)
    : Form(Kind::MdiChild), CaseDocument(shell::DocumentWindow::OutputParameters), app(shell::App::of(registry)) {
  // The layout must be built first, because connectHandlers reaches the grid array and the two
  // plot buttons, which stay null until their tabs are built.
  buildLayout();
  connectHandlers();
}

void FrmSTD::buildLayout() {
  setObjectName(QStringLiteral("frmSTD"));
  setWindowTitle(QStringLiteral("Output Parameters"));
  resize(810, 560);
  // Five tabs per row keeps all five pages on one row.
  SSTab1 = placed(new platform::TabControl(this), QStringLiteral("SSTab1"), 60, 60, 12030, 8160);
  SSTab1->setTabsPerRow(5);
  buildPointEstimatesTab();
  buildDeviationsTab();
  buildDeviationPlotTabs();
  buildSelectivityTab();
}

// A grid of the array with one fixed column, at its place inside its frame.
void FrmSTD::grid(StdGrid name, QWidget* parent, int rows, int cols, int left, int top, int width, int height) {
  // The enum value is both the array index and the name's suffix. For example,
  // StdGrid::MortalityAtAge becomes index 5 and the name built by indexed("MSFlexGrid", 5), so
  // lookups by name and by number reach the same element.
  const int index = static_cast<int>(name);
  MSFlexGrid.add(index, resultGrid(parent, indexed("MSFlexGrid", index), rows, cols, 1, left, top, width, height));
}

// 0: the point estimates and M.
void FrmSTD::buildPointEstimatesTab() {
  QWidget* tab = page(SSTab1, QStringLiteral("Estimated Point Parameters, M"));
  Frame3 = placed(new Frame(QStringLiteral("Point Estimate Parameters"), tab), QStringLiteral("Frame3"), 120, 120,
                  6780, 3840);
  Label3 = placed(new Label(QStringLiteral("Parameter"), Frame3), QStringLiteral("Label3"), 240, 360, 2400, 285);
  Label1 = placed(new Label(QStringLiteral("Value"), Frame3), QStringLiteral("Label1"), 2880, 360, 1800, 285);
  Label2 = placed(new Label(QStringLiteral("Standard Deviation"), Frame3), QStringLiteral("Label2"), 4800, 360, 1740,
                  285);
  separator(Frame3, QStringLiteral("Line1"), 720);
  // Each row's k is its control-array index, not its position on screen. For example, "Mean R" is
  // drawn as the third row but is stored as index 5, so readers filling lbl1, lblEst and lblStd
  // must go by k.
  const struct {
    int k;
    const char* caption;
  } estimates[] = {{0, "M"}, {1, "Mean Log Recruitment"}, {5, "Mean R"}, {2, "Log of Average F"}, {3, "CPUE q"},
                   {4, "CPUE exponent"}};
  for (int row = 0; row < 6; ++row) {
    const int k = estimates[row].k;
    // Rows are 450 apart from 900, so the sixth row sits at 3150, just above Line2 at 3600.
    const int top = 900 + 450 * row;
    lbl1.add(k, placed(new Label(QString::fromLatin1(estimates[row].caption), Frame3), indexed("lbl1", k), 240, top,
                       2400, 285));
    // Each row gets two sunken, empty value labels, lblEst under "Value" and lblStd under
    // "Standard Deviation". Their lefts and widths match those headers.
    for (auto [array, name, left, width] :
         {std::tuple{&lblEst, "lblEst", 2880, 1800}, std::tuple{&lblStd, "lblStd", 4800, 1740}}) {
      auto* value = placed(new Label(QString(), Frame3), indexed(name, k), left, top, width, 285);
      value->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      array->add(k, value);
    }
  }
  separator(Frame3, QStringLiteral("Line2"), 3600);
  // The vertical rule at 2760 runs from the header row at 360 down 3240 to meet Line2 at 3600. It
  // divides the parameter names from the values.
  auto* line3 = placed(new QFrame(Frame3), QStringLiteral("Line3"), 2760, 360, 30, 3240);
  line3->setFrameShape(QFrame::VLine);
  line3->setFrameShadow(QFrame::Sunken);
  // The two M grids hold their age labels ("Age 60" at most) and the
  // readers' value column of 1300 twips, with room for a scroll bar.
  Frame15 = placed(new Frame(QStringLiteral("M Multiplier"), tab), QStringLiteral("Frame15"), 6960, 120, 2400, 7260);
  grid(StdGrid::MortalityMultiplier, Frame15, 2, 2, 120, 300, 2160, 6840);
  Frame1 = placed(new Frame(QStringLiteral("M at Age"), tab), QStringLiteral("Frame1"), 9480, 120, 2400, 7260);
  grid(StdGrid::MortalityAtAge, Frame1, 2, 2, 120, 300, 2160, 6840);
  // Column 0 of both M grids is narrowed to 600 for the age labels.
  for (StdGrid index : {StdGrid::MortalityMultiplier, StdGrid::MortalityAtAge}) MSFlexGrid(index).setColWidth(0, 600);
}

// 1: the deviations.
void FrmSTD::buildDeviationsTab() {
  QWidget* tab = page(SSTab1, QStringLiteral(" Estimated Deviations  Data "));
  Frame17 = placed(new Frame(QStringLiteral("Recruitment Deviations"), tab), QStringLiteral("Frame17"), 120, 120, 5760,
                   7260);
  // Each deviation grid has three columns with one fixed, leaving two data columns beside the
  // fixed column.
  grid(StdGrid::RecruitmentDeviations, Frame17, 2, 3, 120, 300, 5520, 6840);
  Frame2 = placed(new Frame(QStringLiteral("Fishing Mortality Deviations"), tab), QStringLiteral("Frame2"), 6000, 120,
                  5760, 7260);
  grid(StdGrid::FishingMortalityDeviations, Frame2, 2, 3, 120, 300, 5520, 6840);
}

// 2 and 3: the deviation charts, each with the levels of its bands.
void FrmSTD::buildDeviationPlotTabs() {
  const struct {
    const char* caption;
    int frame;
    int levels;   // txtSTDplus and txtSTDminus index
    int labels;   // LabelPlot8: "Levels to Plot", then "+ Std Dev:" and "- Std Dev:"
    int plus;
    int minus;
    const char* button;
    const char* chart;
  } plots[] = {{"Recruitment Deviations Plot", 3, 6, 3, 5, 4, "cmdPlot19", "Chart19"},
               {"Fishing Mortality Deviations Plot", 4, 7, 6, 8, 7, "cmdPlot20", "Chart20"}};
  // One pass builds one chart's tab, taking its indices from the row. For the recruitment plot
  // these are Frame9(3), LabelPlot8(3), (5) and (4), and the boxes at index 6. The F plot uses 4;
  // 6, 8, 7; and 7.
  for (const auto& plot : plots) {
    QWidget* tab = page(SSTab1, QString::fromLatin1(plot.caption));
    Frame9.add(plot.frame, placed(new Frame(QStringLiteral("Select Standard Deviation"), tab),
                                  indexed("Frame9", plot.frame), 120, 120, 2400, 2400));
    // A reference to the frame just added, so that its labels, boxes and button are parented on
    // it.
    Frame& frame = Frame9(plot.frame);
    LabelPlot8.add(plot.labels, placed(new Label(QStringLiteral("Levels to Plot"), &frame),
                                       indexed("LabelPlot8", plot.labels), 120, 360, 2160, 285));
    LabelPlot8.add(plot.plus, placed(new Label(QStringLiteral("+ Std Dev:"), &frame), indexed("LabelPlot8", plot.plus),
                                     120, 780, 1080, 285));
    txtSTDplus.add(plot.levels,
                   placed(new platform::TextBox(&frame), indexed("txtSTDplus", plot.levels), 1260, 720, 840, 330));
    LabelPlot8.add(plot.minus, placed(new Label(QStringLiteral("- Std Dev:"), &frame),
                                      indexed("LabelPlot8", plot.minus), 120, 1260, 1080, 285));
    txtSTDminus.add(plot.levels,
                    placed(new platform::TextBox(&frame), indexed("txtSTDminus", plot.levels), 1260, 1200, 840, 330));
    // Both band boxes start at "2", the level used until the user changes it.
    txtSTDplus(plot.levels).setText(QStringLiteral("2"));
    txtSTDminus(plot.levels).setText(QStringLiteral("2"));
    auto* button = placed(new platform::CommandButton(QStringLiteral("Update Plot"), &frame),
                          QString::fromLatin1(plot.button), 360, 1800, 1680, 375);
    // The chart is parented on the tab itself, to the right of the frame. The frame number of the
    // row then decides whether the button and chart go to the 19 or the 20 members.
    auto* chart = placed(new platform::ChartView(tab), QString::fromLatin1(plot.chart), 2640, 120, 9120, 7260);
    (plot.frame == 3 ? cmdPlot19 : cmdPlot20) = button;
    (plot.frame == 3 ? Chart19 : Chart20) = chart;
  }
}

// 4: selectivity and survey parameters.
void FrmSTD::buildSelectivityTab() {
  QWidget* tab = page(SSTab1, QStringLiteral("Estimated Fishery Sel. / Survey Parameters"));
  Frame4 = placed(new Frame(QStringLiteral("Fishery Selectivity Parameters"), tab), QStringLiteral("Frame4"), 120, 120,
                  11640, 3480);
  grid(StdGrid::FisherySelectivityParameters, Frame4, 2, 3, 120, 300, 11400, 3060);
  Frame5 = placed(new Frame(QStringLiteral("Survey Parameters"), tab), QStringLiteral("Frame5"), 120, 3720, 11640,
                  3660);
  grid(StdGrid::SurveyParameters, Frame5, 2, 3, 120, 300, 11400, 3240);
}

void FrmSTD::connectHandlers() {
  using platform::FlexGrid;
  // onEach connects every element of the array and passes the element's index, so one handler
  // serves all six grids. The mouse handler drops the last three arguments.
  MSFlexGrid.onEach(&FlexGrid::KeyDown, this,
                    [this](int index, int keyCode, int shift) { MSFlexGrid_KeyDown(index, keyCode, shift); });
  MSFlexGrid.onEach(&FlexGrid::MouseDown, this,
                    [this](int index, int button, int, int, int) { MSFlexGrid_MouseDown(index, button); });
  platform::connectGuarded(cmdPlot19, &platform::CommandButton::Click, this, &FrmSTD::cmdPlot19_Click);
  platform::connectGuarded(cmdPlot20, &platform::CommandButton::Click, this, &FrmSTD::cmdPlot20_Click);
}

// --- Case state to controls

void FrmSTD::Form_Load() { SSTab1->setTab(0); }

// --- Controls to the case

void FrmSTD::Form_Unload() {
  // Both flags go false whenever this window closes, whatever the results hold.
  app.state.StdDevAvailable = false;
  app.state.ParEstimatesAvailable = false;
}

void FrmSTD::MSFlexGrid_KeyDown(int index, int keyCode, int shift) {
  // The index picks the grid element, and keys are handled by the shared result-grid routine.
  ResultGridKeyDown(app, MSFlexGrid(index), keyCode, shift);
}

void FrmSTD::MSFlexGrid_MouseDown(int index, int button) { ResultGridMouseDown(app, MSFlexGrid(index), button); }

// The redraw goes through the app's result charts rather than touching Chart19 here.
void FrmSTD::cmdPlot19_Click() { app.resultCharts().plotRecruitmentDeviations(); }

void FrmSTD::cmdPlot20_Click() { app.resultCharts().plotFDeviations(); }

}  // namespace results
