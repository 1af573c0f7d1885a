#pragma once

#include <initializer_list>

#include <QWidget>

#include "desktop/app/document_windows.h"
#include "desktop/results/grid_names.h"
#include "platform/control_array.h"
#include "platform/controls.h"
#include "platform/flexgrid/flexgrid.h"
#include "platform/list_controls.h"
#include "platform/window_registry.h"

namespace shell {
class App;
}

namespace results {

// "Output Data" (frmOutputData): every result of the estimator's report as
// tables and labels, on 17 tabs (tab 7 holds the tabs SSTab3, tab 8 the tabs
// SSTab2). The report reader fills it; the result charts read it back. It
// closes together with the result-chart window: closing either closes the
// other.
//
// Grids: MSFlexGrid(0..26) and the single grids MSFlexGrid1..5, named by
// what they hold (OutputDataGrid and SummaryGrid, grid_names.h). The value
// labels lblRatio, lblRatioStdDev, lblSumm and lblUnfished start empty.
class FrmOutputData : public QWidget, public platform::Form, public shell::CaseDocument {
  Q_OBJECT
 public:
  explicit FrmOutputData(platform::WindowRegistry& registry);

  void Form_Load() override;
  void Form_Unload() override;

  // --- Controls
  platform::TabControl* SSTab1 = nullptr;
  platform::TabControl* SSTab2 = nullptr;  // biomass at age, on tab 8
  platform::TabControl* SSTab3 = nullptr;  // biomass totals, on tab 7
  platform::ControlArray<platform::FlexGrid, OutputDataGrid> MSFlexGrid;
  platform::FlexGrid* MSFlexGrid1 = nullptr;  // likelihood of each survey's age composition
  platform::FlexGrid* MSFlexGrid2 = nullptr;  // likelihood of each survey's index
  platform::FlexGrid* MSFlexGrid3 = nullptr;  // RMS error of each survey's index
  platform::FlexGrid* MSFlexGrid4 = nullptr;  // RMS error of the fishery age composition by year
  platform::FlexGrid* MSFlexGrid5 = nullptr;  // RMS error of the survey age compositions by year

  platform::Frame* Frame1 = nullptr;
  platform::Frame* FrameCPUE = nullptr;
  platform::Frame* Frame30 = nullptr;
  platform::Frame* Frame3 = nullptr;
  platform::Frame* Frame4 = nullptr;
  platform::Frame* Frame31 = nullptr;
  platform::Frame* Frame33 = nullptr;
  platform::Frame* Frame5 = nullptr;
  platform::Frame* Frame17 = nullptr;
  platform::Frame* Frame18 = nullptr;
  platform::Frame* Frame7 = nullptr;
  platform::Frame* Frame9 = nullptr;
  platform::Frame* Frame8 = nullptr;
  platform::Frame* Frame6 = nullptr;
  platform::Frame* Frame22 = nullptr;
  platform::Frame* Frame19 = nullptr;
  platform::Frame* Frame28 = nullptr;
  platform::Frame* Frame29 = nullptr;
  platform::Frame* Frame32 = nullptr;
  platform::Frame* Frame34 = nullptr;
  platform::Frame* Frame13 = nullptr;
  platform::Frame* Frame14 = nullptr;
  platform::Frame* Frame24 = nullptr;
  platform::Frame* Frame25 = nullptr;
  platform::Frame* Frame26 = nullptr;
  platform::Frame* Frame27 = nullptr;
  platform::ControlArray<platform::Frame> Frame2;  // 0: fishing mortality at age, 1: RMS errors
  platform::Frame* Frame21 = nullptr;
  platform::Frame* Frame10 = nullptr;
  platform::Frame* Frame11 = nullptr;
  platform::Frame* Frame12 = nullptr;
  platform::Frame* Frame15 = nullptr;
  platform::Frame* Frame16 = nullptr;
  platform::Frame* Frame23 = nullptr;
  platform::Frame* Frame20 = nullptr;

  // Jump lists: each scrolls its stacked grid to the block chosen.
  platform::ComboBox* cmbJumpSurvey = nullptr;  // MSFlexGrid(2), one block per survey
  platform::ComboBox* Combo1 = nullptr;         // MSFlexGrid(3), four data types
  platform::ComboBox* Combo2 = nullptr;         // MSFlexGrid(4), four data types per survey
  platform::Label* Label1 = nullptr;
  platform::Label* Label2 = nullptr;
  platform::Label* Label3 = nullptr;

