#include "desktop/inputeditor/frm_pin.h"

#include "desktop/app/app.h"
#include "desktop/inputeditor/case_windows.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/grid_design.h"
#include "desktop/inputeditor/layout_helpers.h"
#include "desktop/inputeditor/model_choices.h"
#include "desktop/inputeditor/update_input_grids.h"

namespace inputeditor {

using namespace platform;
using namespace layout;

namespace {
constexpr int WindowWidth = 11790;
constexpr int WindowHeight = 8595;
constexpr int ParameterBoxHeight = 285;
}  // namespace

FrmPin::FrmPin(WindowRegistry& registry)
    : Form(Kind::MdiChild), CaseDocument(shell::DocumentWindow::Parameters), app(shell::App::of(registry)) {
  buildLayout();
}

FrmPin::~FrmPin() = default;

void FrmPin::buildLayout() {
  setObjectName(QStringLiteral("frmPin"));
  setWindowTitle(QStringLiteral("Input Parameter Values"));
  setFont(windowFont());
  setFixedSize(pixels(WindowWidth), pixels(WindowHeight));
  SSTab1 = placed(new TabControl(this), QStringLiteral("SSTab1"), 120, 120, 11670, 8160);
  SSTab1->setTabsPerRow(3);
  auto* biological = new QWidget;
  auto* fishery = new QWidget;
  auto* survey = new QWidget;
  SSTab1->addPage(biological, QStringLiteral("Initial Parameter Values - Biological"));
  SSTab1->addPage(fishery, QStringLiteral("Initial Parameter Values - Fishery"));
  SSTab1->addPage(survey, QStringLiteral("Initial Parameter Values - Survey"));

  const auto parameterBox = [this](QWidget* in, int index, int left, int top) {
    auto* box = newText(in, indexed("txtParmFile", index), "", left, top, 1200);
    setHeightTwips(*box, ParameterBoxHeight);
    txtParmFile.add(index, box);
  };
  const auto grid = [this](QWidget* in, ParameterGrid name, int left, int top, int width, int height, int rows = 2) {
    const int index = static_cast<int>(name);
    CellSheet1.add(index, newInputGrid(in, indexed("CellSheet1", index), left, top, width, height, true, rows));
  };

  // Tab 0: M, mean log recruitment and mean log F on the left; the two
  // deviation grids side by side on the right.
  Frame1 = newFrame(biological, "Frame1", "", 360, 840, 10935, 6915);
  Label1.add(0, newLabel(Frame1, "Label1(0)", "Natural Mortality", 360, 720, 1440));
  parameterBox(Frame1, 0, 1920, 720);
  Label1.add(1, newLabel(Frame1, "Label1(1)", "Log of Mean Recruitment (1000s of Fish)", 360, 1440, 1440, 735));
  parameterBox(Frame1, 1, 1920, 1560);
  Label1.add(3, newLabel(Frame1, "Label1(3)", "Log of Mean Fishing Annual Mortality", 360, 2400, 1440, 735));
  parameterBox(Frame1, 2, 1920, 2520);
  for (int i : {1, 3}) Label1(i).setWordWrap(true);
  Label1.add(2, newLabel(Frame1, "Label1(2)", "Recruitment Deviations", 4800, 300, 2700));
  grid(Frame1, ParameterGrid::RecruitmentDeviations, 4800, 600, 2415, 6015);
  Label1.add(4, newLabel(Frame1, "Label1(4)", "Fishing Mortality Deviations", 7800, 300, 2700));
  grid(Frame1, ParameterGrid::FishingMortalityDeviations, 7800, 600, 2415, 6015);

  // Tab 1: the CPUE q and exponent; the three fishery selectivity frames.
  Label1.add(5, newLabel(fishery, "Label1(5)", "Fishery CPUE q", 480, 840, 2280));
  parameterBox(fishery, 3, 2880, 840);
  Label1.add(6, newLabel(fishery, "Label1(6)", "Fishery CPUE exponent", 480, 1320, 2280));
  parameterBox(fishery, 4, 2880, 1200);
  frmParFishSel =
      newFrame(fishery, "frmParFishSel", "Parametric Fishery Selectivity Parameters", 480, 1800, 10575, 2535);
  grid(frmParFishSel, ParameterGrid::ParametricFisherySelectivity, 240, 360, 10095, 2000, 4);
  frmNonParFishSel1 = newFrame(fishery, "frmNonParFishSel1", "Log of Nonparametric Fishery Selectivity Parameters",
                               480, 2400, 10575, 2535);
  grid(frmNonParFishSel1, ParameterGrid::NonparametricFisherySelectivity, 240, 360, 10095, 2000);
  frmNonParFishSel2 = newFrame(fishery, "frmNonParFishSel2",
                               "Log of Annual Nonparametric Fishery Selectivity Parameters", 480, 3000, 10575, 4935);
  grid(frmNonParFishSel2, ParameterGrid::AnnualFisherySelectivity, 240, 360, 10095, 4400);

  // Tab 2: the survey index parameters; the two survey selectivity frames.
  Frame3 = newFrame(survey, "Frame3", "Survey Index Parameters", 360, 840, 9855, 2055);
  grid(Frame3, ParameterGrid::SurveyIndexParameters, 240, 360, 9375, 1500, 3);
  frmParSurvSel = newFrame(survey, "frmParSurvSel", "Parametric Survey Selectivity Parameters", 360, 3120, 10575, 2535);
  grid(frmParSurvSel, ParameterGrid::ParametricSurveySelectivity, 240, 360, 10095, 2000, 4);
  frmNonParSurvSel = newFrame(survey, "frmNonParSurvSel", "Log of Nonparametric Survey Selectivity Parameters", 360,
                              3720, 10575, 2535);
  grid(frmNonParSurvSel, ParameterGrid::NonparametricSurveySelectivity, 240, 360, 10095, 2000);
}

// --- Case state to controls

void FrmPin::Form_Load() {
  // A new parameter file's window: every value in it will be typed.
  app.caseFiles().parametersAreNew();
  // Opened again beside a sized case, the grids take its shape at once:
  // the window is active as soon as it shows, and its activation marks the
  // selectivity grids by period, survey and age.
  if (app.find<FrmInput>() && app.state.CaseNumYears > 0) shapeParameterGrids(app);
  SSTab1->setTab(0);
  // The fishery frames share one place, as do the survey frames; the
  // chosen models show one of each.
  for (Frame* stacked : {frmNonParFishSel1, frmNonParFishSel2}) {
    setTopTwips(*stacked, topTwips(*frmParFishSel));
    setLeftTwips(*stacked, leftTwips(*frmParFishSel));
  }
  ShowFisherySelectivityModel(app);
  setTopTwips(*frmNonParSurvSel, topTwips(*frmParSurvSel));
  setLeftTwips(*frmNonParSurvSel, leftTwips(*frmParSurvSel));
  ShowSurveySelectivityModel(app);
}

// The ages to estimate may have changed on the input-data window meanwhile.
// Once the user has closed that window there is nothing to compare with:
// referring to it would make an empty one, whose load reshapes these grids
// to its default case of one age and one survey.
void FrmPin::Form_Activate() {
  if (!app.isLoaded<FrmInput>()) return;
  ApplyFisherySelectivityAges(app);
  ApplyAnnualFisherySelectivityAges(app);
  ApplySurveySelectivityAges(app);
}

// --- Controls to the case

bool FrmPin::Form_QueryUnload(CloseReason reason) {
  // The user's close and the program's end offer to save first; the
  // program's own closes ask nothing.
  if (reason != CloseReason::Code && !app.caseFiles().askSaveParameterFile()) return false;
  // The program's end keeps the case state as it is.
  if (reason != CloseReason::ProgramExit) releaseParameterFile();
  return true;
}

void FrmPin::releaseParameterFile() {
  shell::CaseState& s = app.state;
  s.ParamFileLoaded = false;
  closeInputCharts(app);
  // Scan Model Results, which this disables, is among the parameters'
  // commands disabled next.
  closeLoadedResults(app);
  app.commands().enable(shell::CommandGroup::Parameters, false);
  for (QString* name : {&s.ParamFileName, &s.ReportFileName, &s.StdFileName, &s.ParFileName}) name->clear();
  // An input-data window opened later shows the cleared name by itself.
  if (FrmInput* input = app.find<FrmInput>()) showFileName(input->lblFile(0), QString());
}

}  // namespace inputeditor
