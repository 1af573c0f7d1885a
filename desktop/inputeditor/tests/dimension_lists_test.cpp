#include "desktop/inputeditor/dimension_lists.h"
#include "desktop/inputeditor/input_loading.h"
#include "desktop/inputeditor/tests/input_editor_test.h"

namespace inputeditor {
namespace {

using testing::InputEditorTest;

// The lists as a case read left them (the dimension handlers quiet), the
// new general parameter ranges, and what the lists choose afterwards.
struct RangesRow {
  const char* name;
  int chosenFirst, chosenLast, chosenAges;
  int yearMin, yearMax, maxAges;
  int first, last, ages;
};

void PrintTo(const RangesRow& row, std::ostream* os) { *os << row.name; }

class NewRanges : public InputEditorTest, public ::testing::WithParamInterface<RangesRow> {};

TEST_P(NewRanges, KeepTheChoicesTheyStillOffer) {
  const RangesRow& row = GetParam();
  shell::CaseState& s = app.state;
  FrmInput& in = input();
  {
    const InputLoadingScope loading(s);
    in.cmbNXYear->setText(QString::number(row.chosenLast));
    in.cmbNFYear->setText(QString::number(row.chosenFirst));
    in.cmbNAges->setText(QString::number(row.chosenAges));
  }
  s.YearListMin = row.yearMin;
  s.YearListMax = row.yearMax;
  s.MaxAges = row.maxAges;
  FillYearAndAgeCombos(app);
  EXPECT_EQ(in.cmbNFYear->List(0), QString::number(row.yearMin));
  EXPECT_EQ(in.cmbNXYear->List(in.cmbNXYear->ListCount() - 1), QString::number(row.yearMax));
  EXPECT_EQ(in.cmbNFYear->Text(), QString::number(row.first));
  EXPECT_EQ(in.cmbNXYear->Text(), QString::number(row.last));
  EXPECT_EQ(in.cmbNAges->ListCount(), row.maxAges);
  EXPECT_EQ(in.cmbNAges->Text(), QString::number(row.ages));
  EXPECT_EQ(s.FirstYear, row.first);
  EXPECT_EQ(s.LastYear, row.last);
  EXPECT_EQ(s.NumYears, row.last - row.first + 1);
  EXPECT_EQ(s.NumAges, row.ages);
  EXPECT_EQ(in.cmbRecYr->List(0), QString::number(row.first));  // the lists that follow the years
  EXPECT_EQ(in.cmbSelPer->ListCount(), row.last - row.first + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, NewRanges,
    ::testing::Values(RangesRow{"choices_outside_move_to_the_ends", 1940, 2005, 25, 1950, 2000, 20, 1950, 2000, 20},
                      RangesRow{"choices_inside_stay", 1960, 1980, 12, 1950, 2000, 20, 1960, 1980, 12},
                      RangesRow{"an_end_before_the_start_becomes_the_last_year", 1995, 1990, 3, 1950, 2000, 59, 1995,
                                2000, 3},
                      RangesRow{"one_year_stays_one_year", 1970, 1970, 1, 1950, 2000, 59, 1970, 1970, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputEditorTest, ListsThatAlreadyOfferTheRangesAreLeftAlone) {
  shell::CaseState& s = app.state;
  FrmInput& in = input();
  {
    const InputLoadingScope loading(s);  // as a case read leaves them
    in.cmbNXYear->setText(QStringLiteral("2000"));
    in.cmbNFYear->setText(QStringLiteral("1980"));
    in.cmbRefYr->setText(QStringLiteral("1950"));
    in.cmbNAges->setText(QStringLiteral("12"));
  }
  s.FirstYear = 1900;  // whatever the globals hold: the lists are current
  FillYearAndAgeCombos(app);
  EXPECT_EQ(in.cmbNFYear->Text(), "1980");
  EXPECT_EQ(in.cmbRefYr->Text(), "1950");  // the dependent lists are not rebuilt
  EXPECT_EQ(s.FirstYear, 1900);
  EXPECT_EQ(in.cmbNAges->Text(), "12");

  // New years, the same largest number of ages: the ages list stays.
  s.YearListMin = 1950;
  FillYearAndAgeCombos(app);
  EXPECT_EQ(in.cmbNFYear->List(0), "1950");
  EXPECT_EQ(in.cmbNAges->Text(), "12");
  EXPECT_EQ(s.NumAges, 1);  // untouched, as the list is

  // The surveys list follows its own maximum.
  in.cmbNIndex->setText(QStringLiteral("7"));
  s.MaxSurveys = 5;
  FillYearAndAgeCombos(app);
  EXPECT_EQ(in.cmbNIndex->ListCount(), 5);
  EXPECT_EQ(in.cmbNIndex->Text(), "5");
  EXPECT_EQ(s.NumSurveys, 5);
}

TEST_F(InputEditorTest, ALoadInsideACaseReadLeavesInputLoadingSet) {
  ASSERT_TRUE(app.unload<FrmInput>());
  app.state.InputLoading = true;  // a reader refers to the closed window
  input();
  EXPECT_TRUE(app.state.InputLoading);
  app.state.InputLoading = false;
}

}  // namespace
}  // namespace inputeditor
