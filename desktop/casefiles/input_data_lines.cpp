/*
 * Builds the text lines of the input data file from the input editor window and the case state, in
 * the fixed order the reader takes its items back by position. InputDataLines makes a fresh
 * InputDataText, whose lines() runs the sections from header to phases, each appending "# "
 * heading lines and value lines to lines_. With Values::Checked, the values taken from fields,
 * cells and the survey store pass through checked, which raises InvalidPropertyValue naming the
 * item for a blank value or one with a blank inside. Flags and generated numbers are not checked.
 * Survey values come from the per-survey store, at rows set by each survey's first year relative
 * to the case's.
 */
#include "desktop/casefiles/input_data_lines.h"

#include "desktop/app/app.h"
#include "desktop/app/survey_table.h"
#include "desktop/inputeditor/frm_input.h"
#include "platform/runtime_error.h"

namespace casefiles {

namespace {

using cellworks::CellSheet;
using inputeditor::FrmInput;
using inputeditor::InputGrid;
using shell::surveyEntry;

// The text an unset description shows; describedAs treats it like an empty description, so neither
// puts anything into the age headings.
const QString NoneSelected = QStringLiteral("None Selected");

// A fit flag as the field checks read it: the first character after
// trimming, "y" or "Y" for a fitted year.
const char* fitFlag(const QString& text) {
  // Only the first character after trimming counts. For example, "  yes" gives "1 ", while "", "n"
  // or "x" give "0 ". The token carries its own trailing blank, so ValueLine::flagged appends it
  // with no separator.
  const QString trimmed = text.trimmed();
  return !trimmed.isEmpty() && trimmed.front().toUpper() == u'Y' ? "1 " : "0 ";
}

// flag is for scalar lines and has no blank. vectorFlag is for value lines, and its trailing blank
// matches single(). ticked counts only a value of 1, while phases() uses its own test that counts
// any nonzero value.
const char* flag(bool set) { return set ? "1" : "0"; }
const char* vectorFlag(bool set) { return set ? "1 " : "0 "; }
bool ticked(const platform::CheckBox& box) { return box.Value() == 1; }

// Value lines: every value followed by one blank ("single") or two ("double").
// Appended in place: a large case's lines hold tens of thousands of values.
class ValueLine {
 public:
  // Appends the value and one blank and returns the line for chaining. Three values "1", "2", "3"
  // give "1 2 3 ", so the blank after the last value stays in the file.
  ValueLine& single(const QString& value) {
    text_ += value;
    text_ += u' ';
    return *this;
  }
  // The same as single, but with two blanks after each value, the spacing used for years,
  // observations and values by age.
  ValueLine& dbl(const QString& value) {
    text_ += value;
    text_ += QStringView(u"  ");
    return *this;
  }
  // Appends the token exactly as given; it must bring its own separator, as fitFlag and vectorFlag
  // do.
  ValueLine& flagged(const char* token) {
    text_ += QLatin1String(token);
    return *this;
  }
  const QString& text() const { return text_; }

 private:
  QString text_;
};

// Holds the app, a read-only view of the case state and the input window. Each InputDataLines call
// uses a new object, so lines_ starts empty and fills once.
class InputDataText {
 public:
  InputDataText(shell::App& app, Values values)
      : app_(app), s_(app.state), in_(app.get<FrmInput>()), values_(values) {}

  // The order of these calls is the file's item order. The reader takes items by position, so
  // moving a section shifts every later item.
  QStringList lines() {
    header();
    dimensions();
    catchAndCpue();
    fisheryAgeComposition();
    surveys();
    biology();
    likelihood();
    logicalFlags();
    phases();
    return lines_;
  }

 private:
  // Heading lines are "# " plus the text; the char overload only converts the text.
  void comment(const QString& text) { lines_ << QStringLiteral("# ") + text; }
  void comment(const char* text) { comment(QLatin1String(text)); }
  void scalar(const QString& value) { lines_ << value; }
  void scalar(const char* value) { lines_ << QLatin1String(value); }
  void line(const ValueLine& values) { lines_ << values.text(); }

  // A value as the lines take it: checked, or as it stands (the item's
  // name is made only for a check).
  const QString& checked(const QString& value, const char* item) const {
    // In Checked mode a bad value raises an error out of the whole build, so no partial list of
    // lines is returned. In the other mode the text goes out unchanged, even if it is blank.
    return values_ == Values::Checked ? casefiles::checked(value, QLatin1String(item)) : value;
  }

