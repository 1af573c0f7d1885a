// The fixture of the input-chart tests: the program on the scripted
// services, shown and active (so that windows activate as the user brings
// them forward), with the input windows filled either from the example
// case's data file and initial parameter values, or for a small case of
// the test's own whose cells are typed into the grids.
#pragma once

#include <gtest/gtest.h>

#include <QStringList>

#include "desktop/inputcharts/frm_plot_input.h"
#include "desktop/inputcharts/plot_all_input_data.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/frm_pin.h"
#include "desktop/resultcharts/tests/result_charts_test.h"
#include "desktop/testing/desktop_test.h"
#include "gridcontrol/cellsheet.h"
#include "platform/chart/chart_view.h"

namespace inputcharts::testing {

using platform::Axis;
using platform::ChartModel;
using Charts = resultcharts::testing::ResultChartsTest;  // the chart and list readers
using resultcharts::testing::Values;

class InputChartsTest : public desktop::testing::DesktopTest {
 protected:
  // The example case (North Sea cod, 1963-2015, ages 1-6, one survey,
  // three selectivity periods by period) read from its data file; the
  // parameter window holds its initial values as its parameter file gives
  // them, M estimated with a lognormal prior. Both files count as loaded;
  // nothing is drawn yet.
  void exampleCase();

  // A case of the test's own (catch biomass, weights and maturity, the
  // survey grids and store, the deviation grids as the input windows size
  // them), both files counting as loaded; nothing is drawn yet.
  void smallCase(int firstYear, int lastYear, int ages, int surveys, int periods);

  // The user brings the input-data window forward and then the chart window.
  void returnToCharts();

  // Types a column of cells from row 1 on.
  static void typeColumn(cellworks::CellSheet& grid, int col, const QStringList& cells);
  // Types a row of cells from column `firstCol` on.
  static void typeRow(cellworks::CellSheet& grid, int row, int firstCol, const QStringList& cells);

  // The next box must read "Error Plotting Input Data", CR LF, `reason`.
  void expectFailure(const QString& reason);

  FrmPlotInput& charts() { return app.get<FrmPlotInput>(); }
  inputeditor::FrmInput& input() { return app.get<inputeditor::FrmInput>(); }
  inputeditor::FrmPin& pin() { return app.get<inputeditor::FrmPin>(); }
  const ChartModel& chart(platform::ChartView* view) { return view->model(); }

  static double axisMin(const ChartModel& c, Axis axis) { return c.axis(axis).min.value_or(-12345); }
  static double axisMax(const ChartModel& c, Axis axis) { return c.axis(axis).max.value_or(-12345); }
  static bool shown(const platform::Label* label) { return platform::visible(*label); }

 private:
  void showProgram();
};

}  // namespace inputcharts::testing
