// The fixture of the result-chart tests: the desktop test's program folder,
// scripted services and App, with the result tables either filled by a scan
// of a result fixture case (Model > Scan Model Results, as the user chooses
// it) or shaped for a case of the test's own and filled cell by cell.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <vector>

#include <QStringList>

#include "desktop/resultcharts/chart_rules.h"
#include "desktop/resultcharts/frm_output.h"
#include "desktop/results/frm_output_data.h"
#include "desktop/testing/result_case.h"
#include "desktop/shell/frm_main.h"
#include "desktop/testing/desktop_test.h"
#include "platform/chart/chart_view.h"
#include "platform/flexgrid/flexgrid.h"

namespace resultcharts::testing {

// What a chart holds, for comparing in one go: its series' Y values
// (std::nullopt: hidden) and X values.
using Values = std::vector<std::optional<double>>;

class ResultChartsTest : public desktop::testing::DesktopTest {
 protected:
  // The result fixture case `name` made the case and scanned in.
  void scanFixture(const QString& name) {
    start();
    results::testing::OpenStoredCase(app, results::testing::FixtureFolder(name), name, path(name));
    ASSERT_TRUE(results::testing::ScanOpenCase(app)) << "the scan of " << name.toStdString() << " failed";
  }

  // A case of the test's own: its dimensions, the result windows open and
  // the tables the charts read shaped for it (numbers and F at age, survey
  // index, fishery and survey proportions at age), every cell "N/A".
  void sizeCase(int firstYear, int lastYear, int ages, int surveys) {
    start();
    shell::CaseState& s = app.state;
    s.CaseFirstYear = firstYear;
    s.CaseLastYear = lastYear;
    s.CaseNumYears = lastYear - firstYear + 1;
    s.CaseNumAges = ages;
    s.CaseNumSurveys = surveys;
    const int n = s.CaseNumYears;
    shape(0, n + 4, ages + 1);
    shape(1, n + 1, ages + 1);
    shape(2, surveys * n + 1, 7);
    shape(3, 4 * n + 1, ages + 2);
    shape(4, 4 * n * surveys + 1, ages + 3);
    charts();  // opens with the result tables, as after a scan
    s.ResultsLoaded = true;
  }

  // The cells of one row of a table from column `firstCol` on.
  void setRow(int table, int row, int firstCol, const QStringList& cells) {
    for (int c = 0; c < cells.size(); ++c) data().MSFlexGrid(table).setTextMatrix(row, firstCol + c, cells[c]);
  }

  results::FrmOutputData& data() { return app.get<results::FrmOutputData>(); }
  FrmOutput& charts() { return app.get<FrmOutput>(); }

  // The chart and list readers, also for tests without the fixture.
 public:
  static QStringList items(const platform::ComboBox& list) {
    QStringList all;
    for (int i = 0; i < list.ListCount(); ++i) all << list.List(i);
    return all;
  }

  // Series `series` of a chart: its Y values (hidden points as nullopt) and
  // X values.
  static Values yValues(const ChartModel& chart, int series) {
    Values values;
    for (int p = 0; p < chart.pointCount(); ++p) {
      if (chart.isHidden(series, p)) {
        values.push_back(std::nullopt);
      } else {
        values.push_back(chart.series(series).points[static_cast<std::size_t>(p)].y);
      }
    }
    return values;
  }
  static std::vector<double> xValues(const ChartModel& chart, int series) {
    std::vector<double> values;
    for (int p = 0; p < chart.pointCount(); ++p) values.push_back(chart.xValue(series, p));
    return values;
  }
  static QStringList legends(const ChartModel& chart) {
    QStringList all;
    for (int s = 0; s < chart.seriesCount(); ++s) all << chart.series(s).legend;
    return all;
  }

 private:
  void shape(int table, int rows, int cols) {
    platform::FlexGrid& grid = data().MSFlexGrid(table);
    grid.setRows(rows);
    grid.setCols(cols);
    for (int r = 1; r < rows; ++r) {
      for (int c = 1; c < cols; ++c) grid.setTextMatrix(r, c, QStringLiteral("N/A"));
    }
  }
};

}  // namespace resultcharts::testing
