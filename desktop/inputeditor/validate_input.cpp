// The field check of the input-data window: the window's fields tab by tab,
// in the window's order, each against the rule of the item it becomes in
// the input data file, and against what the estimator needs of the items
// together before it estimates (a fitted year with a value above 0, the
// case's two years and two ages, ...). The first fault is reported and ends
// the check.
#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "desktop/app/app.h"
#include "desktop/inputeditor/dimension_lists.h"
#include "desktop/inputeditor/field_checks.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/survey_store.h"
#include "desktop/inputeditor/validation.h"
#include "estimator/case_rules.h"
#include "platform/numbers.h"
#include "platform/services.h"

namespace inputeditor {

namespace {

using cellworks::CellSheet;
using platform::joinLines;

QString n(int number) { return QString::number(number); }

const QString EnterYesOrNo = QStringLiteral("Please Enter Either 'y' for Yes or 'n' for No");
// What a year chosen for fitting needs: the estimator takes the log of its
// value (plus the small positive number), or divides its values at age by
// their sum.
const QString EnterValueOrNo = QStringLiteral("Please Enter a Value Above 0 or 'n' to Leave the Year Unfitted");
const QString EnterValuesOrNo = QStringLiteral("Please Enter Values Above 0 or 'n' to Leave the Year Unfitted");

// A number of a field that passed its check.
double valueOf(const QString& text) { return *platform::fileNumber(text); }

// A phase, a sample size of a survey, a period's start year, a count of
// ages: integer items of the input data file.
NumberRule wholeFrom(double low, double high = std::numeric_limits<double>::infinity()) { return {low, high, true}; }

// --- The column rules of the grids.

// What a cell holds: a number of its rule, or a yes/no flag. A number rule
// stands for itself in the tables.
struct CellRule {
  constexpr CellRule(NumberRule number) : number(number) {}
  constexpr explicit CellRule(bool flag) : flag(flag) {}
  Reading read(const QString& text) const { return flag ? readFlag(text) : readNumber(text, number); }
  NumberRule number;
  bool flag = false;
};
constexpr CellRule YesOrNo{true};

// The columns a rule covers, and the order in which it takes their cells.
enum class Columns {
  One,                    // its column, row by row
  AgesRowByRow,           // a column per age from its column on; row by row, within a row age by age
  AgesColumnByColumn,     // a column per age; age by age, within an age row by row
  SurveysColumnByColumn,  // a column per survey of the grids as sized; survey by survey, within one row by row
};

// The rule of a grid's column, or of its columns of the ages or surveys:
// what each cell of rows 1 to the last holds, and the lines of the message
// of a fault, `missing` for a blank cell and `invalid` for any other. In
// them {label} stands for the text of the row's label cell as the grid
// holds it (a year, or "Age a"), {age} for the age of the cell's column,
// {survey} for the survey of the cell's column, or else the survey the grid
// shows.
struct ColumnRule {
  int column;  // the first column
  CellRule cell;
  QStringList missing;
  QStringList invalid;
  Columns columns = Columns::One;
};

// Grid 1: the fit flags of every year, then the sample sizes, then the
// proportions at age.
const ColumnRule FisheryAgeCompositionRules[] = {
    {1, YesOrNo,
     {"Fishery Age Data Incomplete", "Missing Choice for Fitting Fishery Age Compostition Data at Year {label}"},
     {"Invalid Value for Fitting Fishery Age Compostition Data at Year {label}", EnterYesOrNo}},
    {2, NotNegative,
     {"Fishery Age Composition Data Incomplete", "Missing Sample Size at Year {label}"},
     {"Invalid Value for Fishery Age Data Sample Size for Year {label}"}},
    {3, AnyNumber,
     {"Fishery Age Composition Data Incomplete", "Missing Value for Age {age} at Year {label}"},
     {"Fishery Age Composition Data Invalid", "Invalid Value for Age {age} at Year {label}"}, Columns::AgesRowByRow},
};

// Grid 5: the observed CPUE; the fit flags, while the CPUE is fitted.
const ColumnRule ObservedCpueRule = {
    1, AnyNumber,
    {"Fishery CPUE Data Incomplete", "Missing Value for Observed Fishery CPUE at Year {label}"},
    {"Fishery CPUE Data Invalid", "Invalid Value for Observed Fishery CPUE at Year {label}"}};
const ColumnRule CpueFitFlagRule = {
    2, YesOrNo,
    {"Fishery CPUE Data Incomplete", "Missing Choice for Fitting Fishery CPUE Data at Year {label}"},
    {"Invalid Value for Fitting Fishery CPUE Data at Year {label}", EnterYesOrNo}};

// Grid 16, the index of the shown survey: the values; the fit flags, while
// the index is fitted.
const ColumnRule SurveyIndexValueRule = {
    1, AnyNumber,
    {"Survey Biomass Index Data Incomplete for Survey {survey}", "Missing Value Year {label}"},
    {"Survey Biomass Index Data Invalid for Survey {survey}", "Invalid Value for Year {label}"}};
const ColumnRule SurveyIndexFitFlagRule = {
    2, YesOrNo,
    {"Survey Biomass Index Data Incomplete for Survey {survey}", "Missing Choice to Fit Index Values for Year {label}"},
    {"Invalid Value for Choice to Fit Survey {survey} Index Values in Year {label}"}};

// Grid 15, the age compositions of the shown survey: the sample sizes, then
// the fit flags; the proportions at age.
const ColumnRule SurveySampleSizeAndFitFlagRules[] = {
    {1, WholeNotNegative,
     {"Survey {survey} Data Incomplete", "Missing Sample Size Value at Year {label}"},
     {"Invalid Value for Survey {survey} Sample Sizeat Year {label}"}},
    {2, YesOrNo,
     {"Survey {survey} Data Incomplete", "Missing Choice to Fit Age Composition Values  for Year {label}"},
     {"Invalid Value for Survey {survey} Choice to Fit Age Composition Values in Year {label}"}},
};
const ColumnRule SurveyProportionRule = {
    3, AnyNumber,
    {"Survey {survey} Data Incomplete", "Missing Value for Age {age} at Year {label}"},
    {"Survey {survey} Data Invalid", "Invalid Value for Age {age} at Year {label}"}, Columns::AgesRowByRow};

// Grid 10: the ages each survey's index includes (row a age a, labelled).
const ColumnRule AgesInSurveyIndexRule = {
    1, YesOrNo,
    {"Grid of Ages to Include in Surveys is Incomplete", "Missing Choice for Survey {survey} for {label}"},
    {"Invalid Value for Including {label} in Survey {survey}", EnterYesOrNo}, Columns::SurveysColumnByColumn};

// Grids 6, 4, 14 and 7: the values of `what` at age by year (age a in
// column a), none below 0.
ColumnRule valuesAtAge(const char* what) {
  const QString named = QString::fromLatin1(what);
  return {1, NotNegative,
          {named + " at Age Data Incomplete", "Missing Value for Age {age} at Year {label}"},
          {"Invalid Value for " + named + " at Age {age} at Year {label}"}, Columns::AgesColumnByColumn};
}

// A rule's message of a fault: its lines with the age, the survey and the
// row's label filled in; the label last, so that it is shown as the grid
// holds it whatever it holds.
QString faultMessage(QStringList lines, const QString& label, int age, int survey) {
  for (QString& line : lines) {
    line.replace(QStringLiteral("{age}"), n(age)).replace(QStringLiteral("{survey}"), n(survey));
    line.replace(QStringLiteral("{label}"), label);
  }
  return joinLines(lines);
}

// One run of the check over the window as it stands.
class InputCheck {
 public:
  explicit InputCheck(shell::App& app) : app_(app), s_(app.state), w_(app.get<FrmInput>()) {}

