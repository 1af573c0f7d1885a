/*
 * Draws the numbers-at-age and F-at-age charts from the output data tables, and resets or fills
 * their selectors. The case's PlotSelection carries the count of chosen years into the numbers
 * chart and the chosen age into the F chart. The F chart sets it back to 0 after drawing, while
 * the numbers chart keeps it. Filling the age list chooses age 1 and draws it at once. Both
 * drawings run inside drawTrapped and clear their chart before filling its series.
 */
#include "desktop/resultcharts/numbers_and_f_at_age.h"

#include <algorithm>
#include <vector>

#include "desktop/app/app.h"
#include "desktop/resultcharts/chart_rules.h"
#include "desktop/resultcharts/frm_output.h"
#include "desktop/results/frm_output_data.h"
#include "platform/chart/chart_view.h"
#include "platform/numbers.h"

namespace resultcharts {

void ResetNumbersAtAgePlot(shell::App& app) {
  shell::CaseState& s = app.state;
  FrmOutput& window = app.get<FrmOutput>();
  // The list runs one year past the last, so the projection year can be chosen too.
  fillYearList(*window.cboPlot1, s.CaseFirstYear, s.CaseLastYear + 1);
  // All five series slots are emptied: each legend label is blanked and each chosen table row is
  // set to 0.
  for (int k = 0; k < 5; ++k) {
    window.lblPlot1(k).setCaption(QString());
    plotChoice(s, k) = 0;
  }
  clearChart(window.Chart1->model());
  // No years are chosen, so a draw before any choice opens no series.
  s.PlotSelection = 0;
}

void PlotNumbersAtAge(shell::App& app) {
  drawTrapped(app, [&] {
    shell::CaseState& s = app.state;
    FrmOutput& window = app.get<FrmOutput>();
    const platform::FlexGrid& numbers =
        app.get<results::FrmOutputData>().MSFlexGrid(results::OutputDataGrid::NumbersAtAge);
    ChartModel& chart = window.Chart1->model();
    chart.ChartClearData(ClearAllData);
    // This is the count of chosen years; each series takes its table row from plotChoice.
    const int years = s.PlotSelection;
    const int ages = s.CaseNumAges;

    // The chosen years' numbers as whole fish (thousands), halves to even.
    std::vector<std::vector<double>> values(std::max(years, 0));
    ValueRange range;
    for (int series = 0; series < years; ++series) {
      const int row = plotChoice(s, series);
      for (int age = 1; age <= ages; ++age) {
        // Halves round to even: 2.5 becomes 2 and 3.5 becomes 4.
        values[series].push_back(platform::roundHalfEven(cellValue(numbers, row, age)));
        range.take(values[series].back());
      }
    }

    openXAndValues(chart, years, ages);
    for (int series = 0; series < years; ++series) {
      for (int age = 1; age <= ages; ++age) {
        // Point index age - 1 carries x value age, so ages 1..n fill points 0..n-1.
        chart.ChartSetXValue(series, age - 1, age);
        chart.ChartSetYValue(series, age - 1, values[series][age - 1]);
      }
      chart.ChartSetSeriesLegend(series, window.lblPlot1(series).Caption());
    }
    closeXAndValues(chart);

    range.setAxisTop(chart);
    setCategoryAxis(chart, 1, ages, QStringLiteral("Age"));
    if (years > 0) chart.ChartSetLegendVisible(true);
    setTitle(chart, QStringLiteral("Estimated Numbers (000s) of Fish at Age"));
    chart.ChartSetAxisLabelFormat(Axis::Value, LabelFormat::General);
    chart.ChartSetChartType(ChartType::Line);
    chart.ChartSetXAxisMode(XAxisMode::Categories);
    chart.ChartSetLegendLayout(LegendLayout::BelowChart);
    chart.ChartFinishDrawing(true);
    // PlotSelection keeps the count: the chosen years stay listed and
    // "Show Plot" draws them again.
  });
}

void FillFishingMortalityAgeCombo(shell::App& app) {
  shell::CaseState& s = app.state;
  FrmOutput& window = app.get<FrmOutput>();
  fillAgeList(*window.cboPlot2, s.CaseNumAges);
  clearPlotChoices(s);
  window.cboPlot2->setListIndex(0);  // its handler draws age 1
  // The direct call below reads age 1 from PlotSelection.
  s.PlotSelection = 1;
  PlotFishingMortalityAtAge(app);
}

void PlotFishingMortalityAtAge(shell::App& app) {
  drawTrapped(app, [&] {
    shell::CaseState& s = app.state;
    const platform::FlexGrid& mortality =
        app.get<results::FrmOutputData>().MSFlexGrid(results::OutputDataGrid::FishingMortalityAtAge);
    ChartModel& chart = app.get<FrmOutput>().Chart2->model();
    chart.ChartClearData(ClearAllData);
    const int age = s.PlotSelection;
    const int years = s.CaseNumYears;

    // Every age's F, so that the axis stays put from age to age.
    ValueRange range;
    range.takeCells(mortality, 1, years, 1, s.CaseNumAges);

    openXAndValues(chart, 1, years);
    for (int row = 1; row <= years; ++row) {
      // Table row r holds year CaseFirstYear + r - 1; with a first year of 1963, row 1 is 1963.
      chart.ChartSetXValue(0, row - 1, s.CaseFirstYear + row - 1);
      chart.ChartSetYValue(0, row - 1, cellValue(mortality, row, age));
    }
    closeXAndValues(chart);

    setTitle(chart, QStringLiteral("Estimated Fishing Mortality for Age ") + QString::number(age));
    range.setAxisTop(chart);
    chart.ChartSetAxisLabelFormat(Axis::Value, LabelFormat::FourDecimals);
    setCategoryAxis(chart, s.CaseFirstYear, s.CaseLastYear, QStringLiteral("Year"));
    chart.ChartSetChartType(ChartType::Line);
    chart.ChartSetXAxisMode(XAxisMode::Values);
    chart.ChartSetLegendVisible(false);
    chart.ChartFinishDrawing(true);
    // Reset after drawing, unlike the numbers chart, which keeps its count for "Show Plot".
    s.PlotSelection = 0;
  });
}

}  // namespace resultcharts
