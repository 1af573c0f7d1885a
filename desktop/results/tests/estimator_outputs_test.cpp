// The reader on what the estimator writes: the fixtures' stored outputs are
// those a fresh run of today's estimator gives, and the reports of every
// option the estimator's own tests keep are read without a failure.
#include <QDir>

#include "desktop/inputeditor/frm_input.h"
#include "desktop/results/tests/results_test.h"
#include "desktop/testing/input_case.h"
#include "platform/services.h"

namespace results::testing {
namespace {

// The estimator run afresh on a fixture case, as the desktop program runs
// it, and its outputs stored under the case's root: the scan fills every
// table as the committed outputs do, so the fixtures cannot drift from the
// estimator.
TEST_F(ResultsTest, AFreshRunOfTheEstimatorFillsTheTablesAsTheStoredOutputsDo) {
  const QString root = openCase(QStringLiteral("plain"));
  scan();
  ASSERT_TRUE(services.boxes().isEmpty()) << services.boxTexts().join(u'\n').toStdString();
  const QString stored = DumpResults(app);

  const QString folder = path(QStringLiteral("plain"));
  for (const char* kind : {"rep", "std", "par"}) QFile::remove(root + QLatin1String(kind));
  ASSERT_TRUE(RunEstimatorAndStoreOutputs(services, folder, QStringLiteral("plain")))
      << readBytes(root + QStringLiteral("log")).toStdString();

  scan();
  ASSERT_TRUE(services.boxes().isEmpty()) << services.boxTexts().join(u'\n').toStdString();
  EXPECT_EQ(DumpResults(app), stored) << "the fixtures' outputs are no longer the estimator's: rerun "
                                         "desktop/results/tests/fixtures/make_fixtures.sh";
}

// The estimator's report tests keep a report of every option of a case of
// five years (1990-1994), four ages and two surveys (the second from 1991),
// fishery age compositions from 1991, the CPUE in three middle years, the
// reference year 1992 and the recruitment deviations from 1987.
TEST_F(ResultsTest, EveryReportTheEstimatorsTestsKeepIsReadWhole) {
  const QDir goldens(QStringLiteral(TERVANE_SOURCE_DIR "/estimator/tests/fixtures/report"));
  const QStringList reports = goldens.entryList({QStringLiteral("*.rep")}, QDir::Files, QDir::Name);
  ASSERT_GE(reports.size(), 12);
  start();
  shell::CaseState& s = app.state;
  // The report reader asks only that the output parameter file exists; a
  // standard-deviation file with its header alone is read whole.
  const QString stdDevs = path(QStringLiteral("header.std"));
  platform::writeFileBytes(stdDevs, " index   name   value      std dev   \n");
  for (const QString& name : reports) {
    SCOPED_TRACE(name.toStdString());
    const int periods = name.startsWith(QStringLiteral("nonparametric_by_period")) ? 2 : 1;
    desktop::testing::chooseCase(app, 1990, 1994, 4, 2, periods);
    app.get<inputeditor::FrmInput>().cmbRefYr->setText(QStringLiteral("1992"));
    s.CaseFirstYear = 1990;
    s.CaseLastYear = 1994;
    s.CaseNumYears = 5;
    s.CaseNumAges = 4;
    s.CaseFirstRecDevYear = 1987;
    s.CaseNumSelPeriods = periods;
    s.CaseNumSurveys = 2;
    s.SurveyNumYears = {0, 5, 4};
    s.NumFisheryAgeYears = 4;
    s.ReportFileName = s.ParFileName = goldens.filePath(name);
    s.StdFileName = stdDevs;
    scan();
    ASSERT_TRUE(services.boxes().isEmpty()) << services.boxTexts().join(u'\n').toStdString();
    ASSERT_TRUE(s.ResultsLoaded);
    const QStringList lines = platform::readTextLines(s.ReportFileName);
    // A few values checked against the report's own lines.
    EXPECT_EQ(data().MSFlexGrid(0).TextMatrix(5, 4), lines[6].split(u' ', Qt::SkipEmptyParts).value(3));
    EXPECT_EQ(data().MSFlexGrid(2).TextMatrix(6, 2), "N/A");  // survey 2 in 1990
    EXPECT_EQ(data().MSFlexGrid(3).TextMatrix(1, 2), "N/A");  // no fishery composition in 1990
    EXPECT_EQ(data().lblRatio(6).Caption() == QStringLiteral("N/A"),
              !name.startsWith(QStringLiteral("initial_equilibrium_F")));
    // Without M in the report, the standard-deviation reader marks it "N/A".
    EXPECT_EQ(parameters().lblEst(0).Caption() == QStringLiteral("N/A"), !name.startsWith(QStringLiteral("M_")));
    EXPECT_EQ(charts().SSTab1->TabEnabled(2), name.startsWith(QStringLiteral("cpue")));
  }
}

}  // namespace
}  // namespace results::testing