  // True when every field passed.
  bool run() {
    condenseYearGrids();
    return general() && fisheryAgeData() && fisheryCpue() && fisherySelectivity() && fisheryOptions() &&
           surveyData() && surveySelectivity() && surveyOptions() && catchAndWeights() && fittingOptions();
  }

 private:
  // --- Reporting: the tab whose fields are under test, and the fault.
  void onTab(int tab) { tab_ = tab; }
  bool fault(const QString& message) {
    showFieldMessage(app_, w_, *w_.SSTab1, tab_, message);
    return false;
  }
  // A reading that passes, or the fault `message(reading)` names.
  template <class Message>
  bool test(Reading reading, Message message) {
    return reading == Reading::Valid || fault(message(reading));
  }
  // A text box with a message for a missing and one for an invalid value.
  bool field(const QString& text, NumberRule rule, const QString& missing, const QString& invalid) {
    return test(readNumber(text, rule), [&](Reading r) { return messageFor(r, missing, invalid); });
  }
  // A text box with one message for both.
  bool field(const QString& text, NumberRule rule, const QString& message) {
    return field(text, rule, message, message);
  }
  // A phase box, tested while `applies`: a whole number from 0 to the last
  // phase a run may have.
  bool phase(bool applies, const platform::TextBox& box, const QString& message) {
    return !applies || field(box.Text(), wholeFrom(0.0, case_rules::kLastPhase), message);
  }
  static bool ticked(const platform::CheckBox& box) { return box.Value() == 1; }

  // The cells of `grid` under each rule in turn; `survey` is the survey the
  // grid shows.
  bool columns(const CellSheet& grid, std::span<const ColumnRule> rules, int survey = 0) {
    for (const ColumnRule& rule : rules) {
      const bool ofSurveys = rule.columns == Columns::SurveysColumnByColumn;
      const int count = rule.columns == Columns::One ? 1 : ofSurveys ? s_.CaseNumSurveys : s_.NumAges;
      if (rule.columns == Columns::One || rule.columns == Columns::AgesRowByRow) {
        for (int row = 1; row < grid.Rows(); ++row) {
          for (int k = 1; k <= count; ++k) {
            if (!cell(grid, rule, row, k, survey)) return false;
          }
        }
      } else {
        for (int k = 1; k <= count; ++k) {
          for (int row = 1; row < grid.Rows(); ++row) {
            if (!cell(grid, rule, row, k, ofSurveys ? k : survey)) return false;
          }
        }
      }
    }
    return true;
  }
  bool columns(const CellSheet& grid, const ColumnRule& rule, int survey = 0) {
    return columns(grid, std::span(&rule, 1), survey);
  }
  // The cell of `row` in the rule's `k`th column (of age k, or survey k).
  bool cell(const CellSheet& grid, const ColumnRule& rule, int row, int k, int survey) {
    const Reading reading = rule.cell.read(grid.TextMatrix(row, rule.column + k - 1));
    if (reading == Reading::Valid) return true;
    return fault(
        faultMessage(reading == Reading::Missing ? rule.missing : rule.invalid, grid.TextMatrix(row, 0), k, survey));
  }

  // --- Step 0: the year grids as they are written, without the blank years
  // around their data; the grid's own Condense command does it.
  void condenseYearGrids() {
    for (int grid : {0, 1}) {
      platform::CommandButton& condense = w_.cmdCondenseGrd(grid);
      if (platform::enabled(condense)) condense.setValue(true);
    }
  }

