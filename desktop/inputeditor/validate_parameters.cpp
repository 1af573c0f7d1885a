// The field check of the parameter window: first that its grids are laid
// out for the sized case, then the start values of the estimated
// parameters, tab by tab, each within the range the estimator's
// bounds allow for a start value, and where the model needs more of a start
// value (M above 0, log gamma of a 3-parameter curve below 0, mean log F
// away from 0 while its deviations are estimated), that too. The selectivity frames the
// model choices hide are not tested; the numbers of ages to estimate, which
// say which age cells of the nonparametric grids must be filled, are fields
// of the input-data window and are reported there.
#include <cmath>
#include <optional>
#include <vector>

#include "desktop/app/app.h"
#include "desktop/inputeditor/field_checks.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/frm_pin.h"
#include "desktop/inputeditor/parameter_shape.h"
#include "desktop/inputeditor/validation.h"
#include "platform/numbers.h"
#include "platform/services.h"

namespace inputeditor {

namespace {

using cellworks::CellSheet;
using platform::joinLines;

QString n(int number) { return QString::number(number); }

// How the messages name a column of a parameter grid: a period by its
// number, a survey by its header as the grid shows it.
enum class Columns { Periods, Surveys };

// One run of the check over the two windows as they stand.
class ParameterCheck {
 public:
  explicit ParameterCheck(shell::App& app)
      : app_(app), s_(app.state), p_(app.get<FrmPin>()), input_(app.get<FrmInput>()) {}

  // True when every field passed.
  bool run() { return fitsCase() && biological() && fishery() && survey(); }

 private:
  // --- Reporting: a fault on a tab of the parameter window, or one of the
  // counts of ages on a tab of the input-data window.
  bool fault(int tab, const QString& message) {
    showFieldMessage(app_, p_, *p_.SSTab1, tab, message);
    return false;
  }
  bool inputFault(int tab, const QString& message) {
    showFieldMessage(app_, input_, *input_.SSTab1, tab, message);
    return false;
  }
  // A value within `rule`, or the fault for a missing or an invalid one.
  template <class Missing, class Invalid>
  bool value(int tab, const QString& text, NumberRule rule, Missing missing, Invalid invalid) {
    const Reading r = readNumber(text, rule);
    return r == Reading::Valid || fault(tab, r == Reading::Missing ? missing() : invalid());
  }
  // A scalar parameter, named by its messages.
  bool scalar(int tab, const QString& text, NumberRule rule, const QString& missing, const QString& invalid) {
    return value(tab, text, rule, [&] { return missing; }, [&] { return invalid; });
  }

  // --- Grids laid out for other dimensions than the loaded case's (kept
  // when the user chose to look for another data file, then cancelled)
  // hold another case's values: no field of theirs is this case's.
  bool fitsCase() {
    return parametersFitCase(parameterShape(app_), s_) || fault(0, parametersDoNotFitCase());
  }

  // --- Tab 0: M, mean log recruitment, mean log F, the deviations by year.
  bool biological() {
    return scalar(0, p_.txtParmFile(0).Text(), {0.0, 1.0}, QStringLiteral("Missing Value for Natural Mortality"),
                  QStringLiteral("Invalid Value for Natural Mortality")) &&
           plusGroupMortality() &&
           scalar(0, p_.txtParmFile(1).Text(), {-100.0, 100.0}, QStringLiteral("Missing Value for Mean Log Recruitment"),
                  QStringLiteral("Invalid Value for Mean Log Recruitment")) &&
           scalar(0, p_.txtParmFile(2).Text(), {-10.0, 10.0},
                  QStringLiteral("Missing Value for Log of Mean Fishing Annual Mortality"),
                  QStringLiteral("Invalid Value for Log of Mean Fishing Annual Mortality")) &&
           fishingMortalitySpread() &&
           deviations(p_.CellSheet1(ParameterGrid::RecruitmentDeviations), "Recruitment Deviations Data is Incomplete",
                      "Invalid Value for Recruitment Deviation at year ") &&
           deviations(p_.CellSheet1(ParameterGrid::FishingMortalityDeviations),
                      "Fishing Mortality Deviations Data is Incomplete",
                      "Invalid Value for Fishing Mortality Deviation at year ");
  }

  // The model's plus group holds the fish that reach it over 1 - exp(-Z)
  // of its age. Unfished (every year) and without an initial equilibrium F
  // (the first year), Z is M times the plus group's multiplier: at an M of
  // 0 that divides by 0, and the estimator refuses it.
  bool plusGroupMortality() {
    if (*platform::fileNumber(p_.txtParmFile(0).Text()) != 0.0) return true;
    return fault(0, joinLines({QStringLiteral("Invalid Value for Natural Mortality"),
                               QStringLiteral("The Plus Group Needs a Natural Mortality Above 0")}));
  }

