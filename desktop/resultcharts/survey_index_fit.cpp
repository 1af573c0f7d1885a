/*
 * Draws one survey's observed and predicted index, or one of its residual series, on Chart3 from
 * the survey index fit table. ResetSurveyIndexPlot refills the survey list, zeroes the choices,
 * selects the first option and the first survey, and then plots directly. PlotSurveyIndexFit first
 * copies the result table's survey-index tab caption to the chart's tab and takes its second word
 * as the index kind used in the titles. It then draws the survey's block of CaseNumYears rows and,
 * on completion, sets PlotSelection and PlotChoices 0 and 1 back to 0.
 */
#include "desktop/resultcharts/survey_index_fit.h"

#include "desktop/app/app.h"
#include "desktop/app/utils.h"
#include "desktop/inputeditor/survey_store.h"
#include "desktop/resultcharts/chart_rules.h"
#include "desktop/resultcharts/frm_output.h"
#include "desktop/results/frm_output_data.h"
#include "platform/chart/chart_view.h"
#include "platform/numbers.h"

namespace resultcharts {

namespace {

// The result table's tab that holds the survey index, captioned " Survey ",
// the index kind and " Index " by the results loader.
constexpr int SurveyIndexTableTab = 2;

}  // namespace

void ResetSurveyIndexPlot(shell::App& app) {
  shell::CaseState& s = app.state;
  FrmOutput& window = app.get<FrmOutput>();
  fillSurveyList(*window.cboPlot3, s);
  clearChart(window.Chart3->model());
  clearPlotChoices(s);
  s.PlotSelection = 0;
  window.Option3a(0).setValue(true);  // no survey chosen yet: its handler draws nothing
  window.cboPlot3->setListIndex(0);   // its handler draws survey 1
  PlotSurveyIndexFit(app);
}

void PlotSurveyIndexFit(shell::App& app) {
  drawTrapped(app, [&] {
    shell::CaseState& s = app.state;
    FrmOutput& window = app.get<FrmOutput>();
    results::FrmOutputData& data = app.get<results::FrmOutputData>();
    const QString caption = data.SSTab1->TabCaption(SurveyIndexTableTab);
    window.SSTab1->setTabCaption(FrmOutput::SurveyIndexTab, platform::trimBlanks(caption));
    int cursor = 0;
    // This skips the caption's first word and advances the cursor, so the next word read is the
    // index kind.
    shell::GetFirstWord(caption, cursor);
    const QString kind = shell::GetNextWord(caption, cursor);

    ChartModel& chart = window.Chart3->model();
    chart.ChartClearData(ClearAllData);
    const int view = plotChoice(s, 0);
    const int survey = window.cboPlot3->ListIndex() + 1;
    // A list with nothing chosen gives survey 0; the chart stays cleared and the choices are not
    // reset.
    if (survey == 0) return;
    const QString label = inputeditor::SurveyLabel(s, survey);
    const platform::FlexGrid& index = data.MSFlexGrid(results::OutputDataGrid::SurveyIndexFits);
    const int years = s.CaseNumYears;
    // For survey 3 over 20 years, before is 40 and the survey's rows are 41 to 60.
    const int before = (survey - 1) * years;  // the rows of the surveys above

    ValueRange range;
    if (view == 0) {
      range.takeCells(index, before + 1, before + years, 2, 3);
      openXAndValues(chart, 2, OpenPointCount);
      for (int series : {0, 1}) {
        for (int i = 1; i <= years; ++i) {
          chart.ChartSetXValue(series, i - 1, s.CaseFirstYear + i - 1);
          // fitPoint hides negative and "N/A" cells, while zero and blank cells are drawn at 0.
          chart.ChartSetYValue(series, i - 1, fitPoint(index, before + i, 2 + series));
        }
      }
      setFitSeries(chart);
      closeXAndValues(chart);
      setTitle(chart, kind + QStringLiteral(" Index for ") + label);
      // The fit axis always starts at 0 and ends at 1.05 times the largest value taken.
      range.setFitAxis(chart);
      chart.ChartSetAxisLabelFormat(Axis::Value, LabelFormat::General);
    } else {
      // Views 1, 2 and 3 read residual columns 4, 5 and 6.
      const int column = view + 3;
      range.takeCells(index, before + 1, before + years, column, column);
      openXAndValues(chart, 1, OpenPointCount);
      for (int i = 1; i <= years; ++i) {
        chart.ChartSetXValue(0, i - 1, s.CaseFirstYear + i - 1);
        // Unlike fitPoint, residualPoint keeps negative values and hides only "N/A".
        chart.ChartSetYValue(0, i - 1, residualPoint(index, before + i, column));
      }
      closeXAndValues(chart);
      const QString residuals = kind + QStringLiteral(" Index Residuals for ") + label;
      setTitle(chart, view == 1   ? residuals
                      : view == 2 ? QStringLiteral("Log-Scale ") + residuals
                                  : QStringLiteral("Standardized Log-Scale ") + residuals);
      range.setAxis(chart);
      chart.ChartSetAxisLabelFormat(Axis::Value, view == 1 ? LabelFormat::General : LabelFormat::TwoDecimals);
      chart.ChartSetChartType(ChartType::Bar);
      chart.ChartSetLegendVisible(false);
      chart.ChartSetLegendLayout(LegendLayout::BelowChart);
    }
    setCategoryAxis(chart, s.CaseFirstYear, s.CaseLastYear, QStringLiteral("Year"));
    chart.ChartFinishDrawing(true);
    s.PlotSelection = 0;
    // Resetting the choices makes a later call without a new choice draw view 0.
    plotChoice(s, 0) = 0;
    plotChoice(s, 1) = 0;
  });
}

}  // namespace resultcharts
