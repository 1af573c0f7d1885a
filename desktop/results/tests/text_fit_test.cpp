// What the result windows show after a scan of the result fixtures and
// after a run of the example case: every cell of every result table that
// the original's 8-point font could show whole, and every tab caption, shows
// whole with the windows' font, measured as the grid and the tab control
// paint them.
#include <QApplication>

#include "desktop/results/tests/model_run_test.h"
#include "platform/twips.h"

namespace results::testing {
namespace {

// The least width in pixels the original's 8-point font gave a text: 6 a
// digit, 4 a "-", 3 a ".", 3 any other character.
int originalWidth(const QString& text) {
  int width = 0;
  for (QChar c : text) width += c.isDigit() ? 6 : c == u'-' ? 4 : 3;
  return width;
}

// Whether a cell's text could show whole in its column with the original's
// font: its least width, the grid's text margins (2 pixels a side) and the
// grid line.
bool originalFits(const platform::FlexGrid& grid, int row, int col) {
  return originalWidth(grid.TextMatrix(row, col)) + 5 <= platform::twipsToPixels(grid.ColWidth(col));
}

// The result grids' cells and the tab captions that do not show whole, as
// "window.grid (row, col): text", the pages of the nested tabs brought up in
// turn. The main window is shown from the start, as the program shows it.
QStringList cutTexts(shell::App& app) {
  QApplication::processEvents();
  QStringList cut;
  const auto grid = [&cut](const QString& name, const platform::FlexGrid& g) {
    for (int r = 0; r < g.Rows(); ++r) {
      for (int c = 0; c < g.Cols(); ++c) {
        if (!g.textFits(r, c) && originalFits(g, r, c)) {
          cut << QStringLiteral("%1 (%2, %3): %4").arg(name).arg(r).arg(c).arg(g.TextMatrix(r, c));
        }
      }
    }
  };
  const auto tabs = [&cut](const QString& name, const platform::TabControl& t) {
    QApplication::processEvents();
    for (int i = 0; i < t.count(); ++i) {
      if (!t.captionFits(i)) cut << QStringLiteral("%1 tab %2: %3").arg(name).arg(i).arg(t.TabCaption(i));
    }
  };
  FrmOutputData& data = app.get<FrmOutputData>();
  for (int i : data.MSFlexGrid.indexes()) grid(QStringLiteral("frmOutputData.MSFlexGrid(%1)").arg(i), data.MSFlexGrid(i));
  const platform::FlexGrid* single[] = {data.MSFlexGrid1, data.MSFlexGrid2, data.MSFlexGrid3, data.MSFlexGrid4,
                                        data.MSFlexGrid5};
  for (int k = 0; k < 5; ++k) grid(QStringLiteral("frmOutputData.MSFlexGrid%1").arg(k + 1), *single[k]);
  FrmSTD& std = app.get<FrmSTD>();
  for (int i : std.MSFlexGrid.indexes()) grid(QStringLiteral("frmSTD.MSFlexGrid(%1)").arg(i), std.MSFlexGrid(i));
  tabs(QStringLiteral("frmOutputData.SSTab1"), *data.SSTab1);
  data.SSTab1->setTab(7);
  tabs(QStringLiteral("frmOutputData.SSTab3"), *data.SSTab3);
  data.SSTab1->setTab(8);
  tabs(QStringLiteral("frmOutputData.SSTab2"), *data.SSTab2);
  tabs(QStringLiteral("frmSTD.SSTab1"), *std.SSTab1);
  tabs(QStringLiteral("frmOutput.SSTab1"), *app.get<resultcharts::FrmOutput>().SSTab1);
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
    platform::writeFileBytes(root + QLatin1String(kind),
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
