#pragma once

#include <QImage>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <initializer_list>

#include "platform/chart/chart_model.h"

class QChart;
class QChartView;

namespace platform {

// The size every exported chart picture has, in pixels.
QSize exportSize();

// A picture of the chart the model holds, drawn off screen at the size given.
QImage renderChart(const ChartModel& model, QSize size);

// Writes the picture of the chart as PNG under the path given, whatever its
// extension; the file appears whole or not at all. A missing folder raises
// "Path not found", a file or folder that may not be written "Permission
// denied", and any other failure to write a run-time error as well.
void exportChart(const ChartModel& model, const QString& path, QSize size = exportSize());

// The two steps of exportChart around the drawing: the refusals made before
// anything is drawn (no name, no folder, a folder under the name, no
// permission), and the drawn picture written as PNG. The second shares no Qt
// object with other threads but the image it is given, so a worker thread
// may run it.
void checkPictureTarget(const QString& path);
void writePicture(const QImage& image, const QString& path);

class PictureWriter;

// One chart on a window: the chart model that the drawing procedures drive,
// and its drawing on screen. The screen follows the model when a drawing is
// finished, and once control returns to the event loop for a drawing that
// ended early (a handler that only clears, a drawing that failed half-way).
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

  // The Qt Charts chart on screen, as last drawn from the model.
  QChart* chart() const;
  // Draw the model on screen now.
  void redraw();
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

 private:
  void modelChanged(ChartModel::Event event);

  ChartModel model_;
  QChartView* view_;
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