  // Row 0 and column 0 of a grid are headings. A grid of 11 rows holds data rows 1 to 10, so this
  // gives 10.
  int dataRows(const CellSheet& grid) const { return grid.Rows() - 1; }
  int dataCols(const CellSheet& grid) const { return grid.Cols() - 1; }
  CellSheet& grid(InputGrid name) { return in_.CellSheet(name); }
  // Copies the cell's text and checks it under the item's name.
  QString cell(const CellSheet& g, int row, int col, const char* item) const {
    return checked(g.TextMatrix(row, col), item);
  }

  // One column of a grid's data rows 1..rows as a value line.
  ValueLine column(const CellSheet& g, int col, int rows, bool twoBlanks, const char* item) const {
    // For example, rows 1 to 3 holding "1990", "1995" and "2000", with single blanks, give "1990
    // 1995 2000 ".
    ValueLine values;
    for (int row = 1; row <= rows; ++row) {
      const QString value = cell(g, row, col, item);
      twoBlanks ? values.dbl(value) : values.single(value);
    }
    return values;
  }

  // The case description as it goes into the age headings: "(desc) ", or
  // nothing for an empty one or "None Selected".
  QString describedAs() const {
    // A description "Cod" gives "(Cod) ", which goes before the age numbers in the weight and age
    // composition headings.
    const QString desc = in_.txtModel->Text();
    return desc.isEmpty() || desc == NoneSelected ? QString() : u'(' + desc + QStringLiteral(") ");
  }
  QString ages() const {
    // With 4 ages this gives " 1 2 3 4". Callers append "+" to mark the last age as the plus
    // group, as in " 1 2 3 4+".
    QString text;
    for (int age = 1; age <= s_.CaseNumAges; ++age) text += u' ' + QString::number(age);
    return text;
  }
  QString titles() const {
    // The survey titles in order, joined by commas with no blank, for the headings that list every
    // survey.
    QStringList all;
    for (int k = 1; k <= s_.CaseNumSurveys; ++k) all << surveyEntry(s_.SurveyTitle, k);
    return all.join(u',');
  }
  QString title(int k) const { return surveyEntry(s_.SurveyTitle, k); }
  int firstYear(int k) const { return surveyEntry(s_.SurveyFirstYear, k); }
  int lastYear(int k) const { return surveyEntry(s_.SurveyLastYear, k); }
  int numYears(int k) const { return surveyEntry(s_.SurveyNumYears, k); }
  QString range(int k) const { return QString::number(firstYear(k)) + u'-' + QString::number(lastYear(k)); }
  // The store row of survey k's i-th year.
  int storeRow(int k, int i) const { return firstYear(k) - s_.CaseFirstYear + i; }

  void header() {
    // Every item is always written, including those the reader takes only from a file with the 1.4
    // layout.
    lines_ << QStringLiteral("# Tervane Model: Tervane Version 1.4");
    lines_ << QStringLiteral("# Model Description:  ") + in_.txtModel->Text();
    lines_ << QStringLiteral("# file = ") + s_.DataFileName;
    lines_ << QStringLiteral("# styr endyr recyr depyr");
  }

  void dimensions() {
    // The four year boxes share one line, separated by single blanks, each checked under its own
    // name.
    lines_ << checked(in_.cmbNFYear->Text(), "styr") + u' ' + checked(in_.cmbNXYear->Text(), "endyr") + u' ' +
                  checked(in_.cmbRecYr->Text(), "recyr") + u' ' + checked(in_.cmbRefYr->Text(), "depyr");
    comment("Number of age classes");
    scalar(checked(in_.cmbNAges->Text(), "nages"));
    comment("Number of surveys");
    scalar(checked(in_.cmbNIndex->Text(), "nsurvey"));
    comment("Number of fishery selectivity periods");
    scalar(checked(in_.cmbSelPer->Text(), "nperiod_FISH"));
    comment("Starting years of fishery selectivity periods");
    const CellSheet& periods = grid(InputGrid::FisherySelectivityPeriods);
    // The number of period starts is the grid's data row count, not a stored count.
    line(column(periods, 1, dataRows(periods), false, "start_FISH"));
    comment("Number of ages (1..nselage_FISH) to estimate fishery selectivity by period");
    const CellSheet& fisheryAges = grid(InputGrid::FisherySelectivityAges);
    line(column(fisheryAges, 1, dataRows(fisheryAges), false, "nselages_FISH"));
    comment("Choose fishery selectivity model (set use_parametric_sel_FISH)");
    comment("use_parametric_sel_FISH=1 implies parametric fishery selectivity");
    comment("use_parametric_sel_FISH=0 implies nonparametric fishery selectivity");
    // The flag is 1 when option 0 (the parametric model) is selected; the reader maps a true flag
    // back to option 0.
    scalar(flag(in_.opFSelModel(0).Value()));
    comment("Apply 1st, 2nd, or 3rd difference smoothers to fishery selectivity");
    comment("Set use_sel_smooth_FISH(1) = 1 to apply 1st difference");
    comment("Set use_sel_smooth_FISH(2) = 1 to apply 2nd difference");
    comment("Set use_sel_smooth_FISH(3) = 1 to apply 3rd difference");
    ValueLine smooth;
    // Three smoothing flags, one for each difference order, from the three boxes in order.
    for (int i = 0; i <= 2; ++i) smooth.flagged(vectorFlag(ticked(in_.chkSmooth(i))));
    line(smooth);
  }