  // While the fishing mortality deviations are estimated, their spread is
  // the CV of F (input-data window) times |log_avg_fmort|, which must be
  // above 0. A CV that is no number above 0 is the input data's fault.
  bool fishingMortalitySpread() {
    if (input_.chkEstimateFMortDev->Value() != 1) return true;
    const std::optional<double> cv = platform::fileNumber(input_.txtVarCoeff(3).Text());
    if (!cv || !(*cv > 0)) return true;
    if (*cv * std::fabs(*platform::fileNumber(p_.txtParmFile(2).Text())) > 0) return true;
    return fault(0, joinLines({QStringLiteral("Invalid Value for Log of Mean Fishing Annual Mortality"),
                               QStringLiteral("It May Not be 0 While Fishing Mortality Deviations are Estimated")}));
  }

  bool deviations(const CellSheet& grid, const char* incomplete, const char* invalidStart) {
    for (int r = 1; r < grid.Rows(); ++r) {
      const QString year = grid.TextMatrix(r, 0);
      if (!value(
              0, grid.TextMatrix(r, 1), {-10.0, 10.0},
              [&] { return joinLines({QString::fromLatin1(incomplete), "Missing Value for year " + year}); },
              [&] { return QString::fromLatin1(invalidStart) + year; })) {
        return false;
      }
    }
    return true;
  }

  // --- Tab 1: the CPUE q and exponent, then the one fishery selectivity
  // frame the model shows.
  bool fishery() {
    const QString incomplete = QStringLiteral("Fishery Selectivity Parameter Data is Incomplete");
    if (!scalar(1, p_.txtParmFile(3).Text(), {0.00001, 100000.0},
                joinLines({incomplete, QStringLiteral("Missing Value for CPUE q")}),
                QStringLiteral("Invalid Value for CPUE q")) ||
        !scalar(1, p_.txtParmFile(4).Text(), {0.1, 10.0},
                joinLines({incomplete, QStringLiteral("Missing Value for CPUE exponent")}),
                QStringLiteral("Invalid Value for CPUE exponent"))) {
      return false;
    }
    const CurveRow fisheryCurve[] = {
        {"log gamma", {-60.0, 1.0}, true}, {"log beta", {-60.0, 10.0}}, {"log a50", {0.0, 4.0}}};
    if (platform::visible(*p_.frmParFishSel) &&
        !parametricCurve(1, p_.CellSheet1(ParameterGrid::ParametricFisherySelectivity), fisheryCurve, incomplete,
                         Columns::Periods)) {
      return false;
    }
    if (platform::visible(*p_.frmNonParFishSel1) &&
        !agesByRow(3, input_.CellSheet(InputGrid::FisherySelectivityAges),
                   "Number of Ages to Estimate Fishery Selectivity is Invalid", " for Selectivity Period ", 1,
                   p_.CellSheet1(ParameterGrid::NonparametricFisherySelectivity),
                   "Log of Fishery Selectivity Parameters Data", " for Period ")) {
      return false;
    }
    if (platform::visible(*p_.frmNonParFishSel2)) {
      const std::optional<int> count = annualAgeCount(input_.txtFishSelAge->Text());
      if (!count) return inputFault(3, QStringLiteral("Number of Ages to Estimate Fishery Selectivity is Invalid"));
      const CellSheet& grid = p_.CellSheet1(ParameterGrid::AnnualFisherySelectivity);
      for (int r = 1; r < grid.Rows(); ++r) {
        if (!estimatedAges(1, grid, r, *count, "Log of Annual Nonparametric Fishery Selectivity Parameters Data",
                           " for Year " + grid.TextMatrix(r, 0))) {
          return false;
        }
      }
    }
    return true;
  }

  // --- Tab 2: every survey's q and exponent, then the one survey
  // selectivity frame the model shows.
  bool survey() {
    const QString incomplete = QStringLiteral("Survey Index Parameter Data is Incomplete");
    const CellSheet& index = p_.CellSheet1(ParameterGrid::SurveyIndexParameters);
    if (!parameterRow(2, index, 1, {0.0, 100000.0}, incomplete, "Survey q", Columns::Surveys) ||
        !parameterRow(2, index, 2, {0.0, 10.0}, incomplete, "Survey exponent", Columns::Surveys)) {
      return false;
    }
    const CurveRow surveyCurve[] = {{"Survey log gamma", {-60.0, 1.0}, true},
                                    {"Survey log beta", {-60.0, 10.0}},
                                    {"Survey log a50", {-60.0, 10.0}}};
    if (platform::visible(*p_.frmParSurvSel) &&
        !parametricCurve(2, p_.CellSheet1(ParameterGrid::ParametricSurveySelectivity), surveyCurve, incomplete,
                         Columns::Surveys)) {
      return false;
    }
    if (platform::visible(*p_.frmNonParSurvSel) &&
        !agesByRow(6, input_.CellSheet(InputGrid::SurveySelectivityAges),
                   "Number of Ages to Estimate Survey Selectivity is Invalid", " for Survey ", 2,
                   p_.CellSheet1(ParameterGrid::NonparametricSurveySelectivity),
                   "Log of Nonparametric Survey Selectivity Parameter Data", " for Survey ")) {
      return false;
    }
    return true;
  }

