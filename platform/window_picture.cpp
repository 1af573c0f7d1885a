#include "platform/window_picture.h"

#include <QAction>
#include <QBuffer>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QWidget>

#include "platform/files.h"
#include "platform/runtime_error.h"

namespace platform {

namespace {

// The picture as a PNG file, written as every file is (writeFileBytes:
// whole or not at all, private until complete); whether it was written.
bool savePng(const QPixmap& picture, const QString& pngPath) {
  QByteArray png;
  QBuffer buffer(&png);
  if (picture.isNull() || !buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG")) return false;
  try {
    writeFileBytes(pngPath, png);
  } catch (const RuntimeError&) {
    return false;
  }
  return true;
}

// The window as it would look on screen, laid out and sized first.
QPixmap grabWindow(QWidget& window) {
  window.ensurePolished();
  if (window.layout()) window.layout()->activate();
  if (window.size().isEmpty() || !window.testAttribute(Qt::WA_Resized)) window.adjustSize();
  return window.grab();
}

}  // namespace

bool saveWindowPicture(QWidget& window, const QString& pngPath, QTabWidget* tabs, int tab) {
  int shownTab = -1;
  if (tabs && tab >= 0 && tab < tabs->count()) {
    const QSignalBlocker quiet(tabs);
    shownTab = tabs->currentIndex();
    tabs->setCurrentIndex(tab);
  }
  const QPixmap picture = grabWindow(window);
  if (shownTab >= 0) {
    const QSignalBlocker quiet(tabs);
    tabs->setCurrentIndex(shownTab);
  }
  return savePng(picture, pngPath);
}

bool saveMenuPicture(QMainWindow& window, QAction& menuTitle, const QString& pngPath) {
  QMenu* menu = menuTitle.menu();
  QMenuBar* bar = window.menuBar();
  if (!menu || !bar) return false;
  QPixmap picture = grabWindow(window);

  // The menu is a window of its own: drawn apart and laid over the main
  // window below its title.
  const QRect title = bar->actionGeometry(&menuTitle);
  const QPoint at = bar->mapTo(&window, title.bottomLeft() + QPoint(0, 1));
  menu->ensurePolished();
  menu->popup(window.mapToGlobal(at));
  const QPixmap open = menu->grab();
  menu->hide();

  QPainter painter(&picture);
  painter.drawPixmap(at, open);
  painter.end();
  return savePng(picture, pngPath);
}

}  // namespace platform