  void catchAndCpue() {
    comment(QStringLiteral("Catch biomass:") + in_.cmbNFYear->Text() + QStringLiteral(" to ") + in_.cmbNXYear->Text() +
            QStringLiteral(", n=") + QString::number(s_.CaseNumYears));
    line(column(grid(InputGrid::CatchBiomass), 1, dataRows(grid(InputGrid::CatchBiomass)), true, "catch_biomass"));

    const CellSheet& cpue = grid(InputGrid::FisheryCpue);
    const int rows = dataRows(cpue);
    // The span comes from the year labels in column 0 of the first and last data rows.
    const QString span = cpue.TextMatrix(1, 0) + u'-' + cpue.TextMatrix(rows, 0);
    comment(QStringLiteral("Number years of fishery CPUE data ") + span + QStringLiteral(" (default=nobs_FISH)"));
    // The count written is the grid's data row count, which is also how many values each following
    // CPUE line holds.
    scalar(QString::number(rows));
    comment("Ages in CPUE (1=include age group, 0=exclude age group)");
    ValueLine agesIn;
    for (int age = 1; age <= s_.CaseNumAges; ++age) agesIn.flagged(vectorFlag(in_.lstCPUEages->Selected(age - 1)));
    line(agesIn);
    comment("Years to fit fishery CPUE data (1=fit CPUE, 0=do not fit CPUE)");
    comment(QStringLiteral("Fit FISHERY CPUE data (") + span + u')');
    ValueLine fit;
    const bool fitted = ticked(*in_.chkFitFishCPUE);
    // With Fit Fishery CPUE unticked, every year is written as "0 " whatever column 2 of the grid
    // holds.
    for (int row = 1; row <= rows; ++row) fit.flagged(fitted ? fitFlag(cpue.TextMatrix(row, 2)) : "0 ");
    line(fit);
    comment("Years of fishery CPUE data");
    line(column(cpue, 0, rows, true, "year_labels_CPUE"));
    comment("Observed fishery CPUE data (nobs_CPUE data points)");
    line(column(cpue, 1, rows, true, "obs_CPUE"));
    comment("Fraction of Z Prior to CPUE index (default=0.5)");
    scalar(checked(in_.txtZCpue->Text(), "zfrac_CPUE"));
  }

  void fisheryAgeComposition() {
    const CellSheet& ages1 = grid(InputGrid::FisheryAgeComposition);
    // The grid's columns: 0 is the year, 1 the fit flag, 2 the sample count, and 3 onwards the
    // ages, with age a in column a + 2.
    const int rows = dataRows(ages1);
    const QString span = ages1.TextMatrix(1, 0) + u'-' + ages1.TextMatrix(rows, 0);
    comment(QStringLiteral("Number years of fishery age data ") + span + QStringLiteral(" (nobs_FISH)"));
    scalar(QString::number(rows));
    comment("Years to fit fishery age compositions (1=fit agecomp, 0=do not fit agecomp)");
    comment(QStringLiteral("Fit FISHERY age composition data (") + span + u')');
    ValueLine fit;
    for (int row = 1; row <= rows; ++row) fit.flagged(fitFlag(ages1.TextMatrix(row, 1)));
    line(fit);
    comment("Years of fishery age composition data");
    line(column(ages1, 0, rows, true, "year_labels_FISH"));
    comment("Number of age samples in fishery (nsamples_fish)");
    line(column(ages1, 2, rows, true, "nsamples_FISH"));
    comment(QStringLiteral("Fishery age composition data ") + describedAs() + ages() + u'+');
    // One line per year of data, each holding that year's values by age.
    for (int row = 1; row <= rows; ++row) {
      ValueLine values;
      for (int age = 1; age <= s_.CaseNumAges; ++age) values.dbl(cell(ages1, row, age + 2, "obs_p_FISH"));
      line(values);
    }
  }

