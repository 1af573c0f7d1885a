// The check of the input-data window: every step on the valid case changed
// in one field, each with the exact message, the window and the tab.
#include "desktop/inputeditor/tests/field_fault.h"

namespace inputeditor {
namespace {

using testing::FieldCheckTest;
using testing::FieldFault;
using testing::InputEditorTest;
using testing::StillValid;
using testing::ValidCaseTest;
using T = ValidCaseTest;

// The cell of grid `grid` at the row of `year`.
void yearCell(T& t, int grid, int year, int col, const char* text) {
  // Rows count from the case's first year, with row 0 holding the headers. For example, 1987 is
  // row 1987 − 1985 + 1 = 3.
  t.in().CellSheet(grid).setTextMatrix(T::yearRow(year), col, QString::fromLatin1(text));
}
// The cells of grid `grid` at the row of `year`, from age 1 on.
void yearRow(T& t, int grid, int year, std::initializer_list<const char*> texts) {
  // Starts at column 1, which is age 1 in the weight and maturity grids (4, 6 and 7) this is used
  // on. Four texts fill columns 1 to 4.
  int col = 1;
  for (const char* text : texts) yearCell(t, grid, year, col++, text);
}

// The shrinkage applied (its box's handler shows the two fields) over
// `years`, with `coefficient`.
void applyShrinkage(T& t, const char* years, const char* coefficient) {
  // The tick and both texts are set directly and no handler runs. While chkShrink is unticked, as
  // in the valid case, neither text is read.
  t.in().chkShrink->setValue(1);
  // The valid case has 15 recruitment-deviation years, 1982 (1985 − 4 + 1) to 1996. So "15" passes
  // and "16" fails.
  t.in().txtShrink->setText(QString::fromLatin1(years));
  t.in().txtShrinkFactor->setText(QString::fromLatin1(coefficient));
}

// Each row names a change to the valid case, the only message box text it must raise, and the tab
// the window must turn to. Rows follow the check's order, tab by tab. Rows that make two changes
// plant an earlier and a later fault to pin which one is reported. In grid 1, columns 1 and 2 hold
// the fit flag and sample size and column k + 2 holds age k. The bootstrap bound is 250000 draws
// for 4 ages, that is 1000000 numbers.
const FieldFault InputFaults[] = {
    // Tab 0: the bootstrap, while chosen.
    {"bootstrap draws blank", [](T& t) { t.in().txtNBoot->setText("  "); },
     "Missing Value for the Number of Bootstrap Repetitions", 0},
    {"bootstrap draws abc", [](T& t) { t.in().txtNBoot->setText("abc"); },
     "Invalid Value for the Number of Bootstrap Repetitions", 0},
    {"bootstrap draws negative", [](T& t) { t.in().txtNBoot->setText("-1"); },
     "Invalid Value for the Number of Bootstrap Repetitions", 0},
    {"bootstrap draws not whole", [](T& t) { t.in().txtNBoot->setText("2.5"); },
     "Invalid Value for the Number of Bootstrap Repetitions", 0},
    {"bootstrap seed blank", [](T& t) { t.in().txtBootSeed->setText(""); },
     "Missing Value for Bootstrap Random Number Seed", 0},
    {"bootstrap seed with letters", [](T& t) { t.in().txtBootSeed->setText("12ab"); },
     "Invalid Value for Bootstrap Random Number Seed", 0},
    {"bootstrap seed beyond the estimator's integers", [](T& t) { t.in().txtBootSeed->setText("99999999999"); },
     "Invalid Value for Bootstrap Random Number Seed", 0},
    {"bootstrap draws of 4 ages beyond a million numbers", [](T& t) { t.in().txtNBoot->setText("250001"); },
     "Invalid Value for the Number of Bootstrap Repetitions\r\nAt Most 250000 Repetitions Can be Drawn for 4 Ages", 0},

    // Tab 1: grid 1, flags, then sample sizes, then proportions.
    {"fishery age fit flag blank", [](T& t) { yearCell(t, 1, 1987, 1, " "); },
     "Fishery Age Data Incomplete\r\nMissing Choice for Fitting Fishery Age Compostition Data at Year 1987", 1},
    {"fishery age fit flag x", [](T& t) { yearCell(t, 1, 1987, 1, "x"); },
     "Invalid Value for Fitting Fishery Age Compostition Data at Year 1987\r\n"
     "Please Enter Either 'y' for Yes or 'n' for No",
     1},
    {"fishery age fit flag 1", [](T& t) { yearCell(t, 1, 1990, 1, "1"); },
     "Invalid Value for Fitting Fishery Age Compostition Data at Year 1990\r\n"
     "Please Enter Either 'y' for Yes or 'n' for No",
     1},
    {"fishery age fit flag ja", [](T& t) { yearCell(t, 1, 1990, 1, "ja"); },
     "Invalid Value for Fitting Fishery Age Compostition Data at Year 1990\r\n"
     "Please Enter Either 'y' for Yes or 'n' for No",
     1},
    {"fishery flags tested before sample sizes",
     [](T& t) {
       // The 1986 sample size is blank and so is the 1995 fit flag. The later flag is reported, so
       // flags are read over every year before any sample size.
       yearCell(t, 1, 1986, 2, "");
       yearCell(t, 1, 1995, 1, "");
     },
     "Fishery Age Data Incomplete\r\nMissing Choice for Fitting Fishery Age Compostition Data at Year 1995", 1},
    {"fishery sample size blank", [](T& t) { yearCell(t, 1, 1988, 2, ""); },
     "Fishery Age Composition Data Incomplete\r\nMissing Sample Size at Year 1988", 1},
    {"fishery sample size abc", [](T& t) { yearCell(t, 1, 1988, 2, "abc"); },
     "Invalid Value for Fishery Age Data Sample Size for Year 1988", 1},
    {"fishery sample size 3 fish", [](T& t) { yearCell(t, 1, 1988, 2, "3 fish"); },
     "Invalid Value for Fishery Age Data Sample Size for Year 1988", 1},
    {"fishery sample size negative", [](T& t) { yearCell(t, 1, 1988, 2, "-0.5"); },
     "Invalid Value for Fishery Age Data Sample Size for Year 1988", 1},
    {"fishery proportion blank", [](T& t) { yearCell(t, 1, 1990, 4, ""); },
     "Fishery Age Composition Data Incomplete\r\nMissing Value for Age 2 at Year 1990", 1},
    {"fishery proportion NA", [](T& t) { yearCell(t, 1, 1990, 4, "NA"); },
     "Fishery Age Composition Data Invalid\r\nInvalid Value for Age 2 at Year 1990", 1},
    {"fishery sample sizes before the proportions",
     [](T& t) {
       // The 1986 age-1 proportion is blank and so is the 1995 sample size. The sample size is
       // reported, so sizes come before proportions.
       yearCell(t, 1, 1986, 3, "");
       yearCell(t, 1, 1995, 2, "");
     },
     "Fishery Age Composition Data Incomplete\r\nMissing Sample Size at Year 1995", 1},
    {"fishery proportions year by year",
     [](T& t) {
       // The 1990 age-1 proportion is blank and 1986's age 4 (column 6) holds "x". 1986 is
       // reported, so proportions are read year by year and a fault in an earlier year wins
       // whatever its column.
       yearCell(t, 1, 1990, 3, "");
       yearCell(t, 1, 1986, 6, "x");
     },
     "Fishery Age Composition Data Invalid\r\nInvalid Value for Age 4 at Year 1986", 1},
    {"fishery proportion of the last age in the last year", [](T& t) { yearCell(t, 1, 1996, 6, ""); },
     "Fishery Age Composition Data Incomplete\r\nMissing Value for Age 4 at Year 1996", 1},
    {"fitted fishery year with -99 at an age", [](T& t) { yearCell(t, 1, 1990, 3, "-99"); },
     "Fishery Age Composition Data Invalid\r\nThe Values at Age Sum to 0 or Less at Year 1990\r\n"
     "Please Enter Values Above 0 or 'n' to Leave the Year Unfitted",
     1},

    // Tab 2: grid 5, the CPUE, then its flags; the fraction of Z.
    {"observed CPUE blank", [](T& t) { yearCell(t, 5, 1991, 1, ""); },
     "Fishery CPUE Data Incomplete\r\nMissing Value for Observed Fishery CPUE at Year 1991", 2},
    {"observed CPUE not a number", [](T& t) { yearCell(t, 5, 1991, 1, "n/a"); },
     "Fishery CPUE Data Invalid\r\nInvalid Value for Observed Fishery CPUE at Year 1991", 2},
    {"CPUE fit flag blank", [](T& t) { yearCell(t, 5, 1992, 2, ""); },
     "Fishery CPUE Data Incomplete\r\nMissing Choice for Fitting Fishery CPUE Data at Year 1992", 2},
    {"CPUE fit flag 0", [](T& t) { yearCell(t, 5, 1992, 2, "0"); },
     "Invalid Value for Fitting Fishery CPUE Data at Year 1992\r\nPlease Enter Either 'y' for Yes or 'n' for No", 2},
    {"observed CPUE before its fit flags",
     [](T& t) {
       // The 1986 flag is blank and the 1995 observed CPUE is blank. The CPUE value is reported,
       // so the values column is read before the flags.
       yearCell(t, 5, 1986, 2, "");
       yearCell(t, 5, 1995, 1, "");
     },
     "Fishery CPUE Data Incomplete\r\nMissing Value for Observed Fishery CPUE at Year 1995", 2},
    {"fitted CPUE of 0 with no small number to add",
     [](T& t) {
       // With the small number at 0, a fitted CPUE of 0 is refused. The still-valid rows show the
       // same 0 passes when the number stays above 0.
       t.in().txtEpsilon->setText("0");
       yearCell(t, 5, 1993, 1, "0");
     },
     "Fishery CPUE Data Invalid\r\nInvalid Value for Observed Fishery CPUE at Year 1993\r\n"
     "Please Enter a Value Above 0 or 'n' to Leave the Year Unfitted",
     2},
    {"CPUE fitted in no year", [](T& t) { T::fill(t.in().CellSheet(5), 2, 2, "n"); },
     "No Year of the Fishery CPUE Data is Chosen for Fitting\r\n"
     "Please Enter 'y' for at Least One Year or Uncheck 'Fit Fishery CPUE to Observed Data'",
     2},
    {"fraction of Z before CPUE blank", [](T& t) { t.in().txtZCpue->setText(""); },
     "Missing Value for Fraction of Z Prior to CPUE Index", 2},
    {"fraction of Z before CPUE above 1", [](T& t) { t.in().txtZCpue->setText("1.0001"); },
     "Invalid Value for Fraction of Z Prior to CPUE Index", 2},

    // Tab 3: model, phases shown, periods, ages to estimate.
    {"no fishery selectivity model",
     [](T& t) {
       // Clearing both options leaves no fishery model chosen.
       t.in().opFSelModel(0).setValue(false);
       t.in().opFSelModel(1).setValue(false);
     },
     "Please Specify a Fishery Selectivity Model", 3},
    {"fishery gamma phase shown and blank",
     [](T& t) {
       // The second parametric form, with the gamma estimate ticked but its shown phase left
       // blank.
       t.chooseFisheryModel(true, false, false);
       t.tickEstimate(*t.in().chkEstimateFishGamma, *t.in().txtPhaseFishGamma, "");
     },
     "Invalid Value for Phase to Estimate Fishery log gamma", 3},
    {"fishery beta phase blank", [](T& t) { t.in().txtPhaseFishBeta->setText(""); },
     "Invalid Value for Phase to Estimate Fishery log beta", 3},
    {"fishery a50 phase negative", [](T& t) { t.in().txtPhaseFishA50->setText("-1"); },
     "Invalid Value for Phase to Estimate Fishery log a50", 3},
    {"fishery a50 phase not whole", [](T& t) { t.in().txtPhaseFishA50->setText("4.5"); },
     "Invalid Value for Phase to Estimate Fishery log a50", 3},
    {"fishery a50 phase 8, after the last a run may have", [](T& t) { t.in().txtPhaseFishA50->setText("8"); },
     "Invalid Value for Phase to Estimate Fishery log a50", 3},
    {"nonparametric fishery phase x",
     [](T& t) {
       // The nonparametric model by period, with its phase "x".
       t.chooseFisheryModel(false);
       t.tickEstimate(*t.in().chkFishSelNonParEst, *t.in().txtPhaseFSelNonPar, "x");
     },
     "Invalid Value for Phase to Estimate Nonparametric Fishery Selectivity", 3},
    {"first period start blank", [](T& t) { t.in().CellSheet(8).setTextMatrix(1, 1, ""); },
     "Years for Fishery Selectivity Periods are Incomplete\r\nMissing Value for Selectivity Period 1", 3},
    {"first period starting after the first year", [](T& t) { t.in().CellSheet(8).setTextMatrix(1, 1, "1990"); },
     "Invalid Value in Fishery Selectivity Period Data:\r\n"
     "The Start Year for the First Selectivity Period Must Be\r\n"
     "the Same as the First Year in the Data Set (1985)",
     3},
    {"second period starting with the first", [](T& t) { t.in().CellSheet(8).setTextMatrix(2, 1, "1985"); },
     "Value for Fishery Selectivity Period 2 Not in Chronological Order", 3},
    {"second period before the case", [](T& t) { t.in().CellSheet(8).setTextMatrix(2, 1, "1984"); },
     "Invalid Value for Fishery Selectivity Period 2", 3},
    {"second period after the case", [](T& t) { t.in().CellSheet(8).setTextMatrix(2, 1, "1997"); },
     "Invalid Value for Fishery Selectivity Period 2", 3},
    {"second period start not whole", [](T& t) { t.in().CellSheet(8).setTextMatrix(2, 1, "1990.5"); },
     "Invalid Value for Fishery Selectivity Period 2", 3},
    {"ages to estimate of period 2 blank", [](T& t) { t.in().CellSheet(11).setTextMatrix(2, 1, ""); },
     "Ages to Estimate Fishery Selectivity are Incomplete\r\nMissing Value for Selectivity Period 2", 3},
    {"ages to estimate of period 2 zero", [](T& t) { t.in().CellSheet(11).setTextMatrix(2, 1, "0"); },
     "Invalid Value for Age to Estimate Fishery Selectivity\r\nfor Selectivity Period 2", 3},
    {"ages to estimate of period 1 above the ages", [](T& t) { t.in().CellSheet(11).setTextMatrix(1, 1, "5"); },
     "Invalid Value for Age to Estimate Fishery Selectivity\r\nfor Selectivity Period 1", 3},
    {"ages to estimate of period 1 not whole", [](T& t) { t.in().CellSheet(11).setTextMatrix(1, 1, "2.5"); },
     "Invalid Value for Age to Estimate Fishery Selectivity\r\nfor Selectivity Period 1", 3},
    {"annual ages to estimate blank",
     [](T& t) {
       // Option 1 of opFishSelNonPar uses the single age box instead of grid 11.
       t.chooseFisheryModel(false, true);
       t.in().txtFishSelAge->setText(" ");
     },
     "Missing Value for Age to Estimate Fishery Selectivity", 3},
    {"annual ages to estimate huge",
     [](T& t) {
       // "1e300" reads as a number but is refused as a count of ages.
       t.chooseFisheryModel(false, true);
       t.in().txtFishSelAge->setText("1e300");
     },
     "Invalid Value for Age to Estimate Fishery Selectivity", 3},
    {"hidden ages to estimate of period 2 not whole under annual selectivity",
     [](T& t) {
       // Grid 11 is still checked under the annual choice, and the message tells the user how to
       // reach it.
       t.chooseFisheryModel(false, true);
       t.in().CellSheet(11).setTextMatrix(2, 1, "2.5");
     },
     "Invalid Value for Age to Estimate Fishery Selectivity\r\nfor Selectivity Period 2\r\n"
     "Please Choose 'Use Fishery Selectivity by Period' to Correct It",
     3},

    // Tab 4: phases of the ticked estimates, emphasis factors.
    {"CPUE q phase blank", [](T& t) { t.in().txtEstimate(10).setText(""); },
     "Invalid Value for Phase to begin Estimating CPUE q", 4},
    {"CPUE exponent phase negative", [](T& t) { t.in().txtEstimate(11).setText("-2"); },
     "Invalid Value for Phase to begin Estimating CPUE exponent", 4},
    {"fishery sample size phase x", [](T& t) { t.in().txtEstimate(4).setText("x"); },
     "Invalid Value for Phase to Estimate Effective Sample Size for Fishery", 4},
    {"fishery CPUE emphasis abc", [](T& t) { t.in().txtLikelihood(0).setText("abc"); },
     "Invalid Value for Fishery CPUE Likelihood Emphasis Factor", 4},
    {"fishery age emphasis blank", [](T& t) { t.in().txtLikelihood(2).setText(""); },
     "Missing Value for Fishery Age Composition Likelihood Emphasis Factor", 4},
    {"fishery selectivity emphasis negative", [](T& t) { t.in().txtLikelihood(4).setText("-1"); },
     "Invalid Value for Fishery Selectivity Likelihood Emphasis Factor", 4},
    {"3rd differences smoothed over the 3 ages of period 2",
     [](T& t) {
       // chkSmooth(d) smooths the (d + 1)th difference, which needs d + 2 ages. Period 2 estimates
       // 3 ages in the valid case, one short of the 4 that third differences need.
       t.chooseFisheryModel(false);
       t.in().chkSmooth(2).setValue(1);
     },
     "Invalid Choice to Apply Smoothing to the 3rd Difference Between Age Groups\r\n"
     "It Needs at Least 4 Ages to Estimate Fishery Selectivity for Selectivity Period 2",
     4},
    {"2nd differences smoothed over 2 annual ages",
     [](T& t) {
       // Two annual ages against the 3 that second differences need.
       t.chooseFisheryModel(false, true);
       // The box and the grid's first period, as the box's focus loss leaves them.
       t.in().txtFishSelAge->setText("2");
       t.in().CellSheet(11).setTextMatrix(1, 1, "2");
       t.in().chkSmooth(1).setValue(1);
     },
     "Invalid Choice to Apply Smoothing to the 2nd Difference Between Age Groups\r\n"
     "It Needs at Least 3 Ages to Estimate Fishery Selectivity",
     4},

    // Tab 5: every survey in turn.
    {"survey 2 index of 1990 blank", [](T& t) { t.typeInSurvey(2, 16, 1990, 1, ""); },
     "Survey Biomass Index Data Incomplete for Survey 2\r\nMissing Value Year 1990", 5},
    {"survey 1 index not a number", [](T& t) { t.typeInSurvey(1, 16, 1986, 1, "12,5"); },
     "Survey Biomass Index Data Invalid for Survey 1\r\nInvalid Value for Year 1986", 5},
    {"survey 3 index fit flag blank", [](T& t) { t.typeInSurvey(3, 16, 1996, 2, ""); },
     "Survey Biomass Index Data Incomplete for Survey 3\r\nMissing Choice to Fit Index Values for Year 1996", 5},
    {"survey 3 index fit flag x", [](T& t) { t.typeInSurvey(3, 16, 1996, 2, "x"); },
     "Invalid Value for Choice to Fit Survey 3 Index Values in Year 1996", 5},
    {"survey sample size blank", [](T& t) { t.typeInSurvey(1, 15, 1985, 1, ""); },
     "Survey 1 Data Incomplete\r\nMissing Sample Size Value at Year 1985", 5},
    {"survey sample size abc", [](T& t) { t.typeInSurvey(1, 15, 1985, 1, "abc"); },
     "Invalid Value for Survey 1 Sample Sizeat Year 1985", 5},
    {"survey sample size 3 fish", [](T& t) { t.typeInSurvey(2, 15, 1987, 1, "3 fish"); },
     "Invalid Value for Survey 2 Sample Sizeat Year 1987", 5},
    {"survey sample size not whole", [](T& t) { t.typeInSurvey(2, 15, 1987, 1, "2.5"); },
     "Invalid Value for Survey 2 Sample Sizeat Year 1987", 5},
    {"survey sample size negative", [](T& t) { t.typeInSurvey(2, 15, 1987, 1, "-0.5"); },
     "Invalid Value for Survey 2 Sample Sizeat Year 1987", 5},
    {"survey age fit flag blank", [](T& t) { t.typeInSurvey(1, 15, 1986, 2, ""); },
     "Survey 1 Data Incomplete\r\nMissing Choice to Fit Age Composition Values  for Year 1986", 5},
    {"survey age fit flag ja", [](T& t) { t.typeInSurvey(1, 15, 1986, 2, "ja"); },
     "Invalid Value for Survey 1 Choice to Fit Age Composition Values in Year 1986", 5},
    {"survey proportion blank", [](T& t) { t.typeInSurvey(2, 15, 1988, 5, ""); },
     "Survey 2 Data Incomplete\r\nMissing Value for Age 3 at Year 1988", 5},
    {"survey proportion NA", [](T& t) { t.typeInSurvey(2, 15, 1988, 5, "NA"); },
     "Survey 2 Data Invalid\r\nInvalid Value for Age 3 at Year 1988", 5},
    {"survey index values before its fit flags",
     [](T& t) {
       // Survey 2's 1986 flag holds "x" and its 1995 index is blank. The blank value is reported,
       // so index values come before index flags.
       t.typeInSurvey(2, 16, 1986, 2, "x");
       t.typeInSurvey(2, 16, 1995, 1, "");
     },
     "Survey Biomass Index Data Incomplete for Survey 2\r\nMissing Value Year 1995", 5},
    {"survey index grid before the age grid",
     [](T& t) {
       // Survey 1's 1985 sample size is blank and its 1996 index flag holds "x". The index flag is
       // reported, so grid 16 is read before grid 15.
       t.typeInSurvey(1, 15, 1985, 1, "");
       t.typeInSurvey(1, 16, 1996, 2, "x");
     },
     "Invalid Value for Choice to Fit Survey 1 Index Values in Year 1996", 5},
    {"survey sample sizes before the age fit flags",
     [](T& t) {
       // Survey 3's 1985 age flag is blank and its 1996 sample size holds "x". The sample size is
       // reported first.
       t.typeInSurvey(3, 15, 1985, 2, "");
       t.typeInSurvey(3, 15, 1996, 1, "x");
     },
     "Invalid Value for Survey 3 Sample Sizeat Year 1996", 5},
    {"survey age fit flags before the proportions",
     [](T& t) {
       // Survey 3's 1985 age-1 proportion is blank and its 1996 age flag is blank. The flag is
       // reported first.
       t.typeInSurvey(3, 15, 1985, 3, "");
       t.typeInSurvey(3, 15, 1996, 2, "");
     },
     "Survey 3 Data Incomplete\r\nMissing Choice to Fit Age Composition Values  for Year 1996", 5},
    {"survey proportions year by year",
     [](T& t) {
       // As in grid 1, proportions are read year by year, so 1986's age 4 wins over 1990's age 1.
       t.typeInSurvey(1, 15, 1990, 3, "");
       t.typeInSurvey(1, 15, 1986, 6, "x");
     },
     "Survey 1 Data Invalid\r\nInvalid Value for Age 4 at Year 1986", 5},
    {"every grid of survey 1 before survey 2",
     [](T& t) {
       // Survey 2's first index is blank and survey 1's last proportion is blank. Survey 1 is
       // reported, so each survey's two grids are finished before the next survey.
       t.typeInSurvey(2, 16, 1985, 1, "");
       t.typeInSurvey(1, 15, 1996, 6, "");
     },
     "Survey 1 Data Incomplete\r\nMissing Value for Age 4 at Year 1996", 5},
    {"survey 2 index -99 in a fitted year", [](T& t) { t.typeInSurvey(2, 16, 1990, 1, "-99"); },
     "Survey Biomass Index Data Invalid for Survey 2\r\nInvalid Value for Year 1990\r\n"
     "Please Enter a Value Above 0 or 'n' to Leave the Year Unfitted",
     5},
    {"survey 3 index fitted in no year",
     [](T& t) {
       // Survey 3 stays fitted (valid case) while every index flag is "n".
       t.showSurvey(3);
       T::fill(t.in().CellSheet(16), 2, 2, "n");
       t.storeShownSurveyAsTheGridsFocusLossWould();
     },
     "No Year of the Survey 3 Index is Chosen for Fitting\r\n"
     "Please Enter 'y' for at Least One Year or Uncheck 'Fit Survey Index to Observed Data'",
     5},
    {"survey 2 age composition fitted while its index is not",
     [](T& t) {
       // Survey 2's index fit is unticked, and all its age flags are "n" except 1994.
       t.showSurvey(2);
       t.in().chkSurvFit->setValue(0);
       T::fill(t.in().CellSheet(15), 2, 2, "n");
       t.in().CellSheet(15).setTextMatrix(T::yearRow(1994), 2, "y");
       t.storeShownSurveyAsTheGridsFocusLossWould();
     },
     "Invalid Value for Survey 2 Choice to Fit Age Composition Values in Year 1994\r\n"
     "An Age Composition is Fitted Only While the Survey Index is Fitted\r\n"
     "Please Enter 'n' or Check 'Fit Survey Index to Observed Data'",
     5},
    {"survey 2 fitted year with 0 at the one age its index includes",
     [](T& t) {
       // Grid 10 has ages as rows and surveys as columns. Survey 2's index then includes only age
       // 4, and that age (column 6) is set to 0 in 1988, so the included sum is 0.
       for (int age = 1; age <= 3; ++age) t.in().CellSheet(10).setTextMatrix(age, 2, "n");
       t.typeInSurvey(2, 15, 1988, 6, "0");
     },
     "Survey 2 Data Invalid\r\nThe Values at the Ages Included in the Survey Index Sum to 0 or Less at Year 1988\r\n"
     "Please Enter Values Above 0 or 'n' to Leave the Year Unfitted",
     5},
    {"a faulty age inclusion reported before the sum over the included ages",
     [](T& t) {
       // Age 4 of survey 2 holds "x" while ages 1 to 3 are excluded. The inclusion fault from tab
       // 7 is reported during the survey data checks, before any sum over included ages.
       t.in().CellSheet(10).setTextMatrix(4, 2, "x");
       for (int age = 1; age <= 3; ++age) t.in().CellSheet(10).setTextMatrix(age, 2, "n");
     },
     "Invalid Value for Including Age 4 in Survey 2\r\nPlease Enter Either 'y' for Yes or 'n' for No", 7},

    // Tab 6: survey phases shown, ages to estimate.
    {"survey gamma phase shown and blank",
     [](T& t) {
       // The second parametric survey form, with the gamma estimate ticked and its phase blank.
       t.chooseSurveyModel(true, false);
       t.tickEstimate(t.in().chkSurvSelParEst(0), t.in().txtSurvSelParEst(0), "");
     },
     "Invalid Value for Phase to Estimate Survey log gamma", 6},
    {"survey beta phase x", [](T& t) { t.in().txtSurvSelParEst(1).setText("x"); },
     "Invalid Value for Phase to Estimate Survey log beta", 6},
    {"survey a50 phase negative", [](T& t) { t.in().txtSurvSelParEst(2).setText("-2"); },
     "Invalid Value for Phase to Estimate Survey log a50", 6},
    {"nonparametric survey phase blank",
     [](T& t) {
       // The nonparametric survey model, with its phase blank.
       t.chooseSurveyModel(false);
       t.tickEstimate(*t.in().chkSurvSelNonParEst, *t.in().txtSurvSelNonParEst, "");
     },
     "Invalid Value for Phase to Estimate Nonparametric Survey Selectivity", 6},
    {"survey ages to estimate blank", [](T& t) { t.in().CellSheet(12).setTextMatrix(2, 1, ""); },
     "Missing Value for Number of Age Groups to Estimate Survey Selectivity", 6},
    {"survey ages to estimate zero", [](T& t) { t.in().CellSheet(12).setTextMatrix(2, 1, "0"); },
     "Invalid Value for Number of Age Groups to Estimate Survey Selectivity", 6},
    {"survey ages to estimate not whole", [](T& t) { t.in().CellSheet(12).setTextMatrix(3, 1, "1.5"); },
     "Invalid Value for Number of Age Groups to Estimate Survey Selectivity", 6},
    {"survey ages to estimate huge", [](T& t) { t.in().CellSheet(12).setTextMatrix(3, 1, "99999999999999999999"); },
     "Invalid Value for Number of Age Groups to Estimate Survey Selectivity", 6},
    {"survey ages to estimate survey by survey",
     [](T& t) {
       // Survey 3 holds 0 and survey 1 is blank. Survey 1's blank is reported, so rows are read
       // from survey 1 on.
       t.in().CellSheet(12).setTextMatrix(3, 1, "0");
       t.in().CellSheet(12).setTextMatrix(1, 1, "");
     },
     "Missing Value for Number of Age Groups to Estimate Survey Selectivity", 6},

    // Tab 7: ages in the indices (survey by survey), fractions of Z,
    // phases, emphasis factors.
    {"age 3 of survey 2 in its index x", [](T& t) { t.in().CellSheet(10).setTextMatrix(3, 2, "x"); },
     "Invalid Value for Including Age 3 in Survey 2\r\nPlease Enter Either 'y' for Yes or 'n' for No", 7},
    {"every age of survey 1 before survey 2",
     [](T& t) {
       // Survey 2's age 1 holds "x" and survey 1's age 4 is blank. Survey 1 is reported, so grid
       // 10 is read column by column.
       t.in().CellSheet(10).setTextMatrix(1, 2, "x");
       t.in().CellSheet(10).setTextMatrix(4, 1, "");
     },
     "Grid of Ages to Include in Surveys is Incomplete\r\nMissing Choice for Survey 1 for Age 4", 7},
    {"age 4 of survey 3 in its index blank", [](T& t) { t.in().CellSheet(10).setTextMatrix(4, 3, ""); },
     "Grid of Ages to Include in Surveys is Incomplete\r\nMissing Choice for Survey 3 for Age 4", 7},
    {"fraction of Z before survey 2 blank", [](T& t) { t.in().CellSheet(3).setTextMatrix(1, 1, ""); },
     "Invalid Value for Survey 2 for Fraction of Z", 7},
    {"fraction of Z before survey 3 above 1", [](T& t) { t.in().CellSheet(3).setTextMatrix(1, 2, "1.0001"); },
     "Invalid Value for Survey 3 for Fraction of Z", 7},
    {"survey q phase blank", [](T& t) { t.in().txtEstimate(2).setText(""); },
     "Invalid Value for Phase to begin Estimating Survey q", 7},
    {"survey exponent phase abc", [](T& t) { t.in().txtEstimate(3).setText("abc"); },
     "Invalid Value for Phase to begin Estimating Survey Exponent", 7},
    {"survey sample size phase 8", [](T& t) { t.in().txtEstSurvSample->setText("8"); },
     "Invalid Value for Phase to begin Estimating Effective Sample Size for Surveys", 7},
    {"survey sample size phase blank with the first survey estimated",
     [](T& t) { t.in().txtEstSurvSample->setText(""); },
     "Invalid Value for Phase to begin Estimating Effective Sample Size for Surveys", 7},
    {"survey age emphasis negative", [](T& t) { t.in().CellSheet(9).setTextMatrix(1, 1, "-1"); },
     "Invalid Value for Age Composition Likelihood for Survey 1", 7},
    {"survey index emphasis blank", [](T& t) { t.in().CellSheet(9).setTextMatrix(2, 2, ""); },
     "Missing Value for Biomass Index Likelihood for Survey 2", 7},

    // Tabs 8 to 11.
    {"catch of 1988 blank", [](T& t) { yearCell(t, 0, 1988, 1, ""); },
     "Catch Data is Incomplete\r\nMissing Value for year 1988", 8},
    {"catch of 1988 negative", [](T& t) { yearCell(t, 0, 1988, 1, "-5"); },
     "Invalid Value for Catch Biomass for year 1988", 8},
    {"catch weight negative", [](T& t) { yearCell(t, 6, 1986, 3, "-0.1"); },
     "Invalid Value for Catch Weight at Age 3 at Year 1986", 8},
    {"catch weight column by column",
     [](T& t) {
       // Catch weight age 2 in 1985 is blank and age 1 in 1989 is blank. Age 1 is reported, so
       // this grid is read age by age, unlike the composition grids.
       yearCell(t, 6, 1985, 2, "");
       yearCell(t, 6, 1989, 1, "");
     },
     "Catch Weight at Age Data Incomplete\r\nMissing Value for Age 1 at Year 1989", 8},
    {"stock weight blank", [](T& t) { yearCell(t, 4, 1996, 4, ""); },
     "Stock Weight at Age Data Incomplete\r\nMissing Value for Age 4 at Year 1996", 9},
    {"spawning weight negative", [](T& t) { yearCell(t, 14, 1990, 1, "-1"); },
     "Invalid Value for Spawning Weight at Age 1 at Year 1990", 10},
    {"fraction of Z before spawning blank", [](T& t) { t.in().txtFractionZ->setText(""); },
     "Invalid Value for Fraction of Z Prior to Spawning Season", 10},
    {"fraction of Z before spawning above 1", [](T& t) { t.in().txtFractionZ->setText("1.0001"); },
     "Invalid Value for Fraction of Z Prior to Spawning Season", 10},
    {"maturity blank", [](T& t) { yearCell(t, 7, 1993, 2, ""); },
     "Maturity at Age Data Incomplete\r\nMissing Value for Age 2 at Year 1993", 11},
    {"maturity not a number", [](T& t) { yearCell(t, 7, 1993, 2, "half"); },
     "Invalid Value for Maturity at Age 2 at Year 1993", 11},
    {"stock weight negative in the first year", [](T& t) { yearCell(t, 4, 1985, 2, "-1"); },
     "Invalid Value for Stock Weight at Age 2 at Year 1985", 9},
    {"spawning weight blank in the last year", [](T& t) { yearCell(t, 14, 1996, 4, ""); },
     "Spawning Weight at Age Data Incomplete\r\nMissing Value for Age 4 at Year 1996", 10},
    {"maturity negative", [](T& t) { yearCell(t, 7, 1985, 1, "-0.5"); },
     "Invalid Value for Maturity at Age 1 at Year 1985", 11},
    {"stock weight 0 at every age of the reference year",
     [](T& t) {
       // List index 5 picks 1990 as the reference year, the row zeroed below.
       t.in().cmbRefYr->setListIndex(5);
       yearRow(t, 4, 1990, {"0", "0", "0", "0"});
     },
     "Invalid Value for Stock Weight at Year 1990\r\n"
     "The Stock Weights of the First Year and of the Reference Year May Not All be 0",
     9},

    // Tab 12.
    {"epsilon blank", [](T& t) { t.in().txtEpsilon->setText(""); },
     "Invalid Value for Small Positive Number to Prevent log(0)", 12},
    {"epsilon negative", [](T& t) { t.in().txtEpsilon->setText("-1e-12"); },
     "Invalid Value for Small Positive Number to Prevent log(0)", 12},
    {"epsilon with a D exponent", [](T& t) { t.in().txtEpsilon->setText("1D-12"); },
     "Invalid Value for Small Positive Number to Prevent log(0)", 12},
    {"epsilon 0 with a catch of 0",
     [](T& t) {
       // With the small number at 0, one catch of 0 in 1988 is refused on tab 12.
       t.in().txtEpsilon->setText("0");
       yearCell(t, 0, 1988, 1, "0");
     },
     "Invalid Value for Small Positive Number to Prevent log(0)\r\n"
     "It Must be Above 0 While the Catch Biomass for year 1988 is 0",
     12},
    {"CV of M blank", [](T& t) { t.in().txtEstimate(0).setText(""); }, "Invalid Value for CV for M", 12},
    {"CV of M 0", [](T& t) { t.in().txtEstimate(0).setText("0"); },
     "Invalid Value for CV for M\r\nIt Must be Above 0 While M is Estimated", 12},
    {"CV of M abc kept while M is not estimated",
     [](T& t) {
       // Unticking M does not excuse a CV that is not a number. A number, even −1, passes while M
       // is unticked (see the still-valid rows).
       t.in().txtEstimate(0).setText("abc");
       t.untickEstimate(t.in().chkEstimate(1), t.in().txtEstimate(1));
     },
     "Invalid Value for CV for M\r\nPlease Check 'Estimate M' to Correct or Clear It", 12},
    {"phase of M x", [](T& t) { t.in().txtEstimate(1).setText("x"); },
     "Invalid Value for Phase to Begin Estimating M", 12},
    {"CV of M tested before the phase",
     [](T& t) {
       // The CV holds −1 and the phase is blank. The CV is reported, so it is read before the
       // phase.
       t.in().txtEstimate(0).setText("-1");
       t.in().txtEstimate(1).setText("");
     },
     "Invalid Value for CV for M", 12},
    {"mean recruitment phase blank", [](T& t) { t.in().txtPhaseLogRec->setText(""); },
     "Invalid Value for Phase to Estimate Mean Logscale Recruitment", 12},
    {"recruitment deviations phase negative", [](T& t) { t.in().txtPhaseRecDev->setText("-1"); },
     "Invalid Value for Phase to Estimate Recruitment Deviations", 12},
    {"recruitment deviations phase 2147483647", [](T& t) { t.in().txtPhaseRecDev->setText("2147483647"); },
     "Invalid Value for Phase to Estimate Recruitment Deviations", 12},
    {"mean fishing mortality phase x", [](T& t) { t.in().txtPhaseFMort->setText("x"); },
     "Invalid Value for Phase to Estimate Mean Logscale Fishing Mortality", 12},
    {"fishing mortality deviations phase blank", [](T& t) { t.in().txtPhaseFMortDev->setText(""); },
     "Invalid Value for Phase to Estimate Fishing Mortality Deviations", 12},
    {"initial equilibrium catch blank", [](T& t) { t.in().txtEstimate(5).setText(""); },
     "Missing Value for Initial Equilibrium for Catch Biomass", 12},
    {"initial equilibrium catch negative", [](T& t) { t.in().txtEstimate(5).setText("-1"); },
     "Invalid Value for Initial Equilibrium for Catch Biomass", 12},
    {"target F blank", [](T& t) { t.in().txtEstimate(12).setText(""); }, "Missing Value for Target F", 12},
    {"limit F negative", [](T& t) { t.in().txtEstimate(13).setText("-1"); }, "Invalid Value for Limit F", 12},
    {"target spawning biomass x", [](T& t) { t.in().txtEstimate(14).setText("x"); },
     "Invalid Value for Target Spawning Biomass", 12},
    {"limit spawning biomass blank", [](T& t) { t.in().txtEstimate(15).setText(""); },
     "Missing Value for Limit Spawning Biomass", 12},
    {"CV of recruitment deviations blank", [](T& t) { t.in().txtVarCoeff(1).setText(""); },
     "Missing Value for the Coefficient of Variation for the Recruitment Deviations", 12},
    {"CV of catch deviations 1.01", [](T& t) { t.in().txtVarCoeff(2).setText("1.01"); },
     "Invalid Value for the Coefficient of Variation for the Catch Biomass Deviations", 12},
    {"CV of F deviations -1.5", [](T& t) { t.in().txtVarCoeff(3).setText("-1.5"); },
     "Invalid Value for the Coefficient of Variation for the Fishing Mortality Deviations", 12},
    {"CV of recruitment deviations 0 while they are estimated", [](T& t) { t.in().txtVarCoeff(1).setText("0"); },
     "Invalid Value for the Coefficient of Variation for the Recruitment Deviations\r\n"
     "It Must be Above 0 While the Recruitment Deviations are Estimated",
     12},
    {"CV of F deviations -0.4 while they are estimated", [](T& t) { t.in().txtVarCoeff(3).setText("-0.4"); },
     "Invalid Value for the Coefficient of Variation for the Fishing Mortality Deviations\r\n"
     "It Must be Above 0 While the Fishing Mortality Deviations are Estimated",
     12},
    {"CV of catch deviations 0 with the same catch every year",
     [](T& t) {
       // Every catch is the same 1000 and the CV is 0.
       T::fill(t.in().CellSheet(0), 1, 1, "1000");
       t.in().txtVarCoeff(2).setText("0");
     },
     "Invalid Value for the Coefficient of Variation for the Catch Biomass Deviations\r\n"
     "With the Catch Biomass Entered the Catch Biomass Deviations Would Have No Spread Above 0",
     12},
    {"catch biomass 0 in every year with a CV of 0.1",
     [](T& t) {
       // Every catch is 0, so the catch data on tab 8 is refused even though the CV of 0.1 is in
       // range.
       T::fill(t.in().CellSheet(0), 1, 1, "0");
       t.in().txtVarCoeff(2).setText("0.1");
     },
     "Invalid Value for Catch Biomass\r\n"
     "It is 0 in Every Year: the Catch Biomass Deviations Would Have No Spread Above 0",
     8},
    {"CV of catch deviations 1.01 with a catch biomass of 0 in every year",
     [](T& t) {
       // The CV of 1.01 is refused by its own range check before the all-zero catch is looked at.
       T::fill(t.in().CellSheet(0), 1, 1, "0");
       t.in().txtVarCoeff(2).setText("1.01");
     },
     "Invalid Value for the Coefficient of Variation for the Catch Biomass Deviations", 12},
    {"recruitment emphasis blank", [](T& t) { t.in().txtLikelihood(1).setText(""); },
     "Missing Value for Recruitment Likelihood Emphasis Factor", 12},
    {"catch emphasis negative", [](T& t) { t.in().txtLikelihood(3).setText("-100"); },
     "Invalid Value for Catch Biomass Likelihood Emphasis Factor", 12},
    {"F penalty emphasis x", [](T& t) { t.in().txtLikelihood(5).setText("x"); },
     "Invalid Value for F Penalty Likelihood Emphasis Factor", 12},
    {"shrinkage years blank", [](T& t) { applyShrinkage(t, " ", "1"); },
     "Missing Value for Number of Years to Apply Shrinkage Factor", 12},
    {"shrinkage years not whole", [](T& t) { applyShrinkage(t, "2.5", "1"); },
     "Invalid Value for Number of Years to Apply Shrinkage Factor", 12},
    {"shrinkage over more years than the recruitment deviations", [](T& t) { applyShrinkage(t, "16", "1"); },
     "Invalid Value for Number of Years to Apply Shrinkage Factor\r\n"
     "It May Not Exceed the 15 Years of Recruitment Deviations (1982 to 1996)",
     12},
    {"shrinkage coefficient abc", [](T& t) { applyShrinkage(t, "3", "abc"); },
     "Invalid Value for Shrinkage Coefficient", 12},
    {"M multiplier of age 2 blank", [](T& t) { t.in().CellSheet(13).setTextMatrix(2, 1, ""); },
     "M Multiplier Data Incomplete\r\nMissing Value for Age 2", 12},
    {"M multiplier of age 1 x", [](T& t) { t.in().CellSheet(13).setTextMatrix(1, 1, "x"); },
     "Invalid Value for M Multiplier at Age 1", 12},
    {"M multiplier of the plus group 0", [](T& t) { t.in().CellSheet(13).setTextMatrix(4, 1, "0"); },
     "Invalid Value for M Multiplier at Age 4\r\nThe Plus Group Needs a Multiplier Above 0", 12},

    // The first fault of the order wins.
    {"an earlier tab before a later one",
     [](T& t) {
       // Faults are planted on tab 12 and on tab 1. Tab 1's is the one reported.
       t.in().txtVarCoeff(1).setText("");
       yearCell(t, 1, 1985, 1, "");
     },
     "Fishery Age Data Incomplete\r\nMissing Choice for Fitting Fishery Age Compostition Data at Year 1985", 1},
};

// Each row is a change that must leave the case valid with no message box at all.
const StillValid InputStillValid[] = {
    {"bootstrap draws abc under a single run",
     [](T& t) {
       // Option 0, a single run, so neither bootstrap field is read.
       t.in().opBoot(0).setValue(true);
       t.in().txtNBoot->setText("abc");
       t.in().txtBootSeed->setText("");
     }},
    {"no bootstrap draws", [](T& t) { t.in().txtNBoot->setText("0"); }},
    {"fit flags y with a leading blank, Yes, n and NO",
     [](T& t) {
       // These flag spellings pass, unlike "x", "1" and "ja" in the fault rows.
       yearCell(t, 1, 1985, 1, " y");
       yearCell(t, 1, 1986, 1, "Yes");
       yearCell(t, 1, 1987, 1, "n");
       yearCell(t, 1, 1988, 1, "NO");
     }},
    {"fishery sample size not whole", [](T& t) { yearCell(t, 1, 1988, 2, "2.5"); }},
    {"stock weight 0 at every age of a year neither first nor reference, maturity 0 at some ages",
     [](T& t) {
       // Zero stock weights pass in a year that is neither the first nor the reference year, and
       // maturity may be 0.
       yearRow(t, 4, 1988, {"0", "0", "0", "0"});
       yearRow(t, 7, 1988, {"0", "0", "0", "0.1"});
     }},
    {"catch weights 0 at every age of a year while the small positive number is above 0",
     [](T& t) { yearRow(t, 6, 1988, {"0", "0", "0", "0"}); }},
    {"small positive number 0 with stock weights 0 only at an age the survey index leaves out",
     [](T& t) {
       // Age 1 is left out of survey 1's index, so with the small number at 0 a zero stock weight
       // at age 1 in 1990 passes.
       t.in().txtEpsilon->setText("0");
       t.in().listSurvFit->setSelected(0, false);
       t.in().CellSheet(10).setTextMatrix(1, 1, "n");
       yearRow(t, 4, 1990, {"0", "1", "1", "1"});
     }},
    {"proportions and index values in exponent form",
     [](T& t) {
       // Numbers in exponent form are read in both kinds of grid.
       yearCell(t, 1, 1990, 4, "2.5e-1");
       t.typeInSurvey(2, 16, 1990, 1, "1.2E3");
     }},
    {"CPUE flags not read while the CPUE is not fitted",
     [](T& t) {
       // With the CPUE fit unticked, a blank flag is not read.
       t.in().chkFitFishCPUE->setValue(0);
       yearCell(t, 5, 1992, 2, "");
     }},
    {"fractions of Z of 0 and 1",
     [](T& t) {
       // 0 and 1 are the bounds allowed; 1.0001 fails in the fault rows.
       t.in().txtZCpue->setText("0");
       t.in().txtFractionZ->setText("1");
       t.in().CellSheet(3).setTextMatrix(1, 0, "1.0");
     }},
    {"a hidden phase box is not read",
     [](T& t) {
       // The text is set first, then the box is unticked and the phase hidden, so the "abc" is
       // never read.
       t.in().txtPhaseFishBeta->setText("abc");
       t.untickEstimate(*t.in().chkEstimateFishBeta, *t.in().txtPhaseFishBeta);
     }},
    {"an unticked estimate's phase is not read",
     [](T& t) {
       // Only the tick is cleared and the phase box stays shown, yet its text is not read.
       t.in().chkEstimate(11).setValue(0);
       t.in().txtEstimate(11).setText("abc");
     }},
    {"survey flags not read while the survey is not fitted",
     [](T& t) {
       // The age flags are set to "n" so that the fault about fitting ages without the index does
       // not fire.
       t.showSurvey(2);
       t.in().chkSurvFit->setValue(0);
       T::fill(t.in().CellSheet(15), 2, 2, "n");
       t.typeInSurvey(2, 16, 1989, 2, "");
     }},
    {"-99 in years not fitted and at ages the survey leaves out",
     [](T& t) {
       // Each −99 sits in a year flagged "n" or at an age the survey leaves out. 1986 in grid 1
       // covers columns 3 to 6, CPUE covers 1987, survey 3's index covers 1988, and survey 1's age
       // 1 (column 3) covers 1989.
       yearCell(t, 1, 1986, 1, "n");
       for (int age = 3; age <= T::Ages + 2; ++age) yearCell(t, 1, 1986, age, "-99");
       yearCell(t, 5, 1987, 2, "n");
       yearCell(t, 5, 1987, 1, "-99");
       t.typeInSurvey(3, 16, 1988, 2, "n");
       t.typeInSurvey(3, 16, 1988, 1, "-99");
       t.in().CellSheet(10).setTextMatrix(1, 1, "n");
       t.typeInSurvey(1, 15, 1989, 3, "-99");
     }},
    {"a fitted CPUE of 0 and a catch of 0 with the small number above 0",
     [](T& t) {
       // With the small number left as the valid case has it, both zeros pass. At 0 they fail in
       // the fault rows.
       yearCell(t, 5, 1993, 1, "0");
       yearCell(t, 0, 1988, 1, "0");
     }},
    {"250000 bootstrap draws of 4 ages", [](T& t) { t.in().txtNBoot->setText("250000"); }},
    {"smoothing over as many ages as its differences need",
     [](T& t) {
       // Period 2 gets 4 ages, enough for every difference, and all three smoothing boxes are
       // ticked.
       t.chooseFisheryModel(false);
       t.in().CellSheet(11).setTextMatrix(2, 1, "4");
       for (int d = 0; d < 3; ++d) t.in().chkSmooth(d).setValue(1);
     }},
    {"phases of 0 and of 7, the last a run may have",
     [](T& t) {
       // 0 and 7 pass; −1 and 8 fail in the fault rows.
       t.in().txtPhaseFishA50->setText("7");
       t.in().txtEstSurvSample->setText("7");
       t.in().txtPhaseLogRec->setText("0");
       t.in().txtPhaseRecDev->setText("7");
     }},
    {"no survey sample sizes estimated",
     [](T& t) {
       // With no survey chosen for sample-size estimation, its phase box is not read.
       t.in().listSurvSample->setSelected(0, false);
       t.in().txtEstSurvSample->setText("abc");
     }},
    {"maturity above 1", [](T& t) { yearCell(t, 7, 1993, 2, "1.5"); }},
    {"epsilon 0", [](T& t) { t.in().txtEpsilon->setText("0"); }},
    {"M not estimated",
     [](T& t) {
       // With M unticked, a CV of −1 and a blank phase both pass.
       t.in().chkEstimate(1).setValue(0);
       t.in().txtEstimate(0).setText("-1");
       t.in().txtEstimate(1).setText("");
     }},
    {"no status criteria estimated",
     [](T& t) {
       // With the status criteria unticked, the four fields may be blank.
       t.in().chkEstimate(6).setValue(0);
       for (int i = 12; i <= 15; ++i) t.in().txtEstimate(i).setText("");
     }},
    {"coefficients of variation of -1 and 1",
     [](T& t) {
       // −1 and 1 are the bounds allowed; 1.01 and −1.5 fail.
       t.in().txtVarCoeff(2).setText("-1");
       t.in().txtVarCoeff(3).setText("1");
     }},
    {"CVs of deviations not estimated may be 0 or below",
     [](T& t) {
       // The above-zero rule for these CVs holds only while their deviations are ticked.
       t.untickEstimate(*t.in().chkEstimateRecDev, *t.in().txtPhaseRecDev);
       t.in().txtVarCoeff(1).setText("-0.5");
       t.untickEstimate(*t.in().chkEstimateFMortDev, *t.in().txtPhaseFMortDev);
       t.in().txtVarCoeff(3).setText("0");
     }},
    {"shrinkage over every recruitment year", [](T& t) { applyShrinkage(t, "15", "0.5"); }},
    {"the shrinkage not applied, the description and the period ends are not checked",
     [](T& t) {
       // The shrinkage stays unticked, so its fields go unread. The model description and grid 8's
       // column 2 are not checked.
       t.in().txtShrink->setText("x");
       t.in().txtShrinkFactor->setText("");
       t.in().txtModel->setText("");
       t.in().CellSheet(8).setTextMatrix(1, 2, "x");
     }},
    {"M multipliers below the plus group of 0 or below",
     [](T& t) {
       // Only age 4, the plus group, must have a multiplier above 0.
       t.in().CellSheet(13).setTextMatrix(1, 1, "0");
       t.in().CellSheet(13).setTextMatrix(2, 1, "-0.5");
     }},
};

// The fixture runs once for each row of InputFaults.
class InputFaultTest : public FieldCheckTest, public ::testing::WithParamInterface<FieldFault> {};

TEST_P(InputFaultTest, IsReportedOnItsTabAndLeavesTheCaseInvalid) {
  // The row's change is applied to the valid case first. expectFault then runs ValidateInputData
  // and compares the result with the row's message and tab.
  GetParam().change(*this);
  expectFault(&ValidateInputData, GetParam());
}

// rowName names each instance after its row.
INSTANTIATE_TEST_SUITE_P(Steps, InputFaultTest, ::testing::ValuesIn(InputFaults), testing::rowName<FieldFault>);

class InputStillValidTest : public FieldCheckTest, public ::testing::WithParamInterface<StillValid> {};

TEST_P(InputStillValidTest, PassesWithoutAWord) {
  // The change is applied first, then expectValid runs the check.
  GetParam().change(*this);
  expectValid(&ValidateInputData);
}

INSTANTIATE_TEST_SUITE_P(Edges, InputStillValidTest, ::testing::ValuesIn(InputStillValid),
                         testing::rowName<StillValid>);

// --- The case's own size, tested before any field.

TEST_F(FieldCheckTest, ACaseOfOneYearIsRefusedOnTheGeneralTab) {
  // A case whose first and last year are both 1990. The row makes no change ({}).
  useCase(1990, 1990, 4, 1, 1);
  expectFault(&ValidateInputData,
              {"one year", {}, "Invalid Value for End Year\r\nThe End Year Must Come After the Start Year (1990)", 0});
}

TEST_F(InputEditorTest, TheNewCaseOfOneAgeIsRefusedOnTheGeneralTab) {
  // The plain fixture's case has a single age.
  ASSERT_EQ(app.state.NumAges, 1);
  // The window is put on another tab so the move to tab 0 shows.
  input().SSTab1->setTab(5);
  // Answers the message box ahead of time, so the check does not wait.
  services.answerNext(platform::answer::OK);
  ValidateInputData(app);
  EXPECT_FALSE(app.state.InputValid);
  EXPECT_EQ(services.boxTexts(),
            QStringList({"Invalid Value for Number of Ages\r\nThe Model Needs at Least 2 Age Classes"}));
  EXPECT_EQ(input().SSTab1->Tab(), 0);
}

// --- The window around the check.

TEST_F(FieldCheckTest, TheValidCasePassesBothChecksAndShowsTheSurveyShownBefore) {
  // Survey 3 is shown before the check.
  showSurvey(3);
  expectValid(&ValidateInputData);
  EXPECT_EQ(in().cmbiSurv->ListIndex(), 2);
  // "31" is survey 3's 1985 index (10 × 3 + 1), so survey 3 is on show again after a passing
  // check.
  EXPECT_EQ(in().CellSheet(16).TextMatrix(1, 1), "31");
  expectValid(&ValidateParameterInput);
}

TEST_F(FieldCheckTest, AFaultInASurveyLeavesThatSurveyShown) {
  // The fault is typed into survey 2 and then survey 1 is shown, so the check must move back to
  // survey 2.
  typeInSurvey(2, 16, 1990, 1, "");
  showSurvey(1);
  services.answerNext(platform::answer::OK);
  ValidateInputData(app);
  EXPECT_EQ(services.boxTexts(),
            QStringList({"Survey Biomass Index Data Incomplete for Survey 2\r\nMissing Value Year 1990"}));
  EXPECT_EQ(in().SSTab1->Tab(), 5);
  EXPECT_EQ(in().cmbiSurv->ListIndex(), 1);
  // Survey 2's title is still the default "Survey 2".
  EXPECT_EQ(in().lblSurvTitle->Caption(), "Survey 2");
  EXPECT_EQ(in().CellSheet(16).TextMatrix(yearRow(1990), 1), "");
  // The neighbouring 1991 row shows survey 2's value, 10 × 2 + row 7 = 27.
  EXPECT_EQ(in().CellSheet(16).TextMatrix(yearRow(1991), 1), "27");
}

TEST_F(FieldCheckTest, AFaultAfterTheSurveysShowsTheSurveyShownBefore) {
  // A fault on tab 8, after the surveys have been read.
  showSurvey(3);
  yearCell(*this, 0, 1990, 1, "");
  services.answerNext(platform::answer::OK);
  ValidateInputData(app);
  EXPECT_EQ(in().SSTab1->Tab(), 8);
  EXPECT_EQ(in().cmbiSurv->ListIndex(), 2);
  // Survey 3's grids are restored even though the check stops on an error.
  EXPECT_EQ(in().CellSheet(16).TextMatrix(1, 1), "31");
}

TEST_F(FieldCheckTest, ValuesTypedIntoTheShownSurveySinceItWasStoredAreTested) {
  showSurvey(2);
  // "?" is typed but not stored, so the check must take the shown grid into the store itself.
  in().CellSheet(15).setTextMatrix(yearRow(1993), 2, QStringLiteral("?"));
  services.answerNext(platform::answer::OK);
  ValidateInputData(app);
  EXPECT_EQ(services.boxTexts(),
            QStringList({"Invalid Value for Survey 2 Choice to Fit Age Composition Values in Year 1993"}));
  // Row 1993 − 1985 + 1 = 9 of survey 2 holds the typed "?".
  EXPECT_EQ(app.state.SurveyAgeCompData(yearRow(1993), 2, 2), "?");
}

// The warning's exact text, compared with the box's and used to answer it.
const char* const EquilibriumWarning =
    "Warning: The Value for Initial Equilibrium for Catch Biomass May be Too Small\r\n\r\nPlease Check";

TEST_F(FieldCheckTest, AnInitialEquilibriumCatchBelowTheSmallestCatchWarnsOnItsTabAndStaysValid) {
  // 100 becomes the smallest catch, and the equilibrium of 50 is below it. In the valid case the
  // smallest is 1100 against 1500, so no warning shows.
  yearCell(*this, 0, 1987, 1, "100");
  in().txtEstimate(5).setText(QStringLiteral("50"));
  in().SSTab1->setTab(0);
  services.answerNext(EquilibriumWarning, platform::answer::OK);
  ValidateInputData(app);
  EXPECT_TRUE(app.state.InputValid);
  ASSERT_EQ(services.boxes().size(), 1);
  EXPECT_EQ(services.boxes().front().text, EquilibriumWarning);
  EXPECT_EQ(services.boxes().front().icon(), platform::mb::Exclamation);
  // The warning moves the window to tab 12 while the case stays valid.
  EXPECT_EQ(in().SSTab1->Tab(), 12);

  // Again on the next check while the value stays that small.
  services.answerNext(EquilibriumWarning, platform::answer::OK);
  // Nothing keeps the warning from showing again on the next check.
  ValidateInputData(app);
  EXPECT_EQ(services.boxes().size(), 2);
}

TEST_F(FieldCheckTest, AnInitialEquilibriumCatchEqualToTheSmallestCatchDoesNotWarn) {
  // Both are 50, so the comparison is strict.
  yearCell(*this, 0, 1987, 1, "50");
  in().txtEstimate(5).setText(QStringLiteral("50"));
  expectValid(&ValidateInputData);
}

TEST_F(FieldCheckTest, TheWarningComesBeforeALaterFault) {
  yearCell(*this, 0, 1987, 1, "100");
  in().txtEstimate(5).setText(QStringLiteral("50"));
  // A CV of 2 is out of range, a fault that comes after the warning.
  in().txtVarCoeff(2).setText(QStringLiteral("2"));
  services.answerNext(EquilibriumWarning, platform::answer::OK);
  services.answerNext(platform::answer::OK);
  ValidateInputData(app);
  EXPECT_FALSE(app.state.InputValid);
  // Both boxes show in order: the warning, then the fault that leaves the case invalid.
  EXPECT_EQ(services.boxTexts(),
            QStringList({EquilibriumWarning,
                         "Invalid Value for the Coefficient of Variation for the Catch Biomass Deviations"}));
}

TEST_F(FieldCheckTest, TheYearGridsAreCondensedFirstThroughTheirEnabledCondenseButtons) {
  QStringList pressed;
  for (int grid : {0, 1}) {
    // Records each click on the Condense buttons of grids 0 and 1.
    QObject::connect(&in().cmdCondenseGrd(grid), &platform::CommandButton::Click, &in(),
                     [&pressed, grid] { pressed << QString::number(grid); });
  }
  in().cmdCondenseGrd(0).setEnabled(true);
  in().cmdCondenseGrd(1).setEnabled(true);
  // Both buttons are enabled, so both are clicked, grid 0 first.
  ValidateInputData(app);
  EXPECT_EQ(pressed, QStringList({"0", "1"}));

  // Condensing disables a grid's Condense button; here only grid 1's is on.
  pressed.clear();
  in().cmdCondenseGrd(0).setEnabled(false);
  in().cmdCondenseGrd(1).setEnabled(true);
  ValidateInputData(app);
  EXPECT_EQ(pressed, QStringList({"1"}));
  // Condensing leaves the valid case valid.
  EXPECT_TRUE(app.state.InputValid);
}

}  // namespace
}  // namespace inputeditor