  // --- Tab 0: the case's years and ages; the bootstrap, only while it is
  // chosen.
  bool general() {
    onTab(0);
    if (!caseDimensions()) return false;
    if (!w_.opBoot(1).Value()) return true;
    return field(w_.txtNBoot->Text(), WholeNotNegative,
                 QStringLiteral("Missing Value for the Number of Bootstrap Repetitions"),
                 QStringLiteral("Invalid Value for the Number of Bootstrap Repetitions")) &&
           bootstrapDraws() &&
           field(w_.txtBootSeed->Text(), WholeNotNegative,
                 QStringLiteral("Missing Value for Bootstrap Random Number Seed"),
                 QStringLiteral("Invalid Value for Bootstrap Random Number Seed"));
  }

  // The model needs two years at the least, and two ages.
  bool caseDimensions() {
    if (s_.NumYears < 2) {
      return fault(joinLines({QStringLiteral("Invalid Value for End Year"),
                              "The End Year Must Come After the Start Year (" + n(s_.FirstYear) + ")"}));
    }
    if (s_.NumAges < 2) {
      return fault(joinLines({QStringLiteral("Invalid Value for Number of Ages"),
                              QStringLiteral("The Model Needs at Least 2 Age Classes")}));
    }
    return true;
  }

  // The estimator keeps every draw of every age until it writes them.
  bool bootstrapDraws() {
    const long long most = case_rules::kMostBootstrapNumbers / s_.NumAges;
    if (*platform::fileInteger(w_.txtNBoot->Text()) <= most) return true;
    return fault(joinLines({QStringLiteral("Invalid Value for the Number of Bootstrap Repetitions"),
                            "At Most " + QString::number(most) + " Repetitions Can be Drawn for " + n(s_.NumAges) +
                                " Ages"}));
  }

  // --- Tab 1: grid 1, the fit flags of every year, then the sample sizes,
  // then the proportions at age.
  bool fisheryAgeData() {
    onTab(1);
    const CellSheet& grid = w_.CellSheet(InputGrid::FisheryAgeComposition);
    if (!columns(grid, FisheryAgeCompositionRules)) return false;
    // A fitted year's values are divided by their sum.
    for (int row = 1; row < grid.Rows(); ++row) {
      if (!*yesNoFlag(grid.TextMatrix(row, 1))) continue;
      double sum = 0.0;
      for (int age = 1; age <= s_.NumAges; ++age) sum += valueOf(grid.TextMatrix(row, age + 2));
      if (!(sum > 0)) {
        return fault(joinLines({QStringLiteral("Fishery Age Composition Data Invalid"),
                                "The Values at Age Sum to 0 or Less at Year " + grid.TextMatrix(row, 0),
                                EnterValuesOrNo}));
      }
    }
    return true;
  }

  // --- Tab 2: grid 5, the observed CPUE, then the fit flags while the CPUE
  // is fitted; the fraction of Z before the index.
  bool fisheryCpue() {
    onTab(2);
    const CellSheet& grid = w_.CellSheet(InputGrid::FisheryCpue);
    if (!columns(grid, ObservedCpueRule)) return false;
    if (ticked(*w_.chkFitFishCPUE)) {
      if (!columns(grid, CpueFitFlagRule) ||
          !fittedYears(
              grid,
              [&](const QString& yr) {
                return joinLines({QStringLiteral("Fishery CPUE Data Invalid"),
                                  "Invalid Value for Observed Fishery CPUE at Year " + yr, EnterValueOrNo});
              },
              joinLines({QStringLiteral("No Year of the Fishery CPUE Data is Chosen for Fitting"),
                         QStringLiteral("Please Enter 'y' for at Least One Year or Uncheck 'Fit Fishery CPUE to "
                                        "Observed Data'")}),
              fittedIndexYears_[0])) {
        return false;
      }
    }
    return field(w_.txtZCpue->Text(), Fraction, QStringLiteral("Missing Value for Fraction of Z Prior to CPUE Index"),
                 QStringLiteral("Invalid Value for Fraction of Z Prior to CPUE Index"));
  }

  // The years of an index grid (value in column 1, fit flag in column 2)
  // chosen for fitting, into `years` as the grid labels them: the log of
  // each value plus the small positive number is taken, and at least one
  // year is fitted. The value's test waits for a valid small number, which a
  // later step tests.
  template <class Invalid>
  bool fittedYears(const CellSheet& grid, Invalid invalid, const QString& noneFitted, QStringList& years) {
    const std::optional<double> epsilon = smallNumber();
    for (int row = 1; row < grid.Rows(); ++row) {
      if (!*yesNoFlag(grid.TextMatrix(row, 2))) continue;
      years << grid.TextMatrix(row, 0);
      if (epsilon && !(valueOf(grid.TextMatrix(row, 1)) + *epsilon > 0)) return fault(invalid(grid.TextMatrix(row, 0)));
    }
    return !years.isEmpty() || fault(noneFitted);
  }

  // The small positive number that keeps logarithms finite, once valid.
  std::optional<double> smallNumber() const {
    const QString text = w_.txtEpsilon->Text();
    if (readNumber(text, NotNegative) != Reading::Valid) return std::nullopt;
    return valueOf(text);
  }

  // --- Tab 3: the model, the phase boxes shown, the periods' start years,
  // the ages to estimate (grid 11, or txtFishSelAge in its stead).
  bool fisherySelectivity() {
    onTab(3);
    if (!w_.opFSelModel(0).Value() && !w_.opFSelModel(1).Value()) {
      return fault(QStringLiteral("Please Specify a Fishery Selectivity Model"));
    }
    using platform::visible;
    if (!phase(visible(*w_.txtPhaseFishGamma), *w_.txtPhaseFishGamma,
               "Invalid Value for Phase to Estimate Fishery log gamma") ||
        !phase(visible(*w_.txtPhaseFishBeta), *w_.txtPhaseFishBeta,
               "Invalid Value for Phase to Estimate Fishery log beta") ||
        !phase(visible(*w_.txtPhaseFishA50), *w_.txtPhaseFishA50,
               "Invalid Value for Phase to Estimate Fishery log a50") ||
        !phase(visible(*w_.txtPhaseFSelNonPar), *w_.txtPhaseFSelNonPar,
               "Invalid Value for Phase to Estimate Nonparametric Fishery Selectivity")) {
      return false;
    }
    return periodStartYears() && fisheryAgesToEstimate();
  }

