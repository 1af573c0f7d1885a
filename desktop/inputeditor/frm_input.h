#pragma once

#include <QWidget>

#include "desktop/app/document_windows.h"
#include "desktop/inputeditor/grid_names.h"
#include "gridcontrol/cellsheet.h"
#include "platform/control_array.h"
#include "platform/controls.h"
#include "platform/list_controls.h"
#include "platform/window_registry.h"

namespace shell {
class App;
}

namespace inputeditor {

// The input-data window "frmInput" (caption "Input Data"): the whole case
// while it is edited. Its controls are the case: the readers fill them, the
// writers, the checks, the run and the input charts read them, beside the
// case state's dimensions and per-survey store. Controls are public members
// named as the window names them; control arrays keep their indices (the
// grid array CellSheet has no element 2).
//
// The grids are named by what they hold (InputGrid, grid_names.h, whose
// comments give each grid's number): CellSheet(InputGrid::FisheryCpue) is
// CellSheet(5).
//
// The window's code lies in one file per concern:
//   frm_input_layout.cpp    the tabs and their controls (buildLayout)
//   frm_input.cpp           load and close
//   frm_input_surveys.cpp   the survey chooser and the survey's fit box
//   frm_input_dimensions.cpp  the case's dimensions, the survey spans, Expand
//                           and Condense
//   frm_input_options.cpp   model choices, estimate boxes, options, fill
//                           buttons, grid focus loss, the survey title
// A concern's handlers are declared in a section of their own below and
// connected by its own connect...Handlers(), which the constructor calls
// (README.md: where the handlers still to come go).
class FrmInput : public QWidget, public platform::Form, public shell::CaseDocument {
  Q_OBJECT
 public:
  explicit FrmInput(platform::WindowRegistry& registry);
  ~FrmInput() override;

  void Form_Load() override;
  bool Form_QueryUnload(platform::CloseReason reason) override;
  void Form_Unload() override;

  // The window's client area in twips; the tab control fills it but for a
  // margin.
  static constexpr int WindowWidth = 13200;
  static constexpr int WindowHeight = 8880;

  // Sizes the case to the dimensions chosen in the lists (FirstYear ...
  // NumSurveys): the sized dimensions, a new per-survey store, the survey
  // lists, every grid of both windows and the selectivity frames. The
  // load's own sizing; run with InputLoading set.
  void sizeCaseToChoices();
  // Its second half, which a new input data file runs on its own: every
  // grid of both windows shaped for the sized case, the two fishery year
  // grids at a row per case year (NumFisheryAgeYears and NumCpueYears), the
  // survey lists' labels, the CPUE ages all selected and the selectivity
  // frames. Run with InputLoading set.
  void formatCaseGrids();

  // --- Controls
  platform::TabControl* SSTab1 = nullptr;
  platform::ControlArray<cellworks::CellSheet, InputGrid> CellSheet;  // 0..16 without 2

  // Tab 0 "General"
  platform::Label* Title = nullptr;
  platform::Frame* Frame1 = nullptr;
  platform::Label* Label1 = nullptr;  // "Control File"
  platform::Label* lblCTL = nullptr;
  platform::CommandButton* cmdBrowseCTL = nullptr;
  platform::Label* Label2 = nullptr;  // "Parameter File"
  platform::ControlArray<platform::Label> lblFile;  // 0 parameter input file, 1 input data file
  platform::CommandButton* cmdBrowse1 = nullptr;
  platform::Label* Label3 = nullptr;  // "Data File"
  platform::CommandButton* cmdBrowse2 = nullptr;
  platform::Label* Label4 = nullptr;  // "Model Description"
  platform::TextBox* txtModel = nullptr;
  platform::Frame* Frame2 = nullptr;
  platform::Label* Label5 = nullptr;
  platform::ComboBox* cmbNFYear = nullptr;
  platform::Label* Label6 = nullptr;
  platform::ComboBox* cmbNXYear = nullptr;
  platform::Label* Label7 = nullptr;
  platform::ComboBox* cmbNAges = nullptr;
  platform::Label* Label8 = nullptr;
  platform::ComboBox* cmbNIndex = nullptr;
  platform::Label* Label9 = nullptr;
  platform::ComboBox* cmbSelPer = nullptr;
  platform::Label* Label10 = nullptr;
  platform::ComboBox* cmbRecYr = nullptr;
  platform::Label* Label11 = nullptr;
  platform::ComboBox* cmbRefYr = nullptr;
  platform::Frame* Frame26 = nullptr;
  platform::ControlArray<platform::OptionButton> opBoot;  // 0 single run, 1 bootstrapping
  platform::Label* lblNBoot = nullptr;
  platform::TextBox* txtNBoot = nullptr;
  platform::Label* lblBootSeed = nullptr;
  platform::TextBox* txtBootSeed = nullptr;

