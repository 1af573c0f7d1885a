// Model > Run Model end to end: the built estimator beside the program, a
// case opened through the case files code, the user's OK and Enter; the
// outputs beside the control file, the result tables filled from them and
// the results current.
#include "desktop/casefiles/control_file.h"
#include "desktop/testing/result_case.h"
#include "desktop/results/tests/model_run_test.h"
#include "platform/status_bar.h"

namespace results::testing {
namespace {

TEST_F(RunModelTest, ARunOfTheEstimatorFillsTheResultTablesAndLeavesTheResultsCurrent) {
  const struct {
    const char* name;
    QString from;  // the case's .dat and .pin
  } cases[] = {
      {"plain", fixture(QStringLiteral("plain"))},
      {"ns_cod", QStringLiteral(TERVANE_SOURCE_DIR "/examples/ns_cod")},
  };
  services.setProgramFolder(QStringLiteral(TERVANE_BIN_DIR));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString name = QLatin1String(c.name);
    const QString folder = path(name);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString root = folder + u'/' + name + u'.';
    for (const char* kind : {"ctl", "dat", "pin"}) {
      platform::writeFileBytes(root + QLatin1String(kind), readBytes(c.from + u'/' + name + u'.' + QLatin1String(kind)));
    }
    start();
    openThroughFileOpen(root + QStringLiteral("ctl"));
    ASSERT_TRUE(app.state.DataFileLoaded && app.state.ParamFileLoaded);
    const qsizetype first = services.boxes().size();

    runModel({QStringLiteral("Tervane - Model Run Completed")});

    ASSERT_EQ(services.boxes().size(), first + 3) << services.boxTexts().join(u'\n').toStdString();
    EXPECT_TRUE(services.consoleTranscript().contains(QStringLiteral("Press enter to begin estimation phase")));
    const shell::CaseState& s = app.state;
    for (const char* kind : {"rep", "std", "par", "log"}) {
      EXPECT_TRUE(platform::fileExists(root + QLatin1String(kind))) << kind;
    }
    EXPECT_EQ(s.ReportFileName, root + QStringLiteral("rep"));
    ASSERT_TRUE(s.ResultsLoaded);
    EXPECT_TRUE(s.StdDevAvailable);

    // Numbers at age: the rows after the report's label, cell by cell.
    const QStringList report = platform::readTextLines(s.ReportFileName);
    const qsizetype label = report.indexOf(QStringLiteral("Estimated Numbers (000s) of Fish at Age (year,age)"));
    ASSERT_GT(label, 0);
    const platform::FlexGrid& numbers = data().MSFlexGrid(0);
    for (int r = 1; r <= s.CaseNumYears; ++r) {
      const QStringList values = report[label + r].split(u' ', Qt::SkipEmptyParts);
      ASSERT_EQ(values.size(), s.CaseNumAges);
      for (int a = 1; a <= s.CaseNumAges; ++a) EXPECT_EQ(numbers.TextMatrix(r, a), values[a - 1]) << r << "," << a;
    }
    // The objective function value.
    const QString objective = report.filter(QStringLiteral("OBJECTIVE FUNCTION VALUE")).value(0);
    EXPECT_TRUE(objective.endsWith(data().lblSumm(10).Caption())) << objective.toStdString();

    shell::FrmMain& main = app.get<shell::FrmMain>();
    for (platform::MenuItem* item :
         {main.mnuModelScan, main.mnuViewReport, main.mnuViewStdDev, main.mnuViewOutPar, main.mnuViewPlotCollect}) {
      EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
    }
    EXPECT_EQ(main.StatusBar1->Panels(2).Text(), QString());

    // Every table and caption as Model > Scan Model Results fills them from
    // the stored outputs, which the reader's own tests hold to the report.
    const QString afterRun = DumpResults(app);
    ASSERT_TRUE(afterRun.startsWith(QStringLiteral("== "))) << afterRun.left(80).toStdString();
    main.mnuModelScan->trigger();
    ASSERT_TRUE(s.ResultsLoaded);
    EXPECT_EQ(DumpResults(app), afterRun);

    // The shell's rule finds the stored outputs current.
    for (platform::MenuItem* item : {main.mnuModelScan, main.mnuViewReport, main.mnuViewPlotCollect}) {
      item->setEnabled(false);
    }
    app.state.ReportFileName.clear();
    casefiles::CheckOutputsCurrent(app);
    EXPECT_TRUE(main.mnuModelScan->isEnabled());
    EXPECT_EQ(s.ReportFileName, root + QStringLiteral("rep"));
  }
}

}  // namespace
}  // namespace results::testing