  void surveys() {
    const int surveys = s_.CaseNumSurveys;
    comment("Number of ages (1..nselages_SURVEY) to estimate survey selectivity");
    // The first CaseNumSurveys rows of column 1, one count per survey.
    line(column(grid(InputGrid::SurveySelectivityAges), 1, surveys, false, "nselages_SURVEY"));
    comment("Choose survey selectivity model (set use_parametric_sel_SURVEY)");
    comment("use_parametric_sel_SURVEY=1 implies parametric survey selectivity");
    comment("use_parametric_sel_SURVEY=0 implies nonparametric survey selectivity");
    scalar(flag(in_.opSurvSelModel(0).Value()));
    comment(QStringLiteral("Number of years of SURVEY data (") + titles() + u')');
    ValueLine years;
    // Years per survey come from the case state, not from a grid.
    for (int k = 1; k <= surveys; ++k) years.single(QString::number(numYears(k)));
    line(years);

    comment("Ages in SURVEY (1=include age group, 0=exclude age group)");
    const CellSheet& agesIn = grid(InputGrid::AgesInSurveyIndex);
    for (int k = 1; k <= surveys; ++k) {
      comment(QStringLiteral("Ages in ") + title(k) + QStringLiteral(" SURVEY index (1..nages)"));
      ValueLine flags;
      // One flag line per survey: rows are ages and survey k's flags are in column k, read as "y"
      // or not by fitFlag.
      for (int row = 1; row <= dataRows(agesIn); ++row) flags.flagged(fitFlag(agesIn.TextMatrix(row, k)));
      line(flags);
    }
    comment("Years to fit SURVEY index values (1=fit annual index, 0=do not fit index)");
    // The index fit flags and then the age composition fit flags, each from slot 2 of its store.
    fitFlags(s_.SurveyIndexData, " SURVEY index values (");
    comment("Years to fit SURVEY age compositions (1=fit agecomp, 0=do not fit agecomp)");
    fitFlags(s_.SurveyAgeCompData, " SURVEY age composition data (");
    for (int k = 1; k <= surveys; ++k) {
      comment(QStringLiteral("Years of ") + title(k) + QStringLiteral(" SURVEY index data"));
      ValueLine labels;
      // The year labels are made from the survey's first to its last year rather than read from
      // the store, so they are never checked.
      for (int year = firstYear(k); year <= lastYear(k); ++year) labels.dbl(QString::number(year));
      line(labels);
    }
    comment(QStringLiteral("Fraction of Z Prior to SURVEY (") + titles() + u')');
    ValueLine zfrac;
    const CellSheet& fractions = grid(InputGrid::SurveyMortalityFraction);
    // This grid keeps its data in row 1, with survey k in column k − 1; unlike the other grids,
    // column 0 holds data here.
    for (int k = 1; k <= surveys; ++k) zfrac.dbl(cell(fractions, 1, k - 1, "zfrac_SURVEY"));
    line(zfrac);
    for (int k = 1; k <= surveys; ++k) {
      comment(QStringLiteral("Untransformed ") + title(k) + QStringLiteral(" SURVEY biomass index (kg/tow*1000), ") +
              range(k));
      // Slot 1 of the index store holds the index values; slot 1 of the age composition store
      // holds the sample counts.
      line(storeColumn(s_.SurveyIndexData, k, 1, "obs_SURVEY"));
    }
    for (int k = 1; k <= surveys; ++k) {
      comment(QStringLiteral("Number of age samples in ") + title(k) + QStringLiteral(" SURVEY (nsamples_") + title(k) +
              u')');
      line(storeColumn(s_.SurveyAgeCompData, k, 1, "nsamples_SURVEY"));
    }
    for (int k = 1; k <= surveys; ++k) {
      comment(title(k) + QStringLiteral(" SURVEY age composition data, ") + range(k));
      for (int i = 1; i <= numYears(k); ++i) {
        ValueLine values;
        for (int age = 1; age <= s_.CaseNumAges; ++age) {
          // Values by age sit in store slots from 3 on, with age a in slot a + 2, one line per
          // survey year.
          values.dbl(checked(s_.SurveyAgeCompData(storeRow(k, i), age + 2, k), "obs_p_SURVEY"));
        }
        line(values);
      }
    }
  }