  // Tab 1 "Fishery Age Data"; the grid buttons' index 0 belongs to the CPUE
  // grid 5, 1 to the fishery age grid 1, 2 (fill only) to the survey grid 15.
  platform::Frame* Frame5 = nullptr;
  platform::ControlArray<platform::CommandButton> cmdExpandGrd;
  platform::ControlArray<platform::CommandButton> cmdCondenseGrd;
  platform::ControlArray<platform::CommandButton> cmdFillBlanks;

  // Tab 2 "Fishery CPUE"
  platform::Frame* Frame14 = nullptr;
  platform::CheckBox* chkFitFishCPUE = nullptr;
  platform::Label* Label12 = nullptr;  // "Include Age in CPUE?"
  platform::ListBox* lstCPUEages = nullptr;
  platform::Label* Label13 = nullptr;
  platform::TextBox* txtZCpue = nullptr;
  platform::Frame* Frame27 = nullptr;
  platform::ControlArray<platform::OptionButton> opCPUEtype;  // 0 weight, 1 numbers

  // Tab 3 "Fishery Selectivity"
  platform::Frame* Frame3 = nullptr;
  platform::ControlArray<platform::OptionButton> opFSelModel;  // 0 parametric, 1 nonparametric
  platform::Frame* frmFishSelParModel = nullptr;
  platform::ControlArray<platform::OptionButton> opFishSelParametric;  // 0 flat-topped, 1 Thompson
  platform::Frame* frmFishSelParEst = nullptr;
  platform::CheckBox* chkEstimateFishGamma = nullptr;
  platform::Label* lblPhaseFishGamma = nullptr;
  platform::TextBox* txtPhaseFishGamma = nullptr;
  platform::CheckBox* chkEstimateFishBeta = nullptr;
  platform::Label* lblPhaseFishBeta = nullptr;
  platform::TextBox* txtPhaseFishBeta = nullptr;
  platform::CheckBox* chkEstimateFishA50 = nullptr;
  platform::Label* lblPhaseFishA50 = nullptr;
  platform::TextBox* txtPhaseFishA50 = nullptr;
  platform::Frame* frmFishSelNonPar = nullptr;
  platform::ControlArray<platform::OptionButton> opFishSelNonPar;  // 0 by period, 1 annual
  platform::Frame* frmFishSelNonParEst = nullptr;
  platform::CheckBox* chkFishSelNonParEst = nullptr;
  platform::Label* lblPhaseFSelNonPar = nullptr;
  platform::TextBox* txtPhaseFSelNonPar = nullptr;
  platform::Label* Label14 = nullptr;  // "Fishery Selectivity Years"
  platform::Label* Label15 = nullptr;  // "Number of Ages (1 to N) to Estimate Fishery Selectivity"
  platform::TextBox* txtFishSelAge = nullptr;  // grid 11's stand-in for annual selectivity

  // Tab 4 "Fishery Options"
  platform::Frame* Frame18 = nullptr;
  platform::ControlArray<platform::CheckBox> chkEstimate;  // 1..6, 10, 11
  platform::ControlArray<platform::Label> lblEstimate;     // 0..5, 10..15
  platform::ControlArray<platform::TextBox> txtEstimate;   // 0..5, 10..15
  platform::Frame* Frame19 = nullptr;
  platform::Label* Label16 = nullptr;
  platform::Label* Label17 = nullptr;
  platform::Label* Label18 = nullptr;
  platform::ControlArray<platform::TextBox> txtLikelihood;  // 0..5
  platform::Frame* Frame20 = nullptr;
  platform::ControlArray<platform::CheckBox> chkSmooth;  // 0..2

