#include "desktop/resultcharts/age_composition_fits.h"

#include <array>

#include "desktop/app/app.h"
#include "desktop/inputeditor/survey_store.h"
#include "desktop/resultcharts/chart_rules.h"
#include "desktop/resultcharts/frm_output.h"
#include "desktop/resultcharts/frm_plot_collect.h"
#include "desktop/results/frm_output_data.h"
#include "platform/chart/chart_view.h"
#include "platform/runtime_error.h"
#include "platform/services.h"

namespace resultcharts {

namespace {

// The four blocks of one fleet in its table: observed (block 0), predicted
// (1), residuals (2) and standardized residuals (3), each one row per case
// year, below `before` rows of other fleets; age 1 in column `firstCol`.
struct Blocks {
  const platform::FlexGrid& table;
  int before;
  int years;
  int firstCol;
  int ages;

  // The row of the y-th year (1..years) in a block.
  int row(int block, int y) const { return before + block * years + y; }
  int lastCol() const { return firstCol + ages - 1; }
  // Every cell of a run of blocks, all years and ages, into the range.
  void takeBlocks(ValueRange& range, int firstBlock, int lastBlock) const {
    range.takeCells(table, row(firstBlock, 1), row(lastBlock, years), firstCol, lastCol());
  }
};

Blocks fisheryBlocks(shell::App& app) {
  const shell::CaseState& s = app.state;
  return {app.get<results::FrmOutputData>().MSFlexGrid(results::OutputDataGrid::FisheryProportionsAtAge), 0,
          s.CaseNumYears, 2, s.CaseNumAges};
}

Blocks surveyBlocks(shell::App& app, int survey) {
  const shell::CaseState& s = app.state;
  return {app.get<results::FrmOutputData>().MSFlexGrid(results::OutputDataGrid::SurveyProportionsAtAge),
          (survey - 1) * 4 * s.CaseNumYears, s.CaseNumYears, 3, s.CaseNumAges};
}

// A year with observations: a cell of its observed row that is not "N/A"
// and above 0.
bool qualifies(const Blocks& blocks, int y) {
  for (int col = blocks.firstCol; col <= blocks.lastCol(); ++col) {
    const int row = blocks.row(0, y);
    if (!isMissing(blocks.table, row, col) && cellValue(blocks.table, row, col) > 0) return true;
  }
  return false;
}

// While the plot collection steps through the years itself, the year lists'
// notice stays away.
bool plotCollectionShown(shell::App& app) {
  const FrmPlotCollect* collection = app.find<FrmPlotCollect>();
  return collection && collection->isVisible();
}

// A year list rebuilt from its check box: every year of the case, or only
// those that qualify. Returns the position of the year `current` in the new
// list; when a limited list does not hold it, the first position, with the
// notice. The list may end up empty.
int rebuildYearList(shell::App& app, platform::ComboBox& list, bool limited, const Blocks& blocks, int current) {
  const shell::CaseState& s = app.state;
  if (!limited) {
    fillYearList(list, s.CaseFirstYear, s.CaseLastYear);
    return current - s.CaseFirstYear;
  }
  list.Clear();
  int position = -1;
  for (int y = 1; y <= blocks.years; ++y) {
    if (!qualifies(blocks, y)) continue;
    const int year = s.CaseFirstYear + y - 1;
    if (year == current) position = list.ListCount();
    list.AddItem(QString::number(year));
  }
  if (position >= 0) return position;
  if (!plotCollectionShown(app)) {
    app.services().msgBox(platform::joinLines({QStringLiteral("Current Year Selected Contains Predicted Values Only"),
                                               QStringLiteral("Plot Will Reset to First Year With Both Observed and "
                                                              "Predicted Values")}),
                          platform::mb::Information);
  }
  return 0;
}

// Chooses the position in a rebuilt year list, whose handler draws that
// year; an empty list tells so and leaves the chart empty.
void chooseYear(shell::App& app, platform::ComboBox& list, int position, ChartModel& chart, const QString& fleet) {
  if (list.ListCount() == 0) {
    app.services().msgBox(QStringLiteral("Error Plotting %1 Proportion at Age Output Data").arg(fleet),
                          platform::mb::Information);
    chart.ChartClearData(ClearAllData);
    return;
  }
  list.setListIndex(position);
}

// The year held by a year list's choice, as its case year (years outside
// the case count as the first year).
int yearWithinCase(const shell::CaseState& s, const platform::ComboBox& list) {
  const int year = listYear(list);
  return year < s.CaseFirstYear || year > s.CaseLastYear ? s.CaseFirstYear : year;
}

// One year of a fleet drawn in a view: observed and predicted (view 0), on
// an axis from 0 over both blocks of every year; or the residuals of block
// view + 1, on an axis over that block. Titles by view.
void drawYear(ChartModel& chart, const Blocks& blocks, int view, int y, const std::array<QString, 3>& titles) {
  if (view < 0 || view >= static_cast<int>(titles.size())) platform::raiseError(platform::err::SubscriptOutOfRange);
  ValueRange range;
  if (view == 0) {
    blocks.takeBlocks(range, 0, 1);
    openXAndValues(chart, 2, blocks.ages);
    for (int series : {0, 1}) {
      for (int age = 1; age <= blocks.ages; ++age) {
        chart.ChartSetXValue(series, age - 1, age);
        chart.ChartSetYValue(series, age - 1, fitPoint(blocks.table, blocks.row(series, y), blocks.firstCol + age - 1));
      }
    }
    setFitSeries(chart);
    closeXAndValues(chart);
    range.setFitAxis(chart);
  } else {
    const int block = view + 1;
    blocks.takeBlocks(range, block, block);
    openXAndValues(chart, 1, OpenPointCount);
    for (int age = 1; age <= blocks.ages; ++age) {
      chart.ChartSetXValue(0, age - 1, age);
      chart.ChartSetYValue(0, age - 1, residualPoint(blocks.table, blocks.row(block, y), blocks.firstCol + age - 1));
    }
    closeXAndValues(chart);
    range.setAxis(chart);
    chart.ChartSetChartType(ChartType::Bar);
    chart.ChartSetLegendVisible(false);
    chart.ChartSetLegendLayout(LegendLayout::BelowChart);
  }
  setTitle(chart, titles[static_cast<std::size_t>(view)]);
  setCategoryAxis(chart, 1, blocks.ages, QStringLiteral("Age"));
  chart.ChartFinishDrawing(true);
}

}  // namespace

// --- The fishery

void ResetFisheryAgeCompPlot(shell::App& app) {
  shell::CaseState& s = app.state;
  FrmOutput& window = app.get<FrmOutput>();
  window.Check4->setEnabled(true);
  fillYearList(*window.cboPlot4, s.CaseFirstYear, s.CaseLastYear);
  clearPlotChoices(s);
  window.Chart4->model().ChartClearData(ClearAllData);
  // Each setting that changes its control runs its handler, which draws.
  window.cboPlot4->setListIndex(0);
  window.Option4(0).setValue(true);
  window.Check4->setValue(0);
  s.PlotSelection = 1;
  PlotFisheryAgeCompFit(app);
}

void FilterFisheryAgeCompYears(shell::App& app) {
  FrmOutput& window = app.get<FrmOutput>();
  const bool limited = window.Check4->Value() != 0;
  // A year outside the case (an empty list's) counts as the first year.
  const int current = yearWithinCase(app.state, *window.cboPlot4);
  const int position = rebuildYearList(app, *window.cboPlot4, limited, fisheryBlocks(app), current);
  chooseYear(app, *window.cboPlot4, position, window.Chart4->model(), QStringLiteral("Fishery"));
}

int CountFisheryAgeCompYears(shell::App& app) {
  const Blocks blocks = fisheryBlocks(app);
  int count = 0;
  for (int y = 1; y <= blocks.years; ++y) count += qualifies(blocks, y);
  return count;
}

void PlotFisheryAgeCompFit(shell::App& app) {
  drawTrapped(app, [&] {
    shell::CaseState& s = app.state;
    FrmOutput& window = app.get<FrmOutput>();
    if (window.cboPlot4->ListIndex() == -1) return;
    ChartModel& chart = window.Chart4->model();
    chart.ChartClearData(ClearAllData);
    // The list holds every year while Check4 is clear: its position is the
    // year's row; the limited list is read by its year.
    const int y = window.Check4->Value() == 0 ? s.PlotSelection : listYear(*window.cboPlot4) - s.CaseFirstYear + 1;
    const QString year = QString::number(s.CaseFirstYear + y - 1);
    drawYear(chart, fisheryBlocks(app), plotChoice(s, 0), y,
             {QStringLiteral("Fishery Proportion at Age for Year ") + year,
              QStringLiteral("Fishery Proportion Residuals at Age for Year ") + year,
              QStringLiteral("Standardized Fishery Proportion Residuals at Age for Year ") + year});
    s.PlotSelection = 0;
    clearPlotChoices(s);
  });
}

// --- A survey

void ResetSurveyAgeCompPlot(shell::App& app) {
  shell::CaseState& s = app.state;
  FrmOutput& window = app.get<FrmOutput>();
  clearPlotChoices(s);
  s.PlotSelection = 0;
  fillSurveyList(*window.cboPlot5a, s);
  fillYearList(*window.cboPlot5b, s.CaseFirstYear, s.CaseLastYear);
  window.Chart5->model().ChartClearData(ClearAllData);
  // Each setting that changes its control runs its handler, which draws.
  window.cboPlot5a->setListIndex(0);
  window.cboPlot5b->setListIndex(0);
  window.Check5->setValue(0);
  window.Option5(0).setValue(true);
  PlotSurveyAgeCompFit(app);
}

void FilterSurveyAgeCompYears(shell::App& app) {
  shell::CaseState& s = app.state;
  FrmOutput& window = app.get<FrmOutput>();
  const int survey = window.cboPlot5a->ListIndex() == -1 ? 1 : window.cboPlot5a->ListIndex() + 1;
  plotChoice(s, 1) = survey - 1;
  const bool limited = window.Check5->Value() != 0;
  const int current = yearWithinCase(s, *window.cboPlot5b);
  const int position = rebuildYearList(app, *window.cboPlot5b, limited, surveyBlocks(app, survey), current);
  chooseYear(app, *window.cboPlot5b, position, window.Chart5->model(), QStringLiteral("Survey"));
}

void PlotSurveyAgeCompFit(shell::App& app) {
  drawTrapped(app, [&] {
    shell::CaseState& s = app.state;
    FrmOutput& window = app.get<FrmOutput>();
    if (plotChoice(s, 1) < 0 || s.PlotSelection < 0 || window.cboPlot5a->ListIndex() == -1 ||
        window.cboPlot5b->ListIndex() == -1) {
      return;
    }
    ChartModel& chart = window.Chart5->model();
    chart.ChartClearData(ClearAllData);
    const int survey = plotChoice(s, 1) + 1;
    const int y = listYear(*window.cboPlot5b) - s.CaseFirstYear + 1;
    const QString forYear = QString::number(s.CaseFirstYear + y - 1) + QStringLiteral(" for ") +
                            inputeditor::SurveyLabel(s, survey);
    drawYear(chart, surveyBlocks(app, survey), plotChoice(s, 0), y,
             {QStringLiteral("Proportion at Age for Year ") + forYear,
              QStringLiteral("Proportion Residuals at Age for Year ") + forYear,
              QStringLiteral("Standardized Proportion Residuals at Age for Year ") + forYear});
    s.PlotSelection = 0;
    plotChoice(s, 0) = 0;
    plotChoice(s, 1) = 0;
  });
}

}  // namespace resultcharts
