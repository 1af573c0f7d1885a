// The fishery CPUE and age-composition grids expanded to every case year
// and condensed to their years with data, through their Expand and Condense
// buttons; and the shown survey's span, through the survey-year lists.
#include <tuple>
#include <vector>

#include <QCoreApplication>
#include <QTest>

#include "desktop/inputeditor/tests/dimension_test.h"
#include "platform/flexgrid/flexgrid.h"

namespace inputeditor {
namespace {

using cellworks::CellSheet;
using testing::DimensionTest;

// A grid row: its year and its first two data cells (CPUE: value and fit
// flag; age composition: fit flag and number of samples).
struct YearRow {
  // The year label written into column 0. An empty string makes a row with no year.
  const char* year;
  const char* first;
  const char* second;
};

struct YearGridRow {
  const char* name;
  // `buttons` holds "expand" or "condense" entries, pressed in order by press.
  std::vector<YearRow> before;  // the grid as a case read leaves it
  std::vector<const char*> buttons;
  std::vector<YearRow> after;
  bool expanded;  // Expand disabled and Condense enabled afterwards
};

// This lets gtest print a row by its name.
void PrintTo(const YearGridRow& row, std::ostream* os) { *os << row.name; }

// A case of 1985 .. 1995 with two ages; code 0 the CPUE grid, 1 the
// fishery age grid.
class YearGrids : public DimensionTest, public ::testing::WithParamInterface<std::tuple<YearGridRow, int>> {
 protected:
  void SetUp() override {
    DimensionTest::SetUp();
    // The case runs from 1985 to 1995 with 2 ages, which gives AllYears its 11 rows.
    useCase(1985, 1995, 2, 1, 1);
  }
  // Code 0 maps to input grid 5 (CPUE) and code 1 to input grid 1 (fishery ages).
  CellSheet& grid(int code) { return input().CellSheet(code == 0 ? 5 : 1); }
  // This returns a reference into the case state, so readRows can set the count and the test can
  // check it after the buttons.
  int& rowCount(int code) { return code == 0 ? app.state.NumCpueYears : app.state.NumFisheryAgeYears; }

  // The grid's rows as a case read leaves them: condensed, Condense off.
  void readRows(int code, const std::vector<YearRow>& rows) {
    CellSheet& sheet = grid(code);
    // One extra row for the heading row 0.
    sheet.setRows(static_cast<int>(rows.size()) + 1);
    for (int r = 1; r <= static_cast<int>(rows.size()); ++r) {
      const YearRow& row = rows[r - 1];
      // Every column is cleared first, so leftover cells from the valid case do not count as data.
      for (int col = 0; col < sheet.Cols(); ++col) sheet.setTextMatrix(r, col, QString());
      sheet.setTextMatrix(r, 0, QLatin1String(row.year));
      sheet.setTextMatrix(r, 1, QLatin1String(row.first));
      sheet.setTextMatrix(r, 2, QLatin1String(row.second));
    }
    rowCount(code) = static_cast<int>(rows.size());
    // This mirrors the state a read case leaves: Expand enabled, Condense disabled.
    input().cmdExpandGrd(code).setEnabled(true);
    input().cmdCondenseGrd(code).setEnabled(false);
  }

  // A click into the first data cell of the grid, on its tab.
  void clickIntoGrid(int code) {
    app.get<shell::FrmMain>().show();
    app.showWindow(input());
    input().SSTab1->setTab(code == 0 ? 2 : 1);
    // Pending events are processed so the tab switch lays out the grid before its geometry is
    // read.
    QCoreApplication::processEvents();
    auto& flex = *grid(code).findChild<platform::FlexGrid*>(QStringLiteral("MSFlexGrid1"));
    const QPoint origin = flex.viewport()->pos();
    QPoint at(-1, -1);
    // The viewport is scanned for the first pixel of column 1 and row 1, then moved 3 pixels in so
    // the click lands inside cell (1,1), not on its border.
    for (int x = 0; x < flex.viewport()->width() && at.x() < 0; ++x) {
      if (flex.colAtPoint(origin + QPoint(x, 1)) == 1) at.setX(x + 3);
    }
    for (int y = 0; y < flex.viewport()->height() && at.y() < 0; ++y) {
      if (flex.rowAtPoint(origin + QPoint(1, y)) == 1) at.setY(y + 3);
    }
    ASSERT_GE(at.x(), 0);
    ASSERT_GE(at.y(), 0);
    QTest::mouseClick(flex.viewport(), Qt::LeftButton, {}, at);
  }

