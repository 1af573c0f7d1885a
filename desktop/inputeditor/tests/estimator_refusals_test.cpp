// A case the estimator refuses before it estimates is one the field checks
// refuse to save: File > Save All Input Files stops on the field, and the
// same windows written as they stand make the estimator (the real program,
// run on the files) end with its one line on standard error.
#include <QDir>

#include "desktop/casefiles/input_data_writer.h"
#include "desktop/casefiles/parameter_file_writer.h"
#include "desktop/inputeditor/tests/field_fault.h"
#include "desktop/shell/frm_main.h"
#include "platform/process_runner.h"
#include "platform/services.h"

namespace inputeditor {
namespace {

using testing::ValidCaseTest;
using T = ValidCaseTest;

// Save All's notices, one per file, shown after the field check's own box. Their lines are joined
// with CR LF, as the boxes in the field faults are.
const char* const DataNotSaved = "Input Data File Not Saved\r\nPlease Correct Value Before Saving Input Data";
const char* const ParametersNotSaved = "Input Parameters File Not Saved\r\nPlease Correct Value Before Saving";

// One refusal ties three texts to one change of the valid case: the field check's box, the notice
// that names the file not saved, and a piece of the estimator's standard error.
struct Refusal {
  const char* name;
  std::function<void(ValidCaseTest&)> change;
  const char* field;      // the field check's message
  const char* notSaved;   // Save All's notice after it
  const char* estimator;  // part of the estimator's one line
};

// gtest prints a parameter through a PrintTo found beside its type, so a failing row is named by
// its name and not by the bytes of its std::function.
void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

// gtest builds a new fixture for each parameter, so each row changes a fresh valid case and never
// sees another row's change.
const Refusal Refusals[] = {
    {"survey age composition fitted while its index is not",
     [](T& t) {
       // Survey 2 is shown first, so chkSurvFit set to 0 clears the fit of survey 2's index. Its
       // age composition for 1985 is left as the valid case has it.
       t.showSurvey(2);
       t.in().chkSurvFit->setValue(0);
     },
     "Invalid Value for Survey 2 Choice to Fit Age Composition Values in Year 1985\r\n"
     "An Age Composition is Fitted Only While the Survey Index is Fitted\r\n"
     "Please Enter 'n' or Check 'Fit Survey Index to Observed Data'",
     DataNotSaved,
     "Error in input data: fit_agecomp_SURVEY(2,1): survey 2 has a fitted age composition in 1985 but its index is "
     "not fitted"},
    {"fishery CPUE -99 in a fitted year",
     [](T& t) { t.in().CellSheet(5).setTextMatrix(T::yearRow(1991), 1, QStringLiteral("-99")); },
     "Fishery CPUE Data Invalid\r\nInvalid Value for Observed Fishery CPUE at Year 1991\r\n"
     "Please Enter a Value Above 0 or 'n' to Leave the Year Unfitted",
     DataNotSaved, "Error in input data: obs_CPUE(7) for year 1991 + epsilon is not above 0 in a fitted year"},
    {"first differences smoothed over the one age of a period",
     [](T& t) {
       t.chooseFisheryModel(false);
       // The first difference needs at least two ages. Per the messages, this cell leaves
       // selectivity period 2 with one age once smoothing is checked.
       t.in().CellSheet(11).setTextMatrix(2, 1, QStringLiteral("1"));
       t.in().chkSmooth(0).setValue(1);
     },
     "Invalid Choice to Apply Smoothing to the 1st Difference Between Age Groups\r\n"
     "It Needs at Least 2 Ages to Estimate Fishery Selectivity for Selectivity Period 2",
     DataNotSaved, "Error -- vector size too small in first_difference"},
    {"natural mortality 0", [](T& t) { t.pn().txtParmFile(0).setText(QStringLiteral("0")); },
     "Invalid Value for Natural Mortality\r\nThe Plus Group Needs a Natural Mortality Above 0", ParametersNotSaved,
     "Error in parameter input file: M starts at 0; the plus group needs a natural mortality above 0"},
    {"a phase after the last a run may have", [](T& t) { t.in().txtPhaseRecDev->setText(QStringLiteral("8")); },
     "Invalid Value for Phase to Estimate Recruitment Deviations", DataNotSaved,
     "Error in input data: phase_rec_dev is 8; it must be at most 7, the last phase a run may have"},
    {"dome-shaped fishery selectivity with log gamma 0",
     [](T& t) {
       t.chooseFisheryModel(true, false, false);
       // Period 2's log gamma starts at 0. The messages say the 3-parameter function this model
       // choice uses needs it below 0.
       t.pn().CellSheet1(2).setTextMatrix(1, 2, QStringLiteral("0"));
     },
     "Invalid Value for log gamma for Period 2\r\nThe 3-Parameter Thompson Function Needs log gamma Below 0",
     ParametersNotSaved, "Error in parameter input file: log_gamma_FISH(2) starts at 0"},
    {"stock weight 0 at every age of the first year",
     [](T& t) { T::fill(t.in().CellSheet(4), 1, T::Ages, QStringLiteral("0")); },
     "Invalid Value for Stock Weight at Year 1985\r\n"
     "The Stock Weights of the First Year and of the Reference Year May Not All be 0",
     DataNotSaved, "Error in input data: stock_wt of year 1985 sums to 0 over the ages"},
    {"a year whose mature ages have no spawning weight",
     [](T& t) {
       // Ages 1 and 2 are zeroed in grid 7 and the older ages in grid 14. Each age's product of
       // the two values is then 0, though neither grid's row is all 0.
       const int row = T::yearRow(1991);
       for (int age = 1; age <= T::Ages; ++age) {
         t.in().CellSheet(age <= 2 ? 7 : 14).setTextMatrix(row, age, QStringLiteral("0"));
       }
     },
     "Invalid Value for Maturity at Year 1991\r\nMaturity Times Spawning Weight May Not be 0 at Every Age",
     DataNotSaved, "Error in input data: maturity times spawn_wt of year 1991 sums to 0 over the ages"},
    {"a year whose catch weights are all 0 while the small positive number is 0",
     [](T& t) {
       // Catch weights of 0 at every age in 1990 are refused only together with an epsilon of 0,
       // as the message and the estimator line both say.
       for (int age = 1; age <= T::Ages; ++age) {
         t.in().CellSheet(6).setTextMatrix(T::yearRow(1990), age, QStringLiteral("0"));
       }
       t.in().txtEpsilon->setText(QStringLiteral("0"));
     },
     "Invalid Value for Small Positive Number to Prevent log(0)\r\n"
     "It Must be Above 0 While the Catch Weights for year 1990 are 0 at Every Age",
     DataNotSaved, "Error in input data: catch_wt of year 1990 sums to 0 over the ages while epsilon is 0"},
    {"a survey index in weight fitted in a year without stock weights while the small positive number is 0",
     [](T& t) {
       t.in().listSurvFit->setSelected(0, false);
       for (int age = 1; age <= T::Ages; ++age) {
         // With 1990's stock weights all 0, the estimator line says survey 1's model index for
         // that year is 0. That index would be fitted while epsilon is 0.
         t.in().CellSheet(4).setTextMatrix(T::yearRow(1990), age, QStringLiteral("0"));
       }
       t.in().txtEpsilon->setText(QStringLiteral("0"));
     },
     "Invalid Value for Small Positive Number to Prevent log(0)\r\n"
     "It Must be Above 0 While Survey 1 is Fitted in year 1990 Without a Stock Weight at its Ages",
     DataNotSaved,
     "Error in input data: obs_SURVEY(1,6) of survey 1 for year 1990 is fitted, but the model's index of that year is "
     "0 (stock_wt is 0 at every age in ages_in_SURVEY) while epsilon is 0"},
    {"the fishery CPUE in numbers fitted without an age while the small positive number is 0",
     [](T& t) {
       t.in().opCPUEtype(1).setValue(true);
       // Every age is taken out of the CPUE in numbers, so the model's index is 0 in every year.
       // The first year, 1985, is the one both messages report.
       for (int age = 1; age <= T::Ages; ++age) t.in().lstCPUEages->setSelected(age - 1, false);
       t.in().txtEpsilon->setText(QStringLiteral("0"));
     },
     "Invalid Value for Small Positive Number to Prevent log(0)\r\n"
     "It Must be Above 0 While the Fishery CPUE is Fitted in year 1985 Without Any Age Included",
     DataNotSaved,
     "Error in input data: obs_CPUE(1) for year 1985 is fitted, but the model's index of that year is 0 "
     "(ages_in_CPUE includes no age) while epsilon is 0"},
};

class EstimatorRefusalTest : public ValidCaseTest, public ::testing::WithParamInterface<Refusal> {
 protected:
  // The estimator run on the case's two files, in their folder, as the
  // model run starts it; its exit code, and standard error in `errors`.
  int runEstimator(QString& errors) {
    // The two captions are taken as the paths of the data and parameter files last written, by
    // Save All or by the writers called directly.
    const QString data = in().lblFile(1).Caption();
    const QString parameters = in().lblFile(0).Caption();
    platform::ProcessRequest request;
    request.program = QStringLiteral(TERVANE_BIN_DIR "/tervane");
    // -ainp takes the parameter file and -ind takes the data file.
    request.arguments = {QStringLiteral("-ainp"), parameters, QStringLiteral("-ind"), data};
    // The run starts in the data file's folder, where the second test then looks for tervane.rep.
    request.workingFolder = QFileInfo(data).path();
    // Standard error goes to run.log in the test's folder and is read back whole after the run.
    request.stderrFile = path(QStringLiteral("run.log"));
    const platform::ProcessOutcome outcome = services.runProcess(request);
    // EXPECT rather than ASSERT, so the exit code is still returned to the caller when this fails.
    EXPECT_TRUE(outcome.created);
    errors = QString::fromUtf8(readBytes(request.stderrFile));
    return outcome.exitCode;
  }
};

// The field check must refuse exactly what the estimator refuses. So the same windows are first
// refused by Save All, then written past the check, and the estimator must reject those files.
TEST_P(EstimatorRefusalTest, IsRefusedBySaveAllAsTheEstimatorRefusesItsFiles) {
  const Refusal& refusal = GetParam();
  refusal.change(*this);
  // Answers are queued in the order the boxes appear, field message then notice, and boxTexts is
  // compared in that order.
  services.answerNext(QString::fromLatin1(refusal.field), platform::answer::OK);
  services.answerNext(QString::fromLatin1(refusal.notSaved), platform::answer::OK);
  shell::FrmMain& main = app.get<shell::FrmMain>();
  main.mnuFileSaveAll->setEnabled(true);
  main.mnuFileSaveAll->trigger();
  EXPECT_EQ(services.boxTexts(), QStringList({refusal.field, refusal.notSaved}));
  // A refused field leaves InputFilesWritten false, so neither file counts as written.
  EXPECT_FALSE(app.state.InputFilesWritten);

  // Written as the windows stand, past the check.
  casefiles::WriteInputDataFile(app);
  casefiles::WriteParameterInputFile(app);
  ASSERT_TRUE(app.state.InputFilesWritten);
  QString errors;
  // Exit code 1 is the estimator's refusal. The run ends before it estimates anything.
  EXPECT_EQ(runEstimator(errors), 1);
  // The row holds only part of the one line, so it is matched by contains. The whole standard
  // error is printed on a mismatch.
  EXPECT_TRUE(errors.contains(QString::fromLatin1(refusal.estimator))) << errors.toStdString();
}

// rowName turns each row's name into the test's name, keeping letters and digits and putting "_"
// for every other character.
INSTANTIATE_TEST_SUITE_P(Refusals, EstimatorRefusalTest, ::testing::ValuesIn(Refusals), testing::rowName<Refusal>);

// The valid case the rows change is one the estimator takes: it estimates
// every phase and writes its report (the Hessian of so flat a case may
// still fail, which is the fit's matter, not the case's).
TEST_F(EstimatorRefusalTest, TheValidCaseIsSavedAndTheEstimatorEstimatesIt) {
  // The valid case passes every check, so the only box Save All shows is the success notice.
  services.answerNext(QStringLiteral("Input Files Have Been Saved"), platform::answer::OK);
  shell::FrmMain& main = app.get<shell::FrmMain>();
  main.mnuFileSaveAll->setEnabled(true);
  main.mnuFileSaveAll->trigger();
  ASSERT_TRUE(app.state.InputFilesWritten);
  QString errors;
  // The exit code is not checked, since the Hessian may fail. Only the absence of input errors and
  // the written report decide this test.
  runEstimator(errors);
  EXPECT_FALSE(errors.contains(QStringLiteral("Error in "))) << errors.toStdString();
  EXPECT_FALSE(errors.contains(QStringLiteral("Error reading"))) << errors.toStdString();
  // The estimator wrote its report in the working folder, the data file's folder.
  EXPECT_TRUE(platform::fileExists(QFileInfo(in().lblFile(1).Caption()).path() + QStringLiteral("/tervane.rep")));
}

}  // namespace
}  // namespace inputeditor