  platform::ControlArray<platform::Label> lblRatio;        // 0..11
  platform::ControlArray<platform::Label> lblRatioText;    // 0..11: the captions beside them
  platform::ControlArray<platform::Label> lblRatioStdDev;  // 0..5
  platform::ControlArray<platform::Label> lblRatioStD;     // 0..5: "Std. Dev."
  platform::ControlArray<platform::Label> lblSumm;         // 1..6, 10, 22..25
  platform::ControlArray<platform::Label> lblUnfished;     // 0..2
  platform::ControlArray<platform::Label> Label8;          // 0..12: captions of the likelihood and error pages
  platform::Label* LabelCPUE1 = nullptr;
  platform::Label* LabelCPUE2 = nullptr;
  platform::Label* Label4 = nullptr;
  platform::Label* Label5 = nullptr;
  platform::Label* Label6 = nullptr;
  platform::Label* Label7 = nullptr;
  platform::Label* Label9 = nullptr;
  platform::Label* Label10 = nullptr;

 private:
  // --- Layout (frm_output_data_layout.cpp): one builder per tab, in tab order.
  void buildLayout();
  void buildNumbersAtAgeTab(QWidget* tab);
  void buildCpueIndexTab(QWidget* tab);
  void buildSurveyIndexTab(QWidget* tab);
  void buildFisheryProportionsTab(QWidget* tab);
  void buildSurveyProportionsTab(QWidget* tab);
  void buildSampleSizesTab(QWidget* tab);
  void buildRecruitmentAndSurplusTab(QWidget* tab);
  void buildBiomassTotalsTab(QWidget* tab);
  void buildBiomassAtAgeTab(QWidget* tab);
  void buildBiomassRatiosTab(QWidget* tab);
  void buildUnfishedBiomassTab(QWidget* tab);
  void buildFAtAgeTab(QWidget* tab);
  void buildAverageFTab(QWidget* tab);
  void buildFRatiosTab(QWidget* tab);
  void buildSelectivityTab(QWidget* tab);
  void buildLikelihoodTab(QWidget* tab);
  void buildRmsErrorsTab(QWidget* tab);
  // The controls the tabs repeat, each added to its array.
  void grid(OutputDataGrid name, QWidget* parent, int rows, int cols, int fixedCols, int left, int top, int width,
            int height);
  platform::Frame* framed(OutputDataGrid index, QWidget* parent, const QString& name, const QString& caption, int left,
                          int top, int width, int height, int rows, int cols, int fixedCols, int gridTop = 300);
  void ratio(QWidget* parent, int index, const QString& caption, int left, int top, int captionWidth);
  void ratioStdDev(QWidget* parent, int index, int left, int top);
  // A row of a summary page: a caption (Label8(label), or the CPUE caption
  // for label -1) and its value lblSumm(summ).
  struct SummaryRow {
    int label;
    const char* caption;
    int summ;
  };
  void summary(QWidget* parent, platform::Label*& cpueCaption, const QString& cpueName,
               std::initializer_list<SummaryRow> rows);
  platform::Label* label8(QWidget* parent, int index, const QString& text, int left, int top, int width);

  void connectHandlers();

  // --- Handlers
  void cmbJumpSurvey_Click();
  void Combo1_Click();
  void Combo2_Click();
  void MSFlexGrid_KeyDown(int index, int keyCode, int shift);
  void MSFlexGrid_MouseDown(int index, int button);
  void MSFlexGrid1_KeyDown(int keyCode, int shift);
  void MSFlexGrid1_MouseDown(int button);
  void MSFlexGrid2_KeyDown(int keyCode, int shift);
  void MSFlexGrid2_MouseDown(int button);
  void MSFlexGrid3_KeyDown(int keyCode, int shift);
  void MSFlexGrid3_MouseDown(int button);
  void MSFlexGrid4_KeyDown(int keyCode, int shift);
  void MSFlexGrid4_MouseDown(int button);
  void MSFlexGrid5_KeyDown(int keyCode, int shift);
  void MSFlexGrid5_MouseDown(int button);

  shell::App& app;
};

// Scrolls a stacked result grid so that the block chosen in its jump list
// (position p from 0) is on top: row p x CaseNumYears + 1; row 1 for the
// first block or when nothing is chosen.
void JumpToBlock(shell::App& app, platform::FlexGrid& grid, int listIndex);

}  // namespace results