  // Each period starts inside the case, after the one before; the first in
  // the case's first year.
  bool periodStartYears() {
    const CellSheet& grid = w_.CellSheet(InputGrid::FisherySelectivityPeriods);
    for (int p = 1; p <= s_.NumSelPeriods; ++p) {
      const QString start = grid.TextMatrix(p, 1);
      if (!field(start, wholeFrom(s_.FirstYear, s_.LastYear),
                 joinLines({QStringLiteral("Years for Fishery Selectivity Periods are Incomplete"),
                            "Missing Value for Selectivity Period " + n(p)}),
                 "Invalid Value for Fishery Selectivity Period " + n(p))) {
        return false;
      }
      const int year = *platform::fileInteger(start);
      if (p > 1 && *platform::fileInteger(grid.TextMatrix(p - 1, 1)) >= year) {
        return fault("Value for Fishery Selectivity Period " + n(p) + " Not in Chronological Order");
      }
      if (p == 1 && year != s_.FirstYear) {
        return fault(joinLines({QStringLiteral("Invalid Value in Fishery Selectivity Period Data:"),
                                QStringLiteral("The Start Year for the First Selectivity Period Must Be"),
                                "the Same as the First Year in the Data Set (" + n(s_.FirstYear) + ")"}));
      }
    }
    return true;
  }

  // Grid 11, or txtFishSelAge standing in for its first period. The grid's
  // later periods go into the input data file all the same: hidden, they
  // are tested with a hint where to find them.
  bool fisheryAgesToEstimate() {
    if (platform::visible(*w_.txtFishSelAge)) {
      return field(w_.txtFishSelAge->Text(), wholeFrom(1, s_.NumAges),
                   QStringLiteral("Missing Value for Age to Estimate Fishery Selectivity"),
                   QStringLiteral("Invalid Value for Age to Estimate Fishery Selectivity")) &&
             periodAgeCounts(2, QStringLiteral("Please Choose 'Use Fishery Selectivity by Period' to Correct It"));
    }
    return periodAgeCounts(1, QString());
  }

  bool periodAgeCounts(int firstPeriod, const QString& hint) {
    const auto lines = [&](QStringList message) {
      if (!hint.isEmpty()) message << hint;
      return joinLines(message);
    };
    const CellSheet& grid = w_.CellSheet(InputGrid::FisherySelectivityAges);
    for (int r = firstPeriod; r < grid.Rows(); ++r) {
      if (!field(grid.TextMatrix(r, 1), wholeFrom(1, s_.NumAges),
                 lines({QStringLiteral("Ages to Estimate Fishery Selectivity are Incomplete"),
                        "Missing Value for Selectivity Period " + n(r)}),
                 lines({QStringLiteral("Invalid Value for Age to Estimate Fishery Selectivity"),
                        "for Selectivity Period " + n(r)}))) {
        return false;
      }
    }
    return true;
  }

  // --- Tab 4: the phases of the ticked estimates; three emphasis factors.
  bool fisheryOptions() {
    onTab(4);
    return phase(ticked(w_.chkEstimate(10)), w_.txtEstimate(10), "Invalid Value for Phase to begin Estimating CPUE q") &&
           phase(ticked(w_.chkEstimate(11)), w_.txtEstimate(11),
                 "Invalid Value for Phase to begin Estimating CPUE exponent") &&
           phase(ticked(w_.chkEstimate(4)), w_.txtEstimate(4),
                 "Invalid Value for Phase to Estimate Effective Sample Size for Fishery") &&
           emphasisFactors({0, 2, 4}) && smoothers();
  }

  // A smoother of order d takes d differences along the ages of each
  // fishery selectivity curve the model estimates: over every age, and for
  // a nonparametric model over the ages to estimate of each period (or of
  // the first, txtFishSelAge, for annual selectivity); each needs d + 1
  // ages.
  bool smoothers() {
    const char* const orders[] = {"1st", "2nd", "3rd"};
    const bool nonparametric = w_.opFSelModel(1).Value();
    const bool annual = platform::visible(*w_.txtFishSelAge);
    const int curves = annual ? 1 : s_.NumSelPeriods;
    for (int d = 1; d <= 3; ++d) {
      if (!ticked(w_.chkSmooth(d - 1))) continue;
      const QString invalid = QStringLiteral("Invalid Choice to Apply Smoothing to the ") + orders[d - 1] +
                              " Difference Between Age Groups";
      const QString needs = "It Needs at Least " + n(d + 1);
      if (s_.NumAges < d + 1) return fault(joinLines({invalid, needs + " Age Classes"}));
      for (int p = 1; nonparametric && p <= curves; ++p) {
        const QString count =
            annual ? w_.txtFishSelAge->Text() : w_.CellSheet(InputGrid::FisherySelectivityAges).TextMatrix(p, 1);
        if (*platform::fileInteger(count) >= d + 1) continue;
        return fault(joinLines({invalid, needs + " Ages to Estimate Fishery Selectivity" +
                                             (annual ? QString() : " for Selectivity Period " + n(p))}));
      }
    }
    return true;
  }

