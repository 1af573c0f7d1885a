// The input-data window emptied before another case is read or created.
#include "desktop/inputeditor/reset_input_form.h"
#include "desktop/inputeditor/survey_store.h"
#include "desktop/inputeditor/tests/input_editor_test.h"
#include "desktop/inputeditor/tests/shown_program.h"
#include "desktop/shell/frm_main.h"

namespace inputeditor {
namespace {

using cellworks::CellSheet;
using platform::visible;
using testing::InputEditorTest;

// The second test compares the data-file label's foreColor() with this value after the reset.
constexpr platform::OleColor Red = 0x0000FF;

// Grids the reset clears, and grids it leaves alone.
constexpr int ClearedGrids[] = {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14};

// Each test starts from the case SetUp fills, calls ResetInputForm, then checks what was emptied
// and what was kept.
class ResetInputFormTest : public InputEditorTest {
 protected:
  // 1990 to 1999, three ages, three surveys: a case with something in every
  // field the reset touches and in some it leaves, survey 3 shown.
  void SetUp() override {
    InputEditorTest::SetUp();
    // Years 1990 to 1999 make CaseNumYears 10, which the row loops below and resetRows(1990, 10)
    // rely on.
    useCase(1990, 1999, 3, 3, 1);
    shell::CaseState& s = app.state;
    FrmInput& in = input();
    for (int survey = 1; survey <= 3; ++survey) {
      // Rows 1 to 10 are the ten case years. Each survey gets a value and a "y" in its index
      // table, so the reset must replace them with the blank and "n" that resetRows expects.
      for (int row = 1; row <= 10; ++row) {
        s.SurveyIndexData(row, 1, survey) = QStringLiteral("%1.5").arg(row);
        s.SurveyIndexData(row, 2, survey) = QStringLiteral("y");
        // Slots 1 to 5 cover the two slots after the year plus all three ages, so every
        // age-composition cell the reset should blank holds "7".
        for (int slot = 1; slot <= 5; ++slot) s.SurveyAgeCompData(row, slot, survey) = QStringLiteral("7");
      }
      s.SurveyFitIndex[survey] = true;
    }
    // Survey 2 spans 1992 to 1996, as its year lists' handlers leave it.
    s.SurveyFirstYear[2] = 1992;
    // Survey 2 is narrowed to five of the ten years, so the first test can see the reset widen
    // every survey back to 1990 to 1999.
    s.SurveyLastYear[2] = 1996;
    s.SurveyNumYears[2] = 5;
    s.SurveyTitle[2] = QStringLiteral("Spring");
    // The surveys are redisplayed after the direct store edits, then list index 2 (survey 3) is
    // chosen, so the reset has to bring survey 1 back into view.
    RefreshSurveyDisplay(app);
    in.cmbiSurv->setListIndex(2);

    // A "1" in the last column of every data row shows up in the second test's emptiness check if
    // the reset misses a grid.
    for (int grid : ClearedGrids) {
      CellSheet& sheet = in.CellSheet(grid);
      for (int row = 1; row < sheet.Rows(); ++row) sheet.setTextMatrix(row, sheet.Cols() - 1, QStringLiteral("1"));
    }
    // Grid 12 is left out of ClearedGrids; this "2" must survive the reset.
    in.CellSheet(12).setTextMatrix(1, 1, QStringLiteral("2"));
    in.txtModel->setText(QStringLiteral("Georges Bank cod"));
    in.opBoot(1).click();
    in.txtZCpue->setText(QStringLiteral("0.3"));
    // The second CPUE age is unticked and the third selected, so the reset has to tick all three
    // again and clear the selection to -1.
    in.lstCPUEages->setSelected(1, false);
    in.lstCPUEages->setListIndex(2);
    for (int i : {1, 2, 3}) in.txtVarCoeff(i).setText(QStringLiteral("0.4"));
    for (int i = 0; i <= 5; ++i) in.txtLikelihood(i).setText(QStringLiteral("2"));
    for (int i : {1, 2, 3, 4, 5, 6, 11}) in.chkEstimate(i).click();
    for (int i : {0, 1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15}) in.txtEstimate(i).setText(QStringLiteral("5"));
    for (int i : {0, 2}) {
      in.listSurvFit->setSelected(i, true);
      in.listSurvSample->setSelected(i, true);
    }
    in.txtFractionZ->setText(QStringLiteral("0.25"));
    in.txtEpsilon->setText(QStringLiteral("1e-10"));
    in.opFSelModel(1).click();
    in.txtPhaseLogRec->setText(QStringLiteral("2"));
    // A loaded data file, output file names and enabled case commands give the reset state to
    // clear and menu items to disable.
    s.DataFileLoaded = true;
    s.ReportFileName = s.StdFileName = s.ParFileName = QStringLiteral("x");
    for (platform::MenuItem* item : caseCommands()) item->setEnabled(true);
    // Tab 5 is shown so the reset's return to tab 0 can be seen.
    in.SSTab1->setTab(5);
  }

