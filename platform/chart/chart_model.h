#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <QString>

namespace platform {

// The two axes of a chart: the value axis runs up the side (Y), the category
// axis along the bottom (X: years, ages, or any X values the chart sets).
enum class Axis { Value, Category };

// How the whole chart draws its series (a series kind overrides it for one
// series): 1 lines with point markers, 2 vertical bars, 4 point markers only,
// 19 filled bands down to 0, 20 horizontal bars by point, labelled by point.
enum class ChartType { Line = 1, Bar = 2, Markers = 4, Bands = 19, HorizontalBars = 20 };

// How one series draws: 1 a line with point markers, 2 vertical bars,
// 4 point markers only (observations).
enum class SeriesKind { Line = 1, Bar = 2, Markers = 4 };

// How the category axis places its ticks: 1 one tick per whole category
// (ages) while they fit, 3 evenly spaced ticks over the values (years, rates).
enum class XAxisMode { Categories = 1, Values = 3 };

// Axis labels: 0 as many decimals as the tick spacing needs, 2 and 4 at
// least two or four decimals.
enum class LabelFormat { General = 0, TwoDecimals = 2, FourDecimals = 4 };

// How the view draws one series, from its kind or the chart type.
enum class SeriesDrawing { Line, Markers, Bars, FilledBand, HorizontalBars };

// Legend placement: 258 one row of entries below the plot.
enum class LegendLayout { BelowChart = 258 };

// ChartClearData's code: points, series, legends and point labels all go.
inline constexpr int ClearAllData = 0x4000000;
// ChartOpenData's channels: the X values are opened with 6, the Y values with 1.
inline constexpr int XValuesChannel = 6;
inline constexpr int ValuesChannel = 1;
// ChartOpenData's point count that leaves the number of points open.
inline constexpr int OpenPointCount = -1;
// ChartExportImage's format code: a picture of the chart (written as PNG).
inline constexpr int PictureFormat = 5;

// Values compare as their bits: two charts alike draw the same picture
// (0 and -0 may not).
struct ChartPoint {
  std::optional<double> x;  // unset: the point's number + 1
  std::optional<double> y;  // unset or given the hidden value: not drawn
  bool operator==(const ChartPoint& other) const;
};

struct ChartSeries {
  std::vector<ChartPoint> points;
  QString legend;
  std::optional<SeriesKind> kind;  // unset: the chart type decides
  bool operator==(const ChartSeries&) const = default;
};

struct AxisSettings {
  std::optional<double> min;  // unset: follows the data
  std::optional<double> max;
  QString title;
  LabelFormat labelFormat = LabelFormat::General;
  bool operator==(const AxisSettings& other) const;
};

struct TitleSettings {
  QString text;
  int fontSize = 10;
  bool bold = false;
  bool operator==(const TitleSettings&) const = default;
};

// Everything one chart has been told: its data (series of points with X and
// Y values), and its settings (axes, titles, legend, chart type). The data go
// with ChartClearData; every setting stays until it is set again. The
// operations check what they are given and raise RuntimeError for
// the caller's trap: "Subscript out of range" for a series, point or title
// number outside the chart, "Invalid procedure call or argument" for a value
// that is not a finite number, an unknown code or data set while closed,
// "Invalid property value" for a bad font size or setting code.
class ChartModel {
 public:
  // What a listener (the view) hears: something changed, or the drawing is
  // complete and should be shown now.
  enum class Event { Changed, Finished };
  using Listener = std::function<void(Event)>;

  // The Y value that marks a point as not drawn: a finite number that no
  // chart value comes near.
  static double ChartHiddenValue();

  // Bounds that keep a faulty caller from asking for absurd amounts of memory.
  static constexpr int MaxSeries = 256;
  static constexpr int MaxPoints = 100000;

