#include "platform/chart/chart_view.h"

#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QPainter>
#include <QBuffer>
#include <QVBoxLayout>

#include "platform/chart/chart_builder.h"
#include "platform/chart/picture_writer.h"
#include "platform/files.h"
#include "platform/runtime_error.h"

namespace platform {

QSize exportSize() { return {800, 600}; }

QImage renderChart(const ChartModel& model, QSize size) {
  QGraphicsScene scene;
  QChart* chart = buildChart(model).release();
  scene.addItem(chart);  // the scene owns the chart from here
  chart->resize(size);
  const QRectF area(QPointF(0, 0), QSizeF(size));
  scene.setSceneRect(area);
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  scene.render(&painter, area, area);
  return image;
}

void checkPictureTarget(const QString& path) {
  if (path.isEmpty()) raiseError(err::BadFileNameOrNumber);
  const QFileInfo target(path);
  const QFileInfo folder(target.absolutePath());
  if (!folder.isDir()) raiseError(err::PathNotFound);
  if (target.isDir()) raiseError(err::PathFileAccessError);
  if (!folder.isWritable() || isWriteProtected(path)) {
    raiseError(err::PermissionDenied);
  }
}

void writePicture(const QImage& image, const QString& path) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) raiseError(err::DeviceIOError);
  writeFileBytes(path, png);
}

void exportChart(const ChartModel& model, const QString& path, QSize size) {
  checkPictureTarget(path);
  writePicture(renderChart(model, size), path);
}

ChartView::ChartView(QWidget* parent) : QWidget(parent), view_(new QChartView(this)) {
  view_->setRenderHint(QPainter::Antialiasing);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  model_.setListener([this](ChartModel::Event event) { modelChanged(event); });
  redraw();
}

ChartView::~ChartView() { model_.setListener({}); }

void ChartView::ChartExportImage(int format, const QString& path) {
  if (format != PictureFormat) raiseError(err::InvalidProcedureCall);
  exportChart(model_, path);
  emit exported(path);
}

void ChartView::ChartExportImage(int format, const QString& path, PictureWriter& pictures) {
  if (format != PictureFormat) raiseError(err::InvalidProcedureCall);
  pictures.write(model_, path);
  emit exported(path);
}

QChart* ChartView::chart() const { return view_->chart(); }

void ChartView::redraw() {
  redrawPending_ = false;
  QChart* old = view_->chart();
  view_->setChart(buildChart(model_).release());  // the view owns the new chart
  delete old;
}

void ChartView::holdScreen(bool held) {
  screenHeld_ = held;
  if (!held && redrawPending_) redraw();
}

void ChartView::modelChanged(ChartModel::Event event) {
  if (event == ChartModel::Event::Finished && !screenHeld_) {
    redraw();
    return;
  }
  if (redrawPending_) return;
  redrawPending_ = true;
  QMetaObject::invokeMethod(
      this, [this] { if (redrawPending_) redraw(); }, Qt::QueuedConnection);
}

HeldScreens::HeldScreens(std::initializer_list<const QWidget*> windows) {
  for (const QWidget* window : windows) {
    if (!window) continue;
    for (ChartView* view : window->findChildren<ChartView*>()) {
      view->holdScreen(true);
      views_ << view;
    }
  }
}

HeldScreens::~HeldScreens() {
  for (const QPointer<ChartView>& view : views_) {
    if (view) view->holdScreen(false);
  }
}

}  // namespace platform
