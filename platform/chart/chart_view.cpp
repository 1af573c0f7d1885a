#include "platform/chart/chart_view.h"

#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QLegend>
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
  if (target.isDir() && !target.isSymLink()) raiseError(err::PathFileAccessError);
  if (!folder.isWritable() || isWriteProtected(path)) {
    raiseError(err::PermissionDenied);
  }
}

void writePicture(const QImage& image, const QString& path) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) raiseError(err::DeviceIOError);
  writeFileBytes(path, png, FinalLink::Keep);
}

void exportChart(const ChartModel& model, const QString& path, QSize size) {
  checkPictureTarget(path);
  writePicture(renderChart(model, size), path);
}

namespace {

// The screen of a chart view, `view`, made when it is first needed: a Qt
// Charts view of its own in the owner's layout, its paints heard by the owner.
QChartView& screenOf(QChartView*& view, QWidget& owner) {
  if (view) return *view;
  view = new QChartView(makeChart().release(), &owner);
  view->setRenderHint(QPainter::Antialiasing);
  view->viewport()->installEventFilter(&owner);
  owner.layout()->addWidget(view);
  owner.layout()->activate();
  if (owner.isVisible()) view->show();
  return *view;
}

}  // namespace

// The view's screen is made when the chart is first seen: a window shows
// one tab of many.
ChartView::ChartView(QWidget* parent) : QWidget(parent), view_(nullptr) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  installEventFilter(this);
  model_.setListener([this](ChartModel::Event event) { modelChanged(event); });
  follow();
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

// What the screen shows is the view's to bring up to date whenever it is
// looked at, also through a view that may not change the model.
QChart* ChartView::chart() const {
  auto& self = const_cast<ChartView&>(*this);
  self.drawDue();
  return screenOf(self.view_, self).chart();
}

void ChartView::holdScreen(bool held) {
  screenHeld_ = held;
  if (!held && redrawPending_) follow();
}

void ChartView::modelChanged(ChartModel::Event event) {
  if (event == ChartModel::Event::Finished && !screenHeld_) {
    follow();
    return;
  }
  if (redrawPending_) return;
  redrawPending_ = true;
  QMetaObject::invokeMethod(
      this, [this] { if (redrawPending_) follow(); }, Qt::QueuedConnection);
}

void ChartView::follow() {
  redrawPending_ = false;
  due_.emplace(model_);
  if (isVisible()) drawDue();
}

void ChartView::drawDue() {
  if (!due_) return;
  if (!shown_ || !(*due_ == *shown_)) {
    QChartView& view = screenOf(view_, *this);
    if (!drawChart(*view.chart(), *due_)) {
      QChart* other = view.chart();
      view.setChart(buildChart(*due_).release());  // the view owns the new chart
      delete other;
    }
    QChart& chart = *view.chart();
    // The chart lays itself out from the event loop; a picture taken at
    // once shows it laid out, as a chart set afresh on the view is.
    QCoreApplication::sendPostedEvents(&chart, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(chart.legend(), QEvent::LayoutRequest);
    // The scene repaints only the areas of the items that changed, and an
    // antialiased edge reaches a pixel past them: the whole view is painted
    // anew, so that the screen shows what a chart drawn afresh shows.
    view.viewport()->update();
    shown_.emplace(*due_);
  }
  due_.reset();
}

void ChartView::showEvent(QShowEvent* event) {
  drawDue();
  QWidget::showEvent(event);
}

// A window pictured before it is shown lays out and paints its charts
// unseen: a view not shown is sized only for such a picture.
bool ChartView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == this && event->type() == QEvent::Resize && !isVisible()) screenOf(view_, *this);
  if (view_ && watched == view_->viewport() && event->type() == QEvent::Paint) drawDue();
  return QWidget::eventFilter(watched, event);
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
