// The field check of the input-data window: the window's fields tab by tab,
// in the window's order, each against the rule of the item it becomes in
// the input data file. The first fault is reported and ends the check.
#include <optional>

#include "desktop/inputeditor/field_checks.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/survey_store.h"
#include "desktop/inputeditor/validation.h"
#include "desktop/shell/app.h"
#include "platform/numbers.h"
#include "platform/services.h"

namespace inputeditor {

namespace {

using cellworks::CellSheet;
using platform::joinLines;

QString n(int number) { return QString::number(number); }

const QString EnterYesOrNo = QStringLiteral("Please Enter Either 'y' for Yes or 'n' for No");

// A phase, a sample size of a survey, a period's start year, a count of
// ages: integer items of the input data file.
NumberRule wholeFrom(double low, double high = std::numeric_limits<double>::infinity()) { return {low, high, true}; }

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
  // A phase box, tested while `applies`.
  bool phase(bool applies, const platform::TextBox& box, const QString& message) {
    return !applies || field(box.Text(), WholeNotNegative, message);
  }
  static bool ticked(const platform::CheckBox& box) { return box.Value() == 1; }

  // --- Step 0: the year grids as they are written, without the blank years
  // around their data; the grid's own Condense command does it.
  void condenseYearGrids() {
    for (int grid : {0, 1}) {
      platform::CommandButton& condense = w_.cmdCondenseGrd(grid);
      if (platform::enabled(condense)) condense.setValue(true);
    }
  }

  // --- Tab 0: the bootstrap, only while it is chosen.
  bool general() {
    onTab(0);
    if (!w_.opBoot(1).Value()) return true;
    return field(w_.txtNBoot->Text(), WholeNotNegative,
                 QStringLiteral("Missing Value for the Number of Bootstrap Repetitions"),
                 QStringLiteral("Invalid Value for the Number of Bootstrap Repetitions")) &&
           field(w_.txtBootSeed->Text(), WholeNotNegative,
                 QStringLiteral("Missing Value for Bootstrap Random Number Seed"),
                 QStringLiteral("Invalid Value for Bootstrap Random Number Seed"));
  }

  // --- Tab 1: grid 1, the fit flags of every year, then the sample sizes,
  // then the proportions at age.
  bool fisheryAgeData() {
    onTab(1);
    const CellSheet& grid = w_.CellSheet(1);
    for (int row = 1; row < grid.Rows(); ++row) {
      const QString yr = grid.TextMatrix(row, 0);
      if (!test(readFlag(grid.TextMatrix(row, 1)), [&](Reading r) {
            return r == Reading::Missing
                       ? joinLines({QStringLiteral("Fishery Age Data Incomplete"),
                                    "Missing Choice for Fitting Fishery Age Compostition Data at Year " + yr})
                       : joinLines({"Invalid Value for Fitting Fishery Age Compostition Data at Year " + yr,
                                    EnterYesOrNo});
          })) {
        return false;
      }
    }
    for (int row = 1; row < grid.Rows(); ++row) {
      const QString yr = grid.TextMatrix(row, 0);
      if (!test(readNumber(grid.TextMatrix(row, 2), NotNegative), [&](Reading r) {
            return r == Reading::Missing ? joinLines({QStringLiteral("Fishery Age Composition Data Incomplete"),
                                                      "Missing Sample Size at Year " + yr})
                                         : "Invalid Value for Fishery Age Data Sample Size for Year " + yr;
          })) {
        return false;
      }
    }
    for (int row = 1; row < grid.Rows(); ++row) {
      const QString yr = grid.TextMatrix(row, 0);
      for (int age = 1; age <= s_.NumAges; ++age) {
        if (!test(readNumber(grid.TextMatrix(row, age + 2), AnyNumber), [&](Reading r) {
              const QString which = " Value for Age " + n(age) + " at Year " + yr;
              return r == Reading::Missing
                         ? joinLines({QStringLiteral("Fishery Age Composition Data Incomplete"), "Missing" + which})
                         : joinLines({QStringLiteral("Fishery Age Composition Data Invalid"), "Invalid" + which});
            })) {
          return false;
        }
      }
    }
    return true;
  }

