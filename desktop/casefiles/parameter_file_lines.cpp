/*
 * Builds the parameter input file's text as lines. ParameterText reads the model choices and ages
 * grids of the input-data window and the values of the parameter window. lines() runs the blocks
 * in the file's order, and each block appends comment lines and value lines to lines_, so
 * reordering the calls reorders the file. Every cell or box value passes through checked with its
 * parameter's name.
 */
#include "desktop/casefiles/parameter_file_lines.h"

#include <vector>

#include "desktop/app/app.h"
#include "desktop/app/survey_table.h"
#include "desktop/casefiles/input_data_lines.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/frm_pin.h"
#include "platform/numbers.h"
#include "platform/runtime_error.h"

namespace casefiles {

namespace {

using cellworks::CellSheet;
using inputeditor::FrmInput;
using inputeditor::FrmPin;
using inputeditor::InputGrid;
using inputeditor::ParameterGrid;

class ParameterText {
 public:
  explicit ParameterText(shell::App& app) : s_(app.state), in_(app.get<FrmInput>()), pin_(app.get<FrmPin>()) {}

  // lines_ is never cleared, so a second call would append the whole file again;
  // ParameterFileLines builds a fresh ParameterText for each call.
  QStringList lines() {
    header();
    biological();
    cpue();
    fisherySelectivity();
    surveys();
    annualFisherySelectivity();
    return lines_;
  }

 private:
  // --- Model choices of the input-data window
  bool fisheryParametric() const { return in_.opFSelModel(0).Value(); }
  // When opFishSelParametric(0) is on, log_gamma_FISH gets placeholders even under the parametric
  // model, while beta and a50 still come from the grid.
  bool fisheryFlatTopped() const { return in_.opFishSelParametric(0).Value(); }
  // Both nonparametric forms need opFSelModel(1); opFishSelNonPar then picks which matrix, by
  // period or annual, carries grid values, and the other gets "1 " placeholders.
  bool fisheryByPeriod() const { return in_.opFSelModel(1).Value() && in_.opFishSelNonPar(0).Value(); }
  bool fisheryAnnual() const { return in_.opFSelModel(1).Value() && in_.opFishSelNonPar(1).Value(); }
  bool surveyNonparametric() const { return in_.opSurvSelModel(1).Value(); }
  bool surveyParametric() const { return in_.opSurvSelModel(0).Value(); }
  bool surveyFlatTopped() const { return in_.opSurvSelParametric(0).Value(); }

  // A count of ages from its text: the leading number, rounded halves to
  // even, 16 bits.
  static int count(const QString& text) { return platform::wholeNumber(text); }

  // The ages to estimate per row of an ages grid of the input-data window
  // (element r - 1 for row r).
  std::vector<int> agesPerRow(const CellSheet& ages) const {
    std::vector<int> counts;
    // Row 0 is the grid's header, so counts start at row 1 and take column 1; a grid with Rows() 4
    // yields three counts.
    for (int row = 1; row < ages.Rows(); ++row) counts.push_back(count(ages.TextMatrix(row, 1)));
    return counts;
  }
  static int countOf(const std::vector<int>& counts, int row) {
    // Guards raggedMatrix: a row past the ages grid's rows, for example more placeholder periods
    // than counted rows, raises SubscriptOutOfRange instead of reading outside the vector.
    if (row < 1 || row > static_cast<int>(counts.size())) platform::raiseError(platform::err::SubscriptOutOfRange);
    return counts[static_cast<std::size_t>(row - 1)];
  }

  // --- Lines
  void comment(const QString& text) { lines_ << QStringLiteral("# ") + text; }
  void comment(const char* text) { comment(QLatin1String(text)); }
  void scalar(const platform::TextBox& box, const char* item) { lines_ << checked(box.Text(), QLatin1String(item)); }