  // One heading and one line per survey, with one flag per survey year taken from slot 2 of the
  // store row.
  void fitFlags(const shell::SurveyTable& table, const char* what) {
    for (int k = 1; k <= s_.CaseNumSurveys; ++k) {
      comment(QStringLiteral("Fit ") + title(k) + QLatin1String(what) + range(k) + u')');
      ValueLine flags;
      for (int i = 1; i <= numYears(k); ++i) flags.flagged(fitFlag(table(storeRow(k, i), 2, k)));
      line(flags);
    }
  }

  // One survey's values from one store slot, for its years in order, with two blanks after each.
  ValueLine storeColumn(const shell::SurveyTable& table, int k, int slot, const char* item) const {
    ValueLine values;
    for (int i = 1; i <= numYears(k); ++i) values.dbl(checked(table(storeRow(k, i), slot, k), item));
    return values;
  }

  // A table by year and age: one line per data row, its data columns.
  void atAge(const CellSheet& g, const char* item) {
    // The size comes from the grid itself, so whatever rows and columns the grid holds are
    // written. The reader fills CaseNumYears rows and one column per age.
    const int rows = dataRows(g);
    const int cols = dataCols(g);
    for (int row = 1; row <= rows; ++row) {
      ValueLine values;
      for (int col = 1; col <= cols; ++col) values.dbl(cell(g, row, col, item));
      line(values);
    }
  }

  void biology() {
    comment(QStringLiteral("Catch Weight at age ") + describedAs() + ages() + u'+');
    atAge(grid(InputGrid::CatchWeight), "catch_wt");
    comment(QStringLiteral("Stock Weight at age ") + describedAs() + ages() + u'+');
    atAge(grid(InputGrid::StockWeight), "stock_wt");
    comment(QStringLiteral("Spawning Weight at age ") + describedAs() + ages() + u'+');
    atAge(grid(InputGrid::SpawningWeight), "spawn_wt");
    comment("Fraction of Z Prior to Spawning Season (fraction of year)");
    scalar(checked(in_.txtFractionZ->Text(), "zfrac_spawn"));
    comment(QStringLiteral("Maturity at age ") + ages() + u'+');
    atAge(grid(InputGrid::Maturity), "maturity");
    comment("Age-specific multiplier for natural mortality (mult_M)");
    comment("with convention that mult_M(nages) = 1 for the plus group");
    // The multipliers are rows 1 to CaseNumAges of column 1, so the count follows the case, not
    // the grid.
    line(column(grid(InputGrid::MortalityMultiplier), 1, s_.CaseNumAges, false, "mult_M"));
    comment("Coefficient of variation for natural mortality used only if M is estimated");
    const QString cvM = in_.txtEstimate(0).Text();
    // An empty CV field is written as "0" without a check; any other text is checked.
    scalar(cvM.isEmpty() ? QStringLiteral("0") : checked(cvM, "cv_M"));
  }

  void likelihood() {
    comment("Coefficient of variation for recruitment deviations");
    scalar(checked(in_.txtVarCoeff(1).Text(), "cv_recruitment"));
    comment("Coefficient of variation for catch biomass deviations");
    scalar(checked(in_.txtVarCoeff(2).Text(), "cv_catch_biomass"));
    comment("Coefficient of variation for fishing mortality deviations");
    scalar(checked(in_.txtVarCoeff(3).Text(), "cv_F"));
    comment("Likelihood emphasis: recruitment");
    scalar(checked(in_.txtLikelihood(1).Text(), "lambda_recruitment"));
    comment("Likelihood emphasis: fishery CPUE");
    scalar(checked(in_.txtLikelihood(0).Text(), "lambda_Fishery_CPUE"));
    comment("Likelihood emphasis: fishery age composition");
    scalar(checked(in_.txtLikelihood(2).Text(), "lambda_Fishery_age"));
    comment(QStringLiteral("Likelihood emphasis: SURVEY age composition (") + titles() + u')');
    line(column(grid(InputGrid::SurveyEmphases), 1, s_.CaseNumSurveys, false, "lambda_SURVEY_age"));
    comment(QStringLiteral("Likelihood emphasis: SURVEY biomass index (") + titles() + u')');
    line(column(grid(InputGrid::SurveyEmphases), 2, s_.CaseNumSurveys, false, "lambda_SURVEY_index"));
    comment("Likelihood emphasis: catch biomass");
    scalar(checked(in_.txtLikelihood(3).Text(), "lambda_catch_biomass"));
    comment("Likelihood emphasis: fishery selectivity");
    scalar(checked(in_.txtLikelihood(4).Text(), "lambda_Fishery_sel"));
    comment("Likelihood emphasis: F penalty");
    scalar(checked(in_.txtLikelihood(5).Text(), "lambda_F"));

    const bool shrink = ticked(*in_.chkShrink);
    comment("Number of years for shrinking recruitment to its mean");
    // With shrinkage unticked, the file gets 0 years and a factor of 1, whatever the fields hold.
    // These are the values the reader puts into the fields for files without these items.
    scalar(shrink ? checked(in_.txtShrink->Text(), "nshrinkage") : QStringLiteral("0"));
    comment("Shrinkage coefficient");
    scalar(shrink ? checked(in_.txtShrinkFactor->Text(), "lambda_shrinkage") : QStringLiteral("1"));
    // Option 0 means no bootstrap: 0 replicates and the seed 123456 are written instead of the
    // fields. The reader selects option 0 when it reads 0 draws.
    const bool single = in_.opBoot(0).Value();
    comment("Number of bootstrap replicates (nboot)");
    scalar(single ? QStringLiteral("0") : checked(in_.txtNBoot->Text(), "nboot"));
    comment("Random seed to initialize random number generator (seed)");
    scalar(single ? QStringLiteral("123456") : checked(in_.txtBootSeed->Text(), "seed"));
    comment("Small positive constant epsilon to make log(x+epsilon) computations robust");
    scalar(checked(in_.txtEpsilon->Text(), "epsilon"));
  }

