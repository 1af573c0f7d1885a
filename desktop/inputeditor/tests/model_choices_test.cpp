/*
 * Tests the routines that show the fishery and survey selectivity models, check typed age counts,
 * mark the parameter grids, pick the first recruitment deviation year and refill the period labels
 * and the year and period lists. Each test starts from the case built in SetUp. It sets controls
 * on the input window directly, calls one routine with app, then reads the grids of both windows
 * and the message boxes that services records. Any message a routine is expected to raise must be
 * queued with answerNext before that routine runs.
 */
#include "desktop/inputeditor/dimension_lists.h"
#include "desktop/inputeditor/input_loading.h"
#include "desktop/inputeditor/model_choices.h"
#include "desktop/inputeditor/tests/input_editor_test.h"
#include "platform/control_geometry.h"
#include "platform/olecolor.h"

namespace inputeditor {
namespace {

using cellworks::CellSheet;
using platform::visible;
using testing::InputEditorTest;

// The colour pair an age cell carries when it is marked for estimation. It is compared with the
// (first, second) pair that cellColors returns.
constexpr platform::OleColor Estimated[] = {platform::color::WindowBackground, platform::rgb(0, 0, 255)};
// An age cell that is not estimated shows the button face colour in both slots.
constexpr platform::OleColor NotEstimated[] = {platform::color::ButtonFace, platform::color::ButtonFace};

// Both apply routines must raise this exact text when a fishery count is rejected. Tests queue an
// OK answer for it first.
const char* const FisheryMessage = "Number of Ages to Estimate Fishery Selectivity is Invalid\r\nResetting Value to 10";

class ModelChoicesTest : public InputEditorTest {
 protected:
  void SetUp() override {
    InputEditorTest::SetUp();
    // Every test in this fixture relies on this case. Period labels start at 1980, and the age
    // grids run over ages 1 to 10, which is also the value an invalid count is reset to.
    useCase(1980, 2000, 10, 2, 3);
  }
  // The fishery model by its option buttons, as the windows' load shows it.
  void chooseFisheryModel(bool parametric, bool annual = false) {
    // Option index 0 is the parametric model and 1 the nonparametric one. On the second pair, 0 is
    // by period and 1 is annual.
    input().opFSelModel(parametric ? 0 : 1).setValue(true);
    input().opFishSelNonPar(annual ? 1 : 0).setValue(true);
    // The show routine is called here so the frames reflect both buttons as they were just set.
    ShowFisherySelectivityModel(app);
  }
  void typeFisheryAges(std::initializer_list<const char*> counts) {
    // Column 1 of grid 11 holds one count per period, starting at row 1 because row 0 is the "#
    // Ages" header. An empty string leaves that period's cell blank.
    int period = 1;
    for (const char* count : counts) input().CellSheet(11).setTextMatrix(period++, 1, QString::fromLatin1(count));
  }
  // Whether the age cells of one row are marked estimated up to `count`
  // (and emptied after it).
  void expectMarked(CellSheet& grid, int row, int count) {
    // Ten is the case's age count, so every age column is checked.
    for (int age = 1; age <= 10; ++age) {
      const auto colors = cellColors(grid, row, age);
      // For example, with count 6, ages 1 to 6 must carry Estimated and ages 7 to 10 NotEstimated.
      const auto& expected = age <= count ? Estimated : NotEstimated;
      EXPECT_EQ(colors, std::make_pair(expected[0], expected[1])) << "row " << row << ", age " << age;
      // Only the cells past the count must be emptied; marked cells may keep their text.
      if (age > count) {
        EXPECT_EQ(grid.TextMatrix(row, age), "") << "row " << row << ", age " << age;
      }
    }
  }
};

// The parametric model shows its own frame and grid 11. By period shows the first nonparametric
// frame. Annual hides grid 11 and shows the age box instead.
TEST_F(ModelChoicesTest, TheParameterWindowShowsTheFrameOfTheChosenFisheryModel) {
  FrmPin& p = pin();
  chooseFisheryModel(true);
  EXPECT_TRUE(visible(*p.frmParFishSel));
  EXPECT_FALSE(visible(*p.frmNonParFishSel1));
  EXPECT_FALSE(visible(*p.frmNonParFishSel2));
  EXPECT_TRUE(visible(input().CellSheet(11)));
  EXPECT_FALSE(visible(*input().txtFishSelAge));

  chooseFisheryModel(false);
  EXPECT_FALSE(visible(*p.frmParFishSel));
  EXPECT_TRUE(visible(*p.frmNonParFishSel1));
  EXPECT_FALSE(visible(*p.frmNonParFishSel2));

  // Period 1's count is typed before switching to annual, so the box can be checked for taking it.
  input().CellSheet(11).setTextMatrix(1, 1, QStringLiteral("7"));
  chooseFisheryModel(false, true);
  EXPECT_FALSE(visible(*p.frmNonParFishSel1));
  EXPECT_TRUE(visible(*p.frmNonParFishSel2));
  EXPECT_FALSE(visible(input().CellSheet(11)));
  EXPECT_TRUE(visible(*input().txtFishSelAge));
  EXPECT_EQ(input().txtFishSelAge->Text(), "7");
  // None of these switches checks the counts, so no message is raised.
  EXPECT_TRUE(services.boxes().isEmpty());
}

// Going back from annual to by period puts the box's 6 into period 1. The blank period 2 gets all
// 10 ages, and period 3 keeps its 4. The marks in CellSheet1(4) follow each row's count.
TEST_F(ModelChoicesTest, BackFromAnnualToByPeriodPeriodOneTakesTheBoxAndEmptyPeriodsAllAges) {
  chooseFisheryModel(false, true);
  input().txtFishSelAge->setText(QStringLiteral("6"));
  typeFisheryAges({"3", "", "4"});
  chooseFisheryModel(false, false);
  EXPECT_EQ(columnTexts(input().CellSheet(11), 1), QStringList({"# Ages", "6", "10", "4"}));
  expectMarked(pin().CellSheet1(4), 1, 6);
  expectMarked(pin().CellSheet1(4), 2, 10);
  expectMarked(pin().CellSheet1(4), 3, 4);
}

// A switch between the parametric and by-period models does not validate grid 11. The out-of-range
// 12 stays and no message appears.
TEST_F(ModelChoicesTest, NoSwitchNoCheck) {
  chooseFisheryModel(true);
  typeFisheryAges({"12"});
  chooseFisheryModel(false);  // grid 11 stays: the ages are not looked at
  EXPECT_TRUE(services.boxes().isEmpty());
  EXPECT_EQ(input().CellSheet(11).TextMatrix(1, 1), "12");
}

// Row 1 of CellSheet1(2) is the log gamma row. Its height is 0 under curve option 0 and 300 under
// option 1, and the survey grid CellSheet1(5) behaves the same way.
TEST_F(ModelChoicesTest, TheLogGammaRowsHideUnderTheFlatToppedCurves) {
  input().opFishSelParametric(0).setValue(true);
  ShowFisherySelectivityModel(app);
  EXPECT_EQ(pin().CellSheet1(2).RowHeight(1), 0);
  input().opFishSelParametric(1).setValue(true);
  ShowFisherySelectivityModel(app);
  EXPECT_EQ(pin().CellSheet1(2).RowHeight(1), 300);

  FrmPin& p = pin();
  input().opSurvSelParametric(1).setValue(true);
  ShowSurveySelectivityModel(app);
  EXPECT_EQ(p.CellSheet1(5).RowHeight(1), 300);
  EXPECT_TRUE(visible(*p.frmParSurvSel));
  EXPECT_FALSE(visible(*p.frmNonParSurvSel));
  // The curve goes back to option 0 and the nonparametric survey model is chosen, so the row
  // collapses and the frames swap.
  input().opSurvSelParametric(0).setValue(true);
  input().opSurvSelModel(1).setValue(true);
  ShowSurveySelectivityModel(app);
  EXPECT_EQ(p.CellSheet1(5).RowHeight(1), 0);
  EXPECT_FALSE(visible(*p.frmParSurvSel));
  EXPECT_TRUE(visible(*p.frmNonParSurvSel));
}

// The blank period 2 and period 3's 12, which is above the 10 ages, are both reset to 10 under a
// single message. The annual routine run right after adds no second one.
TEST_F(ModelChoicesTest, InvalidFisheryAgesAreResetWithOneMessagePerPair) {
  typeFisheryAges({"3", "", "12"});
  services.answerNext(FisheryMessage, platform::answer::OK);
  ApplyFisherySelectivityAges(app);
  ApplyAnnualFisherySelectivityAges(app);
  ASSERT_EQ(services.boxes().size(), 1);
  EXPECT_EQ(services.boxes()[0].text, FisheryMessage);
  EXPECT_EQ(services.boxes()[0].icon(), platform::mb::Exclamation);
  EXPECT_EQ(columnTexts(input().CellSheet(11), 1), QStringList({"# Ages", "3", "10", "10"}));
  expectMarked(pin().CellSheet1(4), 1, 3);
  expectMarked(pin().CellSheet1(4), 2, 10);
  expectMarked(pin().CellSheet1(4), 3, 10);
}

// The counts are marked rounding half to even: 2.5 marks 2 ages and 3.5 marks 4, while the cells
// keep the typed text. 1e999 overflows a double and is treated as invalid, not as a huge count.
TEST_F(ModelChoicesTest, CountsRoundHalfToEvenAndAHugeValueIsJustInvalid) {
  typeFisheryAges({"2.5", "3.5", "1e999"});
  services.answerNext(FisheryMessage, platform::answer::OK);
  ApplyFisherySelectivityAges(app);
  EXPECT_EQ(columnTexts(input().CellSheet(11), 1), QStringList({"# Ages", "2.5", "3.5", "10"}));
  expectMarked(pin().CellSheet1(4), 1, 2);
  expectMarked(pin().CellSheet1(4), 2, 4);
  // Zero, a negative count and non-numeric text are each reset to 10, with one queued message per
  // run.
  for (const char* invalid : {"0", "-1", "x"}) {
    typeFisheryAges({invalid});
    services.answerNext(FisheryMessage, platform::answer::OK);
    ApplyFisherySelectivityAges(app);
    EXPECT_EQ(input().CellSheet(11).TextMatrix(1, 1), "10") << invalid;
  }
}

// The annual box's 15 is rejected with the only message and reset to 10. Periods 2 and 3 (12 and
// 0) are reset silently, and the blank period 1 takes the box's 10.
TEST_F(ModelChoicesTest, TheAnnualBoxIsCheckedOnceAndHoldsPeriodOnesCount) {
  chooseFisheryModel(false, true);
  input().txtFishSelAge->setText(QStringLiteral("15"));
  typeFisheryAges({"", "12", "0"});
  services.answerNext(FisheryMessage, platform::answer::OK);
  ApplyFisherySelectivityAges(app);
  ApplyAnnualFisherySelectivityAges(app);
  EXPECT_EQ(services.boxes().size(), 1);
  EXPECT_EQ(input().txtFishSelAge->Text(), "10");
  // Later periods are reset without a message; period 1 follows the box.
  EXPECT_EQ(columnTexts(input().CellSheet(11), 1), QStringList({"# Ages", "10", "10", "10"}));
  // With 10 ages in the box, all ten columns of the annual grid CellSheet1(7) are shown at width
  // 1100.
  for (int age = 1; age <= 10; ++age) EXPECT_EQ(pin().CellSheet1(7).ColWidth(age), 1100);
}

// The annual box's 3 sets columns 1 to 3 of the annual grid to width 1100 and hides the rest at 0.
// It is also copied into period 1's cell of grid 11.
TEST_F(ModelChoicesTest, TheAnnualGridShowsTheAgesUpToTheBoxsCount) {
  chooseFisheryModel(false, true);
  input().txtFishSelAge->setText(QStringLiteral("3"));
  ApplyAnnualFisherySelectivityAges(app);
  const CellSheet& annual = pin().CellSheet1(7);
  for (int age = 1; age <= 10; ++age) EXPECT_EQ(annual.ColWidth(age), age <= 3 ? 1100 : 0) << "age " << age;
  EXPECT_EQ(input().CellSheet(11).TextMatrix(1, 1), "3");
}

// Survey counts come from column 1 of grid 12 and mark CellSheet1(6). Row 2's 11 exceeds the 10
// ages and is reset under the survey message.
TEST_F(ModelChoicesTest, SurveyAgesMarkTheNonparametricSurveyGrid) {
  CellSheet& ages = input().CellSheet(12);
  ages.setTextMatrix(1, 1, QStringLiteral("4"));
  ages.setTextMatrix(2, 1, QStringLiteral("11"));
  // This value sits at age 7, past row 1's count of 4, so expectMarked can check that it is
  // emptied.
  pin().CellSheet1(6).setTextMatrix(1, 7, QStringLiteral("0.5"));
  services.answerNext("Number of Ages to Estimate Survey Selectivity is Invalid\r\nResetting Value to 10",
                      platform::answer::OK);
  ApplySurveySelectivityAges(app);
  EXPECT_EQ(ages.TextMatrix(2, 1), "10");
  expectMarked(pin().CellSheet1(6), 1, 4);
  expectMarked(pin().CellSheet1(6), 2, 10);
}

TEST_F(ModelChoicesTest, TheFirstRecruitmentDeviationYearFollowsTheEstimatorsRule) {
  FrmInput& in = input();
  // With chkEstimate(5) ticked, the first deviation year is 1971 (1980 - 10 + 1), whatever
  // recruitment year is chosen.
  in.chkEstimate(5).setValue(1);
  in.cmbRecYr->setText(QStringLiteral("1985"));
  EXPECT_EQ(GetFirstRecDevYear(app), 1971);
  in.chkEstimate(5).setValue(0);
  EXPECT_EQ(GetFirstRecDevYear(app), 1985);
  // With the box unticked and the recruitment year equal to the first year 1980, the result is
  // again 1971.
  in.cmbRecYr->setText(QStringLiteral("1980"));
  EXPECT_EQ(GetFirstRecDevYear(app), 1971);
}

// Period 1 runs from the first year to the end year in row 1, column 2 of grid 8. Period 2 starts
// at row 2's 1990 and has a blank end. The label text is spaced differently in CellSheet1(2) than
// in grid 11 and CellSheet1(4).
TEST_F(ModelChoicesTest, PeriodLabelsCarryTheirYearsWithTheGridsSeparators) {
  CellSheet& periods = input().CellSheet(8);
  periods.setTextMatrix(1, 2, QStringLiteral("1989"));
  periods.setTextMatrix(2, 1, QStringLiteral("1990"));
  periods.setTextMatrix(2, 2, QString());
  for (int code : {2, 3, 4, 5}) RefreshSelectivityPeriodLabels(app, code);
  EXPECT_EQ(pin().CellSheet1(2).TextMatrix(0, 1), "Select. Period 1:   1980 - 1989");
  EXPECT_EQ(input().CellSheet(11).TextMatrix(1, 0), "Select. Period 1: 1980 - 1989");
  EXPECT_EQ(pin().CellSheet1(4).TextMatrix(1, 0), "Select. Period 1: 1980 - 1989");
  EXPECT_EQ(input().CellSheet(11).TextMatrix(2, 0), "Select. Period 2: 1990 - ");

  // A period the periods grid has no row for yet is named alone.
  periods.setRows(3);
  // setRows(3) keeps rows 0 to 2 only, so period 3 has no row and its label carries no years.
  RefreshSelectivityPeriodLabels(app, 3);
  EXPECT_EQ(input().CellSheet(11).TextMatrix(3, 0), "Select. Period 3");
}

// Uses the plain fixture with its own case, so the ages in the year arithmetic below are 5, not
// 10.
TEST_F(InputEditorTest, TheRecruitmentReferenceAndPeriodListsKeepChoicesStillOffered) {
  useCase(1980, 2000, 5, 1, 1);
  shell::CaseState& s = app.state;
  FrmInput& in = input();
  in.cmbRefYr->setText(QStringLiteral("2000"));
  in.cmbRecYr->setText(QStringLiteral("1985"));
  in.cmbSelPer->setText(QStringLiteral("8"));
  s.FirstYear = 1975;
  s.NumYears = 26;
  // The widened range, starting at 1975 with 26 years, still offers all three current choices, so
  // each is kept. The recruitment list starts at 1975, and the period list has one entry per year.
  FillRecRefPeriodCombos(app);
  EXPECT_EQ(in.cmbRefYr->Text(), "2000");
  EXPECT_EQ(in.cmbRecYr->Text(), "1985");
  EXPECT_EQ(in.cmbSelPer->Text(), "8");
  EXPECT_EQ(in.cmbRecYr->List(0), "1975");
  EXPECT_EQ(in.cmbSelPer->ListCount(), 26);

  in.cmbRefYr->setText(QStringLiteral("1978"));
  s.FirstYear = 1980;
  s.LastYear = 1985;
  s.NumYears = 6;
  // The range narrows to 1980 to 1985. The reference year 1978 falls out and the first entry is
  // taken. Eight periods cannot fit in six years, so the period list falls back to "1", while 1985
  // stays valid.
  FillRecRefPeriodCombos(app);
  EXPECT_EQ(in.cmbRefYr->Text(), "1980");  // no longer offered: the first entry
  EXPECT_EQ(in.cmbRecYr->Text(), "1985");
  EXPECT_EQ(in.cmbSelPer->Text(), "1");    // eight periods in six years: the first entry
  EXPECT_EQ(comboItems(*in.cmbRecYr), QStringList({"1980", "1981", "1982", "1983", "1984", "1985"}));

  // While a case loads, the first entries.
  const InputLoadingScope loading(s);
  in.cmbSelPer->setText(QStringLiteral("3"));
  s.NumSelPeriods = 3;
  FillRecRefPeriodCombos(app);
  EXPECT_EQ(in.cmbRecYr->ListIndex(), 0);
  EXPECT_EQ(in.cmbRefYr->ListIndex(), 0);
  EXPECT_EQ(in.cmbSelPer->ListIndex(), 0);
  EXPECT_EQ(s.NumSelPeriods, 1);
  EXPECT_EQ(s.FirstRecDevYear, 1976);  // the recruitment year is the first year: 1980 - 5 + 1
}

}  // namespace
}  // namespace inputeditor
