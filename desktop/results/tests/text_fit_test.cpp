// What the result windows show after a scan of the result fixtures and
// after a run of the example case: every cell of every result table that
// the original's 8-point font could show whole, every tab caption and every
// jump or chart list entry shows whole with the windows' font, measured as
// the controls paint them. The main window is shown from the start, as the
// program shows it.
#include "desktop/results/tests/model_run_test.h"
#include "desktop/testing/text_fit.h"

namespace results::testing {
namespace {

// What the three result windows show cut.
QStringList cutTexts(shell::App& app) {
  QStringList cut;
  for (QWidget* window : std::initializer_list<QWidget*>{&app.get<FrmOutputData>(), &app.get<FrmSTD>(),
                                                          &app.get<resultcharts::FrmOutput>()}) {
    cut << desktop::testing::cutTexts(*window);
  }
  return cut;
}

TEST_F(ResultsTest, EveryValueAndTabCaptionOfTheResultFixturesShowsWhole) {
  for (const char* name : {"full", "plain", "biomass", "catchability", "nonparametric", "surveys"}) {
    SCOPED_TRACE(name);
    openCase(QString::fromLatin1(name));
    app.get<shell::FrmMain>().show();
    scan();
    ASSERT_TRUE(app.state.ResultsLoaded);
    EXPECT_EQ(cutTexts(app), QStringList());
  }
}

TEST_F(RunModelTest, EveryValueAndTabCaptionOfARunOfTheExampleShowsWhole) {
  services.setProgramFolder(QStringLiteral(TERVANE_BIN_DIR));
  const QString root = path(QStringLiteral("ns_cod/ns_cod."));
  ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("ns_cod"))));
  for (const char* kind : {"ctl", "dat", "pin"}) {
    platform::writeFileBytes(
        root + QLatin1String(kind),
        readBytes(QStringLiteral(TERVANE_SOURCE_DIR "/examples/ns_cod/ns_cod.") + QLatin1String(kind)));
  }
  start().show();
  openThroughFileOpen(root + QStringLiteral("ctl"));
  runModel({QStringLiteral("Tervane - Model Run Completed")});
  ASSERT_TRUE(app.state.ResultsLoaded);
  EXPECT_EQ(cutTexts(app), QStringList());
}

}  // namespace
}  // namespace results::testing