  // Cells of one row, columns first .. last, each followed by a blank.
  static QString rowValues(const CellSheet& grid, int row, int last, const char* item) {
    QString text;
    // Every value is followed by a blank, including the last: cells "a", "b", "c" with last 3 give
    // "a b c ".
    for (int col = 1; col <= last; ++col) text += checked(grid.TextMatrix(row, col), QLatin1String(item)) + u' ';
    return text;
  }
  // Cells of one column, rows 1 .. last, each followed by a blank.
  static QString columnValues(const CellSheet& grid, int last, const char* item) {
    QString text;
    for (int row = 1; row <= last; ++row) text += checked(grid.TextMatrix(row, 1), QLatin1String(item)) + u' ';
    return text;
  }
  static QString repeated(const char* placeholder, int times) {
    QString text;
    for (int i = 0; i < times; ++i) text += QLatin1String(placeholder);
    return text;
  }
  // A selectivity curve parameter by period or survey: the grid's row when
  // it is estimated, else the placeholder once per period or survey.
  void curveRow(bool estimated, const CellSheet& grid, int row, const char* placeholder, int placeholders,
                const char* item) {
    // Columns 1 to Cols() - 1 are taken, so column 0 never reaches the file. When the curve is not
    // estimated, two periods with the "-2.0 " placeholder give "-2.0 -2.0 ".
    lines_ << (estimated ? rowValues(grid, row, grid.Cols() - 1, item) : repeated(placeholder, placeholders));
  }
  // A ragged matrix, one line per period or survey of `counts` values: the
  // grid's rows when it is estimated, else "1 " per value.
  void raggedMatrix(bool estimated, const CellSheet& grid, const std::vector<int>& counts, int placeholderRows,
                    const char* item) {
    // The estimated branch walks the parameter grid's rows and the placeholder branch walks
    // placeholderRows, but both take each row's length from counts. With counts {3, 0},
    // placeholders give "1 1 1 " and then an empty line.
    if (estimated) {
      for (int row = 1; row < grid.Rows(); ++row) lines_ << rowValues(grid, row, countOf(counts, row), item);
    } else {
      for (int row = 1; row <= placeholderRows; ++row) lines_ << repeated("1 ", countOf(counts, row));
    }
  }

  QString titles() const {
    QStringList all;
    // With no surveys the list is empty, and the comments become, for example, "# qSURVEY ()".
    for (int k = 1; k <= s_.CaseNumSurveys; ++k) all << shell::surveyEntry(s_.SurveyTitle, k);
    return all.join(u',');
  }

  // --- Blocks
  void header() {
    // Declares version 1.4 whatever layout the case was read from.
    lines_ << QStringLiteral("# Tervane Model: Tervane Version 1.4");
    lines_ << QStringLiteral("# Model Description:  ") + in_.txtModel->Text();
    lines_ << QStringLiteral("# FILE ") + s_.ParamFileName + QStringLiteral(" SETS INITIAL PARAMETER VALUES");
  }

  void biological() {
    comment("NATURAL MORTALITY (M)");
    scalar(pin_.txtParmFile(0), "M");
    comment("MEAN LOG RECRUITMENT (mean_log_rec) UNITS ARE THOUSANDS OF FISH");
    scalar(pin_.txtParmFile(1), "mean_log_rec");
    comment("RECRUITMENT DEVIATIONS (rec_dev) n=endyr-styr_rec+1");
    const CellSheet& recruitment = pin_.CellSheet1(ParameterGrid::RecruitmentDeviations);
    // Rows() - 1 skips the header row: one value per data row, all on one line.
    lines_ << columnValues(recruitment, recruitment.Rows() - 1, "rec_dev");
    comment("LOG of MEAN FISHING ANNUAL MORTALITY (log_avg_fmort)");
    scalar(pin_.txtParmFile(2), "log_avg_fmort");
    comment("FISHING MORTALITY DEVIATIONS (fmort_dev) n=endyr-styr+1");
    const CellSheet& mortality = pin_.CellSheet1(ParameterGrid::FishingMortalityDeviations);
    lines_ << columnValues(mortality, mortality.Rows() - 1, "fmort_dev");
  }

  void cpue() {
    comment("FISHERY CPUE PARAMETERS");
    comment("qCPUE");
    scalar(pin_.txtParmFile(3), "qCPUE");
    comment("exp_CPUE");
    scalar(pin_.txtParmFile(4), "exp_CPUE");
  }