  // The likelihood emphasis factors named by the labels beside them.
  bool emphasisFactors(std::initializer_list<int> boxes) {
    const platform::Label* const captions[] = {w_.Label16, w_.Label26, w_.Label17, w_.Label27, w_.Label18, w_.Label28};
    for (int i : boxes) {
      if (!test(readNumber(w_.txtLikelihood(i).Text(), NotNegative), [&](Reading r) {
            return readingWord(r) + " Value for " + captions[i]->Caption() + " Likelihood Emphasis Factor";
          })) {
        return false;
      }
    }
    return true;
  }

  // --- Tab 5: the shown survey's grids go to the store first, so that what
  // was typed since they were last stored is tested; then every survey is
  // shown in turn and tested, and the one shown before comes back.
  bool surveyData() {
    onTab(5);
    StoreSurveyGrid(app_, InputGrid::SurveyAgeComposition);
    StoreSurveyGrid(app_, InputGrid::SurveyIndex);
    const int shown = w_.cmbiSurv->ListIndex();
    for (int survey = 1; survey <= s_.NumSurveys; ++survey) {
      w_.cmbiSurv->setListIndex(survey - 1);
      if (!surveyGrids(survey)) return false;
    }
    w_.cmbiSurv->setListIndex(shown);
    return true;
  }

  // The shown survey: grid 16 (index values, then fit flags while the
  // index is fitted), grid 15 (sample sizes, fit flags, proportions).
  bool surveyGrids(int survey) {
    const QString L = QStringLiteral("Survey ") + n(survey);
    const bool indexFitted = ticked(*w_.chkSurvFit);
    return surveyIndexGrid(survey, L, indexFitted) && surveyAgeGrid(survey, L, indexFitted);
  }

  // The index grid of the shown survey.
  bool surveyIndexGrid(int survey, const QString& L, bool indexFitted) {
    const CellSheet& index = w_.CellSheet(InputGrid::SurveyIndex);
    if (!columns(index, SurveyIndexValueRule, survey)) return false;
    if (indexFitted) {
      if (!columns(index, SurveyIndexFitFlagRule, survey) ||
          !fittedYears(
              index,
              [&](const QString& yr) {
                return joinLines(
                    {"Survey Biomass Index Data Invalid for " + L, "Invalid Value for Year " + yr, EnterValueOrNo});
              },
              joinLines({"No Year of the " + L + " Index is Chosen for Fitting",
                         QStringLiteral("Please Enter 'y' for at Least One Year or Uncheck 'Fit Survey Index to "
                                        "Observed Data'")}),
              fittedIndexYears_[survey])) {
        return false;
      }
    }
    return true;
  }

  // The age grid of the shown survey.
  bool surveyAgeGrid(int survey, const QString& L, bool indexFitted) {
    const CellSheet& ages = w_.CellSheet(InputGrid::SurveyAgeComposition);
    if (!columns(ages, SurveySampleSizeAndFitFlagRules, survey)) return false;
    // The model predicts a survey's age compositions only while it fits its
    // index.
    for (int row = 1; !indexFitted && row < ages.Rows(); ++row) {
      if (!*yesNoFlag(ages.TextMatrix(row, 2))) continue;
      return fault(joinLines(
          {"Invalid Value for " + L + " Choice to Fit Age Composition Values in Year " + ages.TextMatrix(row, 0),
           QStringLiteral("An Age Composition is Fitted Only While the Survey Index is Fitted"),
           QStringLiteral("Please Enter 'n' or Check 'Fit Survey Index to Observed Data'")}));
    }
    return columns(ages, SurveyProportionRule, survey) && includedAgesOfFittedYears(survey, ages, L);
  }

  // A fitted year's values are divided by their sum over the ages the
  // survey includes (grid 10). While the survey's column there holds a
  // faulty flag, its own step reports that first.
  bool includedAgesOfFittedYears(int survey, const CellSheet& ages, const QString& L) {
    const CellSheet& included = w_.CellSheet(InputGrid::AgesInSurveyIndex);
    std::vector<bool> in;
    for (int age = 1; age <= s_.NumAges; ++age) {
      const std::optional<bool> flag =
          age < included.Rows() ? yesNoFlag(included.TextMatrix(age, survey)) : std::nullopt;
      if (!flag) return true;
      in.push_back(*flag);
    }
    for (int row = 1; row < ages.Rows(); ++row) {
      if (!*yesNoFlag(ages.TextMatrix(row, 2))) continue;
      double sum = 0.0;
      for (int age = 1; age <= s_.NumAges; ++age) {
        if (in[age - 1]) sum += valueOf(ages.TextMatrix(row, age + 2));
      }
      if (!(sum > 0)) {
        return fault(joinLines({L + " Data Invalid",
                                "The Values at the Ages Included in the Survey Index Sum to 0 or Less at Year " +
                                    ages.TextMatrix(row, 0),
                                EnterValuesOrNo}));
      }
    }
    return true;
  }

  // --- Tab 6: the phase boxes shown; the survey ages to estimate.
  bool surveySelectivity() {
    onTab(6);
    using platform::visible;
    const char* const parameters[] = {"log gamma", "log beta", "log a50"};
    for (int i = 0; i < 3; ++i) {
      const platform::TextBox& box = w_.txtSurvSelParEst(i);
      if (!phase(visible(box), box, QStringLiteral("Invalid Value for Phase to Estimate Survey ") + parameters[i])) {
        return false;
      }
    }
    if (!phase(visible(*w_.txtSurvSelNonParEst), *w_.txtSurvSelNonParEst,
               "Invalid Value for Phase to Estimate Nonparametric Survey Selectivity")) {
      return false;
    }
    // Grid 12: a count of ages for each survey.
    const ColumnRule agesToEstimate = {
        1, wholeFrom(1, s_.NumAges), {"Missing Value for Number of Age Groups to Estimate Survey Selectivity"},
        {"Invalid Value for Number of Age Groups to Estimate Survey Selectivity"}};
    return columns(w_.CellSheet(InputGrid::SurveySelectivityAges), agesToEstimate);
  }

