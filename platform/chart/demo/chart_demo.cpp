// Draws sample charts the way the result and input charts drive the chart
// component, and exports each to a PNG file in the folder given:
//   chart_demo <folder>
#include <QApplication>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/chart/chart_model.h"
#include "platform/chart/chart_view.h"
#include "platform/runtime_error.h"

using namespace platform;

namespace {

// The demo's year charts run over 21 years, so their category axis spans 1990 to FirstYear +
// NumYears - 1 = 2010 and every year series holds 21 points.
constexpr int FirstYear = 1990;
constexpr int NumYears = 21;

// Sets title 0, the main title, with its text and a 10-point bold font, as every demo chart does.
void mainTitle(ChartModel& chart, const QString& text) {
  chart.ChartSetTitle(0, text);
  chart.ChartSetTitleFont(0, 10, true);
}

// The settings every chart by year makes: value axis over the range with
// its margin, category axis over the years.
void yearAxes(ChartModel& chart, double low, double high) {
  // The value range comes from the caller, already widened by its margin; the category axis is
  // pinned to the first and last year rather than left to follow the data.
  chart.ChartSetAxisMin(Axis::Value, low);
  chart.ChartSetAxisMax(Axis::Value, high);
  chart.ChartSetAxisMin(Axis::Category, FirstYear);
  chart.ChartSetAxisMax(Axis::Category, FirstYear + NumYears - 1);
  chart.ChartSetAxisTitle(Axis::Category, "Year");
}

// A survey biomass index: observations (one year not surveyed) against the
// model's prediction, which has no value in one year.
void drawIndexFit(ChartModel& chart) {
  // Clearing first drops the points, series, legends and point labels of any earlier drawing,
  // while settings from before stay until set again.
  chart.ChartClearData(ClearAllData);
  // The X values and then the Y values are opened for 2 series of 21 points each; values set while
  // the channels are closed raise a run-time error.
  openXAndValues(chart, 2, NumYears);
  double high = 0;
  for (int i = 0; i < NumYears; ++i) {
    const double predicted = 120 * std::exp(-0.045 * i) + 15 * std::sin(i / 3.0);
    const double observed = predicted * (1 + 0.18 * std::sin(i * 2.3));
    // high tracks the largest observed or predicted value so the value axis can end 5% above it.
    high = std::max({high, predicted, observed});
    for (int s = 0; s < 2; ++s) chart.ChartSetXValue(s, i, FirstYear + i);
    // Point 7 (1997) is hidden in the observed series and point 13 (2003) in the predicted one;
    // each series shows a gap there.
    chart.ChartSetYValue(0, i, i == 7 ? ChartModel::ChartHiddenValue() : observed);
    chart.ChartSetYValue(1, i, i == 13 ? ChartModel::ChartHiddenValue() : predicted);
  }
  chart.ChartSetSeriesLegend(0, "Observed");
  chart.ChartSetSeriesLegend(1, "Predicted");
  // The data are complete here, so the channels close before the settings that follow.
  closeXAndValues(chart);
  yearAxes(chart, 0, 1.05 * high);
  mainTitle(chart, "Biomass Index for Survey 1: <Spring> & Autumn");
  chart.ChartSetAxisLabelFormat(Axis::Value, LabelFormat::General);
  // Series kinds override the chart type for their own series: series 0 draws markers only, series
  // 1 a line with markers.
  chart.ChartSetSeriesKind(0, SeriesKind::Markers);
  chart.ChartSetSeriesKind(1, SeriesKind::Line);
  chart.ChartSetLegendVisible(true);
  chart.ChartSetLegendLayout(LegendLayout::BelowChart);
  // The finished drawing tells a listening view to follow the model at once, unless its screen is
  // held.
  chart.ChartFinishDrawing(true);
}

// Standardized residuals of the same fit as bars, the unsurveyed year hidden.
void drawResiduals(ChartModel& chart) {
  chart.ChartClearData(ClearAllData);
  openXAndValues(chart, 1, NumYears);
  // low and high start at 0, so the value range always takes in zero. The hidden year's residual
  // still counts toward it.
  double low = 0;
  double high = 0;
  for (int i = 0; i < NumYears; ++i) {
    const double residual = 1.6 * std::sin(i * 2.3) + 0.3 * std::cos(i * 0.7);
    chart.ChartSetXValue(0, i, FirstYear + i);
    chart.ChartSetYValue(0, i, i == 7 ? ChartModel::ChartHiddenValue() : residual);
    low = std::min(low, residual);
    high = std::max(high, residual);
  }
  closeXAndValues(chart);
  yearAxes(chart, 1.05 * low, 1.05 * high);
  mainTitle(chart, "Standardized Log-Scale Residuals for Survey 1");
  chart.ChartSetAxisLabelFormat(Axis::Value, LabelFormat::TwoDecimals);
  // No series kind is set, so the one series draws as vertical bars from the chart type.
  chart.ChartSetChartType(ChartType::Bar);
  chart.ChartSetLegendVisible(false);
  chart.ChartFinishDrawing(true);
}

// Spawning biomass with bands two standard deviations above and below.
void drawBiomassBands(ChartModel& chart) {
  chart.ChartClearData(ClearAllData);
  openXAndValues(chart, 3, NumYears);
  double low = 0;
  // For example, at i = 0, v = 42000 and s = 2500, so the band runs from 37000 to 47000.
  double high = 0;
  for (int i = 0; i < NumYears; ++i) {
    const double v = 42000 - 900 * i + 5000 * std::sin(i / 2.5);
    const double s = 2500 + 160 * i;
    for (int k = 0; k < 3; ++k) chart.ChartSetXValue(k, i, FirstYear + i);
    chart.ChartSetYValue(0, i, v + 2 * s);
    chart.ChartSetYValue(1, i, v - 2 * s);
    chart.ChartSetYValue(2, i, v);
    low = std::min(low, v - 2 * s);
    high = std::max(high, v + 2 * s);
  }
  chart.ChartSetSeriesLegend(0, "Value + 2 Std Deviations");
  chart.ChartSetSeriesLegend(1, "Value - 2 Std Deviations");
  chart.ChartSetSeriesLegend(2, "Spawning Biomass");
  closeXAndValues(chart);
  yearAxes(chart, 1.05 * low, 1.05 * high);
  chart.ChartSetAxisLabelFormat(Axis::Value, LabelFormat::General);
  mainTitle(chart, "Spawning Biomass (mt)");
  chart.ChartSetChartType(ChartType::Line);
  chart.ChartSetXAxisMode(XAxisMode::Values);
  chart.ChartSetLegendVisible(true);
  chart.ChartSetLegendLayout(LegendLayout::BelowChart);
  chart.ChartFinishDrawing(true);
}

// A lognormal prior of natural mortality as nested filled bands.
void drawMortalityPrior(ChartModel& chart) {
  const double m = 0.3;
  const double cv = 1.0;
  const double sigma = cv * m;
  // 201 points at steps of 0.005 put x on 0, 0.005, … 1.0.
  const int n = 201;
  std::vector<double> x(n);
  std::vector<double> y(n);
  double sum = 0;
  for (int i = 0; i < n; ++i) {
    x[i] = i * 0.005;
    // The 1e-5 keeps the logarithm finite at x = 0.
    const double d = std::log(x[i] + 1e-5) - std::log(m + 1e-5);
    y[i] = std::exp(-0.5 * d * d / (sigma * sigma)) / ((x[i] + 1e-5) * sigma * 2.5066282746);
    sum += y[i];
  }
  double high = 0;
  // Each value is divided by the sum of all of them, so the points add up to 1; high is the
  // largest value after this scaling.
  for (double& v : y) high = std::max(high, v /= sum);
  chart.ChartClearData(ClearAllData);
  chart.ChartSetChartType(ChartType::Bands);
  openXAndValues(chart, 4, n);
  for (int s = 0; s < 4; ++s) {
    for (int i = 0; i < n; ++i) chart.ChartSetXValue(s, i, x[i]);
  }
  for (int i = 0; i < n; ++i) {
    for (int k = 1; k <= 3; ++k) {
      // Series k - 1 keeps only the points within exp(log m ± k·sigma); for k = 1 that is
      // 0.3·e^±0.3, about 0.222 to 0.405. The points outside are hidden.
      const bool inside = x[i] >= std::exp(std::log(m) - k * sigma) && x[i] <= std::exp(std::log(m) + k * sigma);
      chart.ChartSetYValue(k - 1, i, inside ? y[i] : ChartModel::ChartHiddenValue());
    }
    // Series 3 holds every point, so it is the widest band.
    chart.ChartSetYValue(3, i, y[i]);
  }
  const char* legends[] = {"+/- 1 STD", "+/- 2 STD", "+/- 3 STD", "+/- 4 STD"};
  for (int s = 0; s < 4; ++s) chart.ChartSetSeriesLegend(s, legends[s]);
  closeXAndValues(chart);
  chart.ChartSetAxisMin(Axis::Value, 0);
  chart.ChartSetAxisMax(Axis::Value, 1.05 * high);
  chart.ChartSetAxisLabelFormat(Axis::Value, LabelFormat::FourDecimals);
  mainTitle(chart, "Input M, Lognormal Distribution");
  chart.ChartSetTitle(1, "M = 0.3, CV = 1, Epsilon = 1e-5");
  chart.ChartSetAxisTitle(Axis::Value, "Probability");
  chart.ChartSetAxisTitle(Axis::Category, "Natural Mortality");
  // The category axis is fixed to 0..1.0, the same span as the x values.
  chart.ChartSetAxisMax(Axis::Category, 1.0);
  chart.ChartSetAxisMin(Axis::Category, 0);
  chart.ChartSetAxisLabelFormat(Axis::Category, LabelFormat::FourDecimals);
  chart.ChartSetXAxisMode(XAxisMode::Values);
  chart.ChartSetLegendVisible(true);
  chart.ChartSetLegendLayout(LegendLayout::BelowChart);
  chart.ChartFinishDrawing(true);
}

// Likelihood components as horizontal bars labelled by component; the CPUE
// component was not fitted.
void drawLikelihoodComponents(ChartModel& chart) {
  // A negative value marks a component that was not fitted; its bar is hidden.
  const std::vector<std::pair<QString, double>> components = {
      {"Recruitment Dev.", 12.4},  {"Fishery Age Comp.", 96.1}, {"Fishery Selectivity", 3.2},
      {"Catch Biomass", 0.8},      {"CPUE Biomass Index", -1},  {"Fishing Mortality Dev.", 5.5},
      {"Survey1 Age Comp.", 41.7}, {"Surv.1 Biomass Index", 18.9}};
  const int n = static_cast<int>(components.size());
  chart.ChartClearData(ClearAllData);
  chart.ChartSetChartType(ChartType::HorizontalBars);
  // Only the values channel is opened, so each point is placed at its number + 1.
  chart.ChartOpenData(ValuesChannel, 1, n);
  for (int j = 0; j < n; ++j) {
    const double value = components[j].second < 0 ? ChartModel::ChartHiddenValue() : components[j].second;
    // Points are numbered in reverse: component 0 becomes point 7 and the last component point 0.
    // Each point's label names its component.
    chart.ChartSetYValue(0, n - 1 - j, value);
    chart.ChartSetPointLabel(n - 1 - j, components[j].first);
  }
  chart.ChartCloseData(ValuesChannel);
  chart.ChartSetXAxisMode(XAxisMode::Categories);
  mainTitle(chart, "Likelihood Components");
  chart.ChartFinishDrawing(true);
}

}  // namespace