  ChartModel() = default;
  // A copy holds everything the chart has been told, and no listener: it is
  // a chart of its own that nobody hears (a view keeps the chart it drew).
  ChartModel(const ChartModel& other) : held_(other.held_) {}
  ChartModel& operator=(const ChartModel& other) = delete;
  // Two charts that hold the same data and settings draw the same picture.
  bool operator==(const ChartModel& other) const { return held_ == other.held_; }

  // The operations, by the names the charts call them.
  void ChartClearData(int code);
  void ChartOpenData(int channel, int seriesCount, int pointCount);
  void ChartCloseData(int channel);
  void ChartSetXValue(int series, int point, double x);
  void ChartSetYValue(int series, int point, double y);
  void ChartSetAxisMin(Axis axis, double value);
  void ChartSetAxisMax(Axis axis, double value);
  void ChartSetAxisTitle(Axis axis, const QString& text);
  void ChartSetAxisLabelFormat(Axis axis, LabelFormat format);
  void ChartSetTitle(int index, const QString& text);
  void ChartSetTitleFont(int index, int size, bool bold);
  void ChartSetSeriesKind(int series, SeriesKind kind);
  void ChartSetSeriesLegend(int series, const QString& text);
  void ChartSetLegendLayout(LegendLayout layout);
  void ChartSetPointLabel(int point, const QString& text);
  void ChartSetChartType(ChartType type);
  void ChartSetXAxisMode(XAxisMode mode);
  void ChartSetLegendVisible(bool visible);
  void ChartFinishDrawing(bool complete);

  // What the chart holds.
  int seriesCount() const { return static_cast<int>(held_.series.size()); }
  // The number of points of every series; with an open count, the most any
  // series has been given.
  int pointCount() const;
  bool pointCountOpen() const { return held_.pointCountOpen; }
  const ChartSeries& series(int index) const;
  bool isHidden(int series, int point) const;
  // The X value the point is drawn at (its number + 1 when none was set).
  double xValue(int series, int point) const;
  const AxisSettings& axis(Axis which) const;
  // Title 0 is the main title, title 1 the line below it.
  static constexpr int TitleCount = 2;
  const TitleSettings& title(int index) const;
  const std::map<int, QString>& pointLabels() const { return held_.pointLabels; }
  ChartType chartType() const { return held_.chartType; }
  // How the series draws: as its own kind, or else as the chart type says;
  // a chart of horizontal bars draws every series so.
  SeriesDrawing seriesDrawing(int series) const;
  XAxisMode xAxisMode() const { return held_.xAxisMode; }
  bool legendVisible() const { return held_.legendVisible; }
  LegendLayout legendLayout() const { return held_.legendLayout; }
  bool channelOpen(int channel) const;

  void setListener(Listener listener) { listener_ = std::move(listener); }

 private:
  ChartSeries& seriesAt(int index);
  ChartPoint& pointAt(int series, int point);
  void checkPointNumber(int point) const;
  AxisSettings& axisAt(Axis axis);
  TitleSettings& titleAt(int index);
  void changed(Event event = Event::Changed);

  // Everything the chart has been told.
  struct Held {
    std::vector<ChartSeries> series;
    int pointCount = 0;
    bool pointCountOpen = false;
    bool xChannelOpen = false;
    bool valuesChannelOpen = false;
    std::map<int, QString> pointLabels;
    AxisSettings valueAxis;
    AxisSettings categoryAxis;
    TitleSettings titles[TitleCount] = {{QString(), 10, true}, {QString(), 9, false}};
    ChartType chartType = ChartType::Line;
    XAxisMode xAxisMode = XAxisMode::Values;
    bool legendVisible = false;
    LegendLayout legendLayout = LegendLayout::BelowChart;
    bool operator==(const Held&) const = default;
  };
  Held held_;
  Listener listener_;
};

// The common course of a drawing: open the X values and then the values
// with the same counts, and close them again in the same order.
void openXAndValues(ChartModel& chart, int seriesCount, int pointCount);
void closeXAndValues(ChartModel& chart);

}  // namespace platform