  // --- Tab 7: the ages in each survey's index (survey by survey), the
  // fractions of Z before each survey, the phases, the emphasis factors.
  bool surveyOptions() {
    onTab(7);
    if (!columns(w_.CellSheet(InputGrid::AgesInSurveyIndex), AgesInSurveyIndexRule)) return false;
    const CellSheet& fractions = w_.CellSheet(InputGrid::SurveyMortalityFraction);
    for (int col = 0; col < s_.CaseNumSurveys; ++col) {
      if (!field(fractions.TextMatrix(1, col), Fraction,
                 "Invalid Value for " + fractions.TextMatrix(0, col) + " for Fraction of Z")) {
        return false;
      }
    }
    bool sampleSizesEstimated = false;
    for (int i = 0; i < w_.listSurvSample->ListCount(); ++i) sampleSizesEstimated |= w_.listSurvSample->Selected(i);
    if (!phase(ticked(w_.chkEstimate(2)), w_.txtEstimate(2), "Invalid Value for Phase to begin Estimating Survey q") ||
        !phase(ticked(w_.chkEstimate(3)), w_.txtEstimate(3),
               "Invalid Value for Phase to begin Estimating Survey Exponent") ||
        !phase(sampleSizesEstimated, *w_.txtEstSurvSample,
               "Invalid Value for Phase to begin Estimating Effective Sample Size for Surveys")) {
      return false;
    }
    const CellSheet& emphases = w_.CellSheet(InputGrid::SurveyEmphases);
    for (int survey = 1; survey <= s_.NumSurveys; ++survey) {
      for (int col : {1, 2}) {
        if (!test(readNumber(emphases.TextMatrix(survey, col), NotNegative), [&](Reading r) {
              return readingWord(r) + " Value for " +
                     (col == 1 ? QStringLiteral("Age Composition") : QStringLiteral("Biomass Index")) +
                     " Likelihood for " + emphases.TextMatrix(survey, 0);
            })) {
          return false;
        }
      }
    }
    return true;
  }

  // --- Tabs 8 to 11: the catch, the weights and maturity at age, the
  // fraction of Z before spawning.
  bool catchAndWeights() {
    onTab(8);
    const CellSheet& catches = w_.CellSheet(InputGrid::CatchBiomass);
    for (int y = 1; y <= s_.NumYears; ++y) {
      const QString year = n(s_.FirstYear + y - 1);
      const QString text = catches.TextMatrix(y, 1);
      if (!field(text, NotNegative,
                 joinLines({QStringLiteral("Catch Data is Incomplete"), "Missing Value for year " + year}),
                 "Invalid Value for Catch Biomass for year " + year)) {
        return false;
      }
      const double value = valueOf(text);
      catches_.push_back(value);
    }
    const CellSheet& catchWeights = w_.CellSheet(InputGrid::CatchWeight);
    if (!columns(catchWeights, valuesAtAge("Catch Weight"))) return false;
    for (int row = 1; row < catchWeights.Rows() && yearWithoutCatchWeight_.isEmpty(); ++row) {
      if (!(rowSum(catchWeights, row) > 0)) yearWithoutCatchWeight_ = catchWeights.TextMatrix(row, 0);
    }
    onTab(9);
    if (!columns(w_.CellSheet(InputGrid::StockWeight), valuesAtAge("Stock Weight")) || !stockBiomassOfRatioYears()) {
      return false;
    }
    onTab(10);
    if (!columns(w_.CellSheet(InputGrid::SpawningWeight), valuesAtAge("Spawning Weight")) ||
        !field(w_.txtFractionZ->Text(), Fraction,
               QStringLiteral("Invalid Value for Fraction of Z Prior to Spawning Season"))) {
      return false;
    }
    onTab(11);
    return columns(w_.CellSheet(InputGrid::Maturity), valuesAtAge("Maturity")) && spawningBiomassOfEveryYear();
  }

  // The sum over the ages of a year's row of values at age (the product of
  // two grids' rows with `times`).
  double rowSum(const CellSheet& grid, int row, const CellSheet* times = nullptr) const {
    double sum = 0.0;
    for (int age = 1; age <= s_.NumAges; ++age) {
      sum += valueOf(grid.TextMatrix(row, age)) * (times ? valueOf(times->TextMatrix(row, age)) : 1.0);
    }
    return sum;
  }

  // The depletion ratios divide by the population biomass of the first year
  // and of the reference year: their stock weights may not all be 0.
  bool stockBiomassOfRatioYears() {
    const CellSheet& weights = w_.CellSheet(InputGrid::StockWeight);
    for (const QString& year : {n(s_.FirstYear), w_.cmbRefYr->Text()}) {
      for (int row = 1; row < weights.Rows(); ++row) {
        if (weights.TextMatrix(row, 0) != year || rowSum(weights, row) > 0) continue;
        return fault(joinLines({"Invalid Value for Stock Weight at Year " + year,
                                QStringLiteral("The Stock Weights of the First Year and of the Reference Year May "
                                               "Not All be 0")}));
      }
    }
    return true;
  }

  // Every year needs a spawning biomass above 0: maturity times spawning
  // weight above 0 at one age or more.
  bool spawningBiomassOfEveryYear() {
    const CellSheet& maturity = w_.CellSheet(InputGrid::Maturity);
    for (int row = 1; row < maturity.Rows(); ++row) {
      if (rowSum(maturity, row, &w_.CellSheet(InputGrid::SpawningWeight)) > 0) continue;
      return fault(joinLines({"Invalid Value for Maturity at Year " + maturity.TextMatrix(row, 0),
                              QStringLiteral("Maturity Times Spawning Weight May Not be 0 at Every Age")}));
    }
    return true;
  }

