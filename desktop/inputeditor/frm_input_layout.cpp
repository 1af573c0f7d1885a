// The input-data window's tabs and their controls, with their captions,
// tips and the states they have before the load runs. Sizes are twips,
// relative to the tab page or frame that holds the control.
#include <QFont>

#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/grid_design.h"
#include "desktop/inputeditor/layout_helpers.h"

namespace inputeditor {

using namespace platform;
using namespace layout;

namespace {

// Strings shared across tabs: the phase caption heads the survey sample-size field, the three grid
// tips go on the button column beside each year grid that has one, and the two phase tips go to
// the selectivity estimate rows (middle) and to the fitting options' four phase rows (early).
const char* const StartAtPhase = "Start at Phase:";
const char* const ExpandTip = "Click here to expand the grid to the full extent of years";
const char* const CondenseTip = "Click here to remove extra blank years from the beginning and end of the grid";
const char* const FillBlanksTip = "Click here to fill blank grid cells with a No Data value";
const char* const EarlyPhaseTip = "Set to early phase, like 1-3";
const char* const MiddlePhaseTip = "Set to middle phase, like 4-6";

// The emphasis factor boxes' tips, by index.
QString likelihoodTip(int index) {
  static const char* const components[] = {"fishery CPUE",        "recruitment deviation", "fishery age composition",
                                           "catch biomass",       "fishery selectivity",   "fishing mortality deviation"};
  // For index 3 this gives "Enter the emphasis factor for the catch biomass likelihood component",
  // the tip of box 3, labelled Catch Biomass.
  return QStringLiteral("Enter the emphasis factor for the ") + QLatin1String(components[index]) +
         QStringLiteral(" likelihood component");
}

}  // namespace

// Builds one tick, phase label and phase field row through newEstimateRow and files all three
// widgets under the same index in chkEstimate, lblEstimate and txtEstimate. That shared index is
// what lets chkEstimate(i), lblEstimate(i) and txtEstimate(i) reach one row later. Here top is the
// row's offset in its frame and checkWidth the tick's width.
void FrmInput::addEstimateRow(QWidget* frame, int index, const char* caption, int top, int checkWidth, int fieldWidth) {
  const auto [check, label, field] = newEstimateRow(frame, indexed("chkEstimate", index), caption,
                                                    indexed("lblEstimate", index), indexed("txtEstimate", index), top,
                                                    checkWidth, fieldWidth);
  chkEstimate.add(index, check);
  lblEstimate.add(index, label);
  txtEstimate.add(index, field);
}

cellworks::CellSheet* FrmInput::addGrid(InputGrid name, QWidget* container, int left, int top, int width, int height) {
  // The grid's slot in the CellSheet array is its InputGrid value. Clicks wired through
  // CellSheet.onEach therefore arrive with that value, which yearGrid_Click compares with
  // FisheryAgeComposition and FisheryCpue.
  const int index = static_cast<int>(name);
  // The survey fractions' grid alone has no label column.
  auto* grid = newInputGrid(container, indexed("CellSheet", index), left, top, width, height,
                            name != InputGrid::SurveyMortalityFraction);
  // The grid is returned as well, though each builder here places it through addGrid alone and
  // ignores the result.
  CellSheet.add(index, grid);
  return grid;
}

void FrmInput::buildLayout() {
  setObjectName(QStringLiteral("frmInput"));
  setWindowTitle(QStringLiteral("Input Data"));
  // The window font is set before any control is made, so the title's enlarged font on the General
  // tab is derived from it.
  setFont(windowFont());
  // Window sizes are in twips and converted to pixels once here; the fixed size keeps every twip
  // offset below valid.
  setFixedSize(pixels(WindowWidth), pixels(WindowHeight));
  // The tab control is inset 120 twips on each side, which is why 240 comes off both the width and
  // the height.
  SSTab1 = placed(new TabControl(this), QStringLiteral("SSTab1"), 120, 120, WindowWidth - 240, WindowHeight - 240);
  // At seven captions a row the thirteen tabs take two rows, seven then six.
  SSTab1->setTabsPerRow(7);

  using Builder = void (FrmInput::*)(QWidget*);
  // Page order is tab order, so General is tab 0, the tab the control-file browse selects on the
  // rebuilt window. The order also matters to the builders: Fitting Options sets the tips of all
  // six likelihood boxes, three of which Fishery Options creates, so it must come later.
  const std::pair<const char*, Builder> tabs[] = {
      {"General", &FrmInput::buildGeneralTab},
      {"Fishery Age Data", &FrmInput::buildFisheryAgeTab},
      {"Fishery CPUE", &FrmInput::buildFisheryCpueTab},
      {"Fishery Selectivity", &FrmInput::buildFisherySelectivityTab},
      {"Fishery Options", &FrmInput::buildFisheryOptionsTab},
      {"Survey Data", &FrmInput::buildSurveyDataTab},
      {"Survey Selectivity", &FrmInput::buildSurveySelectivityTab},
      {"Survey Options", &FrmInput::buildSurveyOptionsTab},
      {"Catch", &FrmInput::buildCatchTab},
      {"Stock Weight", &FrmInput::buildStockWeightTab},
      {"Spawn Weight", &FrmInput::buildSpawnWeightTab},
      {"Maturity", &FrmInput::buildMaturityTab},
      {"Fitting Options", &FrmInput::buildFittingOptionsTab},
  };
  for (const auto& [caption, build] : tabs) {
    // Each page joins the tab control before its builder runs, and the builder takes it as the
    // parent of the tab's frames and controls.
    auto* page = new QWidget;
    SSTab1->addPage(page, QLatin1String(caption));
    (this->*build)(page);
  }
}

void FrmInput::buildGeneralTab(QWidget* page) {
  // The General tab: the three case files with their browse buttons, the dimension lists, and the
  // run mode.
  Title = newLabel(page, "Title", "Tervane Model", 240, 120, 6000, 480);
  QFont heading = Title->font();
  heading.setBold(true);
  // The title is bold at one and a half times the window font's size, so a 10-point window font
  // gives a 15-point title.
  heading.setPointSizeF(heading.pointSizeF() * 1.5);
  Title->setFont(heading);
  Title->setForeColor(color::Blue);

  // Frame1's rows sit 480 twips apart (tops 300, 780, 1260, 1740). Each browse button and the
  // description box start 60 twips above their label so that the texts line up.
  Frame1 = newFrame(page, "Frame1", "", 240, 720, 12360, 2280);
  Label1 = newLabel(Frame1, "Label1", "Control File", 240, 300, 1800);
  lblCTL = newLabel(Frame1, "lblCTL", "None Selected", 2100, 300, 8700);
  cmdBrowseCTL = newButton(Frame1, "cmdBrowseCTL", "Browse", 10920, 240, 1200);
  cmdBrowseCTL->setToolTip(QStringLiteral("Click here to load a new Control File"));
  Label2 = newLabel(Frame1, "Label2", "Parameter File", 240, 780, 1800);
  // lblFile(0) shows the parameter file and lblFile(1) the data file, matching cmdBrowse1 and
  // cmdBrowse2 below them.
  lblFile.add(0, newLabel(Frame1, "lblFile(0)", "None Selected", 2100, 780, 8700));
  cmdBrowse1 = newButton(Frame1, "cmdBrowse1", "Browse", 10920, 720, 1200);
  cmdBrowse1->setToolTip(QStringLiteral("Click here to load a new Parameter File"));
  Label3 = newLabel(Frame1, "Label3", "Data File", 240, 1260, 1800);
  lblFile.add(1, newLabel(Frame1, "lblFile(1)", "None Selected", 2100, 1260, 8700));
  cmdBrowse2 = newButton(Frame1, "cmdBrowse2", "Browse", 10920, 1200, 1200);
  cmdBrowse2->setToolTip(QStringLiteral("Click here to load a new Data File"));
  // All three file names are drawn red and start as "None Selected".
  for (Label* file : {lblCTL, &lblFile(0), &lblFile(1)}) {
    file->setForeColor(rgb(255, 0, 0));
    file->setElidedInTheMiddle(true);  // a deep folder's path keeps its file name in sight
  }
  Label4 = newLabel(Frame1, "Label4", "Model Description", 240, 1740, 1800);
  txtModel = newText(Frame1, "txtModel", "None Selected", 2100, 1680, 10020);

  // The general parameters' lists also step by 480 twips, labels 40 twips below their lists. Every
  // list above cmbRefYr has its Click handler wired by connectDimensionHandlers, and those
  // handlers re-shape the case's grids.
  Frame2 = newFrame(page, "Frame2", "General Parameters", 240, 3120, 6600, 3840);
  Label5 = newLabel(Frame2, "Label5", "Start Year", 240, 440, 3720);
  cmbNFYear = newCombo(Frame2, "cmbNFYear", 4200, 400, 2160);
  Label6 = newLabel(Frame2, "Label6", "End Year", 240, 920, 3720);
  cmbNXYear = newCombo(Frame2, "cmbNXYear", 4200, 880, 2160);
  Label7 = newLabel(Frame2, "Label7", "Number of Ages", 240, 1400, 3720);
  cmbNAges = newCombo(Frame2, "cmbNAges", 4200, 1360, 2160);
  Label8 = newLabel(Frame2, "Label8", "Number of Surveys", 240, 1880, 3720);
  cmbNIndex = newCombo(Frame2, "cmbNIndex", 4200, 1840, 2160);
  Label9 = newLabel(Frame2, "Label9", "Number of Fishery Selectivity Periods", 240, 2360, 3720);
  cmbSelPer = newCombo(Frame2, "cmbSelPer", 4200, 2320, 2160);
  Label10 = newLabel(Frame2, "Label10", "Recruitment Year", 240, 2840, 3720);
  cmbRecYr = newCombo(Frame2, "cmbRecYr", 4200, 2800, 2160);
  Label11 = newLabel(Frame2, "Label11", "Reference Year", 240, 3320, 3720);
  cmbRefYr = newCombo(Frame2, "cmbRefYr", 4200, 3280, 2160);

  // Single Model Run is the starting choice. Until the bootstrap controls are shown, the count (0)
  // and seed (123456) fields stay hidden and their labels disabled.
  Frame26 = newFrame(page, "Frame26", "Run Mode Selection", 7080, 3120, 5520, 2280);
  opBoot.add(0, newOption(Frame26, "opBoot(0)", "Single Model Run", 240, 360, 4800));
  opBoot.add(1, newOption(Frame26, "opBoot(1)", "Bootstrapping", 240, 720, 4800));
  opBoot(0).setValue(true);
  lblNBoot = newLabel(Frame26, "lblNBoot", "Number of Bootstrap Repetitions", 240, 1260, 3240);
  txtNBoot = newText(Frame26, "txtNBoot", "0", 3600, 1200, 1200);
  lblBootSeed = newLabel(Frame26, "lblBootSeed", "Random Number Seed", 240, 1740, 3240);
  txtBootSeed = newText(Frame26, "txtBootSeed", "123456", 3600, 1680, 1200);
  for (Label* off : {lblNBoot, lblBootSeed}) off->setEnabled(false);
  for (TextBox* hidden : {txtNBoot, txtBootSeed}) hidden->hide();
}

void FrmInput::buildFisheryAgeTab(QWidget* page) {
  Frame5 = newFrame(page, "Frame5", "Fishery Age Composition (Numbers or Proportion)", 240, 120, 12360, 7440);
  // The fishery age grid's buttons take index 1 in the button arrays. That is the index
  // RefreshYearDependentGrids expands before resizing this grid, and the Condense button
  // yearGrid_Click enables when this grid is clicked.
  addGrid(InputGrid::FisheryAgeComposition, Frame5, 240, 360, 10200, 6840);
  // The three grid buttons stack 480 twips apart (360, 840, 1320) to the right of the grid.
  cmdExpandGrd.add(1, newButton(Frame5, "cmdExpandGrd(1)", "Expand Grid", 10680, 360, 1440, ExpandTip));
  cmdCondenseGrd.add(1, newButton(Frame5, "cmdCondenseGrd(1)", "Condense Grid", 10680, 840, 1440, CondenseTip));
  cmdFillBlanks.add(1, newButton(Frame5, "cmdFillBlanks(1)", "Fill 'No Data'", 10680, 1320, 1440, FillBlanksTip));
}

void FrmInput::buildFisheryCpueTab(QWidget* page) {
  Frame14 = newFrame(page, "Frame14", "Observed Fishery CPUE", 240, 120, 7200, 7440);
  // The CPUE grid's buttons take index 0, which pairs them with this grid in ExpandYearGrids and
  // yearGrid_Click.
  addGrid(InputGrid::FisheryCpue, Frame14, 240, 360, 5160, 6480);
  chkFitFishCPUE = newCheck(Frame14, "chkFitFishCPUE", "Fit Fishery CPUE to Observed Data", 240, 6960, 5160);
  cmdExpandGrd.add(0, newButton(Frame14, "cmdExpandGrd(0)", "Expand Grid", 5580, 360, 1440, ExpandTip));
  cmdCondenseGrd.add(0, newButton(Frame14, "cmdCondenseGrd(0)", "Condense Grid", 5580, 840, 1440, CondenseTip));
  cmdFillBlanks.add(0, newButton(Frame14, "cmdFillBlanks(0)", "Fill 'No Data'", 5580, 1320, 1440, FillBlanksTip));

  Label12 = newLabel(page, "Label12", "Include Age in CPUE?", 7680, 240, 3000);
  lstCPUEages = newList(page, "lstCPUEages", 7680, 540, 2400, 3600);
  lstCPUEages->setToolTip(QStringLiteral("Check the box to include age in CPUE; uncheck to exclude"));
  Label13 = newLabel(page, "Label13", "Fraction of Annual Total Mortality Prior to CPUE Index", 7680, 4380, 4920);
  txtZCpue = newText(page, "txtZCpue", "0.5", 7680, 4680, 1200);
  Frame27 = newFrame(page, "Frame27", "", 7680, 5280, 4920, 1080);
  opCPUEtype.add(0, newOption(Frame27, "opCPUEtype(0)", "CPUE Index Is Weight", 240, 240, 4440));
  opCPUEtype.add(1, newOption(Frame27, "opCPUEtype(1)", "CPUE Index Is Numbers", 240, 600, 4440));
  // Weight is the starting CPUE index type.
  opCPUEtype(0).setValue(true);
}

void FrmInput::buildFisherySelectivityTab(QWidget* page) {
  // Parametric and flat-topped are the starting choices. Everything below them starts switched
  // off: the gamma tick, every phase label and phase field, and the nonparametric choices with
  // their estimate row.
  Frame3 = newFrame(page, "Frame3", "Fishery Selectivity Model", 240, 120, 12360, 3600);
  opFSelModel.add(0, newOption(Frame3, "opFSelModel(0)", "Use Parametric Model", 240, 360, 5880));
  opFSelModel.add(1, newOption(Frame3, "opFSelModel(1)", "Use Nonparametric Model", 6360, 360, 5760));
  opFSelModel(0).setValue(true);

  frmFishSelParModel = newFrame(Frame3, "frmFishSelParModel", "", 240, 720, 5880, 1020);
  opFishSelParametric.add(
      0, newOption(frmFishSelParModel, "opFishSelParametric(0)", "Use Flat-Topped Fishery Selectivity", 240, 200, 5400));
  opFishSelParametric.add(
      1, newOption(frmFishSelParModel, "opFishSelParametric(1)", "Use 3-Parameter Thompson Function", 240, 560, 5400));
  opFishSelParametric(0).setValue(true);

  frmFishSelParEst = newFrame(Frame3, "frmFishSelParEst", "", 240, 1800, 5880, 1680);
  // Parameter rows have a 3060-twip tick and a 900-twip phase field and sit 480 twips apart (200,
  // 680, 1160). These are the tops the survey tab computes as 200 + 480 * i.
  const auto parameterRow = [this](const char* check, const char* caption, const char* label, const char* field,
                                   int top) {
    return newEstimateRow(frmFishSelParEst, check, caption, label, field, top, 3060, 900, MiddlePhaseTip);
  };
  std::tie(chkEstimateFishGamma, lblPhaseFishGamma, txtPhaseFishGamma) = parameterRow(
      "chkEstimateFishGamma", "Estimate Fishery log gamma", "lblPhaseFishGamma", "txtPhaseFishGamma", 200);
  std::tie(chkEstimateFishBeta, lblPhaseFishBeta, txtPhaseFishBeta) =
      parameterRow("chkEstimateFishBeta", "Estimate Fishery log beta", "lblPhaseFishBeta", "txtPhaseFishBeta", 680);
  std::tie(chkEstimateFishA50, lblPhaseFishA50, txtPhaseFishA50) =
      parameterRow("chkEstimateFishA50", "Estimate Fishery log a50", "lblPhaseFishA50", "txtPhaseFishA50", 1160);
  // Only gamma's tick starts disabled; beta's and a50's stay usable.
  chkEstimateFishGamma->setEnabled(false);
  for (Label* off : {lblPhaseFishGamma, lblPhaseFishBeta, lblPhaseFishA50}) off->setEnabled(false);
  for (TextBox* hidden : {txtPhaseFishGamma, txtPhaseFishBeta, txtPhaseFishA50}) hidden->hide();

  frmFishSelNonPar = newFrame(Frame3, "frmFishSelNonPar", "", 6360, 720, 5760, 1020);
  opFishSelNonPar.add(
      0, newOption(frmFishSelNonPar, "opFishSelNonPar(0)", "Use Fishery Selectivity by Period", 240, 200, 5280));
  opFishSelNonPar.add(
      1, newOption(frmFishSelNonPar, "opFishSelNonPar(1)", "Use Annual Fishery Selectivity", 240, 560, 5280));
  opFishSelNonPar(0).setValue(true);
  for (int i : {0, 1}) opFishSelNonPar(i).setEnabled(false);

  frmFishSelNonParEst = newFrame(Frame3, "frmFishSelNonParEst", "", 6360, 1800, 5760, 780);
  std::tie(chkFishSelNonParEst, lblPhaseFSelNonPar, txtPhaseFSelNonPar) =
      newEstimateRow(frmFishSelNonParEst, "chkFishSelNonParEst", "Estimate Fishery Selectivity", "lblPhaseFSelNonPar",
                     "txtPhaseFSelNonPar", 240, 3060, 900, MiddlePhaseTip);
  chkFishSelNonParEst->setEnabled(false);
  lblPhaseFSelNonPar->setEnabled(false);
  txtPhaseFSelNonPar->hide();

  // The two period grids sit on the page itself, not inside a frame.
  Label14 = newLabel(page, "Label14", "Fishery Selectivity Years", 240, 3840, 4800);
  addGrid(InputGrid::FisherySelectivityPeriods, page, 240, 4140, 4800, 3420);
  Label15 = newLabel(page, "Label15", "Number of Ages (1 to N) to Estimate Fishery Selectivity", 5400, 3840, 5400);
  addGrid(InputGrid::FisherySelectivityAges, page, 5400, 4140, 4800, 3420);
  // Placed over grid 11 by the load; shown in its stead for annual selectivity.
  txtFishSelAge = newText(page, "txtFishSelAge", "", 5400, 4140, 1200);
  txtFishSelAge->hide();
}

void FrmInput::buildFisheryOptionsTab(QWidget* page) {
  Frame18 = newFrame(page, "Frame18", "Fishery Estimation Parameters", 240, 120, 8400, 1800);
  // Rows 4, 10 and 11 of the shared estimate arrays are built here. Row 10 alone starts ticked,
  // with its phase label and field left as built, while rows 4 and 11 start with a disabled label
  // and a hidden field.
  addEstimateRow(Frame18, 4, "Estimate Effective Sample Size for Fishery", 360, 4560);
  addEstimateRow(Frame18, 10, "Estimate CPUE q", 840, 4560);
  addEstimateRow(Frame18, 11, "Estimate CPUE exponent", 1320, 4560);
  chkEstimate(4).setToolTip(QStringLiteral(
      "Check the box to estimate effective annual fishery age composition sample sizes for likelihood calculation"));
  txtEstimate(10).setToolTip(QStringLiteral("Enter the phase at which to begin estimating CPUE q; 3 or larger"));
  txtEstimate(11).setToolTip(QStringLiteral("Enter the phase at which to begin estimating CPUE exponent; 4 or larger"));
  chkEstimate(10).setValue(1);
  for (int i : {4, 11}) {
    lblEstimate(i).setEnabled(false);
    txtEstimate(i).hide();
  }

  // Only the even likelihood boxes (0, 2, 4) live on this tab, each defaulting to 1; their tips
  // are set on the fitting options tab once all six exist.
  Frame19 = newFrame(page, "Frame19", "Likelihood Emphasis Factors", 240, 2160, 5400, 1800);
  Label16 = newLabel(Frame19, "Label16", "Fishery CPUE", 240, 400, 3120);
  txtLikelihood.add(0, newText(Frame19, "txtLikelihood(0)", "1", 3600, 360, 1200));
  Label17 = newLabel(Frame19, "Label17", "Fishery Age Composition", 240, 880, 3120);
  txtLikelihood.add(2, newText(Frame19, "txtLikelihood(2)", "1", 3600, 840, 1200));
  Label18 = newLabel(Frame19, "Label18", "Fishery Selectivity", 240, 1360, 3120);
  txtLikelihood.add(4, newText(Frame19, "txtLikelihood(4)", "1", 3600, 1320, 1200));

  Frame20 = newFrame(page, "Frame20", "Apply Smoothing Function to Fishery Selectivity", 5880, 2160, 6720, 1800);
  // The three smoothing ticks run from the first difference (index 0) to the third (index 2), 480
  // twips apart.
  chkSmooth.add(0, newCheck(Frame20, "chkSmooth(0)", "Apply to 1st Difference Between Age Groups", 240, 360, 6240));
  chkSmooth.add(1, newCheck(Frame20, "chkSmooth(1)", "Apply to 2nd Difference Between Age Groups", 240, 840, 6240));
  chkSmooth.add(2, newCheck(Frame20, "chkSmooth(2)", "Apply to 3rd Difference Between Age Groups", 240, 1320, 6240));
}

void FrmInput::buildSurveyDataTab(QWidget* page) {
  Frame29 = newFrame(page, "Frame29", "Select A Survey to Edit", 240, 120, 3600, 960);
  // cmbiSurv picks the survey whose title, span and grids are shown. chooseSurveyYear reads its
  // list index plus one as the survey number, so the first entry is survey 1.
  cmbiSurv = newCombo(Frame29, "cmbiSurv", 240, 420, 3120);

  frmSurvInfo = newFrame(page, "frmSurvInfo", "", 4080, 120, 8520, 960);
  Label19 = newLabel(frmSurvInfo, "Label19", "Survey Title", 240, 180, 1500);
  lblSurvTitle = newLabel(frmSurvInfo, "lblSurvTitle", "Survey 1", 1860, 120, 6420, 315);
  lblSurvTitle->setBackColor(color::White);
  lblSurvTitle->setForeColor(color::Blue);
  lblSurvTitle->setFrameShape(QFrame::Box);
  lblSurvTitle->setToolTip(QStringLiteral("Click to Edit Survey Title"));
  Label20 = newLabel(frmSurvInfo, "Label20", "Survey Start Year", 240, 580, 1560);
  // These two lists feed chooseSurveyYear, which puts a refused year back through list index
  // stored year minus CaseFirstYear; the lists are meant to start at the case's first year.
  cmbSurvFYear = newCombo(frmSurvInfo, "cmbSurvFYear", 1860, 540, 1200);
  Label21 = newLabel(frmSurvInfo, "Label21", "Survey End Year", 3420, 580, 1560);
  cmbSurvXYear = newCombo(frmSurvInfo, "cmbSurvXYear", 5040, 540, 1200);

  Frame28 = newFrame(page, "Frame28", "Survey Biomass Index", 240, 1200, 4560, 6360);
  addGrid(InputGrid::SurveyIndex, Frame28, 240, 360, 4080, 5400);
  chkSurvFit = newCheck(Frame28, "chkSurvFit", "Fit Survey Index to Observed Data", 240, 5880, 4080);

  Frame30 = newFrame(page, "Frame30", "Survey Age Composition (Numbers or Porportion)", 5040, 1200, 7560, 6360);
  addGrid(InputGrid::SurveyAgeComposition, Frame30, 240, 360, 7080, 5400);
  // Survey age composition has a fill-blanks button (index 2) but no Expand or Condense buttons.
  cmdFillBlanks.add(2, newButton(Frame30, "cmdFillBlanks(2)", "Fill 'No Data'", 240, 5880, 1440, FillBlanksTip));
}

void FrmInput::buildSurveySelectivityTab(QWidget* page) {
  // As on the fishery selectivity tab, parametric and flat-topped are the starting choices, and
  // the estimation rows start with disabled labels and hidden phase fields.
  Frame22 = newFrame(page, "Frame22", "Survey Selectivity Model", 240, 120, 12360, 3600);
  opSurvSelModel.add(0, newOption(Frame22, "opSurvSelModel(0)", "Use Parametric Model", 240, 360, 5880));
  opSurvSelModel.add(1, newOption(Frame22, "opSurvSelModel(1)", "Use Nonparametric Model", 6360, 360, 5760));
  opSurvSelModel(0).setValue(true);

  frmSurvSelModel = newFrame(Frame22, "frmSurvSelModel", "", 240, 720, 5880, 1020);
  opSurvSelParametric.add(
      0, newOption(frmSurvSelModel, "opSurvSelParametric(0)", "Use Flat-Topped Survey Selectivity", 240, 200, 5400));
  opSurvSelParametric.add(
      1, newOption(frmSurvSelModel, "opSurvSelParametric(1)", "Use 3-Parameter Thompson Function", 240, 560, 5400));
  opSurvSelParametric(0).setValue(true);

  frmSurvSelEstPar = newFrame(Frame22, "frmSurvSelEstPar", "", 240, 1800, 5880, 1680);
  const char* const parameters[] = {"Estimate Survey log gamma", "Estimate Survey log beta", "Estimate Survey log a50"};
  // The three rows go to index 0 to 2 in order (gamma, beta, a50); for i = 1 the top is 200 + 480
  // = 680.
  for (int i = 0; i < 3; ++i) {
    const int top = 200 + 480 * i;
    const auto [check, label, field] =
        newEstimateRow(frmSurvSelEstPar, indexed("chkSurvSelParEst", i), parameters[i], indexed("lblSurvSelParEst", i),
                       indexed("txtSurvSelParEst", i), top, 3060, 900, MiddlePhaseTip);
    chkSurvSelParEst.add(i, check);
    lblSurvSelParEst.add(i, label);
    txtSurvSelParEst.add(i, field);
    lblSurvSelParEst(i).setEnabled(false);
    txtSurvSelParEst(i).hide();
  }
  // Only the gamma row's tick starts disabled, matching the fishery tab.
  chkSurvSelParEst(0).setEnabled(false);

  Frame7 = newFrame(Frame22, "Frame7", "", 6360, 720, 5760, 780);
  std::tie(chkSurvSelNonParEst, lblSurvSelNonParEst, txtSurvSelNonParEst) =
      newEstimateRow(Frame7, "chkSurvSelNonParEst", "Estimate Survey Selectivity", "lblSurvSelNonParEst",
                     "txtSurvSelNonParEst", 240, 3060, 900, MiddlePhaseTip);
  chkSurvSelNonParEst->setEnabled(false);
  lblSurvSelNonParEst->setEnabled(false);
  txtSurvSelNonParEst->hide();

  Frame21 = newFrame(page, "Frame21", "Number of Age Groups to Estimate Survey Selectivity", 240, 3840, 6000, 3720);
  addGrid(InputGrid::SurveySelectivityAges, Frame21, 240, 360, 5520, 3120);
}

void FrmInput::buildSurveyOptionsTab(QWidget* page) {
  Frame15 = newFrame(page, "Frame15", "Include Age In Survey Index?   ( y = yes, n = no )", 240, 120, 6000, 5280);
  addGrid(InputGrid::AgesInSurveyIndex, Frame15, 240, 360, 5520, 4680);
  Frame6 = newFrame(page, "Frame6", "Fraction of Z Prior to Survey", 240, 5520, 6000, 2040);
  // addGrid builds this grid alone without a label column.
  addGrid(InputGrid::SurveyMortalityFraction, Frame6, 240, 360, 5520, 1440);

  Frame16 = newFrame(page, "Frame16", "Survey Fitting and Estimation Parameters", 6480, 120, 6120, 7440);
  Label22 = newLabel(Frame16, "Label22", "Survey Index is Numbers? (Otherwise: Weight, kg/tow*1000)", 240, 300, 5640);
  listSurvFit = newList(Frame16, "listSurvFit", 240, 600, 5640, 1200);
  Label23 = newLabel(Frame16, "Label23", "Estimate Effective Sample Size for Surveys?", 240, 1920, 5640);
  // cmbNIndex_Click calls this list's Click handler after the number of surveys changes, so the
  // phase follows the surveys that remain ticked.
  listSurvSample = newList(Frame16, "listSurvSample", 240, 2220, 3600, 1200);
  listSurvSample->setToolTip(QStringLiteral(
      "Check the box to estimate effective annual survey age composition sample sizes for likelihood calculation"));
  lblEstSurvSample = newLabel(Frame16, "lblEstSurvSample", StartAtPhase, 3960, 2280, 1440);
  txtEstSurvSample = newText(Frame16, "txtEstSurvSample", "", 3960, 2580, 900);
  txtEstSurvSample->setToolTip(QStringLiteral("Enter the phase at which to begin estimating; 4 or larger"));
  lblEstSurvSample->setEnabled(false);
  txtEstSurvSample->hide();

  // Rows 2 and 3 use 2820-twip ticks at tops 3600 and 4080, under the survey sample-size row.
  addEstimateRow(Frame16, 2, "Estimate Survey q", 3600, 2820);
  addEstimateRow(Frame16, 3, "Estimate Survey exponent", 4080, 2820);
  chkEstimate(2).setToolTip(QStringLiteral(
      "Check the box to estimate survey catchabilities instead of using analytical maximum partial likelihood "
      "estimates"));
  chkEstimate(3).setToolTip(QStringLiteral(
      "Check the box to estimate survey index exponents instead of using the default exponent equal to 1"));
  for (int i : {2, 3}) {
    txtEstimate(i).setToolTip(QStringLiteral("Enter the phase at which to begin estimating; must be 8 or larger"));
  }

  Label24 = newLabel(Frame16, "Label24", "Likelihood Emphasis Factors", 240, 4620, 5640);
  addGrid(InputGrid::SurveyEmphases, Frame16, 240, 4920, 5640, 2280);
}

void FrmInput::buildCatchTab(QWidget* page) {
  Frame4 = newFrame(page, "Frame4", "Catch Biomass (metric tons)", 240, 120, 3600, 7440);
  addGrid(InputGrid::CatchBiomass, Frame4, 240, 360, 3120, 6840);
  Frame8 = newFrame(page, "Frame8", "Catch Weight at Age (kg)", 4080, 120, 8520, 7440);
  addGrid(InputGrid::CatchWeight, Frame8, 240, 360, 8040, 6840);
}

void FrmInput::buildStockWeightTab(QWidget* page) {
  Frame12 = newFrame(page, "Frame12", "Stock Weight at Age (kg)", 240, 120, 12360, 7440);
  addGrid(InputGrid::StockWeight, Frame12, 240, 360, 11880, 6840);
}

void FrmInput::buildSpawnWeightTab(QWidget* page) {
  Frame24 = newFrame(page, "Frame24", "Spawning Mean Weights at Age (kg)", 240, 120, 12360, 6600);
  addGrid(InputGrid::SpawningWeight, Frame24, 240, 360, 11880, 6000);
  Label25 = newLabel(page, "Label25", "Fraction of Z Prior to Spawning", 240, 7020, 3000);
  txtFractionZ = newText(page, "txtFractionZ", "", 3360, 6960, 1200);
  txtFractionZ->setToolTip(
      QStringLiteral("Enter the fraction of annual instantaneous mortality that occurs prior to spawning"));
}

void FrmInput::buildMaturityTab(QWidget* page) {
  Frame9 = newFrame(page, "Frame9", "Fraction of Stock Mature at Age", 240, 120, 12360, 7440);
  addGrid(InputGrid::Maturity, Frame9, 240, 360, 11880, 6840);
}

// The fitting options' first frame: what is estimated, from which phase.
void FrmInput::buildEstimationParametersFrame(QWidget* page) {
  // Row 1 (M) is a full row. Index 0 has only a CV label and field to its right, with no tick of
  // its own, and cmbMType sits on the next line.
  Frame13 = newFrame(page, "Frame13", "Estimation Parameters", 240, 120, 7920, 6060);
  addEstimateRow(Frame13, 1, "Estimate M", 360, 3000, 720);
  lblEstimate.add(0, newLabel(Frame13, "lblEstimate(0)", "CV:", 5640, 400, 420));
  txtEstimate.add(0, newText(Frame13, "txtEstimate(0)", "", 6120, 360, 720));
  cmbMType = newCombo(Frame13, "cmbMType", 3360, 780, 3480);
  chkEstimate(1).setToolTip(QStringLiteral("Check the box to estimate M"));
  txtEstimate(1).setToolTip(QStringLiteral("Enter the phase at which to begin estimating M; must be 9 or larger"));

  // Row 5 is built piecewise rather than through newEstimateRow: its label sits on its own line,
  // indented 600 twips under the tick, with a field defaulting to 0.0.
  chkEstimate.add(5, newCheck(Frame13, "chkEstimate(5)", "Estimate Initial Equilibrium for F", 240, 1260, 4560));
  lblEstimate.add(5, newLabel(Frame13, "lblEstimate(5)", "Initial Equilibrium Catch Biomass (mt)", 600, 1680, 3600));
  txtEstimate.add(5, newText(Frame13, "txtEstimate(5)", "0.0", 4260, 1640, 1200));
  chkEstimate(5).setToolTip(QStringLiteral(
      "Check the box to estimate initial equilibrium fishing mortality experienced by the stock prior to the "
      "assessment"));

  // Row 6 is a tick alone. The four criteria rows under it (indices 12 to 15) have a label and a
  // field each, but no tick.
  chkEstimate.add(6, newCheck(Frame13, "chkEstimate(6)", "Estimate Status Determination Criteria", 240, 2100, 4560));
  chkEstimate(6).setToolTip(QStringLiteral(
      "Check the box to estimate stock status determination criteria for F and spawning biomass limit and threshold "
      "values"));
  const char* const criteria[] = {"Target F", "Limit F", "Target Spawning Biomass (mt)", "Limit Spawning Biomass (mt)"};
  const char* const criteriaTips[] = {
      "Enter the target fishing mortality rate",
      "Enter the limit fishing mortality rate; if F is above the limit overfishing is occurring",
      "Enter the target spawning biomass",
      "Enter the limit spawning biomass; if spawning biomass is below the limit, the stock is overfished"};
  // For k = 2 this gives index 14, "Target Spawning Biomass (mt)", with its field at 2480 + 720 =
  // 3200 and its label 40 twips lower at 3240.
  for (int k = 0; k < 4; ++k) {
    const int i = 12 + k;
    const int top = 2480 + 360 * k;
    lblEstimate.add(i, newLabel(Frame13, indexed("lblEstimate", i), criteria[k], 600, top + 40, 3600));
    txtEstimate.add(i, newText(Frame13, indexed("txtEstimate", i), "", 4260, top, 1200, criteriaTips[k]));
  }

  // The four phase rows use a 4200-twip tick, a 720-twip field and the early-phase tip, at tops
  // 4080, 4560, 5040 and 5520.
  const auto phaseRow = [this](const char* check, const char* caption, const char* label, const char* field, int top) {
    return newEstimateRow(Frame13, check, caption, label, field, top, 4200, 720, EarlyPhaseTip);
  };
  std::tie(chkEstimateLogRec, lblPhaseLogRec, txtPhaseLogRec) = phaseRow(
      "chkEstimateLogRec", "Estimate Mean Logscale Recruitment", "lblPhaseLogRec", "txtPhaseLogRec", 4080);
  std::tie(chkEstimateRecDev, lblPhaseRecDev, txtPhaseRecDev) =
      phaseRow("chkEstimateRecDev", "Estimate Recruitment Deviations", "lblPhaseRecDev", "txtPhaseRecDev", 4560);
  std::tie(chkEstimateFMort, lblPhaseFMort, txtPhaseFMort) = phaseRow(
      "chkEstimateFMort", "Estimate Mean Logscale Fishing Mortality", "lblPhaseFMort", "txtPhaseFMort", 5040);
  std::tie(chkEstimateFMortDev, lblPhaseFMortDev, txtPhaseFMortDev) = phaseRow(
      "chkEstimateFMortDev", "Estimate Fishing Mortality Deviations", "lblPhaseFMortDev", "txtPhaseFMortDev", 5520);
  // All four of these rows start ticked, and their phase labels and fields are left enabled and
  // shown.
  for (CheckBox* estimated : {chkEstimateLogRec, chkEstimateRecDev, chkEstimateFMort, chkEstimateFMortDev}) {
    estimated->setValue(1);
  }
}

void FrmInput::buildFittingOptionsTab(QWidget* page) {
  // The estimation frame is built first; the shrinkage frame is placed just below its 6060-twip
  // height (120 + 6060 = 6180, then 6300).
  buildEstimationParametersFrame(page);
  Frame25 = newFrame(page, "Frame25", "", 240, 6300, 7920, 1260);
  chkShrink = newCheck(Frame25, "chkShrink", "Apply Shrinkage Factor to Recruitment", 240, 180, 4200);
  lblShrink = newLabel(Frame25, "lblShrink", "Number of Years:", 240, 700, 1800);
  txtShrink = newText(Frame25, "txtShrink", "0", 2100, 660, 900);
  lblShrinkFactor = newLabel(Frame25, "lblShrinkFactor", "Shrinkage Coefficient:", 3300, 700, 2040);
  txtShrinkFactor = newText(Frame25, "txtShrinkFactor", "1", 5400, 660, 900);
  // Shrinkage starts off: both labels are disabled and both fields hidden, holding 0 years and a
  // coefficient of 1.
  for (Label* off : {lblShrink, lblShrinkFactor}) off->setEnabled(false);
  for (TextBox* hidden : {txtShrink, txtShrinkFactor}) hidden->hide();

  Frame10 = newFrame(page, "Frame10", "Likelihood Emphasis Factors", 8400, 120, 4200, 1800);
  Label26 = newLabel(Frame10, "Label26", "Recruitment", 240, 400, 2520);
  txtLikelihood.add(1, newText(Frame10, "txtLikelihood(1)", "1", 2880, 360, 1080));
  Label27 = newLabel(Frame10, "Label27", "Catch Biomass", 240, 880, 2520);
  // Catch biomass alone defaults to 100; every other likelihood box defaults to 1.
  txtLikelihood.add(3, newText(Frame10, "txtLikelihood(3)", "100", 2880, 840, 1080));
  Label28 = newLabel(Frame10, "Label28", "F Penalty", 240, 1360, 2520);
  txtLikelihood.add(5, newText(Frame10, "txtLikelihood(5)", "1", 2880, 1320, 1080));
  // Box i gets component i of likelihoodTip's table, including boxes 0, 2 and 4 on the fishery
  // options tab. This works only because that tab's builder has already run; box 5, F Penalty,
  // gets the fishing mortality deviation tip.
  for (int i = 0; i <= 5; ++i) txtLikelihood(i).setToolTip(likelihoodTip(i));

  Frame17 = newFrame(page, "Frame17", "Coefficients of Variation", 8400, 2040, 4200, 1800);
  Label29 = newLabel(Frame17, "Label29", "Recruitment Deviations", 240, 400, 2640);
  // The coefficient-of-variation boxes use indices 1 to 3 only.
  txtVarCoeff.add(1, newText(Frame17, "txtVarCoeff(1)", "", 2940, 360, 1020));
  Label30 = newLabel(Frame17, "Label30", "Catch Biomass Deviations", 240, 880, 2640);
  txtVarCoeff.add(2, newText(Frame17, "txtVarCoeff(2)", "", 2940, 840, 1020));
  Label31 = newLabel(Frame17, "Label31", "Fishing Mortality Deviations", 240, 1360, 2640);
  txtVarCoeff.add(3, newText(Frame17, "txtVarCoeff(3)", "", 2940, 1320, 1020));

  Frame11 = newFrame(page, "Frame11", "", 8400, 3960, 4200, 960);
  // The epsilon box starts at 1.0e-12.
  txtEpsilon = newText(Frame11, "txtEpsilon", "1.0e-12", 240, 180, 1320);
  Label32 = newLabel(Frame11, "Label32", "Small Positive Number to Prevent log(0)", 240, 580, 3720);

  Frame23 = newFrame(page, "Frame23", "M Multiplier", 8400, 5040, 4200, 2520);
  // The M multiplier grid is one of the grids cmbNAges_Click formats again when the number of ages
  // changes.
  addGrid(InputGrid::MortalityMultiplier, Frame23, 240, 360, 3720, 1980);
}

}  // namespace inputeditor
