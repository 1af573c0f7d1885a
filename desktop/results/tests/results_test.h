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
#include "desktop/testing/result_case.h"
#include "desktop/shell/frm_main.h"
#include "desktop/testing/desktop_test.h"
#include "platform/files.h"
#include "platform/flexgrid/flexgrid.h"

namespace results::testing {

class ResultsTest : public desktop::testing::DesktopTest {
 protected:
  // A committed fixture case's folder.
  static QString fixture(const QString& name) { return FixtureFolder(name); }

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

  // A file's lines, to cut or edit; written back with writeLines.
  static QStringList linesOf(const QString& file) { return platform::splitLines(platform::decodeText(readBytes(file))); }
  static void writeLines(const QString& file, const QStringList& lines) {
    platform::writeFileBytes(file, (lines.join(QStringLiteral("\n")) + u'\n').toUtf8());
  }
  // The report's lines; written back with writeReport.
  QStringList reportLines() const { return linesOf(app.state.ReportFileName); }
  void writeReport(const QStringList& lines) const { writeLines(app.state.ReportFileName, lines); }

  // The value and standard deviation of each element of `name` in the
  // case's standard-deviation file, in file order.
  QList<QStringList> stdElements(const QString& name) const {
    QList<QStringList> elements;
    for (const QString& line : linesOf(app.state.StdFileName)) {
      const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
      if (words.size() == 4 && words[1] == name) elements << words.mid(2);
    }
    return elements;
  }
  // The words of the value lines after "# <name>:" in the case's output
  // parameter file, a list per line.
  QList<QStringList> parValues(const QString& name, int lines = 1) const {
    const QStringList all = linesOf(app.state.ParFileName);
    const qsizetype at = all.indexOf(QStringLiteral("# ") + name + u':');
    QList<QStringList> values;
    if (at < 0) return values;
    for (const QString& line : all.mid(at + 1, lines)) values << line.split(u' ', Qt::SkipEmptyParts);
    return values;
  }

  // The boxes shown, as "icon|title|text".
  QStringList shown() const {
    QStringList all;
    for (const auto& box : services.boxes()) all << QStringLiteral("%1|%2|%3").arg(box.icon()).arg(box.title, box.text);
    return all;
  }
  static QString box(int icon, const QString& text) { return QStringLiteral("%1|Tervane|%2").arg(icon).arg(text); }
  // The scan, answering each box of `texts` in turn.
  void scanAnswering(const QStringList& texts) {
    for (const QString& text : texts) services.answerNext(text, platform::answer::OK);
    scan();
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
  // Column c of a grid, rows first..last.
  static QStringList cells(const platform::FlexGrid& grid, int c, int first, int last) {
    QStringList texts;
    for (int r = first; r <= last; ++r) texts << grid.TextMatrix(r, c);
    return texts;
  }
  QStringList row(const platform::FlexGrid& grid, int r) const {
    QStringList cells;
    for (int c = 0; c < grid.Cols(); ++c) cells << grid.TextMatrix(r, c);
    return cells;
  }
};

}  // namespace results::testing