  void logicalFlags() {
    comment("Logical flags set by USER (1=true, 0=false)");
    comment("Logical flag: estimate_M (flag=0 sets M to be constant)");
    // The flag is the M type's list index plus one, so the first type writes 1 and an unticked box
    // writes 0. The reader maps m back to list index m − 1.
    scalar(ticked(in_.chkEstimate(1)) ? QString::number(in_.cmbMType->ListIndex() + 1) : QStringLiteral("0"));
    comment("Logical flag: estimate_mean_log_rec (flag=0 sets mean_log_rec to be constant)");
    scalar(flag(ticked(*in_.chkEstimateLogRec)));
    comment("Logical flag: estimate_rec_dev (flag=0 sets rec_dev to be constant)");
    scalar(flag(ticked(*in_.chkEstimateRecDev)));
    comment("Logical flag: estimate_log_avg_fmort (flag=0 sets log_avg_fmort to be constant)");
    scalar(flag(ticked(*in_.chkEstimateFMort)));
    comment("Logical flag: estimate_fmort_dev (flag=0 sets fmort_dev to be constant)");
    scalar(flag(ticked(*in_.chkEstimateFMortDev)));
    comment("Logical flag: estimate_annual_sel_FISH (flag=0 sets fishery selectivity to be constant by period)");
    // The annual flag is 1 only under the nonparametric model with option 0 (by period) not
    // selected; the reader selects option 1 when the flag is set.
    scalar(flag(in_.opFSelModel(1).Value() && !in_.opFishSelNonPar(0).Value()));
    comment("Logical flag: fit_fishery_cpue (flag=0 implies no fit to fishery cpue)");
    scalar(flag(ticked(*in_.chkFitFishCPUE)));
    comment("Logical flag: fit_cpue_index_number_per_tow (flag=1 implies fit to number/tow)");
    // The flag is 1 unless option 0 is selected; the reader selects option 1 for a value of 1.
    scalar(flag(!in_.opCPUEtype(0).Value()));
    comment("Logical flag: estimate_cpue_q (flag=0 implies use MLE for cpue q)");
    scalar(flag(ticked(in_.chkEstimate(10))));
    comment("Logical flag: estimate_cpue_exp (flag=0 implies constant cpue exponent)");
    scalar(flag(ticked(in_.chkEstimate(11))));
    comment("Logical flag: fit_survey_index (flag=0 implies no fit to survey index)");
    ValueLine fitIndex;
    // One flag per survey, from the state's SurveyFitIndex, not from a window control.
    for (int k = 1; k <= s_.CaseNumSurveys; ++k) fitIndex.flagged(vectorFlag(surveyEntry(s_.SurveyFitIndex, k)));
    line(fitIndex);
    comment("Logical flag: fit_survey_index_number_per_tow (1=true by survey, otherwise false)");
    line(listFlags(*in_.listSurvFit));
    comment("Logical flag: estimate_survey_q (flag=0 implies use MLE for survey q)");
    scalar(flag(ticked(in_.chkEstimate(2))));
    comment("Logical flag: estimate_survey_exp (flag=0 implies constant survey exponent)");
    scalar(flag(ticked(in_.chkEstimate(3))));
    comment("Logical flag: use_flattopped_fishery_sel (1=true, otherwise false)");
    scalar(flag(in_.opFishSelParametric(0).Value()));
    comment("Logical flag: use_flattopped_survey_sel (1=true, otherwise false)");
    scalar(flag(in_.opSurvSelParametric(0).Value()));
    comment("Logical flag: estimate_effective_sample_size_fish");
    comment("(1=true, otherwise false)");
    scalar(flag(ticked(in_.chkEstimate(4))));
    comment("Logical flag: estimate_effective_sample_size_SURVEY");
    comment("(1=true by survey, otherwise false)");
    line(listFlags(*in_.listSurvSample));

    const bool equilibrium = ticked(in_.chkEstimate(5));
    comment("Logical flag: estimate_initial_equilibrium_F");
    comment("(1=true, otherwise false)");
    scalar(flag(equilibrium));
    comment("Initial equilibrium catch biomass");
    // The catch biomass field is written, checked, only when the equilibrium box is ticked;
    // otherwise "0.0" is written.
    scalar(equilibrium ? checked(in_.txtEstimate(5).Text(), "equil_catch_biomass") : QStringLiteral("0.0"));

    const bool status = ticked(in_.chkEstimate(6));
    comment("Logical flag: estimate_status_determination_criteria");
    comment("(1=true, otherwise false)");
    scalar(flag(status));
    // Fields 12 to 15, in the same order the reader fills them. With status unticked, each one is
    // written as "0.0".
    const struct {
      const char* heading;
      int field;
      const char* item;
    } criteria[] = {{"Target F", 12, "target_F"},
                    {"Limit F", 13, "limit_F"},
                    {"Target spawning biomass (mt)", 14, "target_spawnbiom"},
                    {"Limit spawning biomass (mt)", 15, "limit_spawnbiom"}};
    for (const auto& c : criteria) {
      comment(c.heading);
      scalar(status ? checked(in_.txtEstimate(c.field).Text(), c.item) : QStringLiteral("0.0"));
    }
  }

