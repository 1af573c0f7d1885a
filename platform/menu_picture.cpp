#include "platform/menu_picture.h"

#include <QAction>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>

namespace platform {

bool saveMenuPicture(QMainWindow& window, QAction& menuTitle, const QString& pngPath) {
  QMenu* menu = menuTitle.menu();
  QMenuBar* bar = window.menuBar();
  if (!menu || !bar) return false;
  window.ensurePolished();
  if (window.layout()) window.layout()->activate();
  if (!window.testAttribute(Qt::WA_Resized)) window.adjustSize();
  QPixmap picture = window.grab();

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
  return !picture.isNull() && picture.save(pngPath, "PNG");
}

}  // namespace platform
