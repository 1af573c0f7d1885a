// The check of the parameter window: every check on the valid case changed
// in one field, each with the exact message, the window and the tab.
#include "desktop/inputeditor/tests/field_fault.h"

namespace inputeditor {
namespace {

using testing::FieldCheckTest;
using testing::FieldFault;
using testing::StillValid;
using testing::ValidCaseTest;
using T = ValidCaseTest;
// Each fault row ends with the window the validator is expected to bring to the front, next to the
// tab index. Pin is the parameter window and Input the input-data window, so a parameter check can
// still send the user back to the input window.
constexpr FieldFault::Window Pin = FieldFault::Window::Parameters;
constexpr FieldFault::Window Input = FieldFault::Window::Input;

// The expected messages below tie the box numbers to their fields: 0 Natural Mortality, 1 mean log
// recruitment, 2 log of mean fishing mortality, 3 CPUE q and 4 CPUE exponent.
void scalar(T& t, int box, const char* text) { t.pn().txtParmFile(box).setText(QString::fromLatin1(text)); }
// The grids used below, as their messages show: 2 is fishery log gamma, beta and a50 in rows 1 to
// 3 with one column per period. 3 is survey q and exponent in rows 1 and 2 with one column per
// survey. 4 and 6 are nonparametric fishery and survey selectivity, with rows as period or survey
// and columns as age. 5 is survey log gamma, beta and a50, and 7 is annual selectivity, with rows
// as years and columns as ages.
void cell(T& t, int grid, int row, int col, const char* text) {
  t.pn().CellSheet1(grid).setTextMatrix(row, col, QString::fromLatin1(text));
}
// The deviation of `year` in parameter grid 0 or 1.
void deviation(T& t, int grid, int year, const char* text) {
  // The row is found by the year text in its label column, so the rows do not have to start at the
  // case's first year (1982 below). Column 1 holds the deviation.
  cellworks::CellSheet& sheet = t.pn().CellSheet1(grid);
  sheet.setTextMatrix(T::rowLabelled(sheet, QString::number(year)), 1, QString::fromLatin1(text));
}

const FieldFault ParameterFaults[] = {
    // Tab 0.
    {"M above 1", [](T& t) { scalar(t, 0, "1.0001"); }, "Invalid Value for Natural Mortality", 0, Pin},
    {"M abc", [](T& t) { scalar(t, 0, "abc"); }, "Invalid Value for Natural Mortality", 0, Pin},
    {"M a blank", [](T& t) { scalar(t, 0, " "); }, "Missing Value for Natural Mortality", 0, Pin},
    {"M empty", [](T& t) { scalar(t, 0, ""); }, "Missing Value for Natural Mortality", 0, Pin},
    {"M negative", [](T& t) { scalar(t, 0, "-0.1"); }, "Invalid Value for Natural Mortality", 0, Pin},
    {"M of 0", [](T& t) { scalar(t, 0, "0"); },
     "Invalid Value for Natural Mortality\r\nThe Plus Group Needs a Natural Mortality Above 0", 0, Pin},
    {"M of -0.0", [](T& t) { scalar(t, 0, "-0.0"); },
     "Invalid Value for Natural Mortality\r\nThe Plus Group Needs a Natural Mortality Above 0", 0, Pin},
    {"mean log recruitment empty", [](T& t) { scalar(t, 1, ""); }, "Missing Value for Mean Log Recruitment", 0, Pin},
    {"mean log recruitment 101", [](T& t) { scalar(t, 1, "101"); }, "Invalid Value for Mean Log Recruitment", 0, Pin},
    {"mean log F empty", [](T& t) { scalar(t, 2, ""); },
     "Missing Value for Log of Mean Fishing Annual Mortality", 0, Pin},
    {"mean log F -10.5", [](T& t) { scalar(t, 2, "-10.5"); },
     "Invalid Value for Log of Mean Fishing Annual Mortality", 0, Pin},
    {"mean log F 0 while the F deviations are estimated", [](T& t) { scalar(t, 2, "0.0"); },
     "Invalid Value for Log of Mean Fishing Annual Mortality\r\n"
     "It May Not be 0 While Fishing Mortality Deviations are Estimated",
     0, Pin},
    {"recruitment deviation of 1995 missing", [](T& t) { deviation(t, 0, 1995, ""); },
     "Recruitment Deviations Data is Incomplete\r\nMissing Value for year 1995", 0, Pin},
    {"recruitment deviation of 1995 12", [](T& t) { deviation(t, 0, 1995, "12"); },
     "Invalid Value for Recruitment Deviation at year 1995", 0, Pin},
    {"recruitment deviation before the case", [](T& t) { deviation(t, 0, 1982, "x"); },
     "Invalid Value for Recruitment Deviation at year 1982", 0, Pin},
    {"F deviation of 1990 missing", [](T& t) { deviation(t, 1, 1990, ""); },
     "Fishing Mortality Deviations Data is Incomplete\r\nMissing Value for year 1990", 0, Pin},
    {"F deviation of 1990 -11", [](T& t) { deviation(t, 1, 1990, "-11"); },
     "Invalid Value for Fishing Mortality Deviation at year 1990", 0, Pin},

    // Tab 1.
    {"CPUE q missing", [](T& t) { scalar(t, 3, ""); },
     "Fishery Selectivity Parameter Data is Incomplete\r\nMissing Value for CPUE q", 1, Pin},
    {"CPUE q 0", [](T& t) { scalar(t, 3, "0"); }, "Invalid Value for CPUE q", 1, Pin},
    {"CPUE q 0.000001", [](T& t) { scalar(t, 3, "0.000001"); }, "Invalid Value for CPUE q", 1, Pin},
    {"CPUE exponent missing", [](T& t) { scalar(t, 4, ""); },
     "Fishery Selectivity Parameter Data is Incomplete\r\nMissing Value for CPUE exponent", 1, Pin},
    {"CPUE exponent 0.05", [](T& t) { scalar(t, 4, "0.05"); }, "Invalid Value for CPUE exponent", 1, Pin},
    {"fishery log gamma of period 1 missing under the Thompson curve",
     [](T& t) {
       // These arguments select the Thompson curve, under which log gamma is read. Under the
       // default curve the same blank cell passes, as "flat-topped curves skip log gamma" shows.
       t.chooseFisheryModel(true, false, false);
       cell(t, 2, 1, 1, "");
     },
     "Fishery Selectivity Parameter Data is Incomplete\r\nMissing Value for log gamma for Period 1", 1, Pin},
    {"fishery log gamma 2",
     [](T& t) {
       t.chooseFisheryModel(true, false, false);
       // A log gamma of 2 is out of range and gets only the one-line message. A value of 0 is in
       // range but breaks the Thompson rule, so it gets the second line.
       cell(t, 2, 1, 2, "2");
     },
     "Invalid Value for log gamma for Period 2", 1, Pin},
    {"fishery log gamma 0 under the Thompson curve",
     [](T& t) {
       t.chooseFisheryModel(true, false, false);
       cell(t, 2, 1, 1, "0");
     },
     "Invalid Value for log gamma for Period 1\r\nThe 3-Parameter Thompson Function Needs log gamma Below 0", 1,
     Pin},
    {"fishery log beta of period 2 missing", [](T& t) { cell(t, 2, 2, 2, ""); },
     "Fishery Selectivity Parameter Data is Incomplete\r\nMissing Value for log beta for Period 2", 1, Pin},
    {"fishery log beta 11", [](T& t) { cell(t, 2, 2, 1, "11"); }, "Invalid Value for log beta for Period 1", 1, Pin},
    {"fishery log a50 4.1", [](T& t) { cell(t, 2, 3, 1, "4.1"); }, "Invalid Value for log a50 for Period 1", 1, Pin},
    {"fishery log a50 negative", [](T& t) { cell(t, 2, 3, 2, "-0.1"); },
     "Invalid Value for log a50 for Period 2", 1, Pin},
    {"beta row before a50 row",
     [](T& t) {
       // Period 1's a50 is blank and period 2's beta is invalid, yet the beta fault is expected.
       // So the grid is walked row by row across all periods, not period by period.
       cell(t, 2, 3, 1, "");
       cell(t, 2, 2, 2, "x");
     },
     "Invalid Value for log beta for Period 2", 1, Pin},
    {"period 2 counting 0 ages",
     [](T& t) {
       // The nonparametric fishery model takes its per-period age counts from column 1 of input
       // grid 11, one row per period. A bad count is reported on input tab 3, not on the parameter
       // window.
       t.chooseFisheryModel(false);
       t.in().CellSheet(11).setTextMatrix(2, 1, "0");
     },
     "Number of Ages to Estimate Fishery Selectivity is Invalid for Selectivity Period 2", 3, Input},
    {"period 1 counting no ages",
     [](T& t) {
       t.chooseFisheryModel(false);
       t.in().CellSheet(11).setTextMatrix(1, 1, "");
     },
     "Number of Ages to Estimate Fishery Selectivity is Invalid for Selectivity Period 1", 3, Input},
    {"period 1 counting 3 fish",
     [](T& t) {
       t.chooseFisheryModel(false);
       t.in().CellSheet(11).setTextMatrix(1, 1, "3 fish");
     },
     "Number of Ages to Estimate Fishery Selectivity is Invalid for Selectivity Period 1", 3, Input},
    {"period 1 counting 0.5 ages, rounded to 0",
     [](T& t) {
       // 0.5 rounds to 0, which is not a valid count.
       t.chooseFisheryModel(false);
       t.in().CellSheet(11).setTextMatrix(1, 1, "0.5");
     },
     "Number of Ages to Estimate Fishery Selectivity is Invalid for Selectivity Period 1", 3, Input},
    {"period 2 counting 3.5 ages, rounded to 4, with 3 cells filled",
     [](T& t) {
       // 3.5 rounds to 4, a valid count. The valid case fills only ages 1 to 3, so the fault moves
       // to the empty age-4 cell on parameter tab 1.
       t.chooseFisheryModel(false);
       t.in().CellSheet(11).setTextMatrix(2, 1, "3.5");
     },
     "Log of Fishery Selectivity Parameters Data is Incomplete\r\nMissing Value for Age 4 for Period 2", 1, Pin},
    {"nonparametric selectivity of age 2 in period 1 missing",
     [](T& t) {
       t.chooseFisheryModel(false);
       cell(t, 4, 1, 2, "");
     },
     "Log of Fishery Selectivity Parameters Data is Incomplete\r\nMissing Value for Age 2 for Period 1", 1, Pin},
    {"nonparametric selectivity of age 3 in period 2 not a number",
     [](T& t) {
       t.chooseFisheryModel(false);
       cell(t, 4, 2, 3, "x");
     },
     "Log of Fishery Selectivity Parameters Data is Invalid\r\nInvalid Value for Age 3 for Period 2", 1, Pin},
    {"annual ages to estimate blanks only",
     [](T& t) {
       // The second argument selects the annual model, whose single age count comes from
       // txtFishSelAge on input tab 3 rather than from grid 11.
       t.chooseFisheryModel(false, true);
       t.in().txtFishSelAge->setText("   ");
     },
     "Number of Ages to Estimate Fishery Selectivity is Invalid", 3, Input},
    {"annual ages to estimate 5",
     [](T& t) {
       t.chooseFisheryModel(false, true);
       t.in().txtFishSelAge->setText("5");
     },
     "Number of Ages to Estimate Fishery Selectivity is Invalid", 3, Input},
    {"annual ages to estimate 0.6, below 1 before rounding",
     [](T& t) {
       // 0.6 would round to 1, but it is refused, so the count is compared with 1 before rounding.
       t.chooseFisheryModel(false, true);
       t.in().txtFishSelAge->setText("0.6");
     },
     "Number of Ages to Estimate Fishery Selectivity is Invalid", 3, Input},
    {"annual selectivity of age 2 in 1990 missing",
     [](T& t) {
       t.chooseFisheryModel(false, true);
       // yearRow maps a case year to its grid row.
       cell(t, 7, T::yearRow(1990), 2, "");
     },
     "Log of Annual Nonparametric Fishery Selectivity Parameters Data is Incomplete\r\n"
     "Missing Value for Age 2 for Year 1990",
     1, Pin},
    {"annual selectivity not a number",
     [](T& t) {
       t.chooseFisheryModel(false, true);
       cell(t, 7, T::yearRow(1996), 1, "-");
     },
     "Log of Annual Nonparametric Fishery Selectivity Parameters Data is Invalid\r\n"
     "Invalid Value for Age 1 for Year 1996",
     1, Pin},

    // Tab 2.
    {"survey q missing with the full column label",
     [](T& t) {
       // A titled survey is named "Survey 2: Spring acoustic" in the message, while untitled
       // surveys appear as "Survey N".
       t.titleSurvey(2, "Spring acoustic");
       cell(t, 3, 1, 2, "");
     },
     "Survey Index Parameter Data is Incomplete\r\nMissing Value for Survey q for Survey 2: Spring acoustic", 2, Pin},
    {"survey q above 100000", [](T& t) { cell(t, 3, 1, 1, "100001"); },
     "Invalid Value for Survey q for Survey 1", 2, Pin},
    {"survey exponent 11", [](T& t) { cell(t, 3, 2, 3, "11"); },
     "Invalid Value for Survey exponent for Survey 3", 2, Pin},
    {"survey exponent missing", [](T& t) { cell(t, 3, 2, 1, ""); },
     "Survey Index Parameter Data is Incomplete\r\nMissing Value for Survey exponent for Survey 1", 2, Pin},
    {"survey log gamma missing under the Thompson curve",
     [](T& t) {
       t.chooseSurveyModel(true, false);
       cell(t, 5, 1, 1, "");
     },
     "Survey Index Parameter Data is Incomplete\r\nMissing Value for Survey log gamma for Survey 1", 2, Pin},
    {"survey log gamma 1.5",
     [](T& t) {
       t.chooseSurveyModel(true, false);
       cell(t, 5, 1, 3, "1.5");
     },
     "Invalid Value for Survey log gamma for Survey 3", 2, Pin},
    {"survey log gamma 0.5 under the Thompson curve",
     [](T& t) {
       t.chooseSurveyModel(true, false);
       cell(t, 5, 1, 2, "0.5");
     },
     "Invalid Value for Survey log gamma for Survey 2\r\nThe 3-Parameter Thompson Function Needs log gamma Below 0",
     2, Pin},
    {"survey log beta -61", [](T& t) { cell(t, 5, 2, 2, "-61"); },
     "Invalid Value for Survey log beta for Survey 2", 2, Pin},
    {"survey log a50 10.5", [](T& t) { cell(t, 5, 3, 2, "10.5"); },
     "Invalid Value for Survey log a50 for Survey 2", 2, Pin},
    {"survey 3 counting 0 ages",
     [](T& t) {
       // Survey age counts sit in column 1 of input grid 12, one row per survey, and are reported
       // on input tab 6.
       t.chooseSurveyModel(false);
       t.in().CellSheet(12).setTextMatrix(3, 1, "0");
     },
     "Number of Ages to Estimate Survey Selectivity is Invalid for Survey 3", 6, Input},
    {"nonparametric survey selectivity of age 3 in survey 2 missing",
     [](T& t) {
       t.chooseSurveyModel(false);
       cell(t, 6, 2, 3, "");
     },
     "Log of Nonparametric Survey Selectivity Parameter Data is Incomplete\r\nMissing Value for Age 3 for Survey 2",
     2, Pin},
    {"nonparametric survey selectivity not a number",
     [](T& t) {
       t.chooseSurveyModel(false);
       cell(t, 6, 1, 1, "abc");
     },
     "Log of Nonparametric Survey Selectivity Parameter Data is Invalid\r\nInvalid Value for Age 1 for Survey 1", 2,
     Pin},

    // The first fault of the order wins.
    {"an earlier tab before a later one",
     [](T& t) {
       // The survey fault on tab 2 is set before the M fault on tab 0, yet only the M message is
       // expected. Checks run in tab order and stop at the first fault, whatever order the changes
       // were made in.
       cell(t, 3, 1, 1, "");
       scalar(t, 0, "");
     },
     "Missing Value for Natural Mortality", 0, Pin},
};

// These are changes that must leave the case valid, mostly values at or just inside the bounds
// faulted above, and cells the chosen model does not read.
const StillValid ParametersStillValid[] = {
    {"M of 1", [](T& t) { scalar(t, 0, "1"); }},
    {"M of 1e-6", [](T& t) { scalar(t, 0, "1e-6"); }},
    {"CPUE q 0.0001", [](T& t) { scalar(t, 3, "0.0001"); }},
    {"survey q 0", [](T& t) { cell(t, 3, 1, 2, "0"); }},
    {"fishery log a50 4 and survey log a50 9",
     [](T& t) {
       cell(t, 2, 3, 1, "4");
       cell(t, 5, 3, 1, "9");
     }},
    {"mean log F 0 while the F deviations are not estimated",
     [](T& t) {
       // Clearing the estimate flag for F deviations, with its phase box, lifts the rule that mean
       // log F may not be 0.
       t.untickEstimate(*t.in().chkEstimateFMortDev, *t.in().txtPhaseFMortDev);
       scalar(t, 2, "0");
     }},
    {"log gamma just below 0 under the Thompson curves",
     [](T& t) {
       t.chooseFisheryModel(true, false, false);
       t.chooseSurveyModel(true, false);
       cell(t, 2, 1, 2, "-0.0001");
       cell(t, 5, 1, 3, "-0.0001");
     }},
    {"flat-topped curves skip log gamma",
     [](T& t) {
       cell(t, 2, 1, 1, "");
       cell(t, 5, 1, 2, "");
     }},
    {"a count of 3 requires cells 1 to 3 only",
     [](T& t) {
       t.chooseFisheryModel(false);
       t.in().CellSheet(11).setTextMatrix(1, 1, "3");
       // With a count of 3 only ages 1 to 3 are read, so the blank age-4 cell passes.
       for (int age = 1; age <= 3; ++age) cell(t, 4, 1, age, "-1");
       cell(t, 4, 1, 4, "");
     }},
    {"annual selectivity beyond the count not read",
     [](T& t) {
       t.chooseFisheryModel(false, true);
       // The blanks around " 2 " are accepted, and age 3 lies beyond the count, so its blank cell
       // is not read.
       t.in().txtFishSelAge->setText(" 2 ");
       cell(t, 7, 1, 3, "");
     }},
    {"counts rounded halves to even: 2.5 requires cells 1 and 2 only",
     [](T& t) {
       t.chooseFisheryModel(false);
       t.chooseSurveyModel(false);
       // 2.5 rounds to 2, since halves go to the even number. So age 3 may be blank in both
       // fishery grid 4 and survey grid 6.
       t.in().CellSheet(11).setTextMatrix(1, 1, "2.5");
       cell(t, 4, 1, 3, "");
       t.in().CellSheet(12).setTextMatrix(1, 1, "2.5");
       cell(t, 6, 1, 3, "");
     }},
    {"annual count 1.5 rounded to 2",
     [](T& t) {
       t.chooseFisheryModel(false, true);
       // 1.5 rounds to 2, so age 3 may again be blank.
       t.in().txtFishSelAge->setText("1.5");
       cell(t, 7, 1, 3, "");
     }},
    {"hidden frames are not read",
     [](T& t) {
       // The default models are neither nonparametric nor annual, so blanks in grids 4, 6 and 7 go
       // unread.
       for (int row = 1; row <= 2; ++row) cell(t, 4, row, 1, "");
       cell(t, 7, 1, 1, "");
       cell(t, 6, 1, 1, "");
     }},
};

class ParameterFaultTest : public FieldCheckTest, public ::testing::WithParamInterface<FieldFault> {};

TEST_P(ParameterFaultTest, IsReportedOnItsWindowAndTabAndLeavesTheCaseInvalid) {
  // The row's change is applied to the valid case, then expectFault runs ValidateParameterInput
  // and compares the result with the row's message, tab and window.
  GetParam().change(*this);
  expectFault(&ValidateParameterInput, GetParam());
}

// rowName names each generated test after its row.
INSTANTIATE_TEST_SUITE_P(Checks, ParameterFaultTest, ::testing::ValuesIn(ParameterFaults),
                         testing::rowName<FieldFault>);

class ParametersStillValidTest : public FieldCheckTest, public ::testing::WithParamInterface<StillValid> {};

TEST_P(ParametersStillValidTest, PassWithoutAWord) {
  GetParam().change(*this);
  // The case must pass with no message box at all.
  expectValid(&ValidateParameterInput);
}

INSTANTIATE_TEST_SUITE_P(Edges, ParametersStillValidTest, ::testing::ValuesIn(ParametersStillValid),
                         testing::rowName<StillValid>);

}  // namespace
}  // namespace inputeditor