  // --- Tab 12: the estimation settings; the coefficients of variation, the
  // other emphasis factors, the shrinkage and the multipliers of M.
  bool fittingOptions() {
    onTab(12);
    if (!smallPositiveNumber() || !naturalMortality()) return false;
    if (!phase(ticked(*w_.chkEstimateLogRec), *w_.txtPhaseLogRec,
               "Invalid Value for Phase to Estimate Mean Logscale Recruitment") ||
        !phase(ticked(*w_.chkEstimateRecDev), *w_.txtPhaseRecDev,
               "Invalid Value for Phase to Estimate Recruitment Deviations") ||
        !phase(ticked(*w_.chkEstimateFMort), *w_.txtPhaseFMort,
               "Invalid Value for Phase to Estimate Mean Logscale Fishing Mortality") ||
        !phase(ticked(*w_.chkEstimateFMortDev), *w_.txtPhaseFMortDev,
               "Invalid Value for Phase to Estimate Fishing Mortality Deviations")) {
      return false;
    }
    if (ticked(w_.chkEstimate(5)) && !initialEquilibriumCatch()) return false;
    if (ticked(w_.chkEstimate(6))) {
      const char* const criteria[] = {"Target F", "Limit F", "Target Spawning Biomass", "Limit Spawning Biomass"};
      for (int k = 0; k < 4; ++k) {
        if (!test(readNumber(w_.txtEstimate(12 + k).Text(), NotNegative),
                  [&](Reading r) { return readingWord(r) + " Value for " + criteria[k]; })) {
          return false;
        }
      }
    }
    return coefficientsOfVariation() && emphasisFactors({1, 3, 5}) && shrinkage() && mortalityMultipliers();
  }

  // The small positive number, added to each catch biomass before its log.
  bool smallPositiveNumber() {
    const QString invalid = QStringLiteral("Invalid Value for Small Positive Number to Prevent log(0)");
    if (!field(w_.txtEpsilon->Text(), NotNegative, invalid)) return false;
    const double epsilon = valueOf(w_.txtEpsilon->Text());
    for (std::size_t y = 0; y < catches_.size(); ++y) {
      if (catches_[y] + epsilon > 0) continue;
      return fault(joinLines({invalid, "It Must be Above 0 While the Catch Biomass for year " +
                                           n(s_.FirstYear + static_cast<int>(y)) + " is 0"}));
    }
    // It is added to the predicted catch biomass too (the numbers caught
    // times the catch weights), which is 0 in a year without catch weights.
    if (!(epsilon > 0) && !yearWithoutCatchWeight_.isEmpty()) {
      return fault(joinLines({invalid, "It Must be Above 0 While the Catch Weights for year " +
                                           yearWithoutCatchWeight_ + " are 0 at Every Age"}));
    }
    return epsilon > 0 || fittedIndexesAboveZero(invalid);
  }

  // The model's index of a fitted year, whose log is taken, is the numbers
  // at the ages the index includes, times their weights (catch weights for
  // the CPUE, stock weights for a survey) for an index in weight: 0 without
  // an included age or a weight above 0 at one.
  bool fittedIndexesAboveZero(const QString& invalid) {
    const CellSheet& surveyAges = w_.CellSheet(InputGrid::AgesInSurveyIndex);
    for (const auto& [index, years] : fittedIndexYears_) {
      const bool cpue = index == 0;
      const bool numbers = cpue ? !w_.opCPUEtype(0).Value() : w_.listSurvFit->Selected(index - 1);
      const CellSheet& weights = w_.CellSheet(cpue ? InputGrid::CatchWeight : InputGrid::StockWeight);
      for (const QString& year : years) {
        const int row = year.toInt() - s_.FirstYear + 1;
        double included = 0.0;
        for (int age = 1; age <= s_.NumAges; ++age) {
          const bool in = cpue ? w_.lstCPUEages->Selected(age - 1) : *yesNoFlag(surveyAges.TextMatrix(age, index));
          if (in) included += numbers ? 1.0 : valueOf(weights.TextMatrix(row, age));
        }
        if (included > 0) continue;
        const QString fitted = (cpue ? QStringLiteral("the Fishery CPUE") : "Survey " + n(index)) +
                               " is Fitted in year " + year;
        const QString without = numbers ? QStringLiteral(" Without Any Age Included")
                                        : " Without a " + QString::fromLatin1(cpue ? "Catch" : "Stock") +
                                              " Weight at its Ages";
        return fault(joinLines({invalid, "It Must be Above 0 While " + fitted + without}));
      }
    }
    return true;
  }

  // The CV and phase of an estimated M. The CV goes into the input data file
  // whenever its box holds a text, hidden or not.
  bool naturalMortality() {
    const QString cv = w_.txtEstimate(0).Text();
    const QString invalid = QStringLiteral("Invalid Value for CV for M");
    if (!ticked(w_.chkEstimate(1))) {
      return cv.isEmpty() || platform::fileNumber(cv) ||
             fault(joinLines({invalid, QStringLiteral("Please Check 'Estimate M' to Correct or Clear It")}));
    }
    if (!field(cv, NotNegative, invalid)) return false;
    if (!(valueOf(cv) > 0)) {
      return fault(joinLines({invalid, QStringLiteral("It Must be Above 0 While M is Estimated")}));
    }
    return phase(true, w_.txtEstimate(1), "Invalid Value for Phase to Begin Estimating M");
  }

