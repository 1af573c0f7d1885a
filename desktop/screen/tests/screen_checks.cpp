/*
 * Checks how program windows show and returns each answer as a gtest AssertionResult that names
 * the window by its objectName. The checks cover whether a window is on the screen and at least
 * its design size, whether it is whole in a document area or reachable through the area's scroll
 * bars, whether it is in front, and whether its title bar is uncovered. Further checks cover tab
 * captions and grid cells shown uncut, and whether a chart's pixels match those of a chart rebuilt
 * from its model. Design sizes come from a table in twips that is converted to pixels. settle()
 * flushes events before each grab, and pictureScreen saves screen shots into the folder set by
 * setPictureFolder.
 */
#include "desktop/screen/tests/screen_checks.h"

#include <map>

#include <QChartView>
#include <QGuiApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <QWidget>

#include "desktop/inputeditor/frm_input.h"
#include "desktop/resultcharts/frm_output.h"
#include "desktop/testing/text_fit.h"
#include "platform/chart/chart_builder.h"
#include "platform/chart/chart_view.h"
#include "platform/controls.h"
#include "platform/flexgrid/flexgrid.h"
#include "platform/twips.h"

namespace desktop::screen {

namespace {

// A rectangle as "x,y wxh".
std::string text(const QRect& r) {
  // For example, a 100 by 50 rectangle at (10,20) reads 10,20 100x50.
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

std::string nameOf(const QWidget& w) { return w.objectName().toStdString(); }

// The result is null when the window's parent is not a QMdiSubWindow, as for a top-level window.
QMdiSubWindow* frameOf(const QWidget& window) { return qobject_cast<QMdiSubWindow*>(window.parentWidget()); }

// The part of the area's content that its scroll bars reach, in the
// viewport's coordinates (where the frames lie).
QRect reachable(const QMdiArea& area) {
  // The origin lies where scroll value minimum sits relative to the current view, and the size is
  // the view plus each bar's range. For example, a 600-pixel view with range 0 to 400 scrolled to
  // 150 reaches from x = -150 across 1000 pixels.
  const QScrollBar* h = area.horizontalScrollBar();
  const QScrollBar* v = area.verticalScrollBar();
  const QSize view = area.viewport()->size();
  return QRect(h->minimum() - h->value(), v->minimum() - v->value(), view.width() + h->maximum() - h->minimum(),
               view.height() + v->maximum() - v->minimum());
}

::testing::AssertionResult atLeastDesignSize(const QWidget& window) {
  const QSize design = designSize(window);
  // A window with no entry in the design table fails here, so shownWhole fails for it too.
  if (!design.isValid()) return ::testing::AssertionFailure() << nameOf(window) << " has no design size here";
  // Either dimension short of the design size fails, and a larger window passes.
  if (window.width() < design.width() || window.height() < design.height()) {
    return ::testing::AssertionFailure() << nameOf(window) << " shows " << window.width() << "x" << window.height()
                                         << " of its " << design.width() << "x" << design.height();
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

QSize designSize(const QWidget& window) {
  // Twips, as each window is designed.
  static const std::map<QString, QSize> twips = {
      {QStringLiteral("frmInput"), {inputeditor::FrmInput::WindowWidth, inputeditor::FrmInput::WindowHeight}},
      {QStringLiteral("frmPin"), {11790, 8595}},
      {QStringLiteral("frmPlotInput"), {11790, 8595}},
      {QStringLiteral("frmOutputData"), {12150, 8625}},
      {QStringLiteral("frmOutput"), {resultcharts::FrmOutput::WindowWidth, resultcharts::FrmOutput::WindowHeight}},
      {QStringLiteral("frmSTD"), {12150, 8400}},
      {QStringLiteral("frmVPAIndices"), {10680, 7680}},
  };
  const auto it = twips.find(window.objectName());
  // An unlisted name gives an invalid QSize, which callers test with isValid().
  if (it == twips.end()) return QSize();
  return QSize(platform::twipsToPixels(it->second.width()), platform::twipsToPixels(it->second.height()));
}

::testing::AssertionResult onScreen(const QWidget& window) {
  if (!window.isVisible()) return ::testing::AssertionFailure() << nameOf(window) << " does not show";
  if (window.isMinimized()) return ::testing::AssertionFailure() << nameOf(window) << " is minimised";
  const QScreen* screen = window.screen();
  // The frame geometry, title and borders included, must lie within the window's own screen, and a
  // window without a screen fails.
  if (!screen || !screen->geometry().contains(window.frameGeometry())) {
    return ::testing::AssertionFailure() << nameOf(window) << " lies at " << text(window.frameGeometry())
                                         << ", off the screen " << (screen ? text(screen->geometry()) : "(none)");
  }
  // Only top-level windows with a listed design size get the size check; any other window passes
  // once it shows on the screen.
  if (window.isWindow() && designSize(window).isValid()) return atLeastDesignSize(window);
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult shownWhole(const QMdiArea& area, const QWidget& window) {
  const QMdiSubWindow* frame = frameOf(window);
  // The window must be framed by a sub-window of this very area.
  if (!frame || frame->mdiArea() != &area) {
    return ::testing::AssertionFailure() << nameOf(window) << " is not a window of the document area";
  }
  if (!frame->isVisible() || !window.isVisible())
    return ::testing::AssertionFailure() << nameOf(window) << " does not show";
  if (frame->isMinimized()) return ::testing::AssertionFailure() << nameOf(window) << " is minimised";
  if (::testing::AssertionResult size = atLeastDesignSize(window); !size) return size;
  const QRect reach = reachable(area);
  // The frame must lie within what the scroll bars can bring into view, so part of it past the
  // scroll range fails even with the bars showing.
  if (!reach.contains(frame->geometry())) {
    return ::testing::AssertionFailure() << nameOf(window) << " lies at " << text(frame->geometry())
                                         << ", beyond what the area shows or scrolls to: " << text(reach);
  }
  // A part beyond the view is reached only with its scroll bar showing.
  const QRect view = area.viewport()->rect();
  // QRect's right() and bottom() are the last pixel inside, so a frame flush with the view's edge
  // counts as within it.
  if (frame->geometry().left() < view.left() || frame->geometry().right() > view.right()) {
    if (!area.horizontalScrollBar()->isVisible())
      return ::testing::AssertionFailure() << nameOf(window) << " reaches past the view without a scroll bar";
  }
  if (frame->geometry().top() < view.top() || frame->geometry().bottom() > view.bottom()) {
    if (!area.verticalScrollBar()->isVisible())
      return ::testing::AssertionFailure() << nameOf(window) << " reaches past the view without a scroll bar";
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult inFront(const QMdiArea& area, const QWidget& window) {
  if (::testing::AssertionResult whole = shownWhole(area, window); !whole) return whole;
  const QMdiSubWindow* frame = frameOf(window);
  if (area.activeSubWindow() != frame) {
    const QMdiSubWindow* active = area.activeSubWindow();
    return ::testing::AssertionFailure() << nameOf(window) << " is not the active window; "
                                         << (active ? nameOf(*active->widget()) : std::string("none")) << " is";
  }
  QList<QMdiSubWindow*> stack = area.subWindowList(QMdiArea::StackingOrder);
  // Stacking order runs from bottom to top. Hidden frames are dropped so that the last entry is
  // the topmost frame that shows.
  stack.removeIf([](const QMdiSubWindow* f) { return !f->isVisible(); });
  if (stack.isEmpty() || stack.last() != frame) {
    return ::testing::AssertionFailure() << nameOf(window) << " is not on top; "
                                         << (stack.isEmpty() ? std::string("nothing") : nameOf(*stack.last()->widget()))
                                         << " is";
  }
  // Being in front also requires the frame to be wholly in the view without scrolling.
  if (!area.viewport()->rect().contains(frame->geometry())) {
    return ::testing::AssertionFailure() << nameOf(window) << " lies at " << text(frame->geometry())
                                         << ", not wholly in the area's view " << text(area.viewport()->rect());
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult titleInSight(const QMdiArea& area, const QWidget& window) {
  if (::testing::AssertionResult whole = shownWhole(area, window); !whole) return whole;
  const QMdiSubWindow* frame = frameOf(window);
  // The frame's top contents margin is taken as the title bar's height.
  const int titleHeight = frame->contentsMargins().top();
  QRegion title(QRect(frame->geometry().topLeft(), QSize(frame->width(), titleHeight)));
  const QList<QMdiSubWindow*> stack = area.subWindowList(QMdiArea::StackingOrder);
  // Every visible frame above this one in the stacking order cuts its geometry out of the title
  // band.
  for (qsizetype i = stack.indexOf(frame) + 1; i < stack.size(); ++i) {
    if (stack[i]->isVisible()) title -= stack[i]->geometry();
  }
  for (const QRect& part : title) {
    // A piece of the band at least as wide as the bar is tall counts as in sight. With a 24-pixel
    // bar, an uncovered piece 30 pixels wide passes, but slivers narrower than 24 pixels do not.
    if (part.width() >= titleHeight) return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << nameOf(window) << "'s title bar is hidden under other windows";
}

::testing::AssertionResult captionsWhole(const QWidget& window) {
  QStringList cut;
  for (const platform::TabControl* tabs : window.findChildren<platform::TabControl*>()) {
    // Hidden tab controls are skipped, so a strip on a page that is not shown is not checked.
    if (!tabs->isVisible()) continue;
    cut << desktop::testing::cutCaptions(tabs->objectName(), *tabs);
  }
  if (cut.isEmpty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << nameOf(window) << ": caption cut on "
                                       << cut.join(QStringLiteral(", ")).toStdString();
}

::testing::AssertionResult cellsWhole(const QWidget& window) {
  QStringList cut;
  int count = 0;
  for (const platform::FlexGrid* grid : window.findChildren<platform::FlexGrid*>()) {
    if (!grid->isVisible()) continue;
    for (int r = 0; r < grid->Rows(); ++r) {
      for (int c = 0; c < grid->Cols(); ++c) {
        // Every cell is checked, fixed rows and columns included.
        if (grid->textFits(r, c)) continue;
        // Every cut cell is counted, but only the first eight are named in the message.
        if (++count <= 8)
          cut << QStringLiteral("%1 (%2,%3) \"%4\"").arg(grid->objectName()).arg(r).arg(c).arg(grid->TextMatrix(r, c));
      }
    }
  }
  if (count == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << nameOf(window) << ": " << count << " cells cut, among them "
                                       << cut.join(QStringLiteral(", ")).toStdString();
}

namespace {

// What the X server shows of a widget, pixel for pixel.
QImage onTheScreen(const QWidget& widget) {
  const QPoint at = widget.mapToGlobal(QPoint(0, 0));
  // The given rectangle is grabbed from the whole screen, so anything covering the widget is
  // grabbed too. Both images are converted to one format so that pixel() comparisons are like for
  // like.
  return QGuiApplication::primaryScreen()
      ->grabWindow(0, at.x(), at.y(), widget.width(), widget.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

}  // namespace

::testing::AssertionResult shownAsDrawnAfresh(platform::ChartView& chart) {
  const auto* view = chart.findChild<QChartView*>();
  if (!view || !chart.isVisible()) return ::testing::AssertionFailure() << nameOf(chart) << " is not shown";
  // Pending paints are flushed first, so the grab shows the chart as it is drawn now.
  settle();
  const QImage shown = onTheScreen(chart);
  // A chart built afresh from the model, on a view of its own over the
  // chart's.
  auto* fresh = new QChartView(platform::buildChart(chart.model()).release(), &chart);
  fresh->setRenderHint(QPainter::Antialiasing);
  // With the same geometry and raised on top, the fresh view covers the old one exactly, so both
  // grabs cover the same pixels.
  fresh->setGeometry(view->geometry());
  fresh->show();
  fresh->raise();
  settle();
  const QImage expected = onTheScreen(chart);
  delete fresh;
  // The fresh view is deleted and events settled, so the original chart repaints before the caller
  // goes on.
  settle();
  int count = 0;
  QRect where;
  // Both images share the chart's size; where grows to the bounding rectangle of every differing
  // pixel.
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      if (shown.pixel(x, y) == expected.pixel(x, y)) continue;
      ++count;
      where |= QRect(x, y, 1, 1);
    }
  }
  if (count == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << nameOf(chart) << ": " << count
                                       << " pixels differ from a chart built afresh, in " << text(where);
}

void settle() {
  // Three rounds are run because handling events can post new ones; each round sends posted events
  // and then processes pending ones.
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

namespace {
QString& pictures() {
  // The function-local static holds the folder for setPictureFolder and pictureScreen, and starts
  // empty.
  static QString folder;
  return folder;
}
}  // namespace

void setPictureFolder(const QString& folder) { pictures() = folder; }

bool pictureScreen(const QString& name) {
  const QString& folder = pictures();
  // With no folder set, no picture is taken and the call counts as a success.
  if (folder.isEmpty()) return true;
  settle();
  const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
  // The whole primary screen is saved as name.png in the folder; the result is false if the grab
  // is null or saving fails.
  return !screen.isNull() && screen.save(folder + u'/' + name + QStringLiteral(".png"), "PNG");
}

}  // namespace desktop::screen
