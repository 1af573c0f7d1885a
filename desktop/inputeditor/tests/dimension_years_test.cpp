// A new first or last year, chosen in the input-data window's lists: every
// grid indexed by year in both windows and the per-survey store follow it,
// keeping what was entered by year.
#include <tuple>

#include "desktop/inputeditor/dimension_lists.h"
#include "desktop/inputeditor/input_loading.h"
#include "desktop/inputeditor/tests/dimension_test.h"

namespace inputeditor {
namespace {

using cellworks::CellSheet;
using testing::DimensionTest;

// The grids indexed by year: the input-data window's, then the parameter
// window's (by code from 100).
const int InputYearGrids[] = {0, 1, 4, 5, 6, 7, 14};
const int ParameterYearGrids[] = {1, 7};

struct OneYearRow {
  const char* name;
  bool chooseStart;  // the start year is chosen, else the end year
  int year;
  const char* message;
};

void PrintTo(const OneYearRow& row, std::ostream* os) { *os << row.name; }

class OneYearCase : public DimensionTest, public ::testing::WithParamInterface<OneYearRow> {};

TEST_P(OneYearCase, LeavesEveryYearGridWithOneRow) {
  const OneYearRow& row = GetParam();
  useCase(1980, 2000, 5, 2, 2);
  const QString year = QString::number(row.year);
  services.answerNext(QString::fromLatin1(row.message), platform::answer::OK);
  choose(row.chooseStart ? *input().cmbNFYear : *input().cmbNXYear, row.year);

  ASSERT_EQ(services.boxTexts(), QStringList({QString::fromLatin1(row.message)}));
  EXPECT_EQ(services.boxes().front().icon(), platform::mb::Information);
  EXPECT_EQ(input().cmbNFYear->Text(), year);
  EXPECT_EQ(input().cmbNXYear->Text(), year);
  for (int grid : InputYearGrids) EXPECT_EQ(columnTexts(input().CellSheet(grid), 0).mid(1), QStringList{year}) << grid;
  for (int grid : ParameterYearGrids) EXPECT_EQ(columnTexts(pin().CellSheet1(grid), 0).mid(1), QStringList{year}) << grid;
  for (int grid : {15, 16}) EXPECT_EQ(columnTexts(input().CellSheet(grid), 0).mid(1), QStringList{year}) << grid;
  // The recruitment deviations start five ages before: the recruitment
  // year can only be the first year.
  EXPECT_EQ(columnTexts(pin().CellSheet1(0), 0).mid(1), yearTexts(row.year - 4, row.year));
  EXPECT_EQ(columnTexts(input().CellSheet(8), 1).mid(1), QStringList{year});
  EXPECT_EQ(columnTexts(input().CellSheet(8), 2).mid(1), QStringList{year});

  const shell::CaseState& s = app.state;
  EXPECT_EQ(std::make_tuple(s.FirstYear, s.LastYear, s.NumYears), std::make_tuple(row.year, row.year, 1));
  EXPECT_EQ(std::make_tuple(s.CaseFirstYear, s.CaseLastYear, s.CaseNumYears), std::make_tuple(row.year, row.year, 1));
  EXPECT_EQ(std::make_tuple(s.NumFisheryAgeYears, s.NumCpueYears, s.CaseNumSelPeriods), std::make_tuple(1, 1, 1));
  for (int survey = 1; survey <= 2; ++survey) {
    EXPECT_EQ(std::make_tuple(s.SurveyFirstYear[survey], s.SurveyLastYear[survey], s.SurveyNumYears[survey]),
              std::make_tuple(row.year, row.year, 1));
  }
  EXPECT_EQ(s.SurveyIndexData.rowCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Years, OneYearCase,
    ::testing::Values(OneYearRow{"start_after_the_end", true, 2005, "Resetting End Year to Next Available Year"},
                      OneYearRow{"end_before_the_start", false, 1970, "Resetting First Year to First Available Year"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DimensionTest, AStartEqualToTheGridsFirstYearReshapesNothing) {
  useCase(1980, 2000, 3, 1, 1);
  CellSheet& ages = input().CellSheet(1);
  ages.setTextMatrix(11, 3, QStringLiteral("0.5"));  // 1990
  input().cmdCondenseGrd(1).click();
  ASSERT_EQ(columnTexts(ages, 0), QStringList({"Year", "1990"}));
  {
    // The list shows another year without the case having followed it, as
    // a case being read leaves it.
    const InputLoadingScope loading(app.state);
    input().cmbNFYear->setText(QStringLiteral("1985"));
  }
  choose(*input().cmbNFYear, 1980);
  EXPECT_EQ(columnTexts(ages, 0), QStringList({"Year", "1990"}));
  EXPECT_TRUE(input().cmdExpandGrd(1).isEnabled());
  EXPECT_EQ(app.state.NumFisheryAgeYears, 1);
  EXPECT_EQ(input().CellSheet(0).Rows(), 22);
  EXPECT_TRUE(services.boxes().isEmpty());
}

// Every year grid of both windows holds "grid:year:column" in each cell;
// after a new range each year that stays has exactly its cells, each new
// year only its year.
class KeptByYear : public DimensionTest {
 protected:
  void SetUp() override {
    DimensionTest::SetUp();
    useCase(1980, 2000, 3, 1, 1);
    for (int grid : InputYearGrids) markByYear(input().CellSheet(grid), grid);
    for (int grid : {0, 1, 7}) markByYear(pin().CellSheet1(grid), 100 + grid);
  }
  static void markByYear(CellSheet& grid, int code) {
    for (int row = 1; row < grid.Rows(); ++row) {
      for (int col = 1; col < grid.Cols(); ++col) grid.setTextMatrix(row, col, mark(code, grid.TextMatrix(row, 0), col));
    }
  }
  static QString mark(int code, const QString& year, int col) {
    return QStringLiteral("%1:%2:%3").arg(code).arg(year).arg(col);
  }
  // Rows first .. last, those of keptFirst .. keptLast with their marks,
  // the others empty.
  void expectByYear(CellSheet& grid, int code, int first, int last, int keptFirst, int keptLast) {
    EXPECT_EQ(columnTexts(grid, 0).mid(1), yearTexts(first, last)) << code;
    for (int row = 1; row < grid.Rows(); ++row) {
      const QString year = grid.TextMatrix(row, 0);
      const bool kept = year.toInt() >= keptFirst && year.toInt() <= keptLast;
      for (int col = 1; col < grid.Cols(); ++col) {
        EXPECT_EQ(grid.TextMatrix(row, col), kept ? mark(code, year, col) : QString()) << code << " " << year.toStdString();
      }
    }
  }
};

TEST_F(KeptByYear, NarrowingAndWideningTheRange) {
  // The fishery age grid condensed first, without its empty first year:
  // its rows come back at their years.
  CellSheet& ages = input().CellSheet(1);
  for (int col = 1; col < ages.Cols(); ++col) ages.setTextMatrix(1, col, QString());
  input().cmdCondenseGrd(1).click();
  ASSERT_EQ(columnTexts(ages, 0).mid(1), yearTexts(1981, 2000));

  choose(*input().cmbNFYear, 1983);
  choose(*input().cmbNXYear, 1998);
  for (int grid : InputYearGrids) expectByYear(input().CellSheet(grid), grid, 1983, 1998, 1983, 1998);
  for (int grid : {1, 7}) expectByYear(pin().CellSheet1(grid), 100 + grid, 1983, 1998, 1983, 1998);
  // Three ages before the first year, the recruitment year being the first.
  expectByYear(pin().CellSheet1(0), 100, 1981, 1998, 1981, 1998);

  // Wider again: the years dropped come back empty.
  choose(*input().cmbNXYear, 2003);
  choose(*input().cmbNFYear, 1978);
  for (int grid : InputYearGrids) expectByYear(input().CellSheet(grid), grid, 1978, 2003, 1983, 1998);
  for (int grid : {1, 7}) expectByYear(pin().CellSheet1(grid), 100 + grid, 1978, 2003, 1983, 1998);
  // The recruitment year 1983 stays chosen and is no longer the first.
  EXPECT_EQ(input().cmbRecYr->Text(), "1983");
  expectByYear(pin().CellSheet1(0), 100, 1983, 2003, 1983, 1998);

  // The two fishery grids stay expanded over the case.
  const shell::CaseState& s = app.state;
  EXPECT_EQ(std::make_tuple(s.NumFisheryAgeYears, s.NumCpueYears, s.CaseNumYears), std::make_tuple(26, 26, 26));
  for (int code : {0, 1}) {
    EXPECT_FALSE(input().cmdExpandGrd(code).isEnabled());
    EXPECT_TRUE(input().cmdCondenseGrd(code).isEnabled());
  }
  // A later change of the ages lays the fishery age grid out for its rows.
  choose(*input().cmbNAges, 4);
  EXPECT_EQ(ages.Rows(), 27);
  EXPECT_EQ(ages.TextMatrix(26, 0), "2003");
  EXPECT_TRUE(services.boxes().isEmpty());
}

TEST_F(DimensionTest, AYearGridKeepsTheLaterOfTwoRowsAndDropsRowsWithoutAYear) {
  useCase(1980, 1989, 2, 1, 1);
  CellSheet& weights = input().CellSheet(4);
  for (int row = 1; row <= 10; ++row) weights.setTextMatrix(row, 1, QStringLiteral("w%1").arg(row));
  weights.setTextMatrix(4, 0, QStringLiteral("1982"));  // a second 1982, later than row 3
  weights.setTextMatrix(5, 0, QString());
  weights.setTextMatrix(6, 0, QStringLiteral("abc"));
  weights.setTextMatrix(7, 0, QStringLiteral("99999"));
  weights.setTextMatrix(8, 0, QStringLiteral("1987.4"));  // a year read rounded
  choose(*input().cmbNXYear, 1990);
  EXPECT_EQ(columnTexts(weights, 1).mid(1),
            QStringList({"w1", "w2", "w4", "", "", "", "", "w8", "w9", "w10", ""}));
  EXPECT_EQ(weights.TextMatrix(8, 0), "1987.4");  // the row moves whole
  EXPECT_EQ(weights.TextMatrix(4, 0), "1983");
}

// New general parameter ranges that cut the case refill both year lists;
// the case, its grids and the store follow the years the lists keep.
TEST_F(DimensionTest, YearListsRefilledForNarrowerRangesReshapeTheCaseOnce) {
  useCase(1980, 2000, 2, 1, 1);
  shell::CaseState& s = app.state;
  s.SurveyIndexData(11, 1, 1) = QStringLiteral("i1990");
  s.YearListMin = 1985;
  s.YearListMax = 1995;
  FillYearAndAgeCombos(app);
  EXPECT_EQ(std::make_tuple(s.CaseFirstYear, s.CaseLastYear, s.CaseNumYears), std::make_tuple(1985, 1995, 11));
  EXPECT_EQ(input().cmbNFYear->Text(), "1985");
  EXPECT_EQ(input().cmbNXYear->Text(), "1995");
  EXPECT_EQ(columnTexts(input().CellSheet(0), 0).mid(1), yearTexts(1985, 1995));
  ASSERT_EQ(s.SurveyIndexData.rowCount(), 11);
  EXPECT_EQ(s.SurveyIndexData(6, 1, 1), "i1990");
  EXPECT_EQ(std::make_pair(s.SurveyFirstYear[1], s.SurveyLastYear[1]), std::make_pair(1985, 1995));
  EXPECT_EQ(comboItems(*input().cmbSurvFYear), yearTexts(1985, 1995));
  EXPECT_EQ(input().CellSheet(16).TextMatrix(6, 1), "i1990");
  EXPECT_TRUE(services.boxes().isEmpty());
}

// The per-survey store across a new range: survey 1 spans the case, survey
// 2 1982 .. 1990, survey 3 1980 .. 1984; every cell holds its own year.
struct StoreRangeRow {
  const char* name;
  int first, last;
  int spans[3][2];
};

void PrintTo(const StoreRangeRow& row, std::ostream* os) { *os << row.name; }

class StoreAcrossRanges : public DimensionTest, public ::testing::WithParamInterface<StoreRangeRow> {};

TEST_P(StoreAcrossRanges, KeepsEveryCellAtItsYear) {
  const StoreRangeRow& row = GetParam();
  useCase(1980, 2000, 2, 3, 1);
  shell::CaseState& s = app.state;
  const auto cell = [](int year, int slot, int survey) { return QStringLiteral("%1.%2.%3").arg(year).arg(slot).arg(survey); };
  for (int survey = 1; survey <= 3; ++survey) {
    for (int r = 1; r <= 21; ++r) {
      for (int slot = 1; slot <= 2; ++slot) s.SurveyIndexData(r, slot, survey) = cell(1979 + r, slot, survey);
      for (int slot = 1; slot <= 4; ++slot) s.SurveyAgeCompData(r, slot, survey) = cell(1979 + r, slot, survey);
    }
  }
  chooseSurveySpan(2, 1982, 1990);
  chooseSurveySpan(3, 1980, 1984);
  choose(*input().cmbiSurv, QStringLiteral("Survey 1"));

  // The start first, unless that would pass the old end.
  if (row.first <= 2000) {
    choose(*input().cmbNFYear, row.first);
    choose(*input().cmbNXYear, row.last);
  } else {
    choose(*input().cmbNXYear, row.last);
    choose(*input().cmbNFYear, row.first);
  }
  const int rows = row.last - row.first + 1;
  ASSERT_EQ(s.SurveyIndexData.rowCount(), rows);
  ASSERT_EQ(s.SurveyAgeCompData.rowCount(), rows);
  for (int survey = 1; survey <= 3; ++survey) {
    for (int r = 1; r <= rows; ++r) {
      const int year = row.first + r - 1;
      const bool kept = year >= 1980 && year <= 2000;
      for (int slot = 1; slot <= 2; ++slot) {
        EXPECT_EQ(s.SurveyIndexData(r, slot, survey), kept ? cell(year, slot, survey) : QString()) << year;
      }
      for (int slot = 1; slot <= 4; ++slot) {
        EXPECT_EQ(s.SurveyAgeCompData(r, slot, survey), kept ? cell(year, slot, survey) : QString()) << year;
      }
      EXPECT_EQ(s.SurveyIndexData(r, 0, survey), kept ? QString::number(year) : QString());
    }
    EXPECT_EQ(std::make_pair(s.SurveyFirstYear[survey], s.SurveyLastYear[survey]),
              std::make_pair(row.spans[survey - 1][0], row.spans[survey - 1][1]))
        << "survey " << survey;
    EXPECT_EQ(s.SurveyNumYears[survey], s.SurveyLastYear[survey] - s.SurveyFirstYear[survey] + 1);
  }
  // Survey 1 shown again over its years, from the store.
  EXPECT_EQ(input().cmbSurvFYear->List(0), QString::number(row.first));
  EXPECT_EQ(input().cmbSurvXYear->ListCount(), rows);
  EXPECT_EQ(input().cmbSurvFYear->Text(), QString::number(row.spans[0][0]));
  EXPECT_EQ(input().cmbSurvXYear->Text(), QString::number(row.spans[0][1]));
  const CellSheet& index = input().CellSheet(16);
  EXPECT_EQ(columnTexts(index, 0).mid(1), yearTexts(row.spans[0][0], row.spans[0][1]));
  EXPECT_EQ(index.TextMatrix(1, 1), row.spans[0][0] <= 2000 ? cell(row.spans[0][0], 1, 1) : QString());
  EXPECT_TRUE(services.boxes().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, StoreAcrossRanges,
    ::testing::Values(
        StoreRangeRow{"two_years_earlier", 1978, 2000, {{1980, 2000}, {1982, 1990}, {1980, 1984}}},
        StoreRangeRow{"five_years_later", 1985, 2000, {{1985, 2000}, {1985, 1990}, {1985, 2000}}},
        StoreRangeRow{"ten_years_later", 1990, 2000, {{1990, 2000}, {1990, 1990}, {1990, 2000}}},
        StoreRangeRow{"an_earlier_end", 1975, 1983, {{1980, 1983}, {1982, 1983}, {1980, 1983}}},
        StoreRangeRow{"wholly_after", 2001, 2004, {{2001, 2004}, {2001, 2004}, {2001, 2004}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace inputeditor