int main(int argc, char** argv) {
  // Without a platform chosen by the caller, Qt runs offscreen, so the demo needs no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // With no argument, the pictures go to the current folder.
  const QString folder = QString::fromLocal8Bit(argc > 1 ? argv[1] : ".");
  struct Demo {
    const char* file;
    void (*draw)(ChartModel&);
  };
  const Demo demos[] = {{"charts-demo-fit.png", drawIndexFit},
                        {"charts-demo-bars.png", drawResiduals},
                        {"charts-demo-bands.png", drawBiomassBands},
                        {"charts-demo-prior.png", drawMortalityPrior},
                        {"charts-demo-likelihood.png", drawLikelihoodComponents}};
  try {
    for (const Demo& demo : demos) {
      // A fresh view per chart means no setting carries over from the previous demo.
      ChartView view;  // every chart has a control of its own
      demo.draw(view.model());
      const QString path = folder + "/" + demo.file;
      // Renders the model at the export size and writes it as PNG; a bad folder or a failed write
      // raises a RuntimeError.
      view.ChartExportImage(PictureFormat, path);
      std::printf("%s\n", qUtf8Printable(path));
    }
  } catch (const platform::RuntimeError& e) {
    std::fprintf(stderr, "chart_demo: %s\n", qUtf8Printable(e.description()));
    // The first failure stops the run with exit code 1; files already written stay.
    return 1;
  }
  return 0;
}
