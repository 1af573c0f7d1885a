/*
 * Checks that FormatInputGrid lays out each input-editor grid selected by a code, and that it
 * leaves every grid alone for codes it does not handle. A parameterised table gives, for each
 * handled code, the window and grid index it works on. It also gives the shape, column widths,
 * header height, format string and header texts expected on a small case, which LayoutTable loads
 * and prepares before every test. Single-grid tests then trace how derived values come out: period
 * end years, ages-to-estimate resets with their one message, the CPUE fit column, year labels
 * while a case loads, centred survey columns, multiplier defaults, and a grid error reaching the
 * caller.
 */
#include <map>
#include <vector>

#include "desktop/inputeditor/input_grid_layouts.h"
#include "desktop/inputeditor/input_loading.h"
#include "desktop/inputeditor/model_choices.h"
#include "desktop/inputeditor/tests/input_editor_test.h"
#include "platform/flexgrid/flexgrid_codes.h"
#include "platform/olecolor.h"

namespace inputeditor {
namespace {

using cellworks::CellSheet;
using testing::InputEditorTest;

// Written into widths and the header height before a layout runs, so a checked value can only
// match if the layout wrote it; a row whose headerHeight is Scribbled expects the header height to
// be left untouched.
constexpr int Scribbled = 123;  // a width or height no layout sets

// One grid code's layout on the small case of LayoutTable: 1990 to 1994,
// three ages, two surveys, two periods starting 1990 and 1992.
struct LayoutRow {
  // Suffix of the test name, through the name generator and PrintTo, so it must be a valid gtest
  // name of letters, digits and underscores.
  const char* name;
  // The code passed to FormatInputGrid; it is not the grid index, e.g. code 1 lays out input grid
  // 0 and code 2 lays out grid 1.
  int code;
  // True for codes 32 to 37, whose grids are CellSheet1 on the parameter window rather than
  // CellSheet on the input window.
  bool parameterWindow;
  int grid;
  // Counts include the header row and the label column: 6 rows is one header row plus the five
  // years.
  int rows;
  int cols;
  // Only the columns listed are checked; a width of 0, as for codes 10 and 16, is a hidden fit
  // column.
  std::map<int, int> widths;  // column -> twips
  int headerHeight;           // Scribbled: left as it was
  // Compared exactly with FormatString; an empty string means the grid has none.
  const char* format;
  // Texts of the header row, one per column, so the list's length equals cols; compared as a whole
  // list.
  QStringList row0;
  // Texts of column 0, one per row, so the list's length equals rows.
  QStringList col0;
};

// Lets gtest print a failing parameter by its name instead of a byte dump of the struct.
void PrintTo(const LayoutRow& row, std::ostream* os) { *os << row.name; }

// The labels of the small case set up in LayoutTable::SetUp; the layouts are expected to write
// these exact strings.
const QStringList Years = {"1990", "1991", "1992", "1993", "1994"};
const QStringList Ages = {"Age 1", "Age 2", "Age 3"};
const QStringList Surveys = {"Survey 1", "Survey 2"};

// Takes head by value, appends tail and returns the copy, so lists can be built inline:
// with({"Year"}, Years) gives Year, 1990 to 1994, six texts for six rows.
QStringList with(QStringList head, const QStringList& tail) { return head << tail; }

// Codes 1 to 16 work on the input window and 32 to 37 on the parameter window. The period labels
// read 1990 - 1991 and 1992 - 1994 because SetUp starts period 2 in 1992, so period 1 ends the
// year before and period 2 ends with the case in 1994. Code 32's labels have wider spacing than
// those of codes 12 and 33, and each is compared exactly.
const LayoutRow Layouts[] = {
    {"code1_catch_biomass", 1, false, 0, 6, 2, {{1, 1600}}, Scribbled, "", {"Year", "Catch Biomass"},
     with({"Year"}, Years)},
    {"code2_fishery_age_composition", 2, false, 1, 6, 6, {{0, 700}, {1, 900}, {2, 1000}}, Scribbled, " | ^ ",
     with({"Year", "Fit? (y/n)", "# Samples"}, Ages), with({"Year"}, Years)},
    {"code3_survey_age_composition", 3, false, 15, 6, 6, {{0, 700}, {1, 900}, {2, 700}, {3, 1400}, {4, 1400}, {5, 1400}},
     700, "  |  | ^ | ", with({"Year", "# Samples", "Fit Age Data? (y/n)"}, Ages), with({"Year"}, Years)},
    {"code4_mortality_before_surveys", 4, false, 3, 2, 2, {{0, 1300}, {1, 1300}}, 600, "", Surveys, {"Survey 1", ""}},
    {"code5_catch_weight", 5, false, 6, 6, 4, {}, Scribbled, "", with({"Year"}, Ages), with({"Year"}, Years)},
    {"code6_stock_weight", 6, false, 4, 6, 4, {}, Scribbled, "", with({"Year"}, Ages), with({"Year"}, Years)},
    {"code7_maturity", 7, false, 7, 6, 4, {}, Scribbled, "", with({"Year"}, Ages), with({"Year"}, Years)},
    {"code8_selectivity_periods", 8, false, 8, 3, 3, {}, Scribbled, "", {"Period", "Start Year", "End Year"},
     {"Period", "1", "2"}},
    {"code9_survey_emphases", 9, false, 9, 3, 3, {{0, 2000}, {1, 1200}, {2, 1200}}, 500, "",
     {"", "Age Composition", "Biomass Index"}, with({""}, Surveys)},
    {"code10_fishery_cpue_unfitted", 10, false, 5, 6, 3, {{0, 800}, {1, 1300}, {2, 0}}, 500, "  |  | ^ ",
     {"Year", "Observed CPUE", "Fit CPUE? (y=yes, n=no)"}, with({"Year"}, Years)},
    {"code11_ages_in_survey_index", 11, false, 10, 4, 3, {{0, 800}, {1, 1100}, {2, 1100}}, 500, " | ^ | ^ ",
     with({""}, Surveys), with({""}, Ages)},
    {"code12_fishery_ages_to_estimate", 12, false, 11, 3, 2, {{0, 2800}}, Scribbled, "", {"", "# Ages"},
     {"", "Select. Period 1: 1990 - 1991", "Select. Period 2: 1992 - 1994"}},
    {"code13_survey_ages_to_estimate", 13, false, 12, 3, 2, {{0, 2800}}, Scribbled, "", {"", "# Ages"},
     with({""}, Surveys)},
    {"code14_spawning_weight", 14, false, 14, 6, 4, {}, Scribbled, "", with({"Year"}, Ages), with({"Year"}, Years)},
    {"code15_m_multiplier", 15, false, 13, 4, 2, {{0, 800}, {1, 1200}}, Scribbled, "", {"", "Multiplier"},
     with({""}, Ages)},
    {"code16_survey_index_unfitted", 16, false, 16, 6, 3, {{0, 700}, {1, 1400}, {2, 0}}, 700, "  |  | ^ ",
     {"Year", "Biomass Index", "Fit Index Values? (y/n)"}, with({"Year"}, Years)},
    {"code32_parametric_fishery_selectivity", 32, true, 2, 4, 3, {{0, 1020}, {1, 1100}, {2, 1100}}, 900, "",
     {"", "Select. Period 1:   1990 - 1991", "Select. Period 2:   1992 - 1994"},
     {"", "log gamma", "log beta", "log a50"}},
    {"code33_nonparametric_fishery_selectivity", 33, true, 4, 3, 4, {{0, 2800}}, Scribbled, "", with({""}, Ages),
     {"", "Select. Period 1: 1990 - 1991", "Select. Period 2: 1992 - 1994"}},
    {"code34_survey_index_parameters", 34, true, 3, 3, 3, {{0, 1020}, {1, 1100}, {2, 1100}}, 500, "",
     with({""}, Surveys), {"", "q", "exponent"}},
    {"code35_parametric_survey_selectivity", 35, true, 5, 4, 3, {{0, 1020}, {1, 1100}, {2, 1100}}, 900, "",
     with({""}, Surveys), {"", "log gamma", "log beta", "log a50"}},
    {"code36_nonparametric_survey_selectivity", 36, true, 6, 3, 4, {{0, 2800}}, Scribbled, "", with({""}, Ages),
     with({""}, Surveys)},
    {"code37_annual_fishery_selectivity_leaves_its_corner", 37, true, 7, 6, 4, {{1, 1100}, {2, 1100}, {3, 1100}},
     Scribbled, "", with({""}, Ages), with({""}, Years)},
};

// Shared by the parameterised test and the no-change tests, which all need the same loaded case
// and prepared periods.
class LayoutTable : public InputEditorTest, public ::testing::WithParamInterface<LayoutRow> {
 protected:
  void SetUp() override {
    InputEditorTest::SetUp();
    // Start year, end year, ages, surveys and selectivity periods: 1990 to 1994, three ages, two
    // surveys, two periods.
    useCase(1990, 1994, 3, 2, 2);
    // Start year of period 2 (row 2, column 1 of the periods grid). It must be set before code 8
    // is formatted, because that layout derives the end years from the starts.
    input().CellSheet(8).setTextMatrix(2, 1, QStringLiteral("1992"));
    FormatInputGrid(app, 8);
    // Refreshes the selectivity period labels for codes 2, 3 and 4 only after code 8 has laid out
    // the periods grid.
    for (int code : {2, 3, 4}) RefreshSelectivityPeriodLabels(app, code);
  }
  CellSheet& grid(const LayoutRow& row) {
    // Picks the window by parameterWindow, then the grid by its index within that window's grid
    // array.
    return row.parameterWindow ? pin().CellSheet1(row.grid) : input().CellSheet(row.grid);
  }
};

TEST_P(LayoutTable, ShapesHeadsAndLabelsItsGrid) {
  const LayoutRow& row = GetParam();
  CellSheet& sheet = grid(row);
  // Another shape, no headers or labels, other widths: the layout puts back
  // everything it owns.
  sheet.setRows(9);
  sheet.setCols(9);
  sheet.setFormatString(QString());
  // Nine columns are scrambled, more than any layout keeps, so every column a row checks starts at
  // Scribbled.
  for (int col = 0; col < 9; ++col) {
    sheet.setTextMatrix(0, col, QString());
    sheet.setColWidth(col, Scribbled);
  }
  for (int r = 0; r < 9; ++r) sheet.setTextMatrix(r, 0, QString());
  // Rows that expect Scribbled as the header height then prove the layout left row 0's height
  // alone.
  sheet.setRowHeight(0, Scribbled);
  {
    // The year labels of grids 1 and 5 are written while a case loads.
    const InputLoadingScope loading(app.state);
    // The loading scope lasts only for this block, so the expectations below run with loading off
    // again.
    FormatInputGrid(app, row.code);
  }
  EXPECT_EQ(sheet.Rows(), row.rows);
  EXPECT_EQ(sheet.Cols(), row.cols);
  // Only the listed columns are checked; the others may still hold Scribbled.
  for (const auto& [col, width] : row.widths) EXPECT_EQ(sheet.ColWidth(col), width) << "column " << col;
  EXPECT_EQ(sheet.RowHeight(0), row.headerHeight);
  EXPECT_EQ(sheet.FormatString(), QString::fromLatin1(row.format));
  EXPECT_EQ(rowTexts(sheet, 0), row.row0);
  EXPECT_EQ(columnTexts(sheet, 0), row.col0);
  // On the small case no entry is out of range, so no message box may have been shown.
  EXPECT_TRUE(services.boxes().isEmpty());
}

// Names each instance after its row, e.g.
// Codes/LayoutTable.ShapesHeadsAndLabelsItsGrid/code1_catch_biomass.
INSTANTIATE_TEST_SUITE_P(Codes, LayoutTable, ::testing::ValuesIn(Layouts),
                         [](const auto& info) { return std::string(info.param.name); });

// Everything a layout could touch on both windows: shapes, widths, header
// heights and texts.
QStringList snapshot(FrmInput& input, FrmPin& pin) {
  // Each grid adds one line with its name, rows x cols and header height, then one line per column
  // width, then one line per row with its texts joined by '|'. Equal lists mean none of these
  // changed; format strings, alignments and colours are not recorded.
  QStringList state;
  const auto add = [&](const CellSheet& grid) {
    state << QStringLiteral("%1 %2x%3 h%4").arg(grid.objectName()).arg(grid.Rows()).arg(grid.Cols()).arg(grid.RowHeight(0));
    for (int col = 0; col < grid.Cols(); ++col) state << QString::number(grid.ColWidth(col));
    for (int row = 0; row < grid.Rows(); ++row) state << InputEditorTest::rowTexts(grid, row).join(u'|');
  };
  // Input grids come first, then parameter grids, each in the order indexes() returns, so two
  // snapshots line up line by line.
  for (int index : input.CellSheet.indexes()) add(input.CellSheet(index));
  for (int index : pin.CellSheet1.indexes()) add(pin.CellSheet1(index));
  return state;
}

TEST_F(LayoutTable, OtherCodesChangeNothing) {
  const QStringList before = snapshot(input(), pin());
  // Codes with no row in Layouts: zero, the gap from 17 to 31, values past 37 and a negative one;
  // each must leave both windows as they were.
  for (int code : {0, 17, 20, 25, 31, 38, 100, -1}) FormatInputGrid(app, code);
  EXPECT_EQ(snapshot(input(), pin()), before);
}

TEST_F(LayoutTable, ASecondCallWithTheSameDimensionsChangesNothing) {
  // Code 12 runs once before the baseline is taken, so whatever its first call changes is already
  // in the snapshot. Every handled code then runs again on the same dimensions and must change
  // nothing.
  FormatInputGrid(app, 12);
  const QStringList before = snapshot(input(), pin());
  for (int code = 1; code <= 16; ++code) FormatInputGrid(app, code);
  for (int code = 32; code <= 37; ++code) FormatInputGrid(app, code);
  EXPECT_EQ(snapshot(input(), pin()), before);
}

TEST_F(InputEditorTest, PeriodEndYearsFollowTheNextStartsAndArePaintedLikeHeaders) {
  // Three selectivity periods on a case from 1990 to 2008.
  useCase(1990, 2008, 3, 1, 3);
  CellSheet& periods = input().CellSheet(8);
  periods.setTextMatrix(1, 1, QStringLiteral("1985"));  // the first period starts with the case whatever it held
  // Period 2 starts in 2001 and period 3 is given no start.
  periods.setTextMatrix(2, 1, QStringLiteral("2001"));
  periods.setTextMatrix(3, 1, QString());
  FormatInputGrid(app, 8);
  // Period 3's blank start stays blank; it is not filled from the case.
  EXPECT_EQ(columnTexts(periods, 1), QStringList({"Start Year", "1990", "2001", ""}));
  // Traced: period 1 ends in 2000, one year before period 2's start of 2001. Period 2's end stays
  // blank because period 3's start is blank. Period 3 ends with the case in 2008.
  EXPECT_EQ(columnTexts(periods, 2), QStringList({"End Year", "2000", "", "2008"}));
  // The layout leaves the current cell on the last period's end year, row 3, column 2.
  EXPECT_EQ(periods.Row(), 3);
  EXPECT_EQ(periods.Col(), 2);
  for (int row = 1; row <= 3; ++row) {
    // Each end-year cell gets the same back colour that every grid stores as BackColorFixed,
    // together with a fixed fore colour, so it looks like the header cells.
    EXPECT_EQ(cellColors(periods, row, 2), std::make_pair(platform::OleColor{0x8000000F}, platform::OleColor{0x010101}))
        << "period " << row;
  }
}

TEST_F(InputEditorTest, APeriodStartWithTrailingCharactersCountsByItsLeadingNumber) {
  useCase(1990, 2008, 3, 1, 3);
  CellSheet& periods = input().CellSheet(8);
  // Only the leading digits count, so 1995x starts period 2 in 1995 and period 1 ends in 1994.
  periods.setTextMatrix(2, 1, QStringLiteral("1995x"));
  periods.setTextMatrix(3, 1, QStringLiteral("1989"));  // before the case
  FormatInputGrid(app, 8);
  // Period 3's start of 1989 lies before the case, so period 2 gets a blank end year rather than
  // 1988; period 3 still ends with the case in 2008.
  EXPECT_EQ(columnTexts(periods, 2), QStringList({"End Year", "1994", "", "2008"}));
}

TEST_F(InputEditorTest, AgesToEstimateAboveTheAgesAreResetAfterOneMessage) {
  // Ten ages and five periods, so ten is the upper bound for each entry.
  useCase(1990, 2000, 10, 1, 5);
  CellSheet& ages = input().CellSheet(11);
  const char* const typed[] = {"", "9", "12", "0", "15"};
  // Period rows 1 to 5 receive a blank, 9, 12, 0 and 15.
  for (int period = 1; period <= 5; ++period) ages.setTextMatrix(period, 1, QString::fromLatin1(typed[period - 1]));
  // Pre-answers, with OK, the message box the layout is expected to raise.
  services.answerNext("Number of Ages to Estimate Fishery Selectivity is Invalid", platform::answer::OK);
  FormatInputGrid(app, 12);
  // Traced: the blank becomes 10, 9 and 0 stay, and 12 and 15 exceed the ten ages and become 10.
  EXPECT_EQ(columnTexts(ages, 1), QStringList({"# Ages", "10", "9", "10", "0", "10"}));
  // Two entries are above the range, yet only one box is shown.
  ASSERT_EQ(services.boxes().size(), 1);
  // The complaint and the reset value are joined by a CR LF pair; the box title must be the
  // application's name.
  EXPECT_EQ(services.boxes()[0].text, "Number of Ages to Estimate Fishery Selectivity is Invalid\r\nResetting Value to 10");
  EXPECT_EQ(services.boxes()[0].icon(), platform::mb::Exclamation);
  EXPECT_EQ(services.boxes()[0].title, "Tervane");
}

TEST_F(InputEditorTest, SurveyAgesToEstimateKeepZeroAndNegativeValuesForTheChecks) {
  // Ten ages, three surveys and one period; this grid has one row per survey.
  useCase(1990, 2000, 10, 3, 1);
  CellSheet& ages = input().CellSheet(12);
  ages.setTextMatrix(1, 1, QStringLiteral("0"));
  ages.setTextMatrix(2, 1, QStringLiteral("-1"));
  ages.setTextMatrix(3, 1, QStringLiteral("1e999"));  // beyond any number: reset like a large one
  services.answerNext("Number of Ages to Estimate Survey Selectivity is Invalid", platform::answer::OK);
  FormatInputGrid(app, 13);
  // Traced: 0 and -1 stay as typed, 1e999 becomes 10, and a single box is shown.
  EXPECT_EQ(columnTexts(ages, 1), QStringList({"# Ages", "0", "-1", "10"}));
  EXPECT_EQ(services.boxes().size(), 1);
}

TEST_F(InputEditorTest, TheCpueFitColumnShowsOnlyWhileTheFitBoxIsTicked) {
  useCase(1990, 1994, 3, 1, 1);
  // Code 10 lays out the fishery CPUE grid, input grid 5, whose column 2 holds the fit flags.
  CellSheet& cpue = input().CellSheet(5);
  cpue.setTextMatrix(1, 2, QStringLiteral("y"));
  FormatInputGrid(app, 10);
  // Width 0 hides the fit column while chkFitFishCPUE is clear.
  EXPECT_EQ(cpue.ColWidth(2), 0);
  input().chkFitFishCPUE->setValue(1);
  // Ticking the box only takes effect on the next layout, so code 10 runs again.
  FormatInputGrid(app, 10);
  EXPECT_EQ(cpue.ColWidth(2), 1300);
  EXPECT_EQ(cpue.TextMatrix(1, 2), "y");  // the flags stay while hidden
}

TEST_F(InputEditorTest, YearGridsAreLabelledOnlyWhileACaseLoads) {
  useCase(1990, 1994, 3, 1, 1);
  shell::CaseState& s = app.state;
  CellSheet& ages = input().CellSheet(1);
  // Every year label is marked so the test can see whether the layout rewrote it.
  for (int row = 1; row < ages.Rows(); ++row) ages.setTextMatrix(row, 0, QStringLiteral("x"));
  s.NumFisheryAgeYears = 3;  // condensed
  FormatInputGrid(app, 2);
  // Outside loading, with three years, the grid shrinks to a header plus three rows and the x
  // labels stay.
  EXPECT_EQ(columnTexts(ages, 0), QStringList({"Year", "x", "x", "x"}));
  // With all five years restored, formatting inside the loading scope grows the grid back to six
  // rows and writes the labels 1990 to 1994.
  s.NumFisheryAgeYears = s.CaseNumYears;
  {
    const InputLoadingScope loading(s);
    FormatInputGrid(app, 2);
  }
  EXPECT_EQ(columnTexts(ages, 0), QStringList({"Year", "1990", "1991", "1992", "1993", "1994"}));
}

TEST_F(InputEditorTest, EachSurveyOfTheAgesInIndexGridIsACentredColumn) {
  // Three surveys give one label column plus three survey columns.
  useCase(1990, 1994, 3, 3, 1);
  const CellSheet& grid = input().CellSheet(10);
  // useCase alone lays out grid 10; each '^' section after the blank first section is one centred
  // survey column.
  EXPECT_EQ(grid.FormatString(), " | ^ | ^ | ^ ");
  EXPECT_EQ(grid.Cols(), 4);
  for (std::int16_t col = 1; col <= 3; ++col) EXPECT_EQ(grid.ColAlignment(col), platform::flex::AlignCenterCenter);
}

TEST_F(InputEditorTest, TheMultiplierOfTheOldestAgeIsOneAndNewAgesStartAtOne) {
  // Four ages, so rows 1 to 4 of grid 13 hold the multipliers, and row 4 is the oldest age.
  useCase(1990, 1994, 4, 1, 1);
  CellSheet& multiplier = input().CellSheet(13);
  multiplier.setTextMatrix(1, 1, QString());
  multiplier.setTextMatrix(2, 1, QStringLiteral("0.8"));
  multiplier.setTextMatrix(3, 1, QStringLiteral("  "));
  multiplier.setTextMatrix(4, 1, QStringLiteral("2"));
  FormatInputGrid(app, 15);
  // Traced: the blank and the whitespace-only rows become 1.0, 0.8 stays, and the oldest age's 2
  // is replaced by 1.0.
  EXPECT_EQ(columnTexts(multiplier, 1), QStringList({"Multiplier", "1.0", "0.8", "1.0", "1.0"}));
}

TEST_F(InputEditorTest, AGridErrorEndsTheLayoutAndReachesTheCaller) {
  useCase(1990, 1994, 3, 1, 1);
  app.state.CaseNumSelPeriods = 0;  // the periods grid needs a period
  // runtimeErrorOf runs the call and returns the runtime error it raised; SubscriptOutOfRange must
  // come out of FormatInputGrid rather than stop inside it.
  EXPECT_EQ(platform::runtimeErrorOf([&] { FormatInputGrid(app, 8); }), platform::err::SubscriptOutOfRange);
}

}  // namespace
}  // namespace inputeditor
