// Every control of the input windows and their two dialogs as the design
// gives it: object name, kind, caption or initial text, tip, the frame or
// tab that holds it, and its state before the load (disabled, hidden,
// ticked or selected).
#include <QFont>
#include <QStackedWidget>

#include "desktop/inputeditor/frm_edit_text_box.h"
#include "desktop/inputeditor/frm_fill_no_data.h"
#include "desktop/inputeditor/tests/input_editor_test.h"
#include "platform/control_geometry.h"
#include "platform/olecolor.h"

namespace inputeditor {
namespace {

using desktop::testing::DesktopTest;

// The control classes the tables can name. isKind maps each one to a platform or grid type, and
// captionAndValue decides which of them have a caption and a ticked or selected value.
enum class Kind { Label, Frame, Text, Combo, List, Check, Option, Button, Grid };
// Bit flags combined with |, as in On | Disabled; Plain means enabled, visible and neither ticked
// nor selected.
enum State { Plain = 0, Disabled = 1, Hidden = 2, On = 4 };

// One expected control. Each row gives a name, kind, caption and place; state defaults to Plain
// and the tip defaults to none.
struct Control {
  // The object name, with an array index in brackets for control arrays such as lblFile(0); it
  // must match exactly one widget found by name.
  const char* name;
  // Checked with isKind; it also selects which accessor captionAndValue reads.
  Kind kind;
  const char* caption;  // caption, or a text box's text; nullptr: none to check
  const char* where;    // the frame that holds it, or "tab N"
  // Each flag is compared both ways, so a flag left out means the control must be enabled, visible
  // or clear.
  int state = Plain;
  // Compared exactly with the widget's tooltip, so the empty default demands no tooltip at all.
  const char* tip = "";
};

// Texts shared by many rows: the phase label caption, the tips of the expand, condense and fill
// buttons, and the phase tips of the selectivity text boxes.
const char* const Phase = "Start at Phase:";
const char* const ExpandTip = "Click here to expand the grid to the full extent of years";
const char* const CondenseTip = "Click here to remove extra blank years from the beginning and end of the grid";
const char* const FillTip = "Click here to fill blank grid cells with a No Data value";
const char* const Early = "Set to early phase, like 1-3";
const char* const Middle = "Set to middle phase, like 4-6";

// Rows are listed tab by tab, but only the names tie them to widgets. Combo boxes, list boxes and
// grids give nullptr as their caption because captionAndValue returns none for them, and so none
// of them can carry On. A hidden phase text box such as txtPhaseFishGamma still has its tip
// checked. A control inside nested frames names the innermost one, as opFishSelParametric(0) names
// frmFishSelParModel rather than Frame3.
const Control InputControls[] = {
    // Tab 0 "General"
    {"Title", Kind::Label, "Tervane Model", "tab 0"},
    {"Frame1", Kind::Frame, "", "tab 0"},
    {"Label1", Kind::Label, "Control File", "Frame1"},
    {"lblCTL", Kind::Label, "None Selected", "Frame1"},
    {"cmdBrowseCTL", Kind::Button, "Browse", "Frame1", Plain, "Click here to load a new Control File"},
    {"Label2", Kind::Label, "Parameter File", "Frame1"},
    {"lblFile(0)", Kind::Label, "None Selected", "Frame1"},
    {"cmdBrowse1", Kind::Button, "Browse", "Frame1", Plain, "Click here to load a new Parameter File"},
    {"Label3", Kind::Label, "Data File", "Frame1"},
    {"lblFile(1)", Kind::Label, "None Selected", "Frame1"},
    {"cmdBrowse2", Kind::Button, "Browse", "Frame1", Plain, "Click here to load a new Data File"},
    {"Label4", Kind::Label, "Model Description", "Frame1"},
    {"txtModel", Kind::Text, "None Selected", "Frame1"},
    {"Frame2", Kind::Frame, "General Parameters", "tab 0"},
    {"Label5", Kind::Label, "Start Year", "Frame2"},
    {"cmbNFYear", Kind::Combo, nullptr, "Frame2"},
    {"Label6", Kind::Label, "End Year", "Frame2"},
    {"cmbNXYear", Kind::Combo, nullptr, "Frame2"},
    {"Label7", Kind::Label, "Number of Ages", "Frame2"},
    {"cmbNAges", Kind::Combo, nullptr, "Frame2"},
    {"Label8", Kind::Label, "Number of Surveys", "Frame2"},
    {"cmbNIndex", Kind::Combo, nullptr, "Frame2"},
    {"Label9", Kind::Label, "Number of Fishery Selectivity Periods", "Frame2"},
    {"cmbSelPer", Kind::Combo, nullptr, "Frame2"},
    {"Label10", Kind::Label, "Recruitment Year", "Frame2"},
    {"cmbRecYr", Kind::Combo, nullptr, "Frame2"},
    {"Label11", Kind::Label, "Reference Year", "Frame2"},
    {"cmbRefYr", Kind::Combo, nullptr, "Frame2"},
    {"Frame26", Kind::Frame, "Run Mode Selection", "tab 0"},
    {"opBoot(0)", Kind::Option, "Single Model Run", "Frame26", On},
    {"opBoot(1)", Kind::Option, "Bootstrapping", "Frame26"},
    {"lblNBoot", Kind::Label, "Number of Bootstrap Repetitions", "Frame26", Disabled},
    {"txtNBoot", Kind::Text, "0", "Frame26", Hidden},
    {"lblBootSeed", Kind::Label, "Random Number Seed", "Frame26", Disabled},
    {"txtBootSeed", Kind::Text, "123456", "Frame26", Hidden},
    // Tab 1 "Fishery Age Data"
    {"Frame5", Kind::Frame, "Fishery Age Composition (Numbers or Proportion)", "tab 1"},
    {"CellSheet(1)", Kind::Grid, nullptr, "Frame5"},
    {"cmdExpandGrd(1)", Kind::Button, "Expand Grid", "Frame5", Plain, ExpandTip},
    {"cmdCondenseGrd(1)", Kind::Button, "Condense Grid", "Frame5", Plain, CondenseTip},
    {"cmdFillBlanks(1)", Kind::Button, "Fill 'No Data'", "Frame5", Plain, FillTip},
    // Tab 2 "Fishery CPUE"
    {"Frame14", Kind::Frame, "Observed Fishery CPUE", "tab 2"},
    {"CellSheet(5)", Kind::Grid, nullptr, "Frame14"},
    {"chkFitFishCPUE", Kind::Check, "Fit Fishery CPUE to Observed Data", "Frame14"},
    {"cmdExpandGrd(0)", Kind::Button, "Expand Grid", "Frame14", Plain, ExpandTip},
    {"cmdCondenseGrd(0)", Kind::Button, "Condense Grid", "Frame14", Plain, CondenseTip},
    {"cmdFillBlanks(0)", Kind::Button, "Fill 'No Data'", "Frame14", Plain, FillTip},
    {"Label12", Kind::Label, "Include Age in CPUE?", "tab 2"},
    {"lstCPUEages", Kind::List, nullptr, "tab 2", Plain, "Check the box to include age in CPUE; uncheck to exclude"},
    {"Label13", Kind::Label, "Fraction of Annual Total Mortality Prior to CPUE Index", "tab 2"},
    {"txtZCpue", Kind::Text, "0.5", "tab 2"},
    {"Frame27", Kind::Frame, "", "tab 2"},
    {"opCPUEtype(0)", Kind::Option, "CPUE Index Is Weight", "Frame27", On},
    {"opCPUEtype(1)", Kind::Option, "CPUE Index Is Numbers", "Frame27"},
    // Tab 3 "Fishery Selectivity"
    {"Frame3", Kind::Frame, "Fishery Selectivity Model", "tab 3"},
    {"opFSelModel(0)", Kind::Option, "Use Parametric Model", "Frame3", On},
    {"opFSelModel(1)", Kind::Option, "Use Nonparametric Model", "Frame3"},
    {"frmFishSelParModel", Kind::Frame, "", "Frame3"},
    {"opFishSelParametric(0)", Kind::Option, "Use Flat-Topped Fishery Selectivity", "frmFishSelParModel", On},
    {"opFishSelParametric(1)", Kind::Option, "Use 3-Parameter Thompson Function", "frmFishSelParModel"},
    {"frmFishSelParEst", Kind::Frame, "", "Frame3"},
    {"chkEstimateFishGamma", Kind::Check, "Estimate Fishery log gamma", "frmFishSelParEst", Disabled},
    {"lblPhaseFishGamma", Kind::Label, Phase, "frmFishSelParEst", Disabled},
    {"txtPhaseFishGamma", Kind::Text, "", "frmFishSelParEst", Hidden, Middle},
    {"chkEstimateFishBeta", Kind::Check, "Estimate Fishery log beta", "frmFishSelParEst"},
    {"lblPhaseFishBeta", Kind::Label, Phase, "frmFishSelParEst", Disabled},
    {"txtPhaseFishBeta", Kind::Text, "", "frmFishSelParEst", Hidden, Middle},
    {"chkEstimateFishA50", Kind::Check, "Estimate Fishery log a50", "frmFishSelParEst"},
    {"lblPhaseFishA50", Kind::Label, Phase, "frmFishSelParEst", Disabled},
    {"txtPhaseFishA50", Kind::Text, "", "frmFishSelParEst", Hidden, Middle},
    {"frmFishSelNonPar", Kind::Frame, "", "Frame3"},
    {"opFishSelNonPar(0)", Kind::Option, "Use Fishery Selectivity by Period", "frmFishSelNonPar", On | Disabled},
    {"opFishSelNonPar(1)", Kind::Option, "Use Annual Fishery Selectivity", "frmFishSelNonPar", Disabled},
    {"frmFishSelNonParEst", Kind::Frame, "", "Frame3"},
    {"chkFishSelNonParEst", Kind::Check, "Estimate Fishery Selectivity", "frmFishSelNonParEst", Disabled},
    {"lblPhaseFSelNonPar", Kind::Label, Phase, "frmFishSelNonParEst", Disabled},
    {"txtPhaseFSelNonPar", Kind::Text, "", "frmFishSelNonParEst", Hidden, Middle},
    {"Label14", Kind::Label, "Fishery Selectivity Years", "tab 3"},
    {"CellSheet(8)", Kind::Grid, nullptr, "tab 3"},
    {"Label15", Kind::Label, "Number of Ages (1 to N) to Estimate Fishery Selectivity", "tab 3"},
    {"CellSheet(11)", Kind::Grid, nullptr, "tab 3"},
    {"txtFishSelAge", Kind::Text, "", "tab 3", Hidden},
    // Tab 4 "Fishery Options"
    {"Frame18", Kind::Frame, "Fishery Estimation Parameters", "tab 4"},
    {"chkEstimate(4)", Kind::Check, "Estimate Effective Sample Size for Fishery", "Frame18", Plain,
     "Check the box to estimate effective annual fishery age composition sample sizes for likelihood calculation"},
    {"lblEstimate(4)", Kind::Label, Phase, "Frame18", Disabled},
    {"txtEstimate(4)", Kind::Text, "", "Frame18", Hidden},
    {"chkEstimate(10)", Kind::Check, "Estimate CPUE q", "Frame18", On},
    {"lblEstimate(10)", Kind::Label, Phase, "Frame18"},
    {"txtEstimate(10)", Kind::Text, "", "Frame18", Plain,
     "Enter the phase at which to begin estimating CPUE q; 3 or larger"},
    {"chkEstimate(11)", Kind::Check, "Estimate CPUE exponent", "Frame18"},
    {"lblEstimate(11)", Kind::Label, Phase, "Frame18", Disabled},
    {"txtEstimate(11)", Kind::Text, "", "Frame18", Hidden,
     "Enter the phase at which to begin estimating CPUE exponent; 4 or larger"},
    {"Frame19", Kind::Frame, "Likelihood Emphasis Factors", "tab 4"},
    {"Label16", Kind::Label, "Fishery CPUE", "Frame19"},
    {"txtLikelihood(0)", Kind::Text, "1", "Frame19", Plain,
     "Enter the emphasis factor for the fishery CPUE likelihood component"},
    {"Label17", Kind::Label, "Fishery Age Composition", "Frame19"},
    {"txtLikelihood(2)", Kind::Text, "1", "Frame19", Plain,
     "Enter the emphasis factor for the fishery age composition likelihood component"},
    {"Label18", Kind::Label, "Fishery Selectivity", "Frame19"},
    {"txtLikelihood(4)", Kind::Text, "1", "Frame19", Plain,
     "Enter the emphasis factor for the fishery selectivity likelihood component"},
    {"Frame20", Kind::Frame, "Apply Smoothing Function to Fishery Selectivity", "tab 4"},
    {"chkSmooth(0)", Kind::Check, "Apply to 1st Difference Between Age Groups", "Frame20"},
    {"chkSmooth(1)", Kind::Check, "Apply to 2nd Difference Between Age Groups", "Frame20"},
    {"chkSmooth(2)", Kind::Check, "Apply to 3rd Difference Between Age Groups", "Frame20"},
    // Tab 5 "Survey Data"
    {"Frame29", Kind::Frame, "Select A Survey to Edit", "tab 5"},
    {"cmbiSurv", Kind::Combo, nullptr, "Frame29"},
    {"frmSurvInfo", Kind::Frame, "", "tab 5"},
    {"Label19", Kind::Label, "Survey Title", "frmSurvInfo"},
    {"lblSurvTitle", Kind::Label, "Survey 1", "frmSurvInfo", Plain, "Click to Edit Survey Title"},
    {"Label20", Kind::Label, "Survey Start Year", "frmSurvInfo"},
    {"cmbSurvFYear", Kind::Combo, nullptr, "frmSurvInfo"},
    {"Label21", Kind::Label, "Survey End Year", "frmSurvInfo"},
    {"cmbSurvXYear", Kind::Combo, nullptr, "frmSurvInfo"},
    {"Frame28", Kind::Frame, "Survey Biomass Index", "tab 5"},
    {"CellSheet(16)", Kind::Grid, nullptr, "Frame28"},
    {"chkSurvFit", Kind::Check, "Fit Survey Index to Observed Data", "Frame28"},
    {"Frame30", Kind::Frame, "Survey Age Composition (Numbers or Porportion)", "tab 5"},
    {"CellSheet(15)", Kind::Grid, nullptr, "Frame30"},
    {"cmdFillBlanks(2)", Kind::Button, "Fill 'No Data'", "Frame30", Plain, FillTip},
    // Tab 6 "Survey Selectivity"
    {"Frame22", Kind::Frame, "Survey Selectivity Model", "tab 6"},
    {"opSurvSelModel(0)", Kind::Option, "Use Parametric Model", "Frame22", On},
    {"opSurvSelModel(1)", Kind::Option, "Use Nonparametric Model", "Frame22"},
    {"frmSurvSelModel", Kind::Frame, "", "Frame22"},
    {"opSurvSelParametric(0)", Kind::Option, "Use Flat-Topped Survey Selectivity", "frmSurvSelModel", On},
    {"opSurvSelParametric(1)", Kind::Option, "Use 3-Parameter Thompson Function", "frmSurvSelModel"},
    {"frmSurvSelEstPar", Kind::Frame, "", "Frame22"},
    {"chkSurvSelParEst(0)", Kind::Check, "Estimate Survey log gamma", "frmSurvSelEstPar", Disabled},
    {"lblSurvSelParEst(0)", Kind::Label, Phase, "frmSurvSelEstPar", Disabled},
    {"txtSurvSelParEst(0)", Kind::Text, "", "frmSurvSelEstPar", Hidden, Middle},
    {"chkSurvSelParEst(1)", Kind::Check, "Estimate Survey log beta", "frmSurvSelEstPar"},
    {"lblSurvSelParEst(1)", Kind::Label, Phase, "frmSurvSelEstPar", Disabled},
    {"txtSurvSelParEst(1)", Kind::Text, "", "frmSurvSelEstPar", Hidden, Middle},
    {"chkSurvSelParEst(2)", Kind::Check, "Estimate Survey log a50", "frmSurvSelEstPar"},
    {"lblSurvSelParEst(2)", Kind::Label, Phase, "frmSurvSelEstPar", Disabled},
    {"txtSurvSelParEst(2)", Kind::Text, "", "frmSurvSelEstPar", Hidden, Middle},
    {"Frame7", Kind::Frame, "", "Frame22"},
    {"chkSurvSelNonParEst", Kind::Check, "Estimate Survey Selectivity", "Frame7", Disabled},
    {"lblSurvSelNonParEst", Kind::Label, Phase, "Frame7", Disabled},
    {"txtSurvSelNonParEst", Kind::Text, "", "Frame7", Hidden, Middle},
    {"Frame21", Kind::Frame, "Number of Age Groups to Estimate Survey Selectivity", "tab 6"},
    {"CellSheet(12)", Kind::Grid, nullptr, "Frame21"},
    // Tab 7 "Survey Options"
    {"Frame15", Kind::Frame, "Include Age In Survey Index?   ( y = yes, n = no )", "tab 7"},
    {"CellSheet(10)", Kind::Grid, nullptr, "Frame15"},
    {"Frame6", Kind::Frame, "Fraction of Z Prior to Survey", "tab 7"},
    {"CellSheet(3)", Kind::Grid, nullptr, "Frame6"},
    {"Frame16", Kind::Frame, "Survey Fitting and Estimation Parameters", "tab 7"},
    {"Label22", Kind::Label, "Survey Index is Numbers? (Otherwise: Weight, kg/tow*1000)", "Frame16"},
    {"listSurvFit", Kind::List, nullptr, "Frame16"},
    {"Label23", Kind::Label, "Estimate Effective Sample Size for Surveys?", "Frame16"},
    {"listSurvSample", Kind::List, nullptr, "Frame16", Plain,
     "Check the box to estimate effective annual survey age composition sample sizes for likelihood calculation"},
    {"lblEstSurvSample", Kind::Label, Phase, "Frame16", Disabled},
    {"txtEstSurvSample", Kind::Text, "", "Frame16", Hidden, "Enter the phase at which to begin estimating; 4 or larger"},
    {"chkEstimate(2)", Kind::Check, "Estimate Survey q", "Frame16", Plain,
     "Check the box to estimate survey catchabilities instead of using analytical maximum partial likelihood "
     "estimates"},
    {"lblEstimate(2)", Kind::Label, Phase, "Frame16"},
    {"txtEstimate(2)", Kind::Text, "", "Frame16", Plain, "Enter the phase at which to begin estimating; must be 8 or larger"},
    {"chkEstimate(3)", Kind::Check, "Estimate Survey exponent", "Frame16", Plain,
     "Check the box to estimate survey index exponents instead of using the default exponent equal to 1"},
    {"lblEstimate(3)", Kind::Label, Phase, "Frame16"},
    {"txtEstimate(3)", Kind::Text, "", "Frame16", Plain, "Enter the phase at which to begin estimating; must be 8 or larger"},
    {"Label24", Kind::Label, "Likelihood Emphasis Factors", "Frame16"},
    {"CellSheet(9)", Kind::Grid, nullptr, "Frame16"},
    // Tabs 8 to 11
    {"Frame4", Kind::Frame, "Catch Biomass (metric tons)", "tab 8"},
    {"CellSheet(0)", Kind::Grid, nullptr, "Frame4"},
    {"Frame8", Kind::Frame, "Catch Weight at Age (kg)", "tab 8"},
    {"CellSheet(6)", Kind::Grid, nullptr, "Frame8"},
    {"Frame12", Kind::Frame, "Stock Weight at Age (kg)", "tab 9"},
    {"CellSheet(4)", Kind::Grid, nullptr, "Frame12"},
    {"Frame24", Kind::Frame, "Spawning Mean Weights at Age (kg)", "tab 10"},
    {"CellSheet(14)", Kind::Grid, nullptr, "Frame24"},
    {"Label25", Kind::Label, "Fraction of Z Prior to Spawning", "tab 10"},
    {"txtFractionZ", Kind::Text, "", "tab 10", Plain,
     "Enter the fraction of annual instantaneous mortality that occurs prior to spawning"},
    {"Frame9", Kind::Frame, "Fraction of Stock Mature at Age", "tab 11"},
    {"CellSheet(7)", Kind::Grid, nullptr, "Frame9"},
    // Tab 12 "Fitting Options"
    {"Frame13", Kind::Frame, "Estimation Parameters", "tab 12"},
    {"chkEstimate(1)", Kind::Check, "Estimate M", "Frame13", Plain, "Check the box to estimate M"},
    {"lblEstimate(1)", Kind::Label, Phase, "Frame13"},
    {"txtEstimate(1)", Kind::Text, "", "Frame13", Plain,
     "Enter the phase at which to begin estimating M; must be 9 or larger"},
    {"lblEstimate(0)", Kind::Label, "CV:", "Frame13"},
    {"txtEstimate(0)", Kind::Text, "", "Frame13"},
    {"cmbMType", Kind::Combo, nullptr, "Frame13"},
    {"chkEstimate(5)", Kind::Check, "Estimate Initial Equilibrium for F", "Frame13", Plain,
     "Check the box to estimate initial equilibrium fishing mortality experienced by the stock prior to the "
     "assessment"},
    {"lblEstimate(5)", Kind::Label, "Initial Equilibrium Catch Biomass (mt)", "Frame13"},
    {"txtEstimate(5)", Kind::Text, "0.0", "Frame13"},
    {"chkEstimate(6)", Kind::Check, "Estimate Status Determination Criteria", "Frame13", Plain,
     "Check the box to estimate stock status determination criteria for F and spawning biomass limit and threshold "
     "values"},
    {"lblEstimate(12)", Kind::Label, "Target F", "Frame13"},
    {"txtEstimate(12)", Kind::Text, "", "Frame13", Plain, "Enter the target fishing mortality rate"},
    {"lblEstimate(13)", Kind::Label, "Limit F", "Frame13"},
    {"txtEstimate(13)", Kind::Text, "", "Frame13", Plain,
     "Enter the limit fishing mortality rate; if F is above the limit overfishing is occurring"},
    {"lblEstimate(14)", Kind::Label, "Target Spawning Biomass (mt)", "Frame13"},
    {"txtEstimate(14)", Kind::Text, "", "Frame13", Plain, "Enter the target spawning biomass"},
    {"lblEstimate(15)", Kind::Label, "Limit Spawning Biomass (mt)", "Frame13"},
    {"txtEstimate(15)", Kind::Text, "", "Frame13", Plain,
     "Enter the limit spawning biomass; if spawning biomass is below the limit, the stock is overfished"},
    {"chkEstimateLogRec", Kind::Check, "Estimate Mean Logscale Recruitment", "Frame13", On},
    {"lblPhaseLogRec", Kind::Label, Phase, "Frame13"},
    {"txtPhaseLogRec", Kind::Text, "", "Frame13", Plain, Early},
    {"chkEstimateRecDev", Kind::Check, "Estimate Recruitment Deviations", "Frame13", On},
    {"lblPhaseRecDev", Kind::Label, Phase, "Frame13"},
    {"txtPhaseRecDev", Kind::Text, "", "Frame13", Plain, Early},
    {"chkEstimateFMort", Kind::Check, "Estimate Mean Logscale Fishing Mortality", "Frame13", On},
    {"lblPhaseFMort", Kind::Label, Phase, "Frame13"},
    {"txtPhaseFMort", Kind::Text, "", "Frame13", Plain, Early},
    {"chkEstimateFMortDev", Kind::Check, "Estimate Fishing Mortality Deviations", "Frame13", On},
    {"lblPhaseFMortDev", Kind::Label, Phase, "Frame13"},
    {"txtPhaseFMortDev", Kind::Text, "", "Frame13", Plain, Early},
    {"Frame10", Kind::Frame, "Likelihood Emphasis Factors", "tab 12"},
    {"Label26", Kind::Label, "Recruitment", "Frame10"},
    {"txtLikelihood(1)", Kind::Text, "1", "Frame10", Plain,
     "Enter the emphasis factor for the recruitment deviation likelihood component"},
    {"Label27", Kind::Label, "Catch Biomass", "Frame10"},
    {"txtLikelihood(3)", Kind::Text, "100", "Frame10", Plain,
     "Enter the emphasis factor for the catch biomass likelihood component"},
    {"Label28", Kind::Label, "F Penalty", "Frame10"},
    {"txtLikelihood(5)", Kind::Text, "1", "Frame10", Plain,
     "Enter the emphasis factor for the fishing mortality deviation likelihood component"},
    {"Frame17", Kind::Frame, "Coefficients of Variation", "tab 12"},
    {"Label29", Kind::Label, "Recruitment Deviations", "Frame17"},
    {"txtVarCoeff(1)", Kind::Text, "", "Frame17"},
    {"Label30", Kind::Label, "Catch Biomass Deviations", "Frame17"},
    {"txtVarCoeff(2)", Kind::Text, "", "Frame17"},
    {"Label31", Kind::Label, "Fishing Mortality Deviations", "Frame17"},
    {"txtVarCoeff(3)", Kind::Text, "", "Frame17"},
    {"Frame11", Kind::Frame, "", "tab 12"},
    {"txtEpsilon", Kind::Text, "1.0e-12", "Frame11"},
    {"Label32", Kind::Label, "Small Positive Number to Prevent log(0)", "Frame11"},
    {"Frame25", Kind::Frame, "", "tab 12"},
    {"chkShrink", Kind::Check, "Apply Shrinkage Factor to Recruitment", "Frame25"},
    {"lblShrink", Kind::Label, "Number of Years:", "Frame25", Disabled},
    {"txtShrink", Kind::Text, "0", "Frame25", Hidden},
    {"lblShrinkFactor", Kind::Label, "Shrinkage Coefficient:", "Frame25", Disabled},
    {"txtShrinkFactor", Kind::Text, "1", "Frame25", Hidden},
    {"Frame23", Kind::Frame, "M Multiplier", "tab 12"},
    {"CellSheet(13)", Kind::Grid, nullptr, "Frame23"},
};

// The parameter window's three tabs. The label and box indexes do not run in step: Label1(3) is
// listed beside txtParmFile(2), and Label1(2) beside CellSheet1(0). Each row is matched by its own
// name, not by its neighbours.
const Control PinControls[] = {
    {"Frame1", Kind::Frame, "", "tab 0"},
    {"Label1(0)", Kind::Label, "Natural Mortality", "Frame1"},
    {"txtParmFile(0)", Kind::Text, "", "Frame1"},
    {"Label1(1)", Kind::Label, "Log of Mean Recruitment (1000s of Fish)", "Frame1"},
    {"txtParmFile(1)", Kind::Text, "", "Frame1"},
    {"Label1(3)", Kind::Label, "Log of Mean Fishing Annual Mortality", "Frame1"},
    {"txtParmFile(2)", Kind::Text, "", "Frame1"},
    {"Label1(2)", Kind::Label, "Recruitment Deviations", "Frame1"},
    {"CellSheet1(0)", Kind::Grid, nullptr, "Frame1"},
    {"Label1(4)", Kind::Label, "Fishing Mortality Deviations", "Frame1"},
    {"CellSheet1(1)", Kind::Grid, nullptr, "Frame1"},
    {"Label1(5)", Kind::Label, "Fishery CPUE q", "tab 1"},
    {"txtParmFile(3)", Kind::Text, "", "tab 1"},
    {"Label1(6)", Kind::Label, "Fishery CPUE exponent", "tab 1"},
    {"txtParmFile(4)", Kind::Text, "", "tab 1"},
    {"frmParFishSel", Kind::Frame, "Parametric Fishery Selectivity Parameters", "tab 1"},
    {"CellSheet1(2)", Kind::Grid, nullptr, "frmParFishSel"},
    {"frmNonParFishSel1", Kind::Frame, "Log of Nonparametric Fishery Selectivity Parameters", "tab 1"},
    {"CellSheet1(4)", Kind::Grid, nullptr, "frmNonParFishSel1"},
    {"frmNonParFishSel2", Kind::Frame, "Log of Annual Nonparametric Fishery Selectivity Parameters", "tab 1"},
    {"CellSheet1(7)", Kind::Grid, nullptr, "frmNonParFishSel2"},
    {"Frame3", Kind::Frame, "Survey Index Parameters", "tab 2"},
    {"CellSheet1(3)", Kind::Grid, nullptr, "Frame3"},
    {"frmParSurvSel", Kind::Frame, "Parametric Survey Selectivity Parameters", "tab 2"},
    {"CellSheet1(5)", Kind::Grid, nullptr, "frmParSurvSel"},
    {"frmNonParSurvSel", Kind::Frame, "Log of Nonparametric Survey Selectivity Parameters", "tab 2"},
    {"CellSheet1(6)", Kind::Grid, nullptr, "frmNonParSurvSel"},
};

// These controls sit directly on the dialog, with no frame or tab control above them, so placeOf
// returns an empty string and every place here is empty. txtDataVal starts at -99.
const Control FillNoDataControls[] = {
    {"Label4", Kind::Label, "Current Grid:", ""},
    {"txtWhichGrid", Kind::Text, "", ""},
    {"Label1", Kind::Label, "Select a Value to Represent Missing Data:", ""},
    {"txtDataVal", Kind::Text, "-99", ""},
    {"Label2", Kind::Label, "Blank grid cells will be filled with this value.", ""},
    {"Label3", Kind::Label, "Any negative number may be used.", ""},
    {"cmdOK", Kind::Button, "Fill Blanks", ""},
    {"cmdCancel", Kind::Button, "Cancel", ""},
};

// lblWhichBox must be hidden; its caption is not compared because nullptr skips that check.
const Control EditTextBoxControls[] = {
    {"Text1", Kind::Text, "", ""},
    {"cmdOK", Kind::Button, "OK", ""},
    {"cmdCancel", Kind::Button, "Cancel", ""},
    {"lblWhichBox", Kind::Label, nullptr, "", Hidden},
};

// The frame that holds a control, or the tab it lies on ("" for a dialog).
QString placeOf(const QWidget& control, const platform::TabControl* tabs) {
  // Walks up from the direct parent, so the nearest frame wins over any frame or tab further out,
  // and nested frames report the inner one.
  for (const QWidget* up = control.parentWidget(); up; up = up->parentWidget()) {
    if (qobject_cast<const platform::Frame*>(up)) return up->objectName();
    // Only a tab page is found by indexOf; any other ancestor gives -1 and the walk goes on. The
    // const_cast is needed because indexOf is given a non-const pointer.
    if (tabs && tabs->indexOf(const_cast<QWidget*>(up)) >= 0) {
      return QStringLiteral("tab %1").arg(tabs->indexOf(const_cast<QWidget*>(up)));
    }
  }
  // No frame and no tab page lie above the control, or no tab control was given: this is the
  // dialogs' case, matched by an empty place.
  return QString();
}

// What a control shows as its caption or text; whether it is ticked or selected.
std::pair<QString, bool> captionAndValue(const QWidget& w, Kind kind) {
  // The caption comes from Caption for labels and frames, from Text for text boxes and from text()
  // for check boxes, option buttons and buttons. The flag is true only for a check box whose Value
  // is exactly 1 and for a selected option button. Combo, list and grid fall to the default: an
  // empty caption and false.
  switch (kind) {
    case Kind::Label: return {qobject_cast<const platform::Label*>(&w)->Caption(), false};
    case Kind::Frame: return {qobject_cast<const platform::Frame*>(&w)->Caption(), false};
    case Kind::Text: return {qobject_cast<const platform::TextBox*>(&w)->Text(), false};
    case Kind::Check: {
      const auto* box = qobject_cast<const platform::CheckBox*>(&w);
      // Only Value 1 counts as ticked; 0 or any other value counts as clear.
      return {box->text(), box->Value() == 1};
    }
    case Kind::Option: {
      const auto* option = qobject_cast<const platform::OptionButton*>(&w);
      return {option->text(), option->Value()};
    }
    case Kind::Button: return {qobject_cast<const platform::CommandButton*>(&w)->text(), false};
    default: return {QString(), false};
  }
}

bool isKind(const QWidget& w, Kind kind) {
  // qobject_cast yields null for any other class, and the pointer converts to false, so each case
  // is a plain type test.
  switch (kind) {
    case Kind::Label: return qobject_cast<const platform::Label*>(&w);
    case Kind::Frame: return qobject_cast<const platform::Frame*>(&w);
    case Kind::Text: return qobject_cast<const platform::TextBox*>(&w);
    case Kind::Combo: return qobject_cast<const platform::ComboBox*>(&w);
    case Kind::List: return qobject_cast<const platform::ListBox*>(&w);
    case Kind::Check: return qobject_cast<const platform::CheckBox*>(&w);
    case Kind::Option: return qobject_cast<const platform::OptionButton*>(&w);
    case Kind::Button: return qobject_cast<const platform::CommandButton*>(&w);
    case Kind::Grid: return qobject_cast<const cellworks::CellSheet*>(&w);
  }
  // Reached only for a value outside the enumerators.
  return false;
}

// Every control of the table is there under its name, as designed; the
// differences come back as lines, so that one run shows them all.
template <size_t N>
QStringList differences(const QWidget& window, const Control (&controls)[N], const platform::TabControl* tabs) {
  // Collects every mismatch as a line instead of stopping at the first, so one failed comparison
  // against an empty list prints them all. N is deduced from the array, so any of the tables can
  // be passed.
  QStringList problems;
  for (const Control& c : controls) {
    const QString name = QString::fromLatin1(c.name);
    // findChildren searches all descendants, not only direct children, so a name repeated anywhere
    // in the window counts.
    QList<QWidget*> found = window.findChildren<QWidget*>(name);
    // The grid control's own parts carry names of their own.
    found.removeIf([](const QWidget* w) {
      for (const QWidget* up = w->parentWidget(); up; up = up->parentWidget()) {
        if (qobject_cast<const cellworks::CellSheet*>(up)) return true;
      }
      return false;
    });
    // Zero or several matches are reported with their count, and the remaining checks are skipped
    // for that row.
    if (found.size() != 1) {
      problems << QStringLiteral("%1: %2 found").arg(name).arg(found.size());
      continue;
    }
    const QWidget& w = *found.front();
    if (!isKind(w, c.kind)) problems << name + QStringLiteral(": another kind of control");
    const auto [caption, value] = captionAndValue(w, c.kind);
    // The caption is compared only when the row gives one.
    if (c.caption && caption != QString::fromLatin1(c.caption)) problems << name + QStringLiteral(": \"") + caption + u'"';
    if (w.toolTip() != QString::fromLatin1(c.tip)) problems << name + QStringLiteral(": tip \"") + w.toolTip() + u'"';
    // A mismatch reports the place actually found, a frame name or tab N.
    if (placeOf(w, tabs) != QString::fromLatin1(c.where)) problems << name + QStringLiteral(": in ") + placeOf(w, tabs);
    // Equal values mean a mismatch: an enabled control must not carry Disabled, and a disabled one
    // must.
    if (platform::enabled(w) == bool(c.state & Disabled)) problems << name + QStringLiteral(": enabled state");
    // The same two-way test, for Hidden against visibility.
    if (platform::visible(w) == bool(c.state & Hidden)) problems << name + QStringLiteral(": visible state");
    // Ticked or selected must match On; a kind that yields no value must not carry On.
    if (value != bool(c.state & On)) problems << name + QStringLiteral(": value");
  }
  return problems;
}

using InventoryTest = DesktopTest;

// Builds the window without loading, then checks every listed control, the tab captions, the grid
// indexes and a few design colours.
TEST_F(InventoryTest, TheInputDataWindowHasEveryControlAsDesigned) {
  const FrmInput window(app);  // as designed, before any load
  EXPECT_EQ(window.objectName(), "frmInput");
  EXPECT_EQ(window.windowTitle(), "Input Data");
  // Places come from SSTab1, so the rows read tab 0 to tab 12.
  EXPECT_EQ(differences(window, InputControls, window.SSTab1), QStringList());
  const QStringList tabs = {"General",        "Fishery Age Data", "Fishery CPUE", "Fishery Selectivity", "Fishery Options",
                            "Survey Data",    "Survey Selectivity", "Survey Options", "Catch",            "Stock Weight",
                            "Spawn Weight",   "Maturity",         "Fitting Options"};
  QStringList captions;
  // All thirteen tab captions, read back in tab order.
  for (int tab = 0; tab < window.SSTab1->count(); ++tab) captions << window.SSTab1->TabCaption(tab);
  EXPECT_EQ(captions, tabs);
  // There is no input grid 2: the grids are 0, 1 and 3 to 16, the same indexes the layout table's
  // input rows use.
  EXPECT_EQ(window.CellSheet.indexes(), (std::vector<int>{0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));

  // The looks the design gives a few of them.
  EXPECT_TRUE(window.Title->font().bold());
  // Colours are compared as platform::rgb values: a blue title and red file names.
  EXPECT_EQ(window.Title->foreColor(), platform::rgb(0, 0, 255));
  for (const platform::Label* file : {window.lblCTL, &window.lblFile(0), &window.lblFile(1)}) {
    EXPECT_EQ(file->foreColor(), platform::rgb(255, 0, 0));
  }
  // The survey title label has a white background, blue text and a visible frame.
  EXPECT_EQ(window.lblSurvTitle->backColor(), platform::color::White);
  EXPECT_EQ(window.lblSurvTitle->foreColor(), platform::rgb(0, 0, 255));
  EXPECT_NE(window.lblSurvTitle->frameShape(), QFrame::NoFrame);
  // Every text box anywhere in the window, hidden ones included, must have blue text; a failure is
  // tagged with the box's object name.
  for (const auto* box : window.findChildren<platform::TextBox*>()) {
    EXPECT_EQ(box->foreColor(), platform::rgb(0, 0, 255)) << box->objectName().toStdString();
  }
}

TEST_F(InventoryTest, EveryInputGridStoresTheDesignSettings) {
  // Both windows as designed, before any load.
  const FrmInput input(app);
  const FrmPin pin(app);
  std::vector<const cellworks::CellSheet*> grids;
  for (int i : input.CellSheet.indexes()) grids.push_back(&input.CellSheet(i));
  for (int i : pin.CellSheet1.indexes()) grids.push_back(&pin.CellSheet1(i));
  for (const cellworks::CellSheet* grid : grids) {
    // Each grid's expectations are tagged with its object name.
    SCOPED_TRACE(grid->objectName().toStdString());
    EXPECT_EQ(grid->FixedRows(), 1);
    // Input grid 3 is the one grid with no fixed column. This matches code 4 in the layout table,
    // whose column 0 starts with Survey 1 rather than a label.
    EXPECT_EQ(grid->FixedCols(), grid == &input.CellSheet(3) ? 0 : 1);
    // Colours are compared as raw stored values.
    EXPECT_EQ(grid->ForeColor(), 0xFF0000u);
    EXPECT_EQ(grid->BackColorFixed(), 0x8000000Fu);
    EXPECT_EQ(grid->ForeColorFixed(), 0x80000012u);
    EXPECT_EQ(grid->BackColorBkg(), 0x808080u);
    EXPECT_TRUE(grid->EditEnable());
  }
  // Row counts the design gives three parameter grids: 4, 3 and 4, the same counts the layout
  // table expects after codes 32, 34 and 35.
  EXPECT_EQ(pin.CellSheet1(2).Rows(), 4);
  EXPECT_EQ(pin.CellSheet1(3).Rows(), 3);
  EXPECT_EQ(pin.CellSheet1(5).Rows(), 4);
}

// Checks the parameter window's controls, its tab captions, and a set of designed positions and
// sizes in twips.
TEST_F(InventoryTest, TheParameterWindowHasEveryControlWhereDesigned) {
  const FrmPin window(app);
  EXPECT_EQ(window.objectName(), "frmPin");
  EXPECT_EQ(window.windowTitle(), "Input Parameter Values");
  EXPECT_EQ(differences(window, PinControls, window.SSTab1), QStringList());
  QStringList captions;
  for (int tab = 0; tab < window.SSTab1->count(); ++tab) captions << window.SSTab1->TabCaption(tab);
  EXPECT_EQ(captions, QStringList({"Initial Parameter Values - Biological", "Initial Parameter Values - Fishery",
                                   "Initial Parameter Values - Survey"}));
  using platform::heightTwips;
  using platform::leftTwips;
  using platform::topTwips;
  using platform::widthTwips;
  // Returns left, top, width and height in twips, in that order.
  const auto at = [](const QWidget& w) {
    return std::vector<int>{leftTwips(w), topTwips(w), widthTwips(w), heightTwips(w)};
  };
  // The window's own left and top are compared with themselves, so only its size, 11790 by 8595
  // twips, is fixed by the design.
  EXPECT_EQ(at(window), (std::vector<int>{leftTwips(window), topTwips(window), 11790, 8595}));
  EXPECT_EQ(at(*window.SSTab1), (std::vector<int>{120, 120, 11670, 8160}));
  EXPECT_EQ(at(*window.Frame1), (std::vector<int>{360, 840, 10935, 6915}));
  EXPECT_EQ(at(window.CellSheet1(0)), (std::vector<int>{4800, 600, 2415, 6015}));
  EXPECT_EQ(at(window.CellSheet1(1)), (std::vector<int>{7800, 600, 2415, 6015}));
  // The three fishery selectivity frames share left 480 and width 10575, with tops at 1800, 2400
  // and 3000.
  EXPECT_EQ(at(*window.frmParFishSel), (std::vector<int>{480, 1800, 10575, 2535}));
  EXPECT_EQ(at(*window.frmNonParFishSel1), (std::vector<int>{480, 2400, 10575, 2535}));
  EXPECT_EQ(at(*window.frmNonParFishSel2), (std::vector<int>{480, 3000, 10575, 4935}));
  EXPECT_EQ(at(*window.Frame3), (std::vector<int>{360, 840, 9855, 2055}));
  EXPECT_EQ(at(*window.frmParSurvSel), (std::vector<int>{360, 3120, 10575, 2535}));
  EXPECT_EQ(at(*window.frmNonParSurvSel), (std::vector<int>{360, 3720, 10575, 2535}));
  // Boxes and labels of the scalars.
  const std::vector<std::pair<int, std::vector<int>>> boxes = {
      {0, {1920, 720, 1200, 285}}, {1, {1920, 1560, 1200, 285}}, {2, {1920, 2520, 1200, 285}},
      {3, {2880, 840, 1200, 285}}, {4, {2880, 1200, 1200, 285}}};
  // Boxes 0 to 2 sit in one column at left 1920 in Frame1 on tab 0, and boxes 3 and 4 sit at left
  // 2880 on tab 1; a failure names the index.
  for (const auto& [index, place] : boxes) EXPECT_EQ(at(window.txtParmFile(index)), place) << index;
  EXPECT_EQ(leftTwips(window.Label1(0)), 360);
  EXPECT_EQ(topTwips(window.Label1(1)), 1440);
  EXPECT_EQ(heightTwips(window.Label1(1)), 735);
  EXPECT_EQ(topTwips(window.Label1(3)), 2400);
  // Element 1 of the position is the top.
  EXPECT_EQ(at(window.Label1(5)).at(1), 840);
  EXPECT_EQ(at(window.Label1(6)).at(1), 1320);
  EXPECT_EQ(leftTwips(window.Label1(6)), 480);
}

TEST_F(InventoryTest, TheTwoDialogsHaveTheirControls) {
  // The fill dialog as designed; its controls carry no tab control, so nullptr is passed for tabs.
  const FrmFillNoData fill(app);
  EXPECT_EQ(fill.objectName(), "frmFillNoData");
  EXPECT_EQ(fill.windowTitle(), "Fill Blanks With No Data Values");
  EXPECT_EQ(differences(fill, FillNoDataControls, nullptr), QStringList());
  // The grid name box has the button-face background.
  EXPECT_EQ(fill.txtWhichGrid->backColor(), platform::color::ButtonFace);
  // Top to bottom as listed.
  EXPECT_LT(platform::topTwips(*fill.Label4), platform::topTwips(*fill.txtWhichGrid));
  EXPECT_LT(platform::topTwips(*fill.txtWhichGrid), platform::topTwips(*fill.Label1));
  EXPECT_LT(platform::topTwips(*fill.Label1), platform::topTwips(*fill.txtDataVal));
  EXPECT_LT(platform::topTwips(*fill.txtDataVal), platform::topTwips(*fill.Label2));
  EXPECT_LT(platform::topTwips(*fill.Label2), platform::topTwips(*fill.Label3));
  // cmdOK must lie below the last label; cmdCancel's position is not checked.
  EXPECT_LT(platform::topTwips(*fill.Label3), platform::topTwips(*fill.cmdOK));

  // The edit dialog as designed.
  const FrmEditTextBox edit(app);
  EXPECT_EQ(edit.objectName(), "frmEditTextBox");
  EXPECT_EQ(edit.windowTitle(), "Edit");
  EXPECT_EQ(differences(edit, EditTextBoxControls, nullptr), QStringList());
  // Text1 sits at the dialog's origin and is 285 twips high, so cmdOK must start below it.
  EXPECT_EQ(platform::leftTwips(*edit.Text1), 0);
  EXPECT_EQ(platform::topTwips(*edit.Text1), 0);
  EXPECT_EQ(platform::heightTwips(*edit.Text1), 285);
  EXPECT_GT(platform::topTwips(*edit.cmdOK), 285);
}

}  // namespace
}  // namespace inputeditor