  void fisherySelectivity() {
    const CellSheet& curve = pin_.CellSheet1(ParameterGrid::ParametricFisherySelectivity);
    const int periods = s_.CaseNumSelPeriods;
    comment("FISHERY SELECTIVITY PARAMETERS (1..nperiod)");
    comment("log_gamma_FISH");
    // Placeholders differ by parameter: -2.0 for gamma, 0.0 for beta and 1.0 for a50, each
    // repeated once per selectivity period.
    curveRow(fisheryParametric() && !fisheryFlatTopped(), curve, 1, "-2.0 ", periods, "log_gamma_FISH");
    comment("log_beta_FISH");
    curveRow(fisheryParametric(), curve, 2, "0.0 ", periods, "log_beta_FISH");
    comment("log_a50_FISH");
    curveRow(fisheryParametric(), curve, 3, "1.0 ", periods, "log_a50_FISH");
    comment("log_sel_period_FISH");
    // Each period's row length is the number of ages to estimate that the input-data window's
    // fishery ages grid holds for that period.
    raggedMatrix(fisheryByPeriod(), pin_.CellSheet1(ParameterGrid::NonparametricFisherySelectivity),
                 agesPerRow(in_.CellSheet(InputGrid::FisherySelectivityAges)), periods, "log_sel_period_FISH");
  }

  void surveys() {
    const CellSheet& index = pin_.CellSheet1(ParameterGrid::SurveyIndexParameters);
    const CellSheet& curve = pin_.CellSheet1(ParameterGrid::ParametricSurveySelectivity);
    const int surveys = s_.CaseNumSurveys;
    const QString named = QStringLiteral(" (") + titles() + u')';
    comment("SURVEY INDEX PARAMETERS");
    comment(QStringLiteral("qSURVEY") + named);
    // The survey index parameters have no placeholder form: their rows always come from the grid.
    lines_ << rowValues(index, 1, index.Cols() - 1, "qSURVEY");
    comment(QStringLiteral("exp_SURVEY") + named);
    lines_ << rowValues(index, 2, index.Cols() - 1, "exp_SURVEY");
    comment(QStringLiteral("log_gamma_SURVEY") + named);
    curveRow(surveyParametric() && !surveyFlatTopped(), curve, 1, "-2.0 ", surveys, "log_gamma_SURVEY");
    comment(QStringLiteral("log_beta_SURVEY") + named);
    curveRow(surveyParametric(), curve, 2, "0.0 ", surveys, "log_beta_SURVEY");
    comment(QStringLiteral("log_a50_SURVEY") + named);
    curveRow(surveyParametric(), curve, 3, "1.0 ", surveys, "log_a50_SURVEY");
    comment("log_sel_period_SURVEY");
    raggedMatrix(surveyNonparametric(), pin_.CellSheet1(ParameterGrid::NonparametricSurveySelectivity),
                 agesPerRow(in_.CellSheet(InputGrid::SurveySelectivityAges)), surveys, "log_sel_period_SURVEY");
  }

  void annualFisherySelectivity() {
    // Period 1's count: the box while it stands in for grid 11, which the
    // input data file reads; the two agree (the box writes into the grid).
    const int ages = count(platform::visible(*in_.txtFishSelAge)
                               ? in_.txtFishSelAge->Text()
                               : in_.CellSheet(InputGrid::FisherySelectivityAges).TextMatrix(1, 1));
    comment("log_sel_annual_FISH");
    const CellSheet& annual = pin_.CellSheet1(ParameterGrid::AnnualFisherySelectivity);
    // One line per year of the case: with 4 ages and the annual form off, three years give three
    // lines of "1 1 1 1 ".
    for (int row = 1; row <= s_.CaseNumYears; ++row) {
      lines_ << (fisheryAnnual() ? rowValues(annual, row, ages, "log_sel_annual_FISH") : repeated("1 ", ages));
    }
  }

  // The case state is only read here; building the lines changes no state.
  const shell::CaseState& s_;
  FrmInput& in_;
  FrmPin& pin_;
  QStringList lines_;
};

}  // namespace

// A new ParameterText per call keeps each result free of earlier output.
QStringList ParameterFileLines(shell::App& app) { return ParameterText(app).lines(); }

}  // namespace casefiles