  // These menu items need a loaded case: SetUp enables each one, and the reset must disable them
  // all.
  std::vector<platform::MenuItem*> caseCommands() {
    shell::FrmMain& main = app.get<shell::FrmMain>();
    return {main.mnuFileSaveAll, main.mnuFileSaveAllAs, main.mnuFileSaveControlAs, main.mnuFileSaveDataAs,
            main.mnuModelRun,    main.mnuModelScan,     main.mnuViewReport,        main.mnuViewStdDev,
            main.mnuViewOutPar,  main.mnuViewPlotCollect};
  }

  // The rows of one survey's two store tables, cells joined by "|".
  QStringList storeRows(int survey) {
    const shell::CaseState& s = app.state;
    QStringList rows;
    for (int row = 1; row <= s.CaseNumYears; ++row) {
      QStringList cells;
      for (int slot = 0; slot < 3; ++slot) cells << s.SurveyIndexData(row, slot, survey);
      for (int slot = 0; slot < s.CaseNumAges + 3; ++slot) cells << s.SurveyAgeCompData(row, slot, survey);
      rows << cells.join(u'|');
    }
    return rows;
  }
  static QStringList resetRows(int firstYear, int years) {
    QStringList rows;
    for (int year = firstYear; year < firstYear + years; ++year) {
      // For 1990 with three ages, index slots 0 to 2 give "1990", "", "n" and age slots 0 to 5
      // give "1990", "", "n" and three blanks, so the row is "1990||n|1990||n|||". The pattern
      // holds only for three ages.
      rows << QStringLiteral("%1||n|%1||n|||").arg(year);
    }
    return rows;
  }
};

TEST_F(ResetInputFormTest, EverySurveySpansTheCaseWithEmptyValuesAndSurvey1IsShown) {
  ResetInputForm(app);
  const shell::CaseState& s = app.state;
  for (int survey = 1; survey <= 3; ++survey) {
    SCOPED_TRACE(survey);
    EXPECT_EQ(s.SurveyFirstYear[survey], 1990);
    EXPECT_EQ(s.SurveyLastYear[survey], 1999);
    EXPECT_EQ(s.SurveyNumYears[survey], 10);
    EXPECT_FALSE(s.SurveyFitIndex[survey]);
    // Survey 2's narrower span and every typed value must be gone. Only the title, checked next,
    // survives.
    EXPECT_EQ(storeRows(survey), resetRows(1990, 10));
  }
  EXPECT_EQ(s.SurveyTitle[2], "Spring");

  FrmInput& in = input();
  EXPECT_EQ(in.cmbiSurv->ListIndex(), 0);
  EXPECT_EQ(in.lblSurvTitle->Caption(), "Survey 1");
  EXPECT_EQ(in.cmbSurvFYear->Text(), "1990");
  EXPECT_EQ(in.cmbSurvXYear->Text(), "1999");
  EXPECT_EQ(in.chkSurvFit->Value(), 0);
  // Grid 16 shows the shown survey's index rows: a header plus ten years makes 11 rows, and the
  // last row is 1999.
  EXPECT_EQ(in.CellSheet(16).Rows(), 11);
  EXPECT_EQ(rowTexts(in.CellSheet(16), 10), QStringList({"1999", "", "n"}));
  EXPECT_EQ(rowTexts(in.CellSheet(15), 1), QStringList({"1990", "", "n", "", "", ""}));
  EXPECT_EQ(in.SSTab1->Tab(), 0);
}

TEST_F(ResetInputFormTest, TheWindowsFieldsReturnToTheirStartValuesAndTheRestIsKept) {
  FrmInput& in = input();
  QList<int> sizes;
  // Row and column counts are taken before the reset, so the test can show that cells are emptied
  // without the grids being resized.
  for (int grid : ClearedGrids) sizes << in.CellSheet(grid).Rows() << in.CellSheet(grid).Cols();
  ResetInputForm(app);

  EXPECT_EQ(in.lblFile(1).Caption(), "None Selected");
  EXPECT_EQ(in.lblFile(1).foreColor(), Red);
  EXPECT_EQ(in.txtModel->Text(), "None Selected");
  EXPECT_TRUE(in.opBoot(0).Value());
  EXPECT_FALSE(visible(*in.txtNBoot));
  QList<int> sizesAfter;
  for (int grid : ClearedGrids) {
    const CellSheet& sheet = in.CellSheet(grid);
    sizesAfter << sheet.Rows() << sheet.Cols();
    // The loop starts at row 0, so header rows must be empty too.
    for (int row = 0; row < sheet.Rows(); ++row) {
      EXPECT_EQ(rowTexts(sheet, row).join(QString()), "") << "grid " << grid << ", row " << row;
    }
  }
  EXPECT_EQ(sizesAfter, sizes);
  EXPECT_EQ(in.txtZCpue->Text(), "0.5");
  EXPECT_EQ(checkMarks(*in.lstCPUEages), QList<bool>({true, true, true}));
  EXPECT_EQ(in.lstCPUEages->ListIndex(), -1);
  for (int i : {1, 2, 3}) EXPECT_EQ(in.txtVarCoeff(i).Text(), "") << i;
  for (int i = 0; i <= 5; ++i) EXPECT_EQ(in.txtLikelihood(i).Text(), "") << i;
  for (int i : {1, 2, 3, 4, 5, 6, 10, 11}) EXPECT_EQ(in.chkEstimate(i).Value(), 0) << i;
  // In the order of the loop below, indices 0, 2 and 4 keep the typed "5", index 5 becomes "0.0"
  // and the other eight are emptied.
  const QStringList estimates = {"5", "", "5", "", "5", "0.0", "", "", "", "", "", ""};
  QStringList estimatesAfter;
  for (int i : {0, 1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15}) estimatesAfter << in.txtEstimate(i).Text();
  EXPECT_EQ(estimatesAfter, estimates);
  EXPECT_FALSE(visible(*in.cmbMType));
  EXPECT_FALSE(visible(in.txtEstimate(12)));
  EXPECT_EQ(checkMarks(*in.listSurvFit), QList<bool>({false, false, false}));
  EXPECT_EQ(checkMarks(*in.listSurvSample), QList<bool>({false, false, false}));
  EXPECT_FALSE(visible(*in.txtEstSurvSample));
  EXPECT_EQ(in.txtFractionZ->Text(), "");
  for (platform::MenuItem* item : caseCommands()) EXPECT_FALSE(item->isEnabled()) << item->Caption().toStdString();
  const shell::CaseState& s = app.state;
  EXPECT_EQ(s.DataFileName, "");
  EXPECT_FALSE(s.DataFileLoaded);
  EXPECT_EQ(QStringList({s.ReportFileName, s.StdFileName, s.ParFileName}), QStringList({"", "", ""}));

  // Kept: the dimensions, grid 12, the model choices, phases, epsilon, the
  // other files' names.
  EXPECT_EQ(s.CaseNumYears, 10);
  EXPECT_EQ(in.CellSheet(12).TextMatrix(1, 1), "2");
  EXPECT_TRUE(in.opFSelModel(1).Value());
  EXPECT_EQ(in.txtPhaseLogRec->Text(), "2");
  EXPECT_EQ(in.txtEpsilon->Text(), "1e-10");
  EXPECT_EQ(in.lblFile(0).Caption(), path("TERVANE0305081407.pin"));
  EXPECT_EQ(in.lblCTL->Caption(), path("TERVANE0305081407.ctl"));
  // No message box may be raised by the reset.
  EXPECT_TRUE(services.boxes().isEmpty());
}

TEST_F(ResetInputFormTest, WithOneSurveyShownItsGridsShowTheResetSurveyAndAFocusLossKeepsTheStoreReset) {
  // This replaces SetUp's case with a one-survey case over the same years.
  useCase(1990, 1999, 3, 1, 1);
  FrmInput& in = input();
  ASSERT_TRUE(testing::showProgramActive(app));
  in.SSTab1->setTab(5);
  // Values typed into the one survey's grids, not stored yet.
  in.CellSheet(16).setTextMatrix(2, 1, QStringLiteral("3.5"));
  in.CellSheet(16).setTextMatrix(2, 2, QStringLiteral("y"));
  in.CellSheet(15).setTextMatrix(2, 3, QStringLiteral("0.2"));
  ResetInputForm(app);
  // The reset returns to tab 0, so the survey tab is shown again before its grids are read.
  in.SSTab1->setTab(5);

  // Row 2 is 1991. The typed 3.5 and "y" are replaced by the blank and "n" of a reset row.
  EXPECT_EQ(rowTexts(in.CellSheet(16), 2), QStringList({"1991", "", "n"}));
  EXPECT_EQ(rowTexts(in.CellSheet(15), 2), QStringList({"1991", "", "n", "", "", ""}));
  // Each grid is focused and then left for chkSurvFit, the path by which typed cells would reach
  // the store. The store must still hold the reset rows afterwards, so the typed 3.5 and 0.2 do
  // not return.
  in.CellSheet(16).setFocus(Qt::MouseFocusReason);
  testing::leaveFor(*in.chkSurvFit);
  in.CellSheet(15).setFocus(Qt::MouseFocusReason);
  testing::leaveFor(*in.chkSurvFit);
  EXPECT_EQ(storeRows(1), resetRows(1990, 10));
}

}  // namespace
}  // namespace inputeditor
