/*
 * Lays out the grids of the input-data and parameter windows by layout code. The Layouts table
 * pairs each GridCode with its grid and a layout function. FormatInputGrid finds the entry,
 * resolves the grid through reshapedGridOf, switches redraw off, and runs the function. Each
 * function reads the case's dimensions from app.state, resizes through shapeGrid, and writes
 * headers, row labels and widths. The survey grids take their survey from the input-data window's
 * cmbiSurv, so that window is reached through app.get whenever they are laid out.
 */
#include "desktop/inputeditor/input_grid_layouts.h"

#include <QScopeGuard>

#include <initializer_list>

#include "desktop/app/app.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/model_choices.h"
#include "desktop/inputeditor/survey_store.h"
#include "platform/numbers.h"
#include "platform/olecolor.h"
#include "platform/runtime_error.h"

namespace inputeditor {

namespace {

using cellworks::CellSheet;
using shell::surveyEntry;

QString ageHeader(int age) { return QStringLiteral("Age ") + QString::number(age); }

// Rows 1 .. count labelled with the years from `first`.
void labelYears(CellSheet& grid, int first, int count) {
  // Only column 0 is written; for example, first 1990 and count 3 label rows 1 to 3 as 1990, 1991
  // and 1992.
  for (int row = 1; row <= count; ++row) grid.setTextMatrix(row, 0, QString::number(first + row - 1));
}

// Rows 1 .. ages labelled "Age a".
void labelAgeRows(CellSheet& grid, int ages) {
  for (int age = 1; age <= ages; ++age) grid.setTextMatrix(age, 0, ageHeader(age));
}

// Columns `offset` + a headed "Age a".
void headAgeColumns(CellSheet& grid, int ages, int offset) {
  // The offset is the column before age 1: with offset 2, "Age 1" heads column 3, after Year, Fit
  // and # Samples.
  for (int age = 1; age <= ages; ++age) grid.setTextMatrix(0, offset + age, ageHeader(age));
}

// The column widths, column by column from column 0.
void setWidths(CellSheet& grid, std::initializer_list<int> widths) {
  // Columns past the list's end keep their widths.
  int col = 0;
  for (int width : widths) grid.setColWidth(col++, width);
}

// Row 0's texts, column by column from column 0.
void setHeaders(CellSheet& grid, std::initializer_list<const char*> headers) {
  int col = 0;
  for (const char* header : headers) grid.setTextMatrix(0, col++, QString::fromLatin1(header));
}


// The fit column (2) at its width, or hidden while its series is not fitted;
// its flags stay in the cells.
void applyFitColumn(CellSheet& grid, int width, const platform::CheckBox& fitted) {
  // The width is set every time, so a column hidden earlier comes back once its box is checked; an
  // unchecked box (Value 0) then hides it again.
  grid.setColWidth(2, width);
  if (fitted.Value() == 0) grid.setColWidth(2, 0);
}

// A survey grid's rows for the survey chosen in cmbiSurv.
struct ShownSurvey {
  // First year of the chosen survey, taken from SurveyFirstYear.
  int firstYear;
  // Number of years of that survey; the grid has one row more for its header.
  int years;
};

ShownSurvey shownSurvey(shell::App& app) {
  // ListIndex counts from 0 and surveys from 1, so the first entry in the list is survey 1.
  const int survey = app.get<FrmInput>().cmbiSurv->ListIndex() + 1;
  return {surveyEntry(app.state.SurveyFirstYear, survey), surveyEntry(app.state.SurveyNumYears, survey)};
}

void formatCatchBiomass(shell::App& app, CellSheet& grid) {
  const shell::CaseState& s = app.state;
  // One row per case year plus the header row; for example, 10 years give 11 rows.
  shapeGrid(grid, s.CaseNumYears + 1, 2);
  grid.setColWidth(1, 1600);
  setHeaders(grid, {"Year", "Catch Biomass"});
  labelYears(grid, s.CaseFirstYear, s.CaseNumYears);
}

void formatFisheryAgeComposition(shell::App& app, CellSheet& grid) {
  const shell::CaseState& s = app.state;
  // Three leading columns (Year, Fit, # Samples) come before the ages; for example, 5 ages give 8
  // columns, with age 1 in column 3.
  shapeGrid(grid, s.NumFisheryAgeYears + 1, s.CaseNumAges + 3);
  grid.setFormatString(QStringLiteral(" | ^ "));
  setWidths(grid, {700, 900, 1000});
  setHeaders(grid, {"Year", "Fit? (y/n)", "# Samples"});
  headAgeColumns(grid, s.CaseNumAges, 2);
  // While a case loads the grid spans every case year; otherwise its year
  // column belongs to expanding and condensing.
  if (s.InputLoading) labelYears(grid, s.CaseFirstYear, s.CaseNumYears);
}

void formatSurveyAgeComposition(shell::App& app, CellSheet& grid) {
  const ShownSurvey survey = shownSurvey(app);
  const int ages = app.state.CaseNumAges;
  // The leading columns here are Year, # Samples and then Fit, and the ages start at column 3; for
  // example, 4 ages fill columns 3 to 6, each 1400 wide.
  shapeGrid(grid, survey.years + 1, ages + 3);
  grid.setFormatString(QStringLiteral("  |  | ^ | "));
  setWidths(grid, {700, 900, 700});
  grid.setRowHeight(0, 700);
  setHeaders(grid, {"Year", "# Samples", "Fit Age Data? (y/n)"});
  for (int age = 1; age <= ages; ++age) {
    grid.setColWidth(age + 2, 1400);
    grid.setTextMatrix(0, age + 2, ageHeader(age));
  }
  labelYears(grid, survey.firstYear, survey.years);
}

void formatSurveyMortalityFraction(shell::App& app, CellSheet& grid) {
  const int surveys = app.state.CaseNumSurveys;
  // One row of values under the header and one column per survey, with column 0 holding survey 1;
  // RefreshSurveyLabels writes the survey headers.
  shapeGrid(grid, 2, surveys);
  for (int survey = 1; survey <= surveys; ++survey) grid.setColWidth(survey - 1, 1300);
  grid.setRowHeight(0, 600);
  RefreshSurveyLabels(app, 1);
}

void formatWeightsAtAge(shell::App& app, CellSheet& grid) {
  const shell::CaseState& s = app.state;
  // Shared by the catch weight, stock weight, maturity and spawning weight grids, as the Layouts
  // table shows: years down column 0, and ages in columns 1 to the age count.
  shapeGrid(grid, s.CaseNumYears + 1, s.CaseNumAges + 1);
  grid.setTextMatrix(0, 0, QStringLiteral("Year"));
  headAgeColumns(grid, s.CaseNumAges, 0);
  labelYears(grid, s.CaseFirstYear, s.CaseNumYears);
}

void formatSelectivityPeriods(shell::App& app, CellSheet& grid) {
  const shell::CaseState& s = app.state;
  // The last period is the one that runs to CaseLastYear.
  shapeSelectivityPeriods(grid, s.CaseFirstYear, s.CaseLastYear, s.CaseNumSelPeriods);
}

void formatSurveyEmphases(shell::App& app, CellSheet& grid) {
  // One row per survey; column 1 holds the age-composition emphasis and column 2 the index
  // emphasis.
  shapeGrid(grid, app.state.CaseNumSurveys + 1, 3);
  setWidths(grid, {2000, 1200, 1200});
  grid.setRowHeight(0, 500);
  grid.setTextMatrix(0, 1, QStringLiteral("Age Composition"));
  grid.setTextMatrix(0, 2, QStringLiteral("Biomass Index"));
  RefreshSurveyLabels(app, 2);
}

void formatFisheryCpue(shell::App& app, CellSheet& grid) {
  const shell::CaseState& s = app.state;
  // The row count follows NumCpueYears, not the case's years.
  shapeGrid(grid, s.NumCpueYears + 1, 3);
  grid.setFormatString(QStringLiteral("  |  | ^ "));
  setWidths(grid, {800, 1300, 1300});
  grid.setRowHeight(0, 500);
  setHeaders(grid, {"Year", "Observed CPUE", "Fit CPUE? (y=yes, n=no)"});
  if (s.InputLoading) labelYears(grid, s.CaseFirstYear, s.CaseNumYears);
  // At 1300 wide while the CPUE fit box is checked, hidden otherwise.
  applyFitColumn(grid, 1300, *app.get<FrmInput>().chkFitFishCPUE);
}

void formatAgesInSurveyIndex(shell::App& app, CellSheet& grid) {
  const shell::CaseState& s = app.state;
  shapeGrid(grid, s.CaseNumAges + 1, s.CaseNumSurveys + 1);
  // One segment for column 0, then one "| ^ " per survey; for example, 2 surveys give " | ^ | ^ ".
  grid.setFormatString(QStringLiteral(" ") + QStringLiteral("| ^ ").repeated(s.CaseNumSurveys));
  grid.setColWidth(0, 800);
  for (int survey = 1; survey <= s.CaseNumSurveys; ++survey) grid.setColWidth(survey, 1100);
  grid.setRowHeight(0, 500);
  labelAgeRows(grid, s.CaseNumAges);
  RefreshSurveyLabels(app, 5);
}

// The ages to estimate, one row per period or survey.
void formatFisherySelectivityAges(shell::App& app, CellSheet& grid) {
  // Passed by reference with shown set to true, so shapeAgesToEstimate may display it while it
  // resets counts.
  AgesResetWarning warning{FisheryAgesInvalid};
  shapeAgesToEstimate(app, grid, app.state.CaseNumSelPeriods, app.state.CaseNumAges, warning, true);
  RefreshSelectivityPeriodLabels(app, 3);
}

void formatSurveySelectivityAges(shell::App& app, CellSheet& grid) {
  AgesResetWarning warning{SurveyAgesInvalid};
  shapeAgesToEstimate(app, grid, app.state.CaseNumSurveys, app.state.CaseNumAges, warning, true);
  RefreshSurveyLabels(app, 6);
}

// The oldest age's multiplier is always 1.0; the others keep theirs, and a
// new age starts at 1.0 too, so that a new case carries no empty multiplier
// into its data file.
void formatMortalityMultiplier(shell::App& app, CellSheet& grid) {
  const int ages = app.state.CaseNumAges;
  shapeGrid(grid, ages + 1, 2);
  setWidths(grid, {800, 1200});
  grid.setTextMatrix(0, 1, QStringLiteral("Multiplier"));
  labelAgeRows(grid, ages);
  const QString one = QStringLiteral("1.0");
  // The loop stops before the oldest age and fills only blank or whitespace-only cells; any value
  // already typed stays.
  for (int age = 1; age < ages; ++age) {
    if (grid.TextMatrix(age, 1).trimmed().isEmpty()) grid.setTextMatrix(age, 1, one);
  }
  // The guard keeps a zero-age case from writing "1.0" into the header row, over "Multiplier".
  if (ages >= 1) grid.setTextMatrix(ages, 1, one);
}

void formatSurveyIndex(shell::App& app, CellSheet& grid) {
  const ShownSurvey survey = shownSurvey(app);
  shapeGrid(grid, survey.years + 1, 3);
  grid.setFormatString(QStringLiteral("  |  | ^ "));
  setWidths(grid, {700, 1400, 850});
  grid.setRowHeight(0, 700);
  setHeaders(grid, {"Year", "Biomass Index", "Fit Index Values? (y/n)"});
  labelYears(grid, survey.firstYear, survey.years);
  // The width 850 is the same one chkSurvFit_Click restores when the box is checked.
  applyFitColumn(grid, 850, *app.get<FrmInput>().chkSurvFit);
}

void formatParametricFisherySelectivity(shell::App& app, CellSheet& grid) {
  // Three parameter rows under the header and one column per period; for example, 4 periods give 4
  // rows by 5 columns.
  shapeParameterRows(grid, app.state.CaseNumSelPeriods, 900, {"log gamma", "log beta", "log a50"});
  RefreshSelectivityPeriodLabels(app, 2);
}

void formatNonparametricFisherySelectivity(shell::App& app, CellSheet& grid) {
  shapeSelectivityByAge(grid, app.state.CaseNumSelPeriods, app.state.CaseNumAges);
  RefreshSelectivityPeriodLabels(app, 4);
  ApplyFisherySelectivityAges(app);
}

void formatSurveyIndexParameters(shell::App& app, CellSheet& grid) {
  shapeParameterRows(grid, app.state.CaseNumSurveys, 500, {"q", "exponent"});
  RefreshSurveyLabels(app, 11);
}

void formatParametricSurveySelectivity(shell::App& app, CellSheet& grid) {
  shapeParameterRows(grid, app.state.CaseNumSurveys, 900, {"log gamma", "log beta", "log a50"});
  RefreshSurveyLabels(app, 12);
}

void formatNonparametricSurveySelectivity(shell::App& app, CellSheet& grid) {
  shapeSelectivityByAge(grid, app.state.CaseNumSurveys, app.state.CaseNumAges);
  RefreshSurveyLabels(app, 13);
  ApplySurveySelectivityAges(app);
}

void formatAnnualFisherySelectivity(shell::App& app, CellSheet& grid) {
  const shell::CaseState& s = app.state;
  // Rows are the case's years and columns its ages; column 0's header is left as it was.
  shapeGrid(grid, s.CaseNumYears + 1, s.CaseNumAges + 1);
  labelYears(grid, s.CaseFirstYear, s.CaseNumYears);
  for (int age = 1; age <= s.CaseNumAges; ++age) {
    grid.setTextMatrix(0, age, ageHeader(age));
    grid.setColWidth(age, 1100);
  }
}

using Layout = void (*)(shell::App&, CellSheet&);

// Ties a layout code to the grid it lays out and to the function that does it.
struct GridLayout {
  GridCode code;
  EditorGrid grid;
  Layout layout;
};

// Searched by code. Each code occurs once, so the first match is the only one. The weights-at-age
// function serves four codes.
const GridLayout Layouts[] = {
    {GridCode::CatchBiomass, InputGrid::CatchBiomass, formatCatchBiomass},
    {GridCode::FisheryAgeComposition, InputGrid::FisheryAgeComposition, formatFisheryAgeComposition},
    {GridCode::SurveyAgeComposition, InputGrid::SurveyAgeComposition, formatSurveyAgeComposition},
    {GridCode::SurveyMortalityFraction, InputGrid::SurveyMortalityFraction, formatSurveyMortalityFraction},
    {GridCode::CatchWeight, InputGrid::CatchWeight, formatWeightsAtAge},
    {GridCode::StockWeight, InputGrid::StockWeight, formatWeightsAtAge},
    {GridCode::Maturity, InputGrid::Maturity, formatWeightsAtAge},
    {GridCode::FisherySelectivityPeriods, InputGrid::FisherySelectivityPeriods, formatSelectivityPeriods},
    {GridCode::SurveyEmphases, InputGrid::SurveyEmphases, formatSurveyEmphases},
    {GridCode::FisheryCpue, InputGrid::FisheryCpue, formatFisheryCpue},
    {GridCode::AgesInSurveyIndex, InputGrid::AgesInSurveyIndex, formatAgesInSurveyIndex},
    {GridCode::FisherySelectivityAges, InputGrid::FisherySelectivityAges, formatFisherySelectivityAges},
    {GridCode::SurveySelectivityAges, InputGrid::SurveySelectivityAges, formatSurveySelectivityAges},
    {GridCode::SpawningWeight, InputGrid::SpawningWeight, formatWeightsAtAge},
    {GridCode::MortalityMultiplier, InputGrid::MortalityMultiplier, formatMortalityMultiplier},
    {GridCode::SurveyIndex, InputGrid::SurveyIndex, formatSurveyIndex},
    {GridCode::ParametricFisherySelectivity, ParameterGrid::ParametricFisherySelectivity,
     formatParametricFisherySelectivity},
    {GridCode::NonparametricFisherySelectivity, ParameterGrid::NonparametricFisherySelectivity,
     formatNonparametricFisherySelectivity},
    {GridCode::SurveyIndexParameters, ParameterGrid::SurveyIndexParameters, formatSurveyIndexParameters},
    {GridCode::ParametricSurveySelectivity, ParameterGrid::ParametricSurveySelectivity,
     formatParametricSurveySelectivity},
    {GridCode::NonparametricSurveySelectivity, ParameterGrid::NonparametricSurveySelectivity,
     formatNonparametricSurveySelectivity},
    {GridCode::AnnualFisherySelectivity, ParameterGrid::AnnualFisherySelectivity, formatAnnualFisherySelectivity},
};

}  // namespace

void shapeGrid(CellSheet& grid, int rows, int cols) {
  // The count that shrinks first: no step between the two shapes holds more
  // cells than the larger of them, which a grid may refuse as too large.
  if (cols < grid.Cols()) {
    // Columns shrink first; for example, going from 10 by 100 to 100 by 10 passes through 10 by
    // 10, never 100 by 100.
    grid.setCols(cols);
    grid.setRows(rows);
  } else {
    // When columns grow, rows are set first, so a shrinking row count is reduced before columns
    // are added.
    grid.setRows(rows);
    grid.setCols(cols);
  }
}

// A code with no table entry does nothing; a known code goes on to the GridCode overload.
void FormatInputGrid(shell::App& app, int code) {
  for (const GridLayout& layout : Layouts) {
    if (static_cast<int>(layout.code) == code) return FormatInputGrid(app, layout.code);
  }
}

// Returns without effect when no entry has the code or when the grid cannot be reached.
void FormatInputGrid(shell::App& app, GridCode code) {
  for (const GridLayout& layout : Layouts) {
    if (layout.code != code) continue;
    CellSheet* shaped = reshapedGridOf(app, layout.grid);
    if (!shaped) return;
    CellSheet& grid = *shaped;
    // Sized with Redraw off, the grid lays itself out once at the end
    // rather than after each of its (possibly thousands of) columns.
    const bool redraw = grid.Redraw();
    grid.setRedraw(false);
    // The guard restores redraw on every exit, including when the layout raises an error.
    const auto restore = qScopeGuard([&grid, redraw] { grid.setRedraw(redraw); });
    layout.layout(app, grid);
    return;
  }
}

void setPeriodEndYears(CellSheet& grid, int first, int last) {
  // Row 0 is the header, so the number of periods is one less than the row count.
  const int periods = grid.Rows() - 1;
  for (int period = 1; period <= periods; ++period) {
    // The last period ends at the case's last year; each earlier one ends the year before the next
    // period's start. For example, with last 2005 and starts 1990 and 1998, the ends are 1997 and
    // 2005.
    QString end = QString::number(last);
    if (period < periods) {
      end.clear();
      try {
        // A start typed with trailing characters counts by its leading number.
        const double nextStart = platform::leadingNumber(grid.TextMatrix(period + 1, 1));
        // A next start before the case's first year leaves the end year blank.
        if (nextStart >= first) end = platform::generalNumber(nextStart - 1);
      } catch (const platform::RuntimeError&) {
        // A start beyond any year gives no end year; the field checks name it.
      }
    }
    grid.setTextMatrix(period, 2, end);
  }
}

void shapeSelectivityPeriods(CellSheet& grid, int first, int last, int periods) {
  shapeGrid(grid, periods + 1, 3);
  setHeaders(grid, {"Period", "Start Year", "End Year"});
  grid.setTextMatrix(1, 1, QString::number(first));  // a case has a period at least
  // Called after the resize, so the starts typed in rows 2 onward are read as they now stand.
  setPeriodEndYears(grid, first, last);
  for (int period = 1; period <= periods; ++period) {
    grid.setTextMatrix(period, 0, QString::number(period));
    // Col/ColSel and Row/RowSel select the single cell (period, 2); the two colour setters then
    // act on that cell only. The selection is left on the last period's end cell.
    grid.setCol(2);
    grid.setColSel(2);
    grid.setRow(period);
    grid.setRowSel(period);
    grid.setCellBackColor(platform::color::ButtonFace);
    grid.setCellForeColor(platform::rgb(1, 1, 1));
  }
}

void shapeAgesToEstimate(shell::App& app, CellSheet& grid, int rows, int ages, AgesResetWarning& warning, bool shown) {
  // Column 0 labels the row; column 1 holds the number of ages.
  shapeGrid(grid, rows + 1, 2);
  grid.setColWidth(0, 2800);
  grid.setTextMatrix(0, 1, QStringLiteral("# Ages"));
  const QString allAges = QString::number(ages);
  for (int row = 1; row <= rows; ++row) {
    const QString text = grid.TextMatrix(row, 1);
    // A blank count becomes every age; for example, with 8 ages a blank row reads "8".
    if (text.trimmed().isEmpty()) {
      grid.setTextMatrix(row, 1, allAges);
    } else if (exceedsAges(text, ages)) {
      if (shown) warning.show(app, ages);
      grid.setTextMatrix(row, 1, allAges);
    }
  }
}

void shapeParameterRows(CellSheet& grid, int columns, int headerHeight, std::initializer_list<const char*> parameters) {
  // One row per parameter plus the header, and one column per period or survey plus the label
  // column; for example, "q" and "exponent" with 3 surveys give 3 rows by 4 columns.
  shapeGrid(grid, static_cast<int>(parameters.size()) + 1, columns + 1);
  grid.setRowHeight(0, headerHeight);
  grid.setColWidth(0, 1020);
  for (int col = 1; col <= columns; ++col) grid.setColWidth(col, 1100);
  int row = 1;
  for (const char* parameter : parameters) grid.setTextMatrix(row++, 0, QString::fromLatin1(parameter));
}

void shapeSelectivityByAge(CellSheet& grid, int rows, int ages) {
  // One row per period or survey and one column per age, with the age headers starting at column
  // 1.
  shapeGrid(grid, rows + 1, ages + 1);
  grid.setColWidth(0, 2800);
  headAgeColumns(grid, ages, 0);
}

}  // namespace inputeditor
