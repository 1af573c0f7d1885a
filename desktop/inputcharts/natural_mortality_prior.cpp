/*
 * Draws the M prior chart. It reads M, CV, epsilon and the prior type off the two input windows,
 * lets naturalMortalityPrior compute the curve, and writes the result to Chart14's model, either
 * as one series (gamma) or as four band series. The whole drawing runs under drawTrapped, so an
 * error raised while computing the curve ends it with the error message.
 */
#include "desktop/inputcharts/natural_mortality_prior.h"

#include <algorithm>

#include "desktop/app/app.h"
#include "desktop/charts/chart_rules.h"
#include "desktop/inputcharts/frm_plot_input.h"
#include "desktop/inputcharts/input_chart_rules.h"
#include "desktop/inputcharts/m_prior_curve.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/frm_pin.h"
#include "platform/chart/chart_view.h"
#include "platform/numbers.h"

namespace inputcharts {

namespace {

using platform::Axis;
using platform::ChartModel;
using platform::LabelFormat;

// The three standard-deviation bands plus the whole curve; series 3 is the widest.
constexpr int BandSeries = 4;

const char* shapeName(MPriorType type) {
  switch (type) {
    case MPriorType::Lognormal:
      return "Lognormal";
    case MPriorType::Normal:
      return "Normal";
    case MPriorType::Gamma:
      break;
  }
  // Gamma falls through to this return, so every enum value gets a name.
  return "Gamma";
}

// The four nested bands: series k - 1 holds the points within k standard
// deviations (k = 1..3), series 3 every point.
void setBands(ChartModel& chart, const MPriorCurve& curve) {
  const std::size_t n = curve.x.size();
  for (int series = 0; series < BandSeries; ++series) {
    // All four series share the same grid X values; only their Y values differ.
    for (std::size_t i = 0; i < n; ++i) chart.ChartSetXValue(series, static_cast<int>(i), curve.x[i]);
  }
  for (std::size_t i = 0; i < n; ++i) {
    for (int series = 0; series < BandSeries; ++series) {
      // Series 0..2 test within(1..3), and a point outside a band gets the hidden value. For
      // example, a point 1.5 sigma from M is hidden in series 0 but shown in series 1, 2 and 3.
      const bool in = series == BandSeries - 1 || curve.within(series + 1, i);
      chart.ChartSetYValue(series, static_cast<int>(i), in ? curve.y[i] : ChartModel::ChartHiddenValue());
    }
  }
  for (int series = 0; series < BandSeries; ++series) {
    chart.ChartSetSeriesLegend(series, QStringLiteral("+/- %1 STD").arg(series + 1));
  }
}

}  // namespace

void PlotNaturalMortalityPrior(shell::App& app) {
  drawTrapped(app, [&] {
    FrmPlotInput& w = app.get<FrmPlotInput>();
    const inputeditor::FrmInput& input = app.get<inputeditor::FrmInput>();
    const inputeditor::FrmPin& pin = app.get<inputeditor::FrmPin>();
    ChartModel& chart = w.Chart14->model();
    // The chart is cleared first, so an early return for missing inputs leaves it empty.
    chart.ChartClearData(platform::ClearAllData);

    const QString mText = platform::trimBlanks(pin.txtParmFile(0).Text());
    const QString cvText = platform::trimBlanks(input.txtEstimate(0).Text());
    const int typeIndex = input.cmbMType->ListIndex();
    // Epsilon is not checked here; a blank epsilon reads as 0.
    if (mText.isEmpty() || cvText.isEmpty() || typeIndex < 0) {
      showNoData(*w.lblMNoData, true);
      return;
    }
    const double m = platform::leadingNumber(mText);
    const double cv = platform::leadingNumber(cvText);
    const QString epsilonText = input.txtEpsilon->Text();
    const double epsilon = platform::leadingNumber(platform::trimBlanks(epsilonText));
    // The list index maps straight to MPriorType, so the list's order must match the enum's.
    const auto type = static_cast<MPriorType>(typeIndex);
    const MPriorCurve curve = naturalMortalityPrior(type, m, cv, epsilon);

    const auto [least, greatest] = std::minmax_element(curve.y.begin(), curve.y.end());
    // The value axis always includes 0 and is widened above the largest probability.
    const double low = std::min(0.0, *least);
    const double high = charts::widened(std::max(0.0, *greatest));
    showNoData(*w.lblMNoData, false);

    const bool gamma = type == MPriorType::Gamma;
    const int n = static_cast<int>(curve.x.size());
    chart.ChartSetChartType(platform::ChartType::Bands);
    platform::openXAndValues(chart, gamma ? 1 : BandSeries, n);
    if (gamma) {
      for (int i = 0; i < n; ++i) setPoint(chart, i, curve.x[static_cast<std::size_t>(i)], curve.y[static_cast<std::size_t>(i)], false);
    } else {
      setBands(chart, curve);
    }
    platform::closeXAndValues(chart);
    chart.ChartSetAxisMin(Axis::Value, low);
    chart.ChartSetAxisMax(Axis::Value, high);
    chart.ChartSetAxisLabelFormat(Axis::Value, LabelFormat::FourDecimals);
    charts::setTitle(chart, QStringLiteral("Input M, ") + QString::fromLatin1(shapeName(type)) +
                                      QStringLiteral(" Distribution"));
    // Epsilon appears as typed, untrimmed, while M and CV appear as the parsed numbers.
    chart.ChartSetTitle(1, QStringLiteral("M = ") + platform::generalNumber(m) + QStringLiteral(", CV = ") +
                               platform::generalNumber(cv) + QStringLiteral(", Epsilon = ") + epsilonText);
    chart.ChartSetAxisTitle(Axis::Value, QStringLiteral("Probability"));
    charts::setCategoryAxis(chart, 0, 1.0, QStringLiteral("Natural Mortality"));
    chart.ChartSetAxisLabelFormat(Axis::Category, LabelFormat::FourDecimals);
    chart.ChartSetXAxisMode(platform::XAxisMode::Values);
    chart.ChartSetLegendVisible(!gamma);
    if (!gamma) chart.ChartSetLegendLayout(platform::LegendLayout::BelowChart);
    chart.ChartFinishDrawing(true);
  });
}

}  // namespace inputcharts
