// The fixture of the result tests: the desktop test's program folder,
// scripted services and App, the result fixture cases opened into that
// folder, Model > Scan Model Results chosen as the user chooses it, and the
// result windows' controls.
#pragma once

#include <gtest/gtest.h>

#include <QStringList>

#include "desktop/resultcharts/frm_output.h"
#include "desktop/results/frm_output_data.h"
#include "desktop/results/frm_std.h"
#include "desktop/results/testing/result_case.h"
#include "desktop/shell/frm_main.h"
#include "desktop/testing/desktop_test.h"
#include "platform/files.h"
#include "platform/flexgrid/flexgrid.h"

namespace results::testing {

class ResultsTest : public desktop::testing::DesktopTest {
 protected:
  // A committed fixture case's folder.
  static QString fixture(const QString& name) {
    return QStringLiteral(TERVANE_TEST_SOURCE_DIR "/tests/fixtures/") + name;
  }

  // The program started, the fixture case `name` copied into the program's
  // folder and made the case; returns its root ("<folder>/<name>.").
  QString openCase(const QString& name) {
    start();
    return OpenStoredCase(app, fixture(name), name, path(name));
  }

  // Model > Scan Model Results.
  void scan() {
    shell::FrmMain& main = start();
    main.mnuModelScan->setEnabled(true);
    main.mnuModelScan->trigger();
  }

  // The report's lines, to cut or edit; written back with writeReport.
  QStringList reportLines() const {
    return platform::splitLines(platform::decodeText(readBytes(app.state.ReportFileName)));
  }
  void writeReport(const QStringList& lines) const {
    platform::writeFileBytes(app.state.ReportFileName, (lines.join(QStringLiteral("\n")) + u'\n').toUtf8());
  }

  FrmOutputData& data() { return app.get<FrmOutputData>(); }
  FrmSTD& parameters() { return app.get<FrmSTD>(); }
  resultcharts::FrmOutput& charts() { return app.get<resultcharts::FrmOutput>(); }
  bool anyResultWindow() const {
    return app.isLoaded<FrmOutputData>() || app.isLoaded<FrmSTD>() || app.isLoaded<resultcharts::FrmOutput>();
  }

  // A column of a grid of "Output Data", rows first..last.
  QStringList column(int grid, int col, int first, int last) {
    QStringList cells;
    for (int r = first; r <= last; ++r) cells << data().MSFlexGrid(grid).TextMatrix(r, col);
    return cells;
  }
  QStringList row(const platform::FlexGrid& grid, int r) const {
    QStringList cells;
    for (int c = 0; c < grid.Cols(); ++c) cells << grid.TextMatrix(r, c);
    return cells;
  }
};

}  // namespace results::testing