  void press(int code, const char* button) {
    if (QLatin1String(button) == QLatin1String("expand")) {
      input().cmdExpandGrd(code).click();
    } else {
      clickIntoGrid(code);  // what enables Condense
      ASSERT_TRUE(input().cmdCondenseGrd(code).isEnabled());
      input().cmdCondenseGrd(code).click();
    }
  }
};

TEST_P(YearGrids, KeepEveryValueAtItsYear) {
  const auto& [row, code] = GetParam();
  readRows(code, row.before);
  for (const char* button : row.buttons) press(code, button);
  CellSheet& sheet = grid(code);
  // The heading row plus one row for each expected year.
  ASSERT_EQ(sheet.Rows(), static_cast<int>(row.after.size()) + 1);
  for (int r = 1; r < sheet.Rows(); ++r) {
    const YearRow& expected = row.after[r - 1];
    QStringList cells = rowTexts(sheet, r);
    EXPECT_EQ(cells.mid(0, 3), QStringList({expected.year, expected.first, expected.second})) << "row " << r;
    // Cells past the first two data columns must stay blank.
    for (const QString& rest : cells.mid(3)) EXPECT_EQ(rest, "") << "row " << r;
  }
  EXPECT_EQ(rowCount(code), static_cast<int>(row.after.size()));
  EXPECT_EQ(input().cmdExpandGrd(code).isEnabled(), !row.expanded);
  EXPECT_EQ(input().cmdCondenseGrd(code).isEnabled(), row.expanded);
  // The layout stays the grid's.
  EXPECT_EQ(sheet.TextMatrix(0, 0), "Year");
  // CPUE has 3 columns: year, value and fit flag. The age grid has 5: year, fit flag, samples and
  // two ages.
  EXPECT_EQ(sheet.Cols(), code == 0 ? 3 : 5);
}

const YearRow AllYears[] = {{"1985", "", ""}, {"1986", "", ""}, {"1987", "", ""}, {"1988", "", ""},
                            {"1989", "", ""}, {"1990", "", ""}, {"1991", "", ""}, {"1992", "", ""},
                            {"1993", "", ""}, {"1994", "", ""}, {"1995", "", ""}};

// This builds the expanded 11-year grid and puts each given row at its year minus 1985; 1990, for
// example, lands at index 5, grid row 6.
std::vector<YearRow> allYearsWith(std::initializer_list<YearRow> data) {
  std::vector<YearRow> rows(std::begin(AllYears), std::end(AllYears));
  for (const YearRow& row : data) rows[QByteArray(row.year).toInt() - 1985] = row;
  return rows;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, YearGrids,
    ::testing::Combine(
        ::testing::Values(
            YearGridRow{"two_years_expand_to_the_case",
                        {{"1990", "1.5", "y"}, {"1992", "2.5", "n"}},
                        {"expand"},
                        allYearsWith({{"1990", "1.5", "y"}, {"1992", "2.5", "n"}}),
                        true},
            YearGridRow{"expanding_drops_years_outside_and_keeps_the_later_of_two",
                        {{"1980", "x", "x"}, {"1990", "a", ""}, {"1990", "b", ""}, {"", "c", "c"}, {"1996", "y", "y"}},
                        {"expand"},
                        allYearsWith({{"1990", "b", ""}}),
                        true},
            YearGridRow{"a_blank_year_between_data_stays",
                        allYearsWith({{"1986", "a", ""}, {"1987", " ", ""}, {"1988", "", "b"}}),
                        {"condense"},
                        {{"1986", "a", ""}, {"1987", " ", ""}, {"1988", "", "b"}},
                        false},
            YearGridRow{"no_data_leaves_the_first_year", allYearsWith({}), {"condense"}, {{"1985", "", ""}}, false},
            YearGridRow{"one_cell_is_data", allYearsWith({{"1987", "y", ""}}), {"condense"}, {{"1987", "y", ""}},
                        false},
            YearGridRow{"expand_then_condense",
                        {{"1988", "", ""}, {"1990", "a", "b"}, {"1992", "", "c"}, {"1994", "  ", ""}},
                        {"expand", "condense"},
                        {{"1990", "a", "b"}, {"1991", "", ""}, {"1992", "", "c"}},
                        false}),
        ::testing::Values(0, 1)),
    [](const auto& info) {
      // The row's name gets a suffix for the grid, so each combination has its own test name.
      return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) == 0 ? "_cpue" : "_ages");
    });

TEST_F(DimensionTest, TheAgeOfAFisheryRowIsDataToo) {
  useCase(1985, 1995, 2, 1, 1);
  CellSheet& ages = input().CellSheet(1);
  ages.setTextMatrix(5, 4, QStringLiteral("0.3"));  // 1989, age 2
  ages.setTextMatrix(7, 3, QStringLiteral("0.1"));  // 1991, age 1
  input().cmdCondenseGrd(1).setEnabled(true);
  // Condense is enabled directly because this test does not go through clickIntoGrid.
  input().cmdCondenseGrd(1).click();
  // Age values alone make 1989 and 1991 data years, so the span from 1989 to 1991 is kept. In the
  // 1991 row the fit flag and samples stay blank.
  EXPECT_EQ(columnTexts(ages, 0), QStringList({"Year", "1989", "1990", "1991"}));
  EXPECT_EQ(rowTexts(ages, 3), QStringList({"1991", "", "", "0.1", ""}));
}

