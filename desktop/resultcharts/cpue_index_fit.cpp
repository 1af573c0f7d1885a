/*
 * Draws the CPUE index chart: observed against predicted when view is 1, or one of three residual
 * series when view is 2 to 4. View 1 reads columns 1 and 2 as two series. Views 2, 3 and 4 each
 * read the single column view + 1. The value axis comes from the values present, then is widened
 * or scaled.
 */
#include "desktop/resultcharts/cpue_index_fit.h"

#include "desktop/app/app.h"
#include "desktop/resultcharts/chart_rules.h"
#include "desktop/resultcharts/frm_output.h"
#include "desktop/results/frm_output_data.h"
#include "platform/chart/chart_view.h"
#include "platform/numbers.h"

namespace resultcharts {

void PlotCpueIndexFit(shell::App& app) {
  drawTrapped(app, [&] {
    const shell::CaseState& s = app.state;
    FrmOutput& window = app.get<FrmOutput>();
    const std::optional<int> option = selectedOption(window.Option27);
    if (!option) return;
    // Button 0 becomes view 1. The view number drives both the columns and the title prefix.
    const int view = *option + 1;
    ChartModel& chart = window.Chart27->model();
    chart.ChartClearData(ClearAllData);
    const platform::FlexGrid& table =
        app.get<results::FrmOutputData>().MSFlexGrid(results::OutputDataGrid::CpueIndexFit);
    const int series = view == 1 ? 2 : 1;
    // For example, in view 1, k = 0 reads column 1 (observed) and k = 1 reads column 2
    // (predicted). View 3 reads column 4.
    auto column = [&](int k) { return view == 1 ? k + 1 : view + 1; };
    // In the observed-and-predicted view a negative index is a year without
    // one (the data files' -99): no point, and no part of the range.
    auto present = [&](int i, int col) {
      return !isMissing(table, i, col) && (view != 1 || cellValue(table, i, col) >= 0);
    };

    // The range starts from the first value of the view's seed column (the
    // predicted index for view 1), so a positive index keeps off 0.
    double least = 0;
    // If no year is present, least and greatest both stay 0.
    for (int i = 1; i <= s.CaseNumYears; ++i) {
      if (present(i, view + 1)) {
        least = cellValue(table, i, view + 1);
        break;
      }
    }
    double greatest = least;
    for (int k = 0; k < series; ++k) {
      for (int i = 1; i <= s.CaseNumYears; ++i) {
        if (!present(i, column(k))) continue;
        const double x = cellValue(table, i, column(k));
        greatest = std::max(greatest, x);
        least = std::min(least, x);
      }
    }
    greatest = widened(greatest);
    // A positive least is scaled down by 5 percent, so 12.0 becomes 11.4. A negative least goes
    // through widened instead.
    least = least < 0 ? widened(least) : platform::checkedFinite(0.95 * least);

    // The caption that showFindings may have renamed after the index kind.
    const QString kind = window.SSTab1->TabCaption(FrmOutput::CpueTab);
    static const QString prefixes[] = {QString(), QStringLiteral("Residuals for "),
                                       QStringLiteral("Log-Scale Residuals for "),
                                       QStringLiteral("Standardized Log-Scale Residuals for ")};
    openXAndValues(chart, series, s.CaseNumYears);
    for (int k = 0; k < series; ++k) {
      for (int i = 1; i <= s.CaseNumYears; ++i) {
        chart.ChartSetXValue(k, i - 1, s.CaseFirstYear + i - 1);
        // fitPoint hides the same negative and missing cells that present left out of the range.
        chart.ChartSetYValue(k, i - 1, view == 1 ? fitPoint(table, i, column(k)) : residualPoint(table, i, column(k)));
      }
      if (view == 1) chart.ChartSetSeriesLegend(k, k == 0 ? QStringLiteral("Observed") : QStringLiteral("Predicted"));
    }
    closeXAndValues(chart);
    chart.ChartSetAxisMax(Axis::Value, greatest);
    chart.ChartSetAxisMin(Axis::Value, least);
    // View 1 has an empty prefix, so its title is just the tab caption.
    setTitle(chart, prefixes[view - 1] + kind);
    setCategoryAxis(chart, s.CaseFirstYear, s.CaseLastYear, QStringLiteral("Year"));
    chart.ChartSetAxisLabelFormat(Axis::Value, LabelFormat::FourDecimals);
    if (view == 1) {
      chart.ChartSetSeriesKind(1, SeriesKind::Line);
      chart.ChartSetSeriesKind(0, SeriesKind::Markers);
      chart.ChartSetLegendVisible(true);
      chart.ChartSetLegendLayout(LegendLayout::BelowChart);
    } else {
      // Residual views draw one series as bars, with no legend.
      chart.ChartSetSeriesKind(0, SeriesKind::Bar);
      chart.ChartSetLegendVisible(false);
    }
    chart.ChartFinishDrawing(true);
  });
}

}  // namespace resultcharts
