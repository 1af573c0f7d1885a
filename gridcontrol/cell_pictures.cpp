#include "gridcontrol/cell_pictures.h"

#include <QPainter>

namespace cellworks {

namespace {

QPixmap checkBox(int width, int height, bool ticked) {
  QPixmap pixmap(width, height);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  const QRect box(2, 2, 13, 13);
  p.fillRect(box, Qt::white);
  p.setPen(QColor(128, 128, 128));
  p.drawLine(box.topLeft(), box.topRight());
  p.drawLine(box.topLeft(), box.bottomLeft());
  p.setPen(QColor(64, 64, 64));
  p.drawRect(box.adjusted(1, 1, -1, -1));
  if (ticked) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygon({QPoint(5, 8), QPoint(7, 11), QPoint(12, 5)}));
  }
  return pixmap;
}

QPixmap pushButton(bool pressed) {
  QPixmap pixmap(42, 18);
  const QColor face(224, 224, 224);
  const QColor light(255, 255, 255);
  const QColor shadow(128, 128, 128);
  const QColor dark(64, 64, 64);
  pixmap.fill(face);
  QPainter p(&pixmap);
  const QRect r = pixmap.rect().adjusted(0, 0, -1, -1);
  // Standing out: light top-left, dark bottom-right; pressed in: the other way.
  p.setPen(pressed ? dark : light);
  p.drawLine(r.topLeft(), r.topRight());
  p.drawLine(r.topLeft(), r.bottomLeft());
  p.setPen(pressed ? light : dark);
  p.drawLine(r.bottomLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomRight());
  p.setPen(shadow);
  if (pressed) {
    p.drawLine(r.topLeft() + QPoint(1, 1), r.topRight() + QPoint(-1, 1));
    p.drawLine(r.topLeft() + QPoint(1, 1), r.bottomLeft() + QPoint(1, -1));
  } else {
    p.drawLine(r.bottomLeft() + QPoint(1, -1), r.bottomRight() + QPoint(-1, -1));
    p.drawLine(r.topRight() + QPoint(-1, 1), r.bottomRight() + QPoint(-1, -1));
  }
  // Three dots, the mark of a button that opens something.
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  const int shift = pressed ? 1 : 0;
  for (int i = 0; i < 3; ++i) p.drawRect(15 + 5 * i + shift, 11 + shift, 2, 2);
  return pixmap;
}

}  // namespace

const CellPictures& CellPictures::shared() {
  // Every control shows the same four pictures: they are drawn once, and a
  // control's copies share their pixels.
  static const CellPictures pictures{checkBox(18, 19, true), checkBox(19, 18, false), pushButton(true),
                                     pushButton(false)};
  return pictures;
}

}  // namespace cellworks