  // A parametric selectivity grid: its log gamma, log beta and log a50 rows
  // in turn. The flat-topped curve has no log gamma: its row is hidden. The
  // 3-parameter curve needs gamma between 0 and 1, log gamma below 0.
  struct CurveRow {
    const char* parameter;
    NumberRule range;
    bool belowZero = false;
  };
  bool parametricCurve(int tab, const CellSheet& grid, const CurveRow (&rows)[3], const QString& incomplete,
                       Columns columns) {
    for (int row = 1; row <= 3; ++row) {
      if (row == 1 && grid.RowHeight(1) <= 0) continue;
      const CurveRow& r = rows[row - 1];
      if (!parameterRow(tab, grid, row, r.range, incomplete, r.parameter, columns, r.belowZero)) return false;
    }
    return true;
  }

  // A nonparametric selectivity grid with a row per period or survey: first
  // every row's count of ages on the input-data window (`counts`, column 1,
  // reported there on `countTab`), then ages 1 .. count of each row.
  bool agesByRow(int countTab, const CellSheet& counts, const char* invalidCount, const char* countRow, int tab,
                 const CellSheet& grid, const char* data, const char* row) {
    const auto countFault = [&](int r) {
      return inputFault(countTab, QLatin1String(invalidCount) + QLatin1String(countRow) + n(r));
    };
    std::vector<int> ages;
    for (int r = 1; r < counts.Rows(); ++r) {
      const std::optional<int> count = ageCount(counts.TextMatrix(r, 1));
      if (!count) return countFault(r);
      ages.push_back(*count);
    }
    for (int r = 1; r < grid.Rows(); ++r) {
      // A row the counts do not reach has no count, which is its fault.
      if (r > static_cast<int>(ages.size())) return countFault(r);
      if (!estimatedAges(tab, grid, r, ages[r - 1], data, QLatin1String(row) + n(r))) return false;
    }
    return true;
  }

  // One parameter row of a grid with a column per period or survey: every
  // column within `rule`, and below 0 where `belowZero`.
  bool parameterRow(int tab, const CellSheet& grid, int row, NumberRule rule, const QString& incomplete,
                    const char* parameter, Columns columns, bool belowZero = false) {
    for (int col = 1; col < grid.Cols(); ++col) {
      const QString column = QLatin1String(parameter) + (columns == Columns::Periods
                                                             ? QStringLiteral(" for Period ") + n(col)
                                                             : QStringLiteral(" for ") + grid.TextMatrix(0, col));
      const QString text = grid.TextMatrix(row, col);
      if (!value(
              tab, text, rule,
              [&] { return joinLines({incomplete, "Missing Value for " + column}); },
              [&] { return "Invalid Value for " + column; })) {
        return false;
      }
      if (belowZero && !(*platform::fileNumber(text) < 0)) {
        return fault(tab, joinLines({"Invalid Value for " + column,
                                     QStringLiteral("The 3-Parameter Thompson Function Needs log gamma Below 0")}));
      }
    }
    return true;
  }

  // Ages 1 .. count of one row of a nonparametric selectivity grid: each a
  // number, without a range.
  bool estimatedAges(int tab, const CellSheet& grid, int row, int count, const char* data, const QString& where) {
    for (int age = 1; age <= count && age < grid.Cols(); ++age) {
      const QString which = " Value for Age " + n(age) + where;
      if (!value(
              tab, grid.TextMatrix(row, age), AnyNumber,
              [&] { return joinLines({QLatin1String(data) + QStringLiteral(" is Incomplete"), "Missing" + which}); },
              [&] { return joinLines({QLatin1String(data) + QStringLiteral(" is Invalid"), "Invalid" + which}); })) {
        return false;
      }
    }
    return true;
  }

  // A number of ages to estimate of a period or a survey: one number,
  // rounded to the nearest whole number (halves to the even one) as the
  // parameter file's writer rounds it, from 1 to the case's ages.
  std::optional<int> ageCount(const QString& text) const {
    const std::optional<double> number = platform::fileNumber(text);
    if (!number) return std::nullopt;
    const double count = platform::roundHalfEven(*number);
    if (count < 1 || count > s_.NumAges) return std::nullopt;
    return static_cast<int>(count);
  }

  // The one number of ages of the annual selectivity: the number itself
  // from 1 to the case's ages, then rounded like the others.
  std::optional<int> annualAgeCount(const QString& text) const {
    const std::optional<double> number = platform::fileNumber(text);
    if (!number || *number < 1 || *number > s_.NumAges) return std::nullopt;
    return static_cast<int>(platform::roundHalfEven(*number));
  }

  shell::App& app_;
  const shell::CaseState& s_;
  FrmPin& p_;
  FrmInput& input_;
};

}  // namespace

void ValidateParameterInput(shell::App& app) {
  CommitActiveInputGridEdit(app);
  app.state.InputValid = false;
  if (ParameterCheck(app).run()) app.state.InputValid = true;
}

}  // namespace inputeditor