  // Tab 5 "Survey Data"
  platform::Frame* Frame29 = nullptr;
  platform::ComboBox* cmbiSurv = nullptr;
  platform::Frame* frmSurvInfo = nullptr;
  platform::Label* Label19 = nullptr;
  platform::Label* lblSurvTitle = nullptr;
  platform::Label* Label20 = nullptr;
  platform::ComboBox* cmbSurvFYear = nullptr;
  platform::Label* Label21 = nullptr;
  platform::ComboBox* cmbSurvXYear = nullptr;
  platform::Frame* Frame28 = nullptr;
  platform::CheckBox* chkSurvFit = nullptr;
  platform::Frame* Frame30 = nullptr;

  // Tab 6 "Survey Selectivity"
  platform::Frame* Frame22 = nullptr;
  platform::ControlArray<platform::OptionButton> opSurvSelModel;       // 0 parametric, 1 nonparametric
  platform::Frame* frmSurvSelModel = nullptr;
  platform::ControlArray<platform::OptionButton> opSurvSelParametric;  // 0 flat-topped, 1 Thompson
  platform::Frame* frmSurvSelEstPar = nullptr;
  platform::ControlArray<platform::CheckBox> chkSurvSelParEst;  // 0 gamma, 1 beta, 2 a50
  platform::ControlArray<platform::Label> lblSurvSelParEst;
  platform::ControlArray<platform::TextBox> txtSurvSelParEst;
  platform::Frame* Frame7 = nullptr;
  platform::CheckBox* chkSurvSelNonParEst = nullptr;
  platform::Label* lblSurvSelNonParEst = nullptr;
  platform::TextBox* txtSurvSelNonParEst = nullptr;
  platform::Frame* Frame21 = nullptr;

  // Tab 7 "Survey Options"
  platform::Frame* Frame15 = nullptr;
  platform::Frame* Frame6 = nullptr;
  platform::Frame* Frame16 = nullptr;
  platform::Label* Label22 = nullptr;
  platform::ListBox* listSurvFit = nullptr;
  platform::Label* Label23 = nullptr;
  platform::ListBox* listSurvSample = nullptr;
  platform::Label* lblEstSurvSample = nullptr;
  platform::TextBox* txtEstSurvSample = nullptr;
  platform::Label* Label24 = nullptr;  // "Likelihood Emphasis Factors" above grid 9

  // Tabs 8 to 11 "Catch", "Stock Weight", "Spawn Weight", "Maturity"
  platform::Frame* Frame4 = nullptr;
  platform::Frame* Frame8 = nullptr;
  platform::Frame* Frame12 = nullptr;
  platform::Frame* Frame24 = nullptr;
  platform::Label* Label25 = nullptr;
  platform::TextBox* txtFractionZ = nullptr;
  platform::Frame* Frame9 = nullptr;

  // Tab 12 "Fitting Options"
  platform::Frame* Frame13 = nullptr;
  platform::ComboBox* cmbMType = nullptr;
  platform::CheckBox* chkEstimateLogRec = nullptr;
  platform::Label* lblPhaseLogRec = nullptr;
  platform::TextBox* txtPhaseLogRec = nullptr;
  platform::CheckBox* chkEstimateRecDev = nullptr;
  platform::Label* lblPhaseRecDev = nullptr;
  platform::TextBox* txtPhaseRecDev = nullptr;
  platform::CheckBox* chkEstimateFMort = nullptr;
  platform::Label* lblPhaseFMort = nullptr;
  platform::TextBox* txtPhaseFMort = nullptr;
  platform::CheckBox* chkEstimateFMortDev = nullptr;
  platform::Label* lblPhaseFMortDev = nullptr;
  platform::TextBox* txtPhaseFMortDev = nullptr;
  platform::Frame* Frame10 = nullptr;
  platform::Label* Label26 = nullptr;
  platform::Label* Label27 = nullptr;
  platform::Label* Label28 = nullptr;
  platform::Frame* Frame17 = nullptr;
  platform::Label* Label29 = nullptr;
  platform::Label* Label30 = nullptr;
  platform::Label* Label31 = nullptr;
  platform::ControlArray<platform::TextBox> txtVarCoeff;  // 1..3
  platform::Frame* Frame11 = nullptr;
  platform::TextBox* txtEpsilon = nullptr;
  platform::Label* Label32 = nullptr;
  platform::Frame* Frame25 = nullptr;
  platform::CheckBox* chkShrink = nullptr;
  platform::Label* lblShrink = nullptr;
  platform::TextBox* txtShrink = nullptr;
  platform::Label* lblShrinkFactor = nullptr;
  platform::TextBox* txtShrinkFactor = nullptr;
  platform::Frame* Frame23 = nullptr;

