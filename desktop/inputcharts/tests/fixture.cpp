/*
 * Test-fixture helpers. Each case setup first starts the program and checks it is shown and
 * active, then loads either the example case or a generated small one. The typing helpers write
 * list item i to grid row or column i + 1, leaving the header row and column alone. expectFailure
 * queues the OK answer for the error box the redraw shows.
 */
#include <QApplication>

#include "desktop/inputcharts/tests/example_input_case.h"
#include "desktop/inputcharts/tests/input_charts_test.h"
#include "desktop/inputeditor/tests/shown_program.h"
#include "desktop/testing/input_case.h"

namespace inputcharts::testing {

void InputChartsTest::showProgram() {
  start();
  ASSERT_TRUE(inputeditor::testing::showProgramActive(app));
}

void InputChartsTest::exampleCase() {
  showProgram();
  ASSERT_TRUE(OpenExampleInputCase(app));
}

void InputChartsTest::smallCase(int firstYear, int lastYear, int ages, int surveys, int periods) {
  showProgram();
  desktop::testing::chooseCase(app, firstYear, lastYear, ages, surveys, periods);
  // Both marked loaded, so PlotAllInputData does not return early on a generated case.
  app.state.DataFileLoaded = app.state.ParamFileLoaded = true;
}

void InputChartsTest::returnToCharts() {
  // Activating the input window first makes the next call a real activation of the chart window,
  // which redraws it.
  app.showWindow(input());
  app.showWindow(charts());
}

void InputChartsTest::typeColumn(cellworks::CellSheet& grid, int col, const QStringList& cells) {
  for (int r = 0; r < cells.size(); ++r) grid.setTextMatrix(r + 1, col, cells[r]);
}

void InputChartsTest::typeRow(cellworks::CellSheet& grid, int row, int firstCol, const QStringList& cells) {
  for (int c = 0; c < cells.size(); ++c) grid.setTextMatrix(row, firstCol + c, cells[c]);
}

void InputChartsTest::expectFailure(const QString& reason) {
  services.answerNext(QStringLiteral("Error Plotting Input Data\r\n") + reason, platform::answer::OK);
}

}  // namespace inputcharts::testing
