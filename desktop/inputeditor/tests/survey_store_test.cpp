/*
 * Checks how survey data move between the case state's SurveyIndexData and SurveyAgeCompData
 * tables and the input window's survey grids. The tables are addressed by (row, slot, survey),
 * with row 1 the case's first year and slot 0 the year. Grid 16 shows the index and grid 15 the
 * age composition. Choosing a survey in cmbiSurv loads that survey's span of years into both
 * grids, and StoreSurveyGrid writes one grid back. The Refresh functions relabel every grid and
 * list box that names surveys, and SurveyTable's resize keeps the cells that still fit.
 */
#include "desktop/inputeditor/survey_store.h"
#include "desktop/inputeditor/tests/input_editor_test.h"

namespace inputeditor {
namespace {

using cellworks::CellSheet;
using testing::InputEditorTest;

class SurveyStoreTest : public InputEditorTest {
 protected:
  // 1990 to 1999, three ages, three surveys; survey 2 spans 1993 to 1996.
  // Every store cell holds its own address, so that any row or slot that
  // lands in the wrong place shows.
  void SetUp() override {
    InputEditorTest::SetUp();
    // Arguments are first year, last year, ages, surveys and periods. Ten years give store rows 1
    // to 10. With 3 ages the age table uses slots 1 to 5 (sample size, fit flag, ages 1 to 3) and
    // the index table uses slots 1 to 2 (value, fit flag).
    useCase(1990, 1999, 3, 3, 1);
    shell::CaseState& s = app.state;
    for (int survey = 1; survey <= 3; ++survey) {
      for (int row = 1; row <= 10; ++row) {
        // Slot 0 is skipped, so the years that useCase wrote there stay in place.
        for (int slot = 1; slot <= 2; ++slot) s.SurveyIndexData(row, slot, survey) = cell("i", row, slot, survey);
        for (int slot = 1; slot <= 5; ++slot) s.SurveyAgeCompData(row, slot, survey) = cell("a", row, slot, survey);
      }
    }
    // Only survey 2's span is narrowed, and its store keeps all ten rows. The grids must therefore
    // pick store rows 4 to 7, since 1993 − 1990 + 1 = 4.
    s.SurveyFirstYear[2] = 1993;
    s.SurveyLastYear[2] = 1996;
    s.SurveyNumYears[2] = 4;
    s.SurveyFitIndex[2] = true;
    s.SurveyTitle[2] = QStringLiteral("Spring trawl");
  }
  // For example, cell("i", 4, 1, 2) gives "i4.1.2".
  static QString cell(const char* table, int row, int slot, int survey) {
    return QStringLiteral("%1%2.%3.%4").arg(QLatin1String(table)).arg(row).arg(slot).arg(survey);
  }
};

TEST_F(SurveyStoreTest, TheSurveyGridsShowTheStoreRowsOfTheChosenSurveysYears) {
  FrmInput& in = input();
  // The list index counts from 0.
  in.cmbiSurv->setListIndex(1);  // the user chooses survey 2
  const CellSheet& index = in.CellSheet(16);
  const CellSheet& ages = in.CellSheet(15);
  EXPECT_EQ(columnTexts(index, 0), QStringList({"Year", "1993", "1994", "1995", "1996"}));
  EXPECT_EQ(columnTexts(ages, 0), QStringList({"Year", "1993", "1994", "1995", "1996"}));
  for (int k = 1; k <= 4; ++k) {
    const int row = 3 + k;  // 1993 is store row 4
    // mid(1) drops column 0, the year label, so only stored slots are compared.
    EXPECT_EQ(rowTexts(index, k).mid(1), QStringList({cell("i", row, 1, 2), cell("i", row, 2, 2)}));
    QStringList expected;
    for (int slot = 1; slot <= 5; ++slot) expected << cell("a", row, slot, 2);
    EXPECT_EQ(rowTexts(ages, k).mid(1), expected);
  }
  EXPECT_EQ(in.cmbSurvFYear->Text(), "1993");
  EXPECT_EQ(in.cmbSurvXYear->Text(), "1996");
  EXPECT_EQ(in.lblSurvTitle->Caption(), "Spring trawl");
  EXPECT_EQ(in.chkSurvFit->Value(), 1);
  // For a fitted survey the fit-flag column is 850 wide.
  EXPECT_EQ(index.ColWidth(2), 850);

  // Survey 1 is left unfitted by useCase, so its fit-flag column shrinks to width 0. It spans the
  // whole case: ten years plus the header give 11 rows.
  in.cmbiSurv->setListIndex(0);
  EXPECT_EQ(in.chkSurvFit->Value(), 0);
  EXPECT_EQ(in.CellSheet(16).ColWidth(2), 0);
  EXPECT_EQ(in.CellSheet(16).Rows(), 11);
}

TEST_F(SurveyStoreTest, StoringAGridWritesItsCellsIntoTheChosenSurveysYearsOnly) {
  shell::CaseState& s = app.state;
  FrmInput& in = input();
  in.cmbiSurv->setListIndex(1);
  // Grid row 2 is 1994, the second year of survey 2's span, which is store row 1994 − 1990 + 1 =
  // 5.
  in.CellSheet(16).setTextMatrix(2, 1, QStringLiteral("0.75"));
  in.CellSheet(16).setTextMatrix(2, 2, QStringLiteral("n"));
  // Grid row 4 is 1996, store row 7. Ages start at column 3, so column 5 is age 3.
  in.CellSheet(15).setTextMatrix(4, 5, QStringLiteral("0.1"));
  in.CellSheet(16).setTextMatrix(2, 0, QStringLiteral("2020"));  // the year column is the layout's
  StoreSurveyGrid(app, 16);
  StoreSurveyGrid(app, 15);
  StoreSurveyGrid(app, 14);  // no survey grid: nothing
  // Slot 0 still reads 1994 after the store, so the 2020 typed into the year column was not
  // copied.
  EXPECT_EQ(s.SurveyIndexData(5, 1, 2), "0.75");  // 1994
  EXPECT_EQ(s.SurveyIndexData(5, 2, 2), "n");
  EXPECT_EQ(s.SurveyIndexData(5, 0, 2), "1994");
  EXPECT_EQ(s.SurveyAgeCompData(7, 5, 2), "0.1");  // 1996, age 3
  // Surveys 1 and 3 keep the fixture's values at the same row and slot, so the store touched the
  // chosen survey only.
  EXPECT_EQ(s.SurveyIndexData(5, 1, 1), cell("i", 5, 1, 1));
  EXPECT_EQ(s.SurveyIndexData(5, 1, 3), cell("i", 5, 1, 3));
}

TEST_F(SurveyStoreTest, ValuesOutsideANarrowedSpanComeBackWhenItWidensAgain) {
  shell::CaseState& s = app.state;
  input().cmbiSurv->setListIndex(1);
  // SurveyLastYear is left at 1996. The load follows FirstYear and NumYears and shows store rows 6
  // and 7 (1995 and 1996).
  s.SurveyFirstYear[2] = 1995;
  s.SurveyNumYears[2] = 2;
  LoadSurveyGrids(app, 2);
  EXPECT_EQ(columnTexts(input().CellSheet(16), 1), QStringList({"Biomass Index", cell("i", 6, 1, 2), cell("i", 7, 1, 2)}));
  // Widened to seven years from 1990, the grids show store rows 1 to 7. Rows 1 and 4 still hold
  // the fixture's values, because the narrow load left the store's other rows alone.
  s.SurveyFirstYear[2] = 1990;
  s.SurveyNumYears[2] = 7;
  LoadSurveyGrids(app, 2);
  EXPECT_EQ(input().CellSheet(16).TextMatrix(1, 1), cell("i", 1, 1, 2));
  EXPECT_EQ(input().CellSheet(15).TextMatrix(4, 3), cell("a", 4, 3, 2));
}

TEST_F(SurveyStoreTest, ASurveyIsLabelledByItsTitleOrByNumberAndTitle) {
  shell::CaseState& s = app.state;
  // The lowercase "survey 3" is not equal to "Survey 3", so the title is appended.
  s.SurveyTitle[3] = QStringLiteral("survey 3");
  EXPECT_EQ(SurveyLabel(s, 3), "Survey 3: survey 3");  // the comparison heeds the case
  s.SurveyTitle[3] = QStringLiteral("Survey 3");
  EXPECT_EQ(SurveyLabel(s, 3), "Survey 3");
  EXPECT_EQ(SurveyLabel(s, 2), "Survey 2: Spring trawl");
  // With false the title is left out even when one is set.
  EXPECT_EQ(SurveyLabel(s, 2, false), "Survey 2");
  EXPECT_EQ(SurveyLabel(s, 4), "Survey 4");  // beyond the store
  // An empty title is still appended after ": ".
  s.SurveyTitle[1] = QString();
  EXPECT_EQ(SurveyLabel(s, 1), "Survey 1: ");
}

TEST_F(SurveyStoreTest, TheDisplayRenewsEveryLabelAndKeepsTheListsCheckMarks) {
  FrmInput& in = input();
  // The check marks are set before the refresh so the test can show they survive it.
  in.listSurvFit->setSelected(1, true);
  in.listSurvSample->setSelected(2, true);
  in.cmbiSurv->setListIndex(1);
  // The title is changed only in the state; nothing shows it until RefreshSurveyDisplay runs.
  app.state.SurveyTitle[2] = QStringLiteral("Autumn");
  RefreshSurveyDisplay(app);
  const QString label = QStringLiteral("Survey 2: Autumn");
  // Survey n sits in column n − 1 of grid 3's header row, row n of the label column of grids 9 and
  // 12, column n of the header of grid 10 and of parameter grids 3 and 5, and row n of parameter
  // grid 6.
  EXPECT_EQ(in.CellSheet(3).TextMatrix(0, 1), label);
  EXPECT_EQ(in.CellSheet(9).TextMatrix(2, 0), label);
  EXPECT_EQ(in.CellSheet(10).TextMatrix(0, 2), label);
  EXPECT_EQ(in.CellSheet(12).TextMatrix(2, 0), label);
  EXPECT_EQ(pin().CellSheet1(3).TextMatrix(0, 2), label);
  EXPECT_EQ(pin().CellSheet1(5).TextMatrix(0, 2), label);
  EXPECT_EQ(pin().CellSheet1(6).TextMatrix(2, 0), label);
  EXPECT_EQ(listItems(*in.listSurvFit), QStringList({"Survey 1", label, "Survey 3"}));
  EXPECT_EQ(checkMarks(*in.listSurvFit), QList<bool>({false, true, false}));
  EXPECT_EQ(checkMarks(*in.listSurvSample), QList<bool>({false, false, true}));
  EXPECT_EQ(in.lblSurvTitle->Caption(), "Autumn");
  // The chooser names surveys by number.
  EXPECT_EQ(comboItems(*in.cmbiSurv), QStringList({"Survey 1", "Survey 2", "Survey 3"}));
}

TEST_F(SurveyStoreTest, TheListBoxesFollowTheNumberOfSurveysKeepingTheirItems) {
  shell::CaseState& s = app.state;
  platform::ListBox& list = *input().listSurvSample;
  // Two items are checked and the third is selected, so the shrink below removes the selected
  // item.
  list.setSelected(0, true);
  list.setSelected(1, true);
  list.setListIndex(2);
  // Fewer surveys: the last items go, the others keep their texts.
  s.CaseNumSurveys = 2;
  // Code 3 addresses listSurvSample. Item 2 keeps its text "Survey 2" even though its title is now
  // "Spring trawl".
  RefreshSurveyListBoxes(app, 3);
  EXPECT_EQ(listItems(list), QStringList({"Survey 1", "Survey 2"}));
  EXPECT_EQ(checkMarks(list), QList<bool>({true, true}));
  // The selected third item is gone, so no item stays selected.
  EXPECT_EQ(list.ListIndex(), -1);

  // More: the new surveys' labels are added.
  s.CaseNumSurveys = 3;
  s.SurveyTitle[3] = QStringLiteral("Acoustic");
  RefreshSurveyListBoxes(app, 3);
  EXPECT_EQ(listItems(list), QStringList({"Survey 1", "Survey 2", "Survey 3: Acoustic"}));
  // The added third item starts unchecked, and the first two keep their marks.
  EXPECT_EQ(checkMarks(list), QList<bool>({true, true, false}));

  // As many: every item is labelled anew.
  RefreshSurveyListBoxes(app, 3);
  // Only when the count is unchanged is survey 2 relabelled with its title.
  EXPECT_EQ(listItems(list), QStringList({"Survey 1", "Survey 2: Spring trawl", "Survey 3: Acoustic"}));
  EXPECT_EQ(checkMarks(list), QList<bool>({true, true, false}));

  RefreshSurveyListBoxes(app, 5);  // no list: nothing
  // Code 5 leaves listSurvFit with its three items.
  EXPECT_EQ(listItems(*input().listSurvFit).size(), 3);
  RefreshSurveyLabels(app, 3);  // rebuilt without check marks
  EXPECT_EQ(checkMarks(list), QList<bool>({false, false, false}));
}

TEST_F(SurveyStoreTest, CodesWithoutATargetLabelNothing) {
  // Grid 3's header row is joined into one string, so any changed label makes the comparison fail.
  const QString before = rowTexts(input().CellSheet(3), 0).join(u'|');
  for (int code : {0, 7, 8, 9, 10, 14}) RefreshSurveyLabels(app, code);
  EXPECT_EQ(rowTexts(input().CellSheet(3), 0).join(u'|'), before);
}

TEST_F(InputEditorTest, ANewStoreSpansTheCaseWithNumberedTitlesAndYearsInSlotZero) {
  useCase(1990, 1994, 2, 2, 1);
  const shell::CaseState& s = app.state;
  // These vectors are indexed by survey number from 1, with entry 0 a placeholder. The titles
  // default to "Survey n".
  EXPECT_EQ(s.SurveyTitle, QVector<QString>({"", "Survey 1", "Survey 2"}));
  EXPECT_EQ(s.SurveyFirstYear, QVector<int>({1990, 1990, 1990}));
  EXPECT_EQ(s.SurveyLastYear, QVector<int>({1994, 1994, 1994}));
  EXPECT_EQ(s.SurveyNumYears, QVector<int>({5, 5, 5}));
  EXPECT_EQ(s.SurveyFitIndex, QVector<bool>({false, false, false}));
  // Five years give rows 1 to 5. The index table uses slots 0 to 2 (three), and with 2 ages the
  // age table uses slots 0 to 4 (five).
  EXPECT_EQ(s.SurveyIndexData.rowCount(), 5);
  EXPECT_EQ(s.SurveyIndexData.slotCount(), 3);
  EXPECT_EQ(s.SurveyAgeCompData.slotCount(), 5);
  // Row 5 is 1994, held in slot 0 of every survey.
  EXPECT_EQ(s.SurveyAgeCompData(5, 0, 2), "1994");
  EXPECT_EQ(s.SurveyAgeCompData(5, 4, 2), "");
  // Row 6 is past the five years and survey 3 is past the two surveys; both raise
  // SubscriptOutOfRange.
  EXPECT_EQ(platform::runtimeErrorOf([&] { (void)s.SurveyIndexData(6, 0, 1); }), platform::err::SubscriptOutOfRange);
  EXPECT_EQ(platform::runtimeErrorOf([&] { (void)s.SurveyIndexData(1, 0, 3); }), platform::err::SubscriptOutOfRange);
}

TEST(SurveyTable, ANewShapeKeepsTheCellsThatStillHaveAPlace) {
  // Arguments are rows, slots and surveys. Slots count from 0, so 4 allows slots 0 to 3; rows and
  // surveys count from 1.
  shell::SurveyTable table(3, 4, 2);
  table(3, 3, 2) = QStringLiteral("kept");
  table(1, 0, 1) = QStringLiteral("year");
  // Growing keeps every value at its address, and the new cells are empty.
  table.resize(5, 6, 3);
  EXPECT_EQ(table(3, 3, 2), "kept");
  EXPECT_EQ(table(1, 0, 1), "year");
  EXPECT_EQ(table(5, 5, 3), "");
  // Shrinking to 2 rows, 3 slots and 1 survey keeps (1, 0, 1), while row 3 and slot 3 no longer
  // exist.
  table.resize(2, 3, 1);
  EXPECT_EQ(table(1, 0, 1), "year");
  EXPECT_EQ(platform::runtimeErrorOf([&] { table(3, 0, 1); }), platform::err::SubscriptOutOfRange);
  EXPECT_EQ(platform::runtimeErrorOf([&] { table(1, 3, 1); }), platform::err::SubscriptOutOfRange);
}

}  // namespace
}  // namespace inputeditor