  // From -1 to 1; above 0 for deviations that are estimated, and for the
  // catch biomass one giving the catch a spread above 0.
  bool coefficientsOfVariation() {
    const platform::Label* const variations[] = {w_.Label29, w_.Label30, w_.Label31};
    const bool estimated[] = {ticked(*w_.chkEstimateRecDev), false, ticked(*w_.chkEstimateFMortDev)};
    for (int i = 1; i <= 3; ++i) {
      const QString text = w_.txtVarCoeff(i).Text();
      const QString named = " Value for the Coefficient of Variation for the " + variations[i - 1]->Caption();
      if (!test(readNumber(text, {-1.0, 1.0}), [&](Reading r) { return readingWord(r) + named; })) return false;
      const double cv = valueOf(text);
      if (estimated[i - 1] && !(cv > 0)) {
        return fault(joinLines({"Invalid" + named, "It Must be Above 0 While the " + variations[i - 1]->Caption() +
                                                       " are Estimated"}));
      }
      if (i == 2 && !(case_rules::catchBiomassSpread(catches_, valueOf(w_.txtEpsilon->Text()), cv) > 0)) {
        if (std::all_of(catches_.begin(), catches_.end(), [](double c) { return c == 0; })) return catchAllZero();
        return fault(joinLines({"Invalid" + named,
                                QStringLiteral("With the Catch Biomass Entered the Catch Biomass Deviations Would "
                                               "Have No Spread Above 0")}));
      }
    }
    return true;
  }

  // The catch biomass deviations without a spread above 0 when the catch
  // biomass is 0 in every year: the fault is the catch's, on its tab, not
  // the CV's.
  bool catchAllZero() {
    onTab(8);
    return fault(joinLines({QStringLiteral("Invalid Value for Catch Biomass"),
                            QStringLiteral("It is 0 in Every Year: the Catch Biomass Deviations Would Have No "
                                           "Spread Above 0")}));
  }

  // The shrinkage of the last recruitment deviations, while applied: a
  // whole number of years no longer than the recruitment deviations run.
  bool shrinkage() {
    if (!ticked(*w_.chkShrink)) return true;
    const QString invalidYears = QStringLiteral("Invalid Value for Number of Years to Apply Shrinkage Factor");
    const QString years = w_.txtShrink->Text();
    if (!field(years, wholeFrom(-std::numeric_limits<double>::infinity()),
               QStringLiteral("Missing Value for Number of Years to Apply Shrinkage Factor"), invalidYears)) {
      return false;
    }
    const int firstRecruitment = GetFirstRecDevYear(app_);
    const int recruitmentYears = s_.LastYear - firstRecruitment + 1;
    if (*platform::fileInteger(years) > recruitmentYears) {
      return fault(joinLines({invalidYears, "It May Not Exceed the " + n(recruitmentYears) +
                                                " Years of Recruitment Deviations (" + n(firstRecruitment) + " to " +
                                                n(s_.LastYear) + ")"}));
    }
    return field(w_.txtShrinkFactor->Text(), AnyNumber, QStringLiteral("Missing Value for Shrinkage Coefficient"),
                 QStringLiteral("Invalid Value for Shrinkage Coefficient"));
  }

  // The multiplier of natural mortality at each age; the plus group's above
  // 0, as the model divides the plus group's unfished numbers by
  // 1 - exp(-M times it).
  bool mortalityMultipliers() {
    const CellSheet& grid = w_.CellSheet(InputGrid::MortalityMultiplier);
    for (int age = 1; age <= s_.NumAges; ++age) {
      if (!field(grid.TextMatrix(age, 1), AnyNumber,
                 joinLines({QStringLiteral("M Multiplier Data Incomplete"), "Missing Value for Age " + n(age)}),
                 "Invalid Value for M Multiplier at Age " + n(age))) {
        return false;
      }
    }
    if (valueOf(grid.TextMatrix(s_.NumAges, 1)) > 0) return true;
    return fault(joinLines({"Invalid Value for M Multiplier at Age " + n(s_.NumAges),
                            QStringLiteral("The Plus Group Needs a Multiplier Above 0")}));
  }

  // The initial equilibrium catch; below the smallest catch of the data
  // years it may be too small, which the user is told on every check
  // without it being a fault.
  bool initialEquilibriumCatch() {
    const QString text = w_.txtEstimate(5).Text();
    if (!test(readNumber(text, NotNegative),
              [](Reading r) { return readingWord(r) + " Value for Initial Equilibrium for Catch Biomass"; })) {
      return false;
    }
    if (!catches_.empty() && valueOf(text) < *std::min_element(catches_.begin(), catches_.end())) {
      showFieldMessage(app_, w_, *w_.SSTab1, tab_,
                       joinLines({QStringLiteral("Warning: The Value for Initial Equilibrium for Catch Biomass May be "
                                                 "Too Small"),
                                  QString(), QStringLiteral("Please Check")}));
    }
    return true;
  }

  shell::App& app_;
  shell::CaseState& s_;
  FrmInput& w_;
  int tab_ = 0;
  // The catch biomass of each data year (its logs need the small positive
  // number, its spread the CV of the catch deviations) and the smallest of
  // them, for the warning on the initial equilibrium catch.
  std::vector<double> catches_;
  // The first year whose catch weights are 0 at every age, as the grid
  // labels it (empty when there is none).
  QString yearWithoutCatchWeight_;
  // The fitted years of each index, as their grids label them: 0 the
  // fishery CPUE, s survey s.
  std::map<int, QStringList> fittedIndexYears_;
};

}  // namespace

void ValidateInputData(shell::App& app) {
  CommitActiveInputGridEdit(app);
  app.state.InputValid = false;
  if (InputCheck(app).run()) app.state.InputValid = true;
}

}  // namespace inputeditor