  // Writes one flag for each of the first CaseNumSurveys list entries, whatever the list's length.
  ValueLine listFlags(const platform::ListBox& list) const {
    ValueLine flags;
    for (int k = 1; k <= s_.CaseNumSurveys; ++k) flags.flagged(vectorFlag(list.Selected(k - 1)));
    return flags;
  }

  // A phase: its field's text when the parameter is estimated, else "-1".
  void phase(const char* heading, bool estimated, const platform::TextBox& field, const char* item) {
    comment(heading);
    // The field's text is checked only when it is written; a parameter that is not estimated
    // writes "-1" without looking at its field.
    scalar(estimated ? checked(field.Text(), item) : QStringLiteral("-1"));
  }

  void phases() {
    comment("Optimization phase settings");
    comment("where phase=-1 indicates no estimation of this parameter.");
    comment("That is, the parameter value is constant");
    comment("and is taken directly from the *.pin file)");
    // Counts any nonzero box value as estimated, where ticked needs exactly 1.
    auto on = [](const platform::CheckBox& box) { return box.Value() != 0; };
    const bool parametric = in_.opFSelModel(0).Value();
    const bool nonparametric = in_.opFSelModel(1).Value();
    const bool surveyParametric = in_.opSurvSelModel(0).Value();
    phase("phase_M (typically M is constant)", on(in_.chkEstimate(1)), in_.txtEstimate(1), "phase_M");
    phase("phase_mean_log_rec (set to early phase, like 1-3)", on(*in_.chkEstimateLogRec), *in_.txtPhaseLogRec,
          "phase_mean_log_rec");
    phase("phase_rec_dev (set to early phase, like 1-3)", on(*in_.chkEstimateRecDev), *in_.txtPhaseRecDev,
          "phase_rec_dev");
    phase("phase_avg_fmort (set to early phase, like 1-3)", on(*in_.chkEstimateFMort), *in_.txtPhaseFMort,
          "phase_avg_fmort");
    phase("phase_fmort_dev (set to early phase, like 1-3)", on(*in_.chkEstimateFMortDev), *in_.txtPhaseFMortDev,
          "phase_fmort_dev");
    phase("phase_cpue_q (set to later phase > 3)", on(in_.chkEstimate(10)), in_.txtEstimate(10), "phase_cpue_q");
    phase("phase_cpue_exp (set to later phase > 4)", on(in_.chkEstimate(11)), in_.txtEstimate(11), "phase_cpue_exp");
    // The fishery gamma phase also needs its box to be enabled; beta and a50 only need the
    // parametric model.
    phase("phase_gamma_FISH (set to middle phase, like 4-6)",
          parametric && in_.chkEstimateFishGamma->isEnabled() && on(*in_.chkEstimateFishGamma),
          *in_.txtPhaseFishGamma, "phase_gamma_FISH");
    phase("phase_beta_FISH (set to middle phase, like 4-6)", parametric && on(*in_.chkEstimateFishBeta),
          *in_.txtPhaseFishBeta, "phase_beta_FISH");
    phase("phase_a50_FISH (set to middle phase, like 4-6)", parametric && on(*in_.chkEstimateFishA50),
          *in_.txtPhaseFishA50, "phase_a50_FISH");
    // The one nonparametric phase field feeds whichever curve is selected, by period or annual,
    // and the other gets -1. The reader reads both lines the same way.
    const bool nonParEstimated = on(*in_.chkFishSelNonParEst);
    phase("phase_sel_period_FISH (set to middle phase, like 4-6)",
          nonparametric && in_.opFishSelNonPar(0).Value() && nonParEstimated, *in_.txtPhaseFSelNonPar,
          "phase_sel_period_FISH");
    phase("phase_sel_annual_FISH (set to middle phase, like 4-6)",
          nonparametric && in_.opFishSelNonPar(1).Value() && nonParEstimated, *in_.txtPhaseFSelNonPar,
          "phase_sel_annual_FISH");
    phase("phase_effective_sample_size_FISH (set to later phase > 4)", on(in_.chkEstimate(4)), in_.txtEstimate(4),
          "phase_effective_sample_size_FISH");
    phase("phase_survey_q (set to later phase > 1)", on(in_.chkEstimate(2)), in_.txtEstimate(2), "phase_survey_q");
    phase("phase_survey_exp (set to later phase > 4)", on(in_.chkEstimate(3)), in_.txtEstimate(3),
          "phase_survey_exp");
    // The survey gamma phase is written only when the survey curve is not flat-topped, that is,
    // option 0 of opSurvSelParametric is not selected.
    phase("phase_gamma_SURVEY (set to middle phase, like 4-6)",
          surveyParametric && !in_.opSurvSelParametric(0).Value() && on(in_.chkSurvSelParEst(0)),
          in_.txtSurvSelParEst(0), "phase_gamma_SURVEY");
    phase("phase_beta_SURVEY (set to middle phase, like 4-6)", surveyParametric && on(in_.chkSurvSelParEst(1)),
          in_.txtSurvSelParEst(1), "phase_beta_SURVEY");
    phase("phase_a50_SURVEY (set to middle phase, like 4-6)", surveyParametric && on(in_.chkSurvSelParEst(2)),
          in_.txtSurvSelParEst(2), "phase_a50_SURVEY");
    phase("phase_sel_period_SURVEY (set to middle phase, like 4-6)",
          in_.opSurvSelModel(1).Value() && on(*in_.chkSurvSelNonParEst), *in_.txtSurvSelNonParEst,
          "phase_sel_period_SURVEY");
    // The survey sample size is estimated when any list entry is selected; the loop stops at the
    // first one and covers the whole list, not only CaseNumSurveys entries.
    bool anySample = false;
    for (int i = 0; i < in_.listSurvSample->ListCount() && !anySample; ++i) anySample = in_.listSurvSample->Selected(i);
    phase("phase_effective_sample_size_SURVEY (set to later phase > 4)", anySample, *in_.txtEstSurvSample,
          "phase_effective_sample_size_SURVEY");
  }

  shell::App& app_;
  const shell::CaseState& s_;
  FrmInput& in_;
  Values values_;
  QStringList lines_;
};

}  // namespace

// A new InputDataText for each call; values chooses whether the text from fields and cells is
// checked.
QStringList InputDataLines(shell::App& app, Values values) { return InputDataText(app, values).lines(); }

const QString& checked(const QString& value, const QString& item) {
  // Trims the text and then rejects an empty result or any whitespace inside it. For example, "1
  // 2" raises an error naming the item, while " 12 " passes.
  const QString trimmed = value.trimmed();
  bool blankInside = trimmed.isEmpty();
  for (QChar c : trimmed) blankInside = blankInside || c.isSpace();
  if (blankInside) {
    platform::raiseError(platform::err::InvalidPropertyValue, QStringLiteral("Empty value or value with a blank in ") + item);
  }
  // The untrimmed value is returned, so " 12 " goes into the line with its outer blanks.
  return value;
}

}  // namespace casefiles
