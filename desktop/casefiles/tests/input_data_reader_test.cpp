/*
 * Checks the reader of the input data file through the CaseFilesTest fixture, whose read and
 * readFresh open a file into the input windows and whose services record each box, dialog and
 * answer. Golden files are read and written again with writeAs and compared line by line. Copies
 * of the three_surveys golden, with one value line replaced by withValue or with the file cut
 * short, must bring exactly one box with a set text and leave DataFileLoaded and InputLoading
 * false. Other tests check what a complete read leaves: the window's labels, grids and choices,
 * the widened year, age and survey ranges, and the menu items it enables.
 */
#include <QDir>

#include "desktop/casefiles/tests/case_files_test.h"
#include "desktop/inputeditor/dimension_lists.h"
#include "desktop/inputeditor/input_loading.h"
#include "desktop/shell/frm_main.h"
#include "platform/numbers.h"
#include "platform/olecolor.h"
#include "platform/runtime_error.h"

namespace casefiles::testing {
namespace {

// Two files' lines side by side, but for the lines numbered in `except`
// (from 1).
void expectSameLines(const QByteArray& actual, const QByteArray& expected, QList<int> except, const char* what) {
  // Split at '\n' only, so each line keeps its '\r' and line ends are compared too; a final line
  // end gives an empty last element on both sides.
  const QList<QByteArray> a = actual.split('\n');
  const QList<QByteArray> e = expected.split('\n');
  // An assert, not an expect: the loop below indexes e by a's positions, so a differing count must
  // stop the test here.
  ASSERT_EQ(a.size(), e.size()) << what;
  for (int i = 0; i < a.size(); ++i) {
    // except holds line numbers from 1, so index i is checked against i + 1; except {3} skips
    // a[2], the path line.
    if (!except.contains(i + 1)) EXPECT_EQ(a[i], e[i]) << what << " line " << i + 1;
  }
}

// One test per CaseShape of goldenCases(); the shape names its golden file and gives its
// description.
class RoundTripTest : public CaseFilesTest, public ::testing::WithParamInterface<CaseShape> {};

// Read into fresh windows and written again, a golden comes back as it
// was: only header line 3 (the path) and an empty description, which is
// read as "None Selected", differ; a second round changes nothing.
TEST_P(RoundTripTest, GoldenReadAndWrittenAgainIsTheGolden) {
  // A shape named "minimal" reads minimal.dat, placed in the test folder as case.dat.
  const QString goldenName = QLatin1String(GetParam().name) + QStringLiteral(".dat");
  readFresh(goldenFile(goldenName, QStringLiteral("case.dat")));
  // On a failed read the joined box texts show why.
  ASSERT_TRUE(app.state.DataFileLoaded) << services.boxTexts().join(u'|').toStdString();
  const QByteArray again = portable(writeAs(QStringLiteral("again.dat")));
  QList<int> differing{3};
  if (GetParam().description.isEmpty()) {
    differing << 2;
    EXPECT_EQ(again.split('\n')[1], QByteArray("# Model Description:  None Selected\r"));
  }
  expectSameLines(again, golden(goldenName), differing, GetParam().name);

  // The second round starts from the first round's output, so a value the writer changes on each
  // pass shows as a difference from again.
  readFresh(path(QStringLiteral("again.dat")));
  ASSERT_TRUE(app.state.DataFileLoaded);
  expectSameLines(portable(writeAs(QStringLiteral("third.dat"))), again, {3}, GetParam().name);
  // No box at any point of the two reads and writes.
  EXPECT_TRUE(services.boxes().isEmpty()) << services.boxTexts().join(u'|').toStdString();
}

// Each test is named after its shape, so a failure names its golden.
INSTANTIATE_TEST_SUITE_P(Cases, RoundTripTest, ::testing::ValuesIn(goldenCases().begin(), goldenCases().end()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CaseFilesTest, CompleteReadLeavesTheWindowReadyForTheCase) {
  shell::FrmMain& main = app.get<shell::FrmMain>();
  // State the read must undo is set first: Save Data As disabled, the three result flags set, tab
  // 5 shown; after the read each is checked back.
  main.mnuFileSaveDataAs->setEnabled(false);
  app.state.ResultsLoaded = app.state.StdDevAvailable = app.state.ParEstimatesAvailable = true;
  input().SSTab1->setTab(5);
  const QString file = goldenFile(QStringLiteral("three_surveys.dat"), QStringLiteral("case.dat"));
  read(file);
  const shell::CaseState& s = app.state;
  inputeditor::FrmInput& in = input();
  EXPECT_TRUE(s.DataFileLoaded);
  EXPECT_FALSE(s.InputLoading || s.ResultsLoaded || s.StdDevAvailable || s.ParEstimatesAvailable);
  // Label 1 shows the path read, in blue (rgb 0, 0, 255).
  EXPECT_EQ(in.lblFile(1).Caption(), file);
  EXPECT_EQ(in.lblFile(1).foreColor(), platform::rgb(0, 0, 255));
  EXPECT_EQ(in.SSTab1->Tab(), 0);
  // For both grid pairs, 0 and 1, expanding is offered and condensing is not.
  for (int i = 0; i <= 1; ++i) {
    EXPECT_TRUE(in.cmdExpandGrd(i).isEnabled());
    EXPECT_FALSE(in.cmdCondenseGrd(i).isEnabled());
  }
  EXPECT_TRUE(main.mnuFileSaveDataAs->isEnabled());
  EXPECT_TRUE(main.mnuOptionsFileView->isEnabled());

  // Dimensions, titles and the survey store.
  EXPECT_EQ((std::vector<int>{s.CaseFirstYear, s.CaseLastYear, s.CaseNumYears, s.CaseNumAges, s.CaseNumSurveys,
                              s.CaseNumSelPeriods}),
            (std::vector<int>{1990, 1995, 6, 4, 3, 2}));
  // The case spans 1990 to 1995 (six years) with 4 ages, 3 surveys and 2 selectivity periods. The
  // survey vectors are indexed from 1: element 0 holds no title and the case's years 1990 and
  // 1995, elements 1 to 3 the three surveys, Fall from 1992 to 1994 and Winter acoustic in 1993
  // only.
  EXPECT_EQ(s.SurveyTitle, (QVector<QString>{QString(), "Spring Survey", "Fall", "Winter acoustic"}));
  EXPECT_EQ(s.SurveyFirstYear, (QVector<int>{1990, 1990, 1992, 1993}));
  EXPECT_EQ(s.SurveyLastYear, (QVector<int>{1995, 1995, 1994, 1993}));
  EXPECT_EQ(s.SurveyIndexData(3, 1, 2), QStringLiteral("20.5"));  // Fall's first year, 1992
  EXPECT_EQ(s.SurveyIndexData(1, 1, 2), QString());
  EXPECT_EQ(s.SurveyAgeCompData(4, 2, 3), QStringLiteral("y"));
  EXPECT_EQ(in.lblSurvTitle->Caption(), QStringLiteral("Spring Survey"));
  EXPECT_EQ(in.CellSheet(16).TextMatrix(2, 2), QStringLiteral("y"));
  EXPECT_EQ(in.CellSheet(8).TextMatrix(1, 2), QStringLiteral("1992"));
  EXPECT_EQ(in.CellSheet(8).TextMatrix(2, 2), QStringLiteral("1995"));
  EXPECT_EQ(in.txtModel->Text(), QStringLiteral("Test Bank cod"));
}

// The periods' labels name the periods the file sets, in the ages grid and
// in the parameter window's two grids by period: the grids are shaped
// before the file's period starts are read.
TEST_F(CaseFilesTest, PeriodLabelsNameThePeriodsOfTheFile) {
  // Getting the parameter window before the read builds it, so the read has its grids to shape and
  // label too.
  app.get<inputeditor::FrmPin>();
  read(goldenFile(QStringLiteral("three_surveys.dat"), QStringLiteral("case.dat")));
  ASSERT_TRUE(app.state.DataFileLoaded) << services.boxTexts().join(u'|').toStdString();
  const inputeditor::FrmPin& pin = app.get<inputeditor::FrmPin>();
  const QStringList periods{QStringLiteral("Select. Period 1: 1990 - 1992"),
                            QStringLiteral("Select. Period 2: 1993 - 1995")};
  // Rows 1 and 2 of column 0 in input grid 11 and parameter grid 4 label the periods, which start
  // in 1990 and 1993 and end at the last year, 1995.
  for (const cellworks::CellSheet* grid : {&input().CellSheet(11), &pin.CellSheet1(4)}) {
    EXPECT_EQ((QStringList{grid->TextMatrix(1, 0), grid->TextMatrix(2, 0)}), periods);
  }
  // The parametric grid labels the periods across row 0 instead, with three spaces after the
  // colon.
  const cellworks::CellSheet& parametric = pin.CellSheet1(2);
  EXPECT_EQ((QStringList{parametric.TextMatrix(0, 1), parametric.TextMatrix(0, 2)}),
            QStringList({QStringLiteral("Select. Period 1:   1990 - 1992"),
                         QStringLiteral("Select. Period 2:   1993 - 1995")}));
}

// Numbers placed as numbers come back in their shortest form, catch
// biomass with one to six decimals; texts placed as read stay.
TEST_F(CaseFilesTest, NumbersAreRewrittenInTheirShortestForm) {
  // withValue replaces the value line that follows the named comment line.
  QByteArray bytes = golden(QStringLiteral("three_surveys.dat"));
  bytes = withValue(bytes, "# Catch biomass:1990 to 1995, n=6", "1250  0.1234567  1111.5  1148.5  1185.5  1222.5  ");
  bytes = withValue(bytes, "# Years of fishery age composition data", "1990.0  1991  1992  1993  1994  1995  ");
  bytes = withValue(bytes, "# Fraction of Z Prior to SURVEY (Spring Survey,Fall,Winter acoustic)", "0.250  0.5  0.75  ");
  bytes = withValue(bytes, "# Years of fishery CPUE data", "1990.0  1991  1992  1993  1994  1995  ");
  read(writeFile(QStringLiteral("case.dat"), bytes));
  ASSERT_TRUE(app.state.DataFileLoaded);
  inputeditor::FrmInput& in = input();
  // Worked: 1250 is placed as "1250.0", with at least one decimal, and 0.1234567 rounds to six
  // decimals, "0.123457"; the age data year "1990.0" becomes "1990" and 0.250 becomes "0.25",
  // while the CPUE year "1990.0" stays as read in grid 5.
  EXPECT_EQ(in.CellSheet(0).TextMatrix(1, 1), QStringLiteral("1250.0"));
  EXPECT_EQ(in.CellSheet(0).TextMatrix(2, 1), QStringLiteral("0.123457"));
  EXPECT_EQ(in.CellSheet(1).TextMatrix(1, 0), QStringLiteral("1990"));
  EXPECT_EQ(in.CellSheet(3).TextMatrix(1, 0), QStringLiteral("0.25"));
  EXPECT_EQ(in.CellSheet(5).TextMatrix(1, 0), QStringLiteral("1990.0"));
}

// --- Rejected values: one box, InputValid and DataFileLoaded false.

struct Rejection {
  // Names the test built from this row.
  const char* name;
  const char* comment;  // the value line after this comment line is replaced
  const char* value;
  // Box text after the heading "Error Reading Input File\r\n"; it may hold a second line naming
  // the word and its line.
  const char* reason;
};

class RejectionTest : public CaseFilesTest, public ::testing::WithParamInterface<Rejection> {};

TEST_P(RejectionTest, ValueIsRejectedWithItsMessage) {
  const Rejection row = GetParam();
  const QByteArray bytes = withValue(golden(QStringLiteral("three_surveys.dat")), row.comment, row.value);
  // Set true first, so the test shows the rejection clears it.
  app.state.InputValid = true;
  // expectBox arranges the one box the read is expected to bring.
  expectBox(QLatin1String(row.reason));
  read(writeFile(QStringLiteral("case.dat"), bytes));
  ASSERT_EQ(services.boxes().size(), 1);
  // The heading, a CRLF, then the reason; the box has the title "Tervane" and an exclamation icon.
  EXPECT_EQ(services.boxes().front().text, QStringLiteral("Error Reading Input File\r\n") + QLatin1String(row.reason));
  EXPECT_EQ(services.boxes().front().title, QStringLiteral("Tervane"));
  EXPECT_EQ(services.boxes().front().icon(), platform::mb::Exclamation);
  EXPECT_FALSE(app.state.InputValid);
  EXPECT_FALSE(app.state.DataFileLoaded);
  EXPECT_FALSE(app.state.InputLoading);
}

// Comment lines shared by several rows below.
constexpr const char* Years = "# styr endyr recyr depyr";
constexpr const char* SurveyYears = "# Number of years of SURVEY data (Spring Survey,Fall,Winter acoustic)";

INSTANTIATE_TEST_SUITE_P(
    Rows, RejectionTest,
    ::testing::Values(
        Rejection{"OneYearCase", Years, "1990 1990 1990 1990", "Invalid Value for End Year"},
        Rejection{"EndBeforeStart", Years, "1990 1989 1990 1990", "Invalid Value for End Year"},
        Rejection{"RecruitmentYear", Years, "1990 1995 1996 1990", "Invalid Value for Recruitment Year"},
        Rejection{"ReferenceYear", Years, "1990 1995 1990 1989", "Invalid Value for Reference Year"},
        Rejection{"NoAges", "# Number of age classes", "0", "Invalid Value for Number of Ages"},
        Rejection{"NoSurveys", "# Number of surveys", "0", "Number of Surveys Must be 1 or More"},
        Rejection{"PeriodsBeyondYears", "# Number of fishery selectivity periods", "7",
                  "Invalid Value for Number of Fishery Selectivity Periods"},
        Rejection{"FirstPeriodStart", "# Starting years of fishery selectivity periods", "1991 1993 ",
                  "Start of First Selectivity Period Must be the First Year of Data"},
        Rejection{"AgesToEstimate", "# Number of ages (1..nselage_FISH) to estimate fishery selectivity by period",
                  "4 5 ", "Number of Ages to Estimate Fishery Selectivity Exceeds Age Range"},
        Rejection{"CpueYears", "# Number years of fishery CPUE data 1990-1995 (default=nobs_FISH)", "7",
                  "Invalid Value for Number of Years of Fishery CPUE Data"},
        Rejection{"FisheryYears", "# Number years of fishery age data 1990-1995 (nobs_FISH)", "0",
                  "Invalid Value for Number of Years of Fishery Age Data"},
        Rejection{"FisheryYearOutside", "# Years of fishery age composition data", "1989  1990  1991  1992  1993  1994  ",
                  "Invalid Value for Fishery Age Data Years"},
        Rejection{"FisheryYearsWithAGap", "# Years of fishery age composition data",
                  "1990  1991  1993  1994  1995  1996  ", "Fishery Age Data Years Must Be Sequential and Continuous"},
        Rejection{"SurveyYearsBeyondCase", SurveyYears, "6 7 1 ",
                  "Invalid Value for Number of Years of Survey Data for Survey 2"},
        Rejection{"SurveyWithoutYears", SurveyYears, "6 3 0 ",
                  "Invalid Value for Number of Years of Survey Data for Survey 3"},
        // A value the read goes by is read only as the whole number it is:
        // the leading number of "1990,0", "4,5", "3x" or "2.5" is no value
        // of the file.
        Rejection{"StartYearWithADecimalComma", Years, "1990,0 1995 1990 1990",
                  "Invalid Value for Start Year\r\n\"1990,0\" at Line 5 is Not a Whole Number"},
        Rejection{"ReferenceYearNotANumber", Years, "1990 1995 1990 NaN",
                  "Invalid Value for Reference Year\r\n\"NaN\" at Line 5 is Not a Whole Number"},
        Rejection{"AgesWithADecimalComma", "# Number of age classes", "4,5",
                  "Invalid Value for Number of Ages\r\n\"4,5\" at Line 7 is Not a Whole Number"},
        Rejection{"SurveysWithTrailingJunk", "# Number of surveys", "3x",
                  "Invalid Value for Number of Surveys\r\n\"3x\" at Line 9 is Not a Whole Number"},
        Rejection{"PeriodsWithAFraction", "# Number of fishery selectivity periods", "2.5",
                  "Invalid Value for Number of Fishery Selectivity Periods\r\n\"2.5\" at Line 11 is Not a Whole "
                  "Number"},
        Rejection{"PeriodStartInHex", "# Starting years of fishery selectivity periods", "1990 0x7C9 ",
                  "Invalid Value for Fishery Selectivity Period 2\r\n\"0x7C9\" at Line 13 is Not a Whole Number"},
        Rejection{"ModelChoiceWithADecimalComma",
                  "# use_parametric_sel_FISH=0 implies nonparametric fishery selectivity", "1,0",
                  "Invalid Value for Choice of Fishery Selectivity Model\r\n\"1,0\" at Line 19 is Not a Whole Number"},
        Rejection{"CpueFitFlagInfinite", "# Fit FISHERY CPUE data (1990-1995)", "1 1 inf 0 1 0 ",
                  "Invalid Value for Fitting Fishery CPUE Data\r\n\"inf\" at Line 33 is Not a Whole Number"},
        Rejection{"CpueYearWithADecimalComma", "# Years of fishery CPUE data", "1990,0  1991  1992  1993  1994  1995  ",
                  "Invalid Value for Years of Fishery CPUE Data\r\n\"1990,0\" at Line 35 is Not a Whole Number"},
        Rejection{"SurveyYearsWithTrailingJunk", SurveyYears, "6 3x 1 ",
                  "Invalid Value for Number of Years of Survey Data for Survey 2\r\n\"3x\" at Line 63 is Not a Whole "
                  "Number"},
        Rejection{"SurveyStartYearWithADecimalComma", "# Years of Fall SURVEY index data", "1992,0  1993  1994  ",
                  "Invalid Value for Survey Start Year for Survey 2\r\n\"1992,0\" at Line 88 is Not a Whole Number"},
        Rejection{"EstimateMWithADecimalComma", "# Logical flag: estimate_M (flag=0 sets M to be constant)", "0,5",
                  "Invalid Value for Choice to Estimate M\r\n\"0,5\" at Line 187 is Not a Whole Number"}),
    [](const auto& info) { return std::string(info.param.name); });

// Without its header line the survey titles and counts cannot be found;
// that failure leaves InputValid as it was.
TEST_F(CaseFilesTest, FileWithoutTheSurveyHeaderLeavesInputValidAlone) {
  // replace changes every occurrence of the header text; the value line below it stays, now after
  // "# Survey years".
  QByteArray bytes = golden(QStringLiteral("three_surveys.dat"));
  bytes.replace(SurveyYears, "# Survey years");
  // Set true first, to show this failure leaves it unchanged.
  app.state.InputValid = true;
  expectBox(QStringLiteral("Unable to Retrieve Number of Years of Survey Data"));
  read(writeFile(QStringLiteral("case.dat"), bytes));
  EXPECT_TRUE(app.state.InputValid);
  EXPECT_FALSE(app.state.DataFileLoaded);
}

// --- Run-time errors and files cut short.

struct Failure {
  const char* name;
  // Turns the golden's bytes into the file read.
  std::function<QByteArray(const QByteArray&)> change;
  // The whole box text, heading included.
  QString message;
};

class FailureTest : public CaseFilesTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(FailureTest, ReadStopsWithItsMessage) {
  const Failure row = GetParam();
  app.state.InputValid = true;
  expectBox(row.message);
  read(writeFile(QStringLiteral("case.dat"), row.change(golden(QStringLiteral("three_surveys.dat")))));
  ASSERT_EQ(services.boxes().size(), 1);
  // The heading tells the kind of failure: see readError and rejected below.
  EXPECT_EQ(services.boxes().front().text, row.message);
  EXPECT_EQ(services.boxes().front().icon(), platform::mb::Exclamation);
  EXPECT_FALSE(app.state.DataFileLoaded);
  EXPECT_FALSE(app.state.InputLoading);
}

// Run-time error boxes read "Error Reading Input Data File", then the platform's description of
// the error number; rejections, built by rejected, have "Input File" without "Data" in the
// heading.
QString readError(int number) {
  return QStringLiteral("Error Reading Input Data File\r\n") + platform::errorDescription(number);
}
QString rejected(const char* reason) { return QStringLiteral("Error Reading Input File\r\n") + QLatin1String(reason); }

// Worked rows: 40000 ages does not fit a 16-bit whole number, whose largest is 32767; 30000 ages
// and 30000 surveys each fit, but together are more than the survey store holds. Fall years
// starting 1989 or ending 1996 lie outside 1990 to 1995. estimate_M 4 has no entry in its list. An
// empty file, or one cut before the phase settings, runs out of input; a file cut before the
// fishery age years or after the fishery age data is refused as a rejection instead.
INSTANTIATE_TEST_SUITE_P(
    Rows, FailureTest,
    ::testing::Values(
        Failure{"WholeNumberBeyond16Bits",
                [](const QByteArray& b) { return withValue(b, "# Number of age classes", "40000"); },
                readError(platform::err::Overflow)},
        // Thousands of ages and surveys: more than the survey store holds.
        Failure{"CaseLargerThanTheSurveyStore",
                [](const QByteArray& b) {
                  // Ages replaced first, then surveys in the changed bytes.
                  return withValue(withValue(b, "# Number of age classes", "30000"), "# Number of surveys", "30000");
                },
                readError(platform::err::OutOfMemory)},
        Failure{"SurveyBeforeTheCase",
                [](const QByteArray& b) { return withValue(b, "# Years of Fall SURVEY index data", "1989  1990  1991  "); },
                readError(platform::err::SubscriptOutOfRange)},
        Failure{"SurveyAfterTheCase",
                [](const QByteArray& b) { return withValue(b, "# Years of Fall SURVEY index data", "1994  1995  1996  "); },
                readError(platform::err::SubscriptOutOfRange)},
        Failure{"PriorNoListOffers",
                [](const QByteArray& b) {
                  return withValue(b, "# Logical flag: estimate_M (flag=0 sets M to be constant)", "4");
                },
                readError(platform::err::InvalidPropertyValue)},
        Failure{"EmptyFile", [](const QByteArray&) { return QByteArray(); }, readError(platform::err::InputPastEndOfFile)},
        Failure{"CutBeforeFisheryAgeYears",
                [](const QByteArray& b) { return cutBefore(b, "# Number years of fishery age data 1990-1995 (nobs_FISH)"); },
                rejected("Invalid Value for Number of Years of Fishery Age Data")},
        Failure{"CutAfterFisheryAgeData",
                [](const QByteArray& b) {
                  return cutBefore(b, "# Number of ages (1..nselages_SURVEY) to estimate survey selectivity");
                },
                rejected("Unable to Retrieve Number of Years of Survey Data")},
        Failure{"CutAfterStatusCriteria",
                [](const QByteArray& b) { return cutBefore(b, "# Optimization phase settings"); },
                readError(platform::err::InputPastEndOfFile)},
        Failure{"CutBeforeTheLastPhase",
                [](const QByteArray& b) {
                  return cutBefore(b, "# phase_effective_sample_size_SURVEY (set to later phase > 4)");
                },
                readError(platform::err::InputPastEndOfFile)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CaseFilesTest, MissingFileEndsTheReadSilently) {
  // Set true first, so the test shows the read clears it.
  app.state.DataFileLoaded = true;
  read(path(QStringLiteral("nowhere.dat")));
  EXPECT_TRUE(services.boxes().isEmpty());
  EXPECT_FALSE(app.state.DataFileLoaded);
  EXPECT_FALSE(app.state.InputLoading);
  EXPECT_EQ(app.state.CaseNumYears, 0);
}

// Years, ages and surveys beyond the general ranges widen them for this
// session; the settings file is not written.
TEST_F(CaseFilesTest, CaseBeyondTheRangesWidensThemInMemory) {
  shell::CaseState& s = app.state;
  // General ranges narrower than the case: years 1991 to 1994, 3 ages, 2 surveys.
  s.YearListMin = 1991;
  s.YearListMax = 1994;
  s.MaxAges = 3;
  s.MaxSurveys = 2;
  {
    // The combos are filled from these ranges with InputLoading held by the scope, which ends at
    // the closing brace.
    const inputeditor::InputLoadingScope loading(s);
    inputeditor::FillYearAndAgeCombos(app);
  }
  // The settings folder's files before the read, to show the read adds or removes none there.
  const QStringList configBefore = QDir(services.userConfigFolder()).entryList(QDir::Files);
  read(goldenFile(QStringLiteral("three_surveys.dat"), QStringLiteral("case.dat")));
  ASSERT_TRUE(s.DataFileLoaded);
  inputeditor::FrmInput& in = input();
  // After the read the ranges are just the case's own: 1990 to 1995, 4 ages, 3 surveys.
  EXPECT_EQ((std::vector<int>{s.YearListMin, s.YearListMax, s.MaxAges, s.MaxSurveys}),
            (std::vector<int>{1990, 1995, 4, 3}));
  // Both year combos list the six years 1990 to 1995, starting at 1990.
  for (platform::ComboBox* years : {in.cmbNFYear, in.cmbNXYear}) {
    EXPECT_EQ(years->ListCount(), 6);
    EXPECT_EQ(years->List(0), QStringLiteral("1990"));
  }
  EXPECT_EQ(in.cmbNFYear->Text(), QStringLiteral("1990"));
  EXPECT_EQ(in.cmbNXYear->Text(), QStringLiteral("1995"));
  EXPECT_EQ(in.cmbNAges->ListCount(), 4);
  EXPECT_EQ(in.cmbNAges->Text(), QStringLiteral("4"));
  EXPECT_EQ(in.cmbNIndex->ListCount(), 3);
  EXPECT_EQ(in.cmbNIndex->Text(), QStringLiteral("3"));
  EXPECT_EQ(QDir(services.userConfigFolder()).entryList(QDir::Files), configBefore);
}

// A case that begins after the last year offered (a last year fixed in the
// general ranges) widens the range as well: the first year is selected
// once its year is in the list.
TEST_F(CaseFilesTest, CaseBeginningAfterTheLastYearOfferedWidensTheRange) {
  shell::CaseState& s = app.state;
  // The offered years end in 1980, ten years before the case begins in 1990.
  s.YearListMin = 1950;
  s.YearListMax = 1980;
  {
    const inputeditor::InputLoadingScope loading(s);
    inputeditor::FillYearAndAgeCombos(app);
  }
  read(goldenFile(QStringLiteral("three_surveys.dat"), QStringLiteral("case.dat")));
  ASSERT_TRUE(s.DataFileLoaded) << services.boxTexts().join(u'|').toStdString();
  // The minimum stays at 1950; only the maximum moves, to the case's last year, 1995.
  EXPECT_EQ(s.YearListMin, 1950);
  EXPECT_EQ(s.YearListMax, 1995);
  inputeditor::FrmInput& in = input();
  EXPECT_EQ(in.cmbNFYear->Text(), QStringLiteral("1990"));
  EXPECT_EQ(in.cmbNXYear->Text(), QStringLiteral("1995"));
  EXPECT_EQ(s.CaseNumYears, 6);
}

// A case read over one of more ages says nothing of the ages to estimate
// that the one before held: the file's own counts take their place.
TEST_F(CaseFilesTest, CaseOfFewerAgesReadOverAnotherAsksNothingOfItsAgesToEstimate) {
  const char* const before[] = {"three_surveys.dat", "annual.dat", "by_period.dat"};
  for (const char* name : before) {
    SCOPED_TRACE(name);
    readFresh(goldenFile(QLatin1String(name), QStringLiteral("before.dat")));
    ASSERT_TRUE(app.state.DataFileLoaded);
    // Boxes counted before the second read, so only that read's boxes are compared.
    const qsizetype boxes = services.boxes().size();
    read(goldenFile(QStringLiteral("minimal.dat"), QStringLiteral("case.dat")));
    ASSERT_TRUE(app.state.DataFileLoaded);
    EXPECT_EQ(services.boxTexts().mid(boxes), QStringList());
    inputeditor::FrmInput& in = input();
    // Grids 11 and 12 show "1" in row 1, column 1, as minimal.dat sets.
    EXPECT_EQ(in.CellSheet(11).TextMatrix(1, 1), QStringLiteral("1"));
    EXPECT_EQ(in.CellSheet(12).TextMatrix(1, 1), QStringLiteral("1"));
  }
}

// Where the window shows the file's choices.
TEST_F(CaseFilesTest, ChoicesOfTheFileAreShownInTheWindow) {
  read(goldenFile(QStringLiteral("minimal.dat"), QStringLiteral("case.dat")));
  ASSERT_TRUE(app.state.DataFileLoaded);
  inputeditor::FrmInput& in = input();
  // An empty description reads as "None Selected".
  EXPECT_EQ(in.txtModel->Text(), QStringLiteral("None Selected"));
  EXPECT_EQ(in.chkFitFishCPUE->Value(), 0);
  EXPECT_TRUE(in.opCPUEtype(0).Value());
  EXPECT_TRUE(in.opFishSelParametric(0).Value());
  EXPECT_TRUE(in.opSurvSelParametric(1).Value());
  // An estimate left off also disables its label; below, the matching text box is hidden.
  EXPECT_EQ(in.chkEstimate(5).Value(), 0);
  EXPECT_FALSE(in.lblEstimate(5).isEnabled());
  EXPECT_EQ(in.chkEstimate(6).Value(), 0);
  EXPECT_FALSE(platform::visible(in.txtEstimate(12)));
  EXPECT_EQ(in.chkEstimate(1).Value(), 1);
  // estimate_M shows as item 1 of cmbMType, and the combo is visible.
  EXPECT_EQ(in.cmbMType->ListIndex(), 1);
  EXPECT_TRUE(platform::visible(*in.cmbMType));
  EXPECT_EQ(in.txtEstimate(1).Text(), QStringLiteral("5"));
  EXPECT_EQ(in.chkEstimateFMortDev->Value(), 0);
  EXPECT_FALSE(platform::visible(*in.txtPhaseFMortDev));
  EXPECT_EQ(in.txtEstimate(4).Text(), QStringLiteral("6"));
  EXPECT_EQ(in.chkShrink->Value(), 1);
  EXPECT_TRUE(in.opBoot(1).Value());
  EXPECT_EQ(in.chkSmooth(0).Value() + in.chkSmooth(2).Value(), 2);
  // No current item, though item 0 of listSurvSample is selected: selection and ListIndex are kept
  // apart.
  EXPECT_EQ(in.lstCPUEages->ListIndex(), -1);
  EXPECT_EQ(in.listSurvSample->ListIndex(), -1);
  EXPECT_TRUE(in.listSurvSample->Selected(0));
  EXPECT_TRUE(app.state.SurveyFitIndex[1]);
  EXPECT_EQ(in.chkSurvFit->Value(), 1);
}

// The example case opens in the window and, written again, differs only in
// its path and in the catch biomass, which is read as a number.
TEST_F(CaseFilesTest, ExampleCaseComesBackAsItWasWritten) {
  // The example case's own file from the source tree, written into the test folder under its name.
  const QByteArray original = readBytes(QStringLiteral(TERVANE_SOURCE_DIR "/examples/ns_cod/ns_cod.dat"));
  read(writeFile(QStringLiteral("ns_cod.dat"), original));
  ASSERT_TRUE(app.state.DataFileLoaded) << services.boxTexts().join(u'|').toStdString();
  const QByteArray again = readBytes(writeAs(QStringLiteral("again.dat")));
  const QList<QByteArray> before = original.split('\n');
  const QList<QByteArray> after = again.split('\n');
  ASSERT_EQ(after.size(), before.size());
  for (int i = 0; i < before.size(); ++i) {
    if (i == 2) continue;
    // The line after the "# Catch biomass:" comment holds the catches.
    if (i > 0 && before[i - 1].startsWith("# Catch biomass:")) {
      // Each catch as the reader places it: at least one decimal.
      QStringList expected;
      for (const QByteArray& word : before[i].trimmed().split(' ')) {
        // "0.0#####" keeps one to six decimals, so 1250 gives "1250.0"; the words are joined with
        // two spaces and the line ends in two spaces and '\r'.
        if (!word.isEmpty()) expected << platform::formatNumber(word.toDouble(), QStringLiteral("0.0#####"));
      }
      EXPECT_EQ(after[i], (expected.join(QStringLiteral("  ")) + QStringLiteral("  \r")).toUtf8());
      continue;
    }
    // Every other line must match byte for byte.
    EXPECT_EQ(after[i], before[i]) << "line " << i + 1;
  }
  EXPECT_TRUE(services.boxes().isEmpty()) << services.boxTexts().join(u'|').toStdString();
}

}  // namespace
}  // namespace casefiles::testing

namespace casefiles::testing {
namespace {

// With the parameter file read too, the whole case can be saved and run.
TEST_F(CaseFilesTest, ReadBesideAParameterFileEnablesSavingAndRunningTheCase) {
  shell::FrmMain& main = app.get<shell::FrmMain>();
  QList<platform::MenuItem*> items{main.mnuFileSaveAll,      main.mnuFileSaveAllAs, main.mnuFileSaveControlAs,
                                   main.mnuFileSavePinAs,    main.mnuDataPlotInput, main.mnuModelRun,
                                   main.mnuFileSaveDataAs};
  // All seven items are disabled first; with ParamFileLoaded set, a complete read of minimal.dat
  // must enable each.
  for (platform::MenuItem* item : items) item->setEnabled(false);
  app.state.ParamFileLoaded = true;
  read(goldenFile(QStringLiteral("minimal.dat"), QStringLiteral("case.dat")));
  ASSERT_TRUE(app.state.DataFileLoaded);
  // objectName tells which item stayed disabled.
  for (platform::MenuItem* item : items) EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
}

}  // namespace
}  // namespace casefiles::testing
