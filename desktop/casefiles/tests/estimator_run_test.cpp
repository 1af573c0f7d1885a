#include <QDir>

#include "desktop/casefiles/control_file.h"
#include "desktop/casefiles/input_data_reader.h"
#include "desktop/casefiles/input_data_writer.h"
#include "desktop/casefiles/parameter_file_reader.h"
#include "desktop/casefiles/parameter_file_writer.h"
#include "desktop/casefiles/tests/case_files_test.h"

namespace casefiles::testing {

// Cases read into the windows and written again by the case-file writers
// run in the estimator: it reads both files (every block at the length the
// data file's dimensions call for) and ends normally; both cases fit in
// about a second.
class EstimatorRunTest : public CaseFilesTest {
 protected:
  // Writes the case in the windows as `<name>.dat` and `<name>.pin` into
  // the folder "run" and runs the estimator on them; its exit code.
  int writeAndRun(const QString& name) {
    const QString run = path(QStringLiteral("run"));
    EXPECT_TRUE(QDir().mkpath(run));
    input().lblFile(1).setCaption(run + u'/' + name + QStringLiteral(".dat"));
    WriteInputDataFile(app);
    EXPECT_TRUE(app.state.InputFilesWritten);
    input().lblFile(0).setCaption(run + u'/' + name + QStringLiteral(".pin"));
    WriteParameterInputFile(app);
    EXPECT_TRUE(app.state.InputFilesWritten);
    platform::ProcessRequest request;
    request.program = QStringLiteral(TERVANE_BIN_DIR "/tervane");
    request.arguments = {QStringLiteral("-ind"), name + QStringLiteral(".dat"), QStringLiteral("-ainp"),
                         name + QStringLiteral(".pin")};
    request.workingFolder = run;
    request.stderrFile = run + QStringLiteral("/run.log");
    const platform::ProcessOutcome outcome = services.runProcess(request);
    EXPECT_TRUE(outcome.created);
    EXPECT_TRUE(platform::fileExists(run + QStringLiteral("/tervane.rep")));
    if (outcome.exitCode != 0) ADD_FAILURE() << readBytes(request.stderrFile).toStdString();
    return outcome.exitCode;
  }
};

TEST_F(EstimatorRunTest, ExampleCaseOpenedAndWrittenRuns) {
  const QString from = copyExample(QStringLiteral("example"));
  app.unload<inputeditor::FrmPin>();
  app.unload<inputeditor::FrmInput>();
  services.setCurrentFolder(from);
  app.state.ControlFileName = from + QStringLiteral("/ns_cod.ctl");
  ReadControlFile(app);
  ASSERT_TRUE(app.state.DataFileLoaded);
  ASSERT_TRUE(app.state.ParamFileLoaded);
  EXPECT_EQ(writeAndRun(QStringLiteral("ns_cod")), 0);
}

TEST_F(EstimatorRunTest, SimulatedCaseReadAndWrittenRuns) {
  for (const char* kind : {"dat", "pin"}) {
    writeFile(QStringLiteral("small.") + QLatin1String(kind),
              readBytes(QStringLiteral(TERVANE_SOURCE_DIR "/estimator/tests/fixtures/small.") + QLatin1String(kind)));
  }
  readFresh(path(QStringLiteral("small.dat")));
  ASSERT_TRUE(app.state.DataFileLoaded);
  app.state.ParamFileName = path(QStringLiteral("small.pin"));
  ReadParameterFile(app);
  ASSERT_TRUE(app.state.ParamFileLoaded);
  EXPECT_EQ(writeAndRun(QStringLiteral("small")), 0);
}

}  // namespace casefiles::testing