// The shown survey's span, in a case of 1985 .. 2000: survey 1 over
// 1990 .. 1999.
class SurveySpan : public DimensionTest {
 protected:
  void SetUp() override {
    DimensionTest::SetUp();
    useCase(1985, 2000, 2, 2, 1);
    // Survey 1 gets the span 1990 to 1999 inside the case's 1985 to 2000.
    chooseSurveySpan(1, 1990, 1999);
  }
};

TEST_F(SurveySpan, ValuesOfYearsLeftOutComeBackWhenTheSpanWidens) {
  FrmInput& in = input();
  // Input grid 16 holds the shown survey's index and grid 15 its ages, one row per survey year.
  CellSheet& index = in.CellSheet(16);
  CellSheet& ages = in.CellSheet(15);
  ASSERT_EQ(columnTexts(index, 0).mid(1), yearTexts(1990, 1999));
  index.setTextMatrix(1, 1, QStringLiteral("1.5"));  // 1990
  index.setTextMatrix(2, 1, QStringLiteral("2.5"));  // 1991
  ages.setTextMatrix(2, 4, QStringLiteral("0.4"));   // 1991, age 2
  leaveSurveyGrids();

  // Moving the start to 1992 removes the 1990 and 1991 rows, leaving 8 years with a blank index
  // column.
  choose(*in.cmbSurvFYear, 1992);
  EXPECT_EQ(columnTexts(index, 0).mid(1), yearTexts(1992, 1999));
  EXPECT_EQ(columnTexts(ages, 0).mid(1), yearTexts(1992, 1999));
  EXPECT_EQ(columnTexts(index, 1).mid(1), QStringList(8, QString()));
  const shell::CaseState& s = app.state;
  EXPECT_EQ(std::make_tuple(s.SurveyFirstYear[1], s.SurveyLastYear[1], s.SurveyNumYears[1]),
            std::make_tuple(1992, 1999, 8));

  // Widening back to 1990 brings back 1.5, 2.5 and the age value. Values outside the span are
  // kept, not discarded, when rows are removed.
  choose(*in.cmbSurvFYear, 1990);
  EXPECT_EQ(columnTexts(index, 1).mid(1, 3), QStringList({"1.5", "2.5", ""}));
  EXPECT_EQ(ages.TextMatrix(2, 4), "0.4");

  // A one-year span is a span.
  choose(*in.cmbSurvXYear, 1990);
  EXPECT_EQ(columnTexts(index, 0).mid(1), QStringList{"1990"});
  EXPECT_EQ(columnTexts(index, 1).mid(1), QStringList{"1.5"});
  EXPECT_TRUE(services.boxes().isEmpty());
}

struct RefusalRow {
  const char* name;
  bool start;  // the start year is chosen, else the end year
  int year;
  const char* message;
};

void PrintTo(const RefusalRow& row, std::ostream* os) { *os << row.name; }

class SpanRefusal : public SurveySpan, public ::testing::WithParamInterface<RefusalRow> {};

TEST_P(SpanRefusal, RestoresTheListAndChangesNothing) {
  const RefusalRow& row = GetParam();
  FrmInput& in = input();
  platform::ComboBox& list = row.start ? *in.cmbSurvFYear : *in.cmbSurvXYear;
  // The list's text is taken before the refused choice, so its restoration can be checked.
  const QString before = list.Text();
  services.answerNext(QString::fromLatin1(row.message), platform::answer::OK);
  choose(list, row.year);
  ASSERT_EQ(services.boxTexts(), QStringList{QString::fromLatin1(row.message)});
  EXPECT_EQ(services.boxes().front().icon(), platform::mb::Exclamation);
  EXPECT_EQ(list.Text(), before);
  const shell::CaseState& s = app.state;
  // The span stays 1990 to 1999, 10 years, and the grid's years are unchanged.
  EXPECT_EQ(std::make_tuple(s.SurveyFirstYear[1], s.SurveyLastYear[1], s.SurveyNumYears[1]),
            std::make_tuple(1990, 1999, 10));
  EXPECT_EQ(columnTexts(in.CellSheet(16), 0).mid(1), yearTexts(1990, 1999));
}

INSTANTIATE_TEST_SUITE_P(
    Spans, SpanRefusal,
    ::testing::Values(RefusalRow{"start_after_the_end", true, 2000,
                                 "Please Select a Survey Start Year that Comes BEFORE \r\nthe Survey End Year"},
                      RefusalRow{"end_before_the_start", false, 1986,
                                 "Please Select a Survey End Year that Comes AFTER \r\nthe Survey Start Year"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace inputeditor