 private:
  // --- Layout (frm_input_layout.cpp): one builder per tab, in tab order.
  void buildLayout();
  void buildGeneralTab(QWidget* page);
  void buildFisheryAgeTab(QWidget* page);
  void buildFisheryCpueTab(QWidget* page);
  void buildFisherySelectivityTab(QWidget* page);
  void buildFisheryOptionsTab(QWidget* page);
  void buildSurveyDataTab(QWidget* page);
  void buildSurveySelectivityTab(QWidget* page);
  void buildSurveyOptionsTab(QWidget* page);
  void buildCatchTab(QWidget* page);
  void buildStockWeightTab(QWidget* page);
  void buildSpawnWeightTab(QWidget* page);
  void buildMaturityTab(QWidget* page);
  void buildFittingOptionsTab(QWidget* page);
  void buildEstimationParametersFrame(QWidget* page);  // the fitting options' first frame
  // An input grid of the array, made through its design settings and placed.
  cellworks::CellSheet* addGrid(InputGrid grid, QWidget* container, int left, int top, int width, int height);
  // chkEstimate(index) with its "Start at Phase:" lblEstimate and txtEstimate.
  void addEstimateRow(QWidget* frame, int index, const char* caption, int top, int checkWidth, int fieldWidth = 900);

  // --- Load and close (frm_input.cpp)
  // The case's data file and dimensions leave with the window.
  void dropCase();

  // --- The survey shown (frm_input_surveys.cpp)
  void connectSurveyHandlers();
  void cmbiSurv_Click();
  void chkSurvFit_Click();

  // --- Dimensions, survey spans and the year grids' buttons
  // (frm_input_dimensions.cpp)
  void connectDimensionHandlers();
  void cmbNFYear_Click();
  void cmbNXYear_Click();
  // What both year lists' handlers do, for the start list or the end list.
  void chooseCaseYear(bool start);
  // Re-shapes everything indexed by year for FirstYear .. LastYear while the
  // sized range is still the old one, then sizes the case to it.
  void RefreshYearDependentGrids();
  void cmbNAges_Click();
  void cmbNIndex_Click();
  void cmbSelPer_Click();
  void cmbRecYr_Click();
  void cmbSurvFYear_Click();
  void cmbSurvXYear_Click();
  void cmdExpandGrd_Click(int index);
  void cmdCondenseGrd_Click(int index);
  // The part of the grids' Click that belongs to the two year grids: a
  // click into grid 1 or 5 enables its Condense button.
  void yearGrid_Click(int index);

  // --- Model choices, estimate boxes, options, the fill buttons, the grids'
  // focus loss and the survey title (frm_input_options.cpp)
  void connectOptionHandlers();
  void opFSelModel_Click(int index);
  void opFishSelParametric_Click(int index);
  void opFishSelNonPar_Click(int index);
  void opSurvSelModel_Click(int index);
  void opSurvSelParametric_Click(int index);
  void chkEstimate_Click(int index);
  void chkEstimateLogRec_Click();
  void chkEstimateRecDev_Click();
  void chkEstimateFMort_Click();
  void chkEstimateFMortDev_Click();
  void chkEstimateFishGamma_Click();
  void chkEstimateFishBeta_Click();
  void chkEstimateFishA50_Click();
  void chkFishSelNonParEst_Click();
  void chkSurvSelParEst_Click(int index);
  void chkSurvSelNonParEst_Click();
  void listSurvSample_Click();
  void chkShrink_Click();
  void opBoot_Click(int index);
  void chkFitFishCPUE_Click();
  void cmdFillBlanks_Click(int index);
  // The grids' Click, for the period-start hint of grid 8 (the Condense
  // buttons follow the clicks of their own grids elsewhere).
  void showPeriodStartHint(int index);
  void CellSheet_LostFocus(int index);
  void txtFishSelAge_LostFocus();
  void lblSurvTitle_Click();

  // --- The case files' browse buttons (frm_input_case_files.cpp)
  void connectCaseFileHandlers();
  void cmdBrowseCTL_Click();
  void cmdBrowse1_Click();
  void cmdBrowse2_Click();

  shell::App& app;
};

}  // namespace inputeditor
