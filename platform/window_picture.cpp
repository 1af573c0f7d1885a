#include "platform/window_picture.h"

#include <QLayout>
#include <QPixmap>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QWidget>

namespace platform {

bool saveWindowPicture(QWidget& window, const QString& pngPath, QTabWidget* tabs, int tab) {
  int shownTab = -1;
  if (tabs && tab >= 0 && tab < tabs->count()) {
    const QSignalBlocker quiet(tabs);
    shownTab = tabs->currentIndex();
    tabs->setCurrentIndex(tab);
  }
  window.ensurePolished();
  if (window.layout()) window.layout()->activate();
  if (window.size().isEmpty() || !window.testAttribute(Qt::WA_Resized)) window.adjustSize();
  const QPixmap picture = window.grab();
  if (shownTab >= 0) {
    const QSignalBlocker quiet(tabs);
    tabs->setCurrentIndex(shownTab);
  }
  return !picture.isNull() && picture.save(pngPath, "PNG");
}

}  // namespace platform