  // --- Tab 2: grid 5, the observed CPUE, then the fit flags while the CPUE
  // is fitted; the fraction of Z before the index.
  bool fisheryCpue() {
    onTab(2);
    const CellSheet& grid = w_.CellSheet(5);
    for (int row = 1; row < grid.Rows(); ++row) {
      const QString yr = grid.TextMatrix(row, 0);
      if (!test(readNumber(grid.TextMatrix(row, 1), AnyNumber), [&](Reading r) {
            const QString which = " Value for Observed Fishery CPUE at Year " + yr;
            return r == Reading::Missing
                       ? joinLines({QStringLiteral("Fishery CPUE Data Incomplete"), "Missing" + which})
                       : joinLines({QStringLiteral("Fishery CPUE Data Invalid"), "Invalid" + which});
          })) {
        return false;
      }
    }
    if (ticked(*w_.chkFitFishCPUE)) {
      for (int row = 1; row < grid.Rows(); ++row) {
        const QString yr = grid.TextMatrix(row, 0);
        if (!test(readFlag(grid.TextMatrix(row, 2)), [&](Reading r) {
              return r == Reading::Missing
                         ? joinLines({QStringLiteral("Fishery CPUE Data Incomplete"),
                                      "Missing Choice for Fitting Fishery CPUE Data at Year " + yr})
                         : joinLines({"Invalid Value for Fitting Fishery CPUE Data at Year " + yr, EnterYesOrNo});
            })) {
          return false;
        }
      }
    }
    return field(w_.txtZCpue->Text(), Fraction, QStringLiteral("Missing Value for Fraction of Z Prior to CPUE Index"),
                 QStringLiteral("Invalid Value for Fraction of Z Prior to CPUE Index"));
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
    const CellSheet& grid = w_.CellSheet(8);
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

  bool fisheryAgesToEstimate() {
    const NumberRule counts = wholeFrom(1, s_.NumAges);
    if (platform::visible(*w_.txtFishSelAge)) {
      return field(w_.txtFishSelAge->Text(), counts,
                   QStringLiteral("Missing Value for Age to Estimate Fishery Selectivity"),
                   QStringLiteral("Invalid Value for Age to Estimate Fishery Selectivity"));
    }
    const CellSheet& grid = w_.CellSheet(11);
    for (int r = 1; r < grid.Rows(); ++r) {
      if (!field(grid.TextMatrix(r, 1), counts,
                 joinLines({QStringLiteral("Ages to Estimate Fishery Selectivity are Incomplete"),
                            "Missing Value for Selectivity Period " + n(r)}),
                 joinLines({QStringLiteral("Invalid Value for Age to Estimate Fishery Selectivity"),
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
           emphasisFactors({0, 2, 4});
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
    StoreSurveyGrid(app_, 15);
    StoreSurveyGrid(app_, 16);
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
    const CellSheet& index = w_.CellSheet(16);
    for (int row = 1; row < index.Rows(); ++row) {
      const QString yr = index.TextMatrix(row, 0);
      if (!test(readNumber(index.TextMatrix(row, 1), AnyNumber), [&](Reading r) {
            return r == Reading::Missing
                       ? joinLines({"Survey Biomass Index Data Incomplete for " + L, "Missing Value Year " + yr})
                       : joinLines({"Survey Biomass Index Data Invalid for " + L, "Invalid Value for Year " + yr});
          })) {
        return false;
      }
    }
    if (ticked(*w_.chkSurvFit)) {
      for (int row = 1; row < index.Rows(); ++row) {
        const QString yr = index.TextMatrix(row, 0);
        if (!test(readFlag(index.TextMatrix(row, 2)), [&](Reading r) {
              return r == Reading::Missing ? joinLines({"Survey Biomass Index Data Incomplete for " + L,
                                                        "Missing Choice to Fit Index Values for Year " + yr})
                                           : "Invalid Value for Choice to Fit " + L + " Index Values " + "in Year " + yr;
            })) {
          return false;
        }
      }
    }
    const CellSheet& ages = w_.CellSheet(15);
    const QString incomplete = L + " Data Incomplete";
    for (int row = 1; row < ages.Rows(); ++row) {
      const QString yr = ages.TextMatrix(row, 0);
      if (!test(readNumber(ages.TextMatrix(row, 1), WholeNotNegative), [&](Reading r) {
            return r == Reading::Missing ? joinLines({incomplete, "Missing Sample Size Value at Year " + yr})
                                         : "Invalid Value for " + L + " Sample Size" + "at Year " + yr;
          })) {
        return false;
      }
    }
    for (int row = 1; row < ages.Rows(); ++row) {
      const QString yr = ages.TextMatrix(row, 0);
      if (!test(readFlag(ages.TextMatrix(row, 2)), [&](Reading r) {
            return r == Reading::Missing
                       ? joinLines({incomplete, "Missing Choice to Fit Age Composition Values " + (" for Year " + yr)})
                       : "Invalid Value for " + L + " Choice to Fit Age Composition Values " + "in Year " + yr;
          })) {
        return false;
      }
    }
    for (int row = 1; row < ages.Rows(); ++row) {
      const QString yr = ages.TextMatrix(row, 0);
      for (int age = 1; age <= s_.NumAges; ++age) {
        if (!test(readNumber(ages.TextMatrix(row, age + 2), AnyNumber), [&](Reading r) {
              const QString which = " Value for Age " + n(age) + " at Year " + yr;
              return r == Reading::Missing ? joinLines({incomplete, "Missing" + which})
                                           : joinLines({L + " Data Invalid", "Invalid" + which});
            })) {
          return false;
        }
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
    const CellSheet& grid = w_.CellSheet(12);
    for (int row = 1; row < grid.Rows(); ++row) {
      if (!field(grid.TextMatrix(row, 1), wholeFrom(1, s_.NumAges),
                 QStringLiteral("Missing Value for Number of Age Groups to Estimate Survey Selectivity"),
                 QStringLiteral("Invalid Value for Number of Age Groups to Estimate Survey Selectivity"))) {
        return false;
      }
    }
    return true;
  }

  // --- Tab 7: the ages in each survey's index (survey by survey), the
  // fractions of Z before each survey, the phases, the emphasis factors.
  bool surveyOptions() {
    onTab(7);
    const CellSheet& ages = w_.CellSheet(10);
    for (int survey = 1; survey <= s_.CaseNumSurveys; ++survey) {
      for (int row = 1; row < ages.Rows(); ++row) {
        const QString age = ages.TextMatrix(row, 0);
        if (!test(readFlag(ages.TextMatrix(row, survey)), [&](Reading r) {
              return r == Reading::Missing
                         ? joinLines({QStringLiteral("Grid of Ages to Include in Surveys is Incomplete"),
                                      "Missing Choice for Survey " + n(survey) + " for " + age})
                         : joinLines({"Invalid Value for Including " + age + " in Survey " + n(survey), EnterYesOrNo});
            })) {
          return false;
        }
      }
    }
    const CellSheet& fractions = w_.CellSheet(3);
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
    const CellSheet& emphases = w_.CellSheet(9);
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
    const CellSheet& catches = w_.CellSheet(0);
    for (int y = 1; y <= s_.NumYears; ++y) {
      const QString year = n(s_.FirstYear + y - 1);
      const QString text = catches.TextMatrix(y, 1);
      if (!field(text, NotNegative,
                 joinLines({QStringLiteral("Catch Data is Incomplete"), "Missing Value for year " + year}),
                 "Invalid Value for Catch Biomass for year " + year)) {
        return false;
      }
      const double value = *platform::fileNumber(text);
      if (!smallestCatch_ || value < *smallestCatch_) smallestCatch_ = value;
    }
    if (!atAgeGrid(w_.CellSheet(6), "Catch Weight at Age Data Incomplete", "Invalid Value for Catch Weight at Age ")) {
      return false;
    }
    onTab(9);
    if (!atAgeGrid(w_.CellSheet(4), "Stock Weight at Age Data Incomplete", "Invalid Value for Stock Weight at Age ")) {
      return false;
    }
    onTab(10);
    if (!atAgeGrid(w_.CellSheet(14), "Spawning Weight at Age Data Incomplete",
                   "Invalid Value for Spawning Weight at Age ") ||
        !field(w_.txtFractionZ->Text(), Fraction,
               QStringLiteral("Invalid Value for Fraction of Z Prior to Spawning Season"))) {
      return false;
    }
    onTab(11);
    return atAgeGrid(w_.CellSheet(7), "Maturity at Age Data Incomplete", "Invalid Value for Maturity at Age ");
  }

  // A grid of values at age by year, age by age: none missing, none below 0.
  bool atAgeGrid(const CellSheet& grid, const char* incomplete, const char* invalidStart) {
    for (int age = 1; age <= s_.NumAges; ++age) {
      for (int row = 1; row < grid.Rows(); ++row) {
        const QString where = n(age) + " at Year " + grid.TextMatrix(row, 0);
        if (!test(readNumber(grid.TextMatrix(row, age), NotNegative), [&](Reading r) {
              return r == Reading::Missing ? joinLines({QString::fromLatin1(incomplete), "Missing Value for Age " + where})
                                           : QString::fromLatin1(invalidStart) + where;
            })) {
          return false;
        }
      }
    }
    return true;
  }

  // --- Tab 12: the estimation settings; the coefficients of variation and
  // the other emphasis factors.
  bool fittingOptions() {
    onTab(12);
    if (!field(w_.txtEpsilon->Text(), NotNegative,
               QStringLiteral("Invalid Value for Small Positive Number to Prevent log(0)"))) {
      return false;
    }
    if (ticked(w_.chkEstimate(1)) &&
        (!field(w_.txtEstimate(0).Text(), NotNegative, QStringLiteral("Invalid Value for CV for M")) ||
         !phase(true, w_.txtEstimate(1), "Invalid Value for Phase to Begin Estimating M"))) {
      return false;
    }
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
    const platform::Label* const variations[] = {w_.Label29, w_.Label30, w_.Label31};
    for (int i = 1; i <= 3; ++i) {
      if (!test(readNumber(w_.txtVarCoeff(i).Text(), {-1.0, 1.0}), [&](Reading r) {
            return readingWord(r) + " Value for the Coefficient of Variation for the " + variations[i - 1]->Caption();
          })) {
        return false;
      }
    }
    return emphasisFactors({1, 3, 5});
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
    if (smallestCatch_ && *platform::fileNumber(text) < *smallestCatch_) {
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
  // The smallest catch biomass of the data years, for the warning on the
  // initial equilibrium catch.
  std::optional<double> smallestCatch_;
};

}  // namespace

void ValidateInputData(shell::App& app) {
  CommitActiveInputGridEdit(app);
  app.state.InputValid = false;
  if (InputCheck(app).run()) app.state.InputValid = true;
}

}  // namespace inputeditor
