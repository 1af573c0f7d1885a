#pragma once

#include <QImage>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <initializer_list>
#include <optional>

#include "platform/chart/chart_model.h"

class QChart;
class QChartView;

namespace platform {

// The size every exported chart picture has, in pixels.
QSize exportSize();

// A picture of the chart the model holds, drawn off screen at the size given.
QImage renderChart(const ChartModel& model, QSize size);

// Writes the picture of the chart as PNG under the path given, whatever its
// extension; the file appears whole or not at all. A picture is a file of
// the program's own making: a link standing under its name is replaced by
// the picture, never written through, so nothing is written outside the
// picture's folder. A missing folder raises "Path not found", a file or
// folder that may not be written "Permission denied", and any other failure
// to write a run-time error as well.
void exportChart(const ChartModel& model, const QString& path, QSize size = exportSize());

// The two steps of exportChart around the drawing: the refusals made before
// anything is drawn (no name, no folder, a folder under the name, no
// permission), and the drawn picture written as PNG. The second shares no
// Qt object with other threads but the image it is given, so a worker
// thread may run it.
void checkPictureTarget(const QString& path);
void writePicture(const QImage& image, const QString& path);

class PictureWriter;

// One chart on a window: the chart model that the drawing procedures drive,
// and its drawing on screen. The screen follows the model when a drawing is
// finished, and once control returns to the event loop for a drawing that
// ended early (a handler that only clears, a drawing that failed half-way).
//
// The screen keeps its Qt Charts chart, axes and series from one drawing to
// the next and gives them the new data, titles and ranges in place
// (drawChart), then paints its whole screen anew; a model that holds what
// the screen shows already is not drawn again. A view that cannot be seen
// (on a tab not shown, in a window not shown) keeps what it is to show and
// draws it when it comes to be seen (shown, painted, or its chart() asked
// for): what shows is the same, drawn once however often the model was
// drawn meanwhile.
class ChartView : public QWidget {
  Q_OBJECT

 public:
  explicit ChartView(QWidget* parent = nullptr);
  ~ChartView() override;

  ChartModel& model() { return model_; }
  const ChartModel& model() const { return model_; }

  // ChartExportImage: format code 5 (a picture) and the path to write it at;
  // the picture shows the chart as the model holds it, at exportSize().
  // Announces the written picture with `exported`.
  void ChartExportImage(int format, const QString& path);
  // The same, drawn now and written by `pictures` in the background: the
  // file is there once `pictures` has finished.
  void ChartExportImage(int format, const QString& path, PictureWriter& pictures);

  // The Qt Charts chart on screen, as last drawn from the model (drawn now
  // when the view waits to be seen).
  QChart* chart() const;
  // While the screen is held, it follows a finished drawing too only once
  // control returns to the event loop, as it follows an unfinished one;
  // letting it go draws at once what waits. For a run that draws chart
  // after chart with no pause for the screen (the plot collection), so that
  // each chart is drawn on screen once, not once per drawing.
  void holdScreen(bool held);

 signals:
  // A picture of the chart was exported at `path` (by ChartExportImage):
  // written, or drawn and handed to a PictureWriter.
  void exported(const QString& path);

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void modelChanged(ChartModel::Event event);
  // The screen follows the model as it stands: drawn now when the view can
  // be seen, else when it comes to be seen.
  void follow();
  // Draws what the screen is to show, unless it shows that already.
  void drawDue();

  ChartModel model_;
  QChartView* view_;
  std::optional<ChartModel> due_;    // what the screen is to show, not drawn yet
  std::optional<ChartModel> shown_;  // what the screen shows
  bool redrawPending_ = false;
  bool screenHeld_ = false;
};

// The screens of every chart view in the windows given (none for a null
// window), held while it lives (ChartView::holdScreen) and let go when it
// ends.
class HeldScreens {
 public:
  explicit HeldScreens(std::initializer_list<const QWidget*> windows);
  ~HeldScreens();
  HeldScreens(const HeldScreens&) = delete;
  HeldScreens& operator=(const HeldScreens&) = delete;

 private:
  QList<QPointer<ChartView>> views_;
};

}  // namespace platform
