/*
 * Draws the survey charts from the case state's per-survey store. The list fillers choose the
 * first survey (and year), raise PlotSelection to 1 and call the drawing, which resets it to 0.
 * Each drawing first commits the matching input grid to the store, then reads cells as InputCell
 * values, so blank ones become gaps. The age-composition axis is taken over all of the survey's
 * years, not just the one shown.
 */
#include "desktop/inputcharts/survey_charts.h"

#include <vector>

#include "desktop/app/app.h"
#include "desktop/charts/chart_rules.h"
#include "desktop/inputcharts/frm_plot_input.h"
#include "desktop/inputcharts/input_chart_rules.h"
#include "desktop/inputeditor/survey_store.h"
#include "platform/chart/chart_view.h"

namespace inputcharts {

namespace {

using shell::surveyEntry;
using platform::Axis;
using platform::ChartModel;
using platform::ChartType;
using charts::ValueRange;
using platform::XAxisMode;

using inputeditor::InputGrid;

// Slots of the store: the index value, and the proportion at age a at 2 + a.
constexpr int IndexSlot = 1;
// Age a sits at slot a + FirstAgeSlot - 1: age 1 at slot 3, age 6 at slot 8.
constexpr int FirstAgeSlot = 3;

// The store row of the survey's r-th year (r from 1).
int storeRow(const shell::CaseState& s, int survey, int r) {
  // Worked example: a survey starting in 1970 in a case starting in 1963 gives row 1970 - 1963 + 1
  // = 8 for r = 1.
  return surveyEntry(s.SurveyFirstYear, survey) - s.CaseFirstYear + r;
}

}  // namespace

void FillSurveyAgeCompCombos(shell::App& app) {
  shell::CaseState& s = app.state;
  FrmPlotInput& w = app.get<FrmPlotInput>();
  // PlotSelection stays 0 while the survey list fills. It is raised to 1 only after a first survey
  // is chosen, just before the year list fills and the chart draws.
  s.PlotSelection = 0;
  charts::clearPlotChoices(s);
  charts::fillSurveyList(*w.cboPlot4a, s);
  // With no survey to choose, the year list is emptied so no years of an earlier list remain, and
  // nothing is drawn.
  if (!selectFirstEntry(*w.cboPlot4a, w.Chart4->model(), *w.lblSurvNoData, s)) {
    w.cboPlot4b->Clear();
    return;
  }
  charts::plotChoice(s, 0) = 1;
  s.PlotSelection = 1;
  FillSurveyAgeCompYearCombo(app);
  PlotInputSurveyAgeComp(app);
}

void FillSurveyAgeCompYearCombo(shell::App& app) {
  const shell::CaseState& s = app.state;
  FrmPlotInput& w = app.get<FrmPlotInput>();
  // ListIndex is 0-based and surveys are 1-based. With nothing chosen, survey becomes 0.
  const int survey = w.cboPlot4a->ListIndex() + 1;
  charts::fillYearList(*w.cboPlot4b, surveyEntry(s.SurveyFirstYear, survey), surveyEntry(s.SurveyLastYear, survey));
  // An empty year range leaves ListIndex at -1, which the drawing treats as no data.
  if (w.cboPlot4b->ListCount() > 0) w.cboPlot4b->setListIndex(0);
}

void PlotInputSurveyAgeComp(shell::App& app) {
  drawTrapped(app, [&] {
    shell::CaseState& s = app.state;
    FrmPlotInput& w = app.get<FrmPlotInput>();
    ChartModel& chart = w.Chart4->model();
    chart.ChartClearData(platform::ClearAllData);
    // Committed before any read, so a value just typed in the grid is the one drawn.
    inputeditor::StoreSurveyGrid(app, InputGrid::SurveyAgeComposition);
    if (w.cboPlot4a->ListIndex() < 0 || w.cboPlot4b->ListIndex() < 0) {
      // A survey without years has nothing to draw.
      showNoData(*w.lblSurvNoData, true);
      s.PlotSelection = 0;
      charts::plotChoice(s, 0) = 0;
      return;
    }
    const int survey = w.cboPlot4a->ListIndex() + 1;
    // The store row of the chosen year: 1965 in a case starting in 1963 is row 3.
    const int row = charts::listYear(*w.cboPlot4b) - s.CaseFirstYear + 1;
    const int ages = s.CaseNumAges;
    std::vector<InputCell> cells;
    int missing = 0;
    for (int a = 1; a <= ages; ++a) {
      cells.push_back(readCell(s.SurveyAgeCompData(row, a + FirstAgeSlot - 1, survey)));
      missing += missingOrNegative(cells.back());
    }
    // The label shows only when every age is blank or negative. A single usable proportion hides
    // it.
    showNoData(*w.lblSurvNoData, missing == ages);
    // Every year of the survey: the axis stays when another year is picked.
    ValueRange range;
    for (int r = 1; r <= surveyEntry(s.SurveyNumYears, survey); ++r) {
      for (int a = 1; a <= ages; ++a) {
        range.raiseTo(readCell(s.SurveyAgeCompData(storeRow(s, survey, r), a + FirstAgeSlot - 1, survey)).value);
      }
    }
    platform::openXAndValues(chart, 1, ages);
    for (int a = 1; a <= ages; ++a) {
      const InputCell& cell = cells[static_cast<std::size_t>(a - 1)];
      // Point a - 1 sits at x = age a. A blank or negative proportion is passed as a gap.
      setPoint(chart, a - 1, a, cell.value, missingOrNegative(cell));
    }
    platform::closeXAndValues(chart);
    range.setFitAxis(chart);
    charts::setTitle(chart, QStringLiteral("Input Data: Proportion at Age for ") + w.cboPlot4a->Text() +
                                      QStringLiteral(" for Year ") + w.cboPlot4b->Text());
    charts::setCategoryAxis(chart, 1, ages, QStringLiteral("Age"));
    finishOneSeries(chart, XAxisMode::Categories, ChartType::Bar);
    s.PlotSelection = 0;
    charts::plotChoice(s, 0) = 0;
  });
}

void FillSurveyIndexCombo(shell::App& app) {
  shell::CaseState& s = app.state;
  FrmPlotInput& w = app.get<FrmPlotInput>();
  charts::fillSurveyList(*w.cboPlot5, s);
  if (!selectFirstEntry(*w.cboPlot5, w.Chart5->model(), *w.lblNoData5, s)) return;
  s.PlotSelection = 1;
  PlotInputSurveyIndex(app);
}

void PlotInputSurveyIndex(shell::App& app) {
  drawTrapped(app, [&] {
    shell::CaseState& s = app.state;
    FrmPlotInput& w = app.get<FrmPlotInput>();
    ChartModel& chart = w.Chart5->model();
    chart.ChartClearData(platform::ClearAllData);
    inputeditor::StoreSurveyGrid(app, InputGrid::SurveyIndex);
    const int survey = w.cboPlot5->ListIndex() + 1;
    // No survey chosen: the chart stays cleared, and PlotSelection is not reset.
    if (survey < 1) return;
    const int years = surveyEntry(s.SurveyNumYears, survey);
    const int first = surveyEntry(s.SurveyFirstYear, survey);
    std::vector<InputCell> cells;
    ValueRange range;
    int blanks = 0;
    for (int r = 1; r <= years; ++r) {
      cells.push_back(readCell(s.SurveyIndexData(storeRow(s, survey, r), IndexSlot, survey)));
      // Every cell feeds the range, so a negative index widens the axis and is drawn.
      range.take(cells.back().value);
      blanks += cells.back().blank;
    }
    // Only an all-blank survey shows the label; 10 years with 9 blanks still draw one point.
    showNoData(*w.lblNoData5, blanks == years);
    platform::openXAndValues(chart, 1, years);
    for (int r = 1; r <= years; ++r) {
      const InputCell& cell = cells[static_cast<std::size_t>(r - 1)];
      // The x value is the calendar year, first + r - 1.
      setPoint(chart, r - 1, first + r - 1, cell.value, cell.blank);
    }
    platform::closeXAndValues(chart);
    range.setAxis(chart);
    charts::setTitle(chart, QStringLiteral("Input Data: Biomass Index for ") + w.cboPlot5->Text());
    chart.ChartSetAxisLabelFormat(Axis::Value, platform::LabelFormat::General);
    chart.ChartSetAxisTitle(Axis::Value, QStringLiteral("Biomass Index (kg / tow * 1000)"));
    charts::setCategoryAxis(chart, first, surveyEntry(s.SurveyLastYear, survey), QStringLiteral("Year"));
    finishOneSeries(chart, XAxisMode::Values, ChartType::Line);
    s.PlotSelection = 0;
  });
}

}  // namespace inputcharts
