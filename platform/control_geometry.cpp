/*
 * Keeps each twips value set on a control as a dynamic property beside its pixel geometry, so
 * reads give back exactly what was set. set() stores the twips, then moves or resizes the widget
 * to the converted pixels. get() returns the stored twips only while they still convert to the
 * pixels the widget shows now; otherwise it converts the shown pixels.
 */
#include "platform/control_geometry.h"

#include <QVariant>
#include <QWidget>

#include "platform/twips.h"

namespace platform {

namespace {

enum class Side { Left, Top, Width, Height };

const char* propertyName(Side side) {
  switch (side) {
    case Side::Left: return "tervane_left_twips";
    case Side::Top: return "tervane_top_twips";
    case Side::Width: return "tervane_width_twips";
    default: return "tervane_height_twips";
  }
}

int pixels(const QWidget& w, Side side) {
  switch (side) {
    case Side::Left: return w.x();
    case Side::Top: return w.y();
    case Side::Width: return w.width();
    default: return w.height();
  }
}

int get(const QWidget& w, Side side) {
  const QVariant kept = w.property(propertyName(side));
  const int shown = pixels(w, side);
  // A move or resize by other code leaves the property stale; comparing against the shown pixels
  // detects that, and the pixel value wins.
  if (kept.isValid() && twipsToPixels(kept.toInt()) == shown) return kept.toInt();
  return pixelsToTwips(shown);
}

void set(QWidget& w, Side side, int twips) {
  w.setProperty(propertyName(side), twips);
  const int p = twipsToPixels(twips);
  // Each side changes only its own coordinate and takes the other from the widget's current
  // geometry.
  switch (side) {
    case Side::Left: w.move(p, w.y()); break;
    case Side::Top: w.move(w.x(), p); break;
    case Side::Width: w.resize(p, w.height()); break;
    case Side::Height: w.resize(w.width(), p); break;
  }
}

}  // namespace

int leftTwips(const QWidget& control) { return get(control, Side::Left); }
int topTwips(const QWidget& control) { return get(control, Side::Top); }
int widthTwips(const QWidget& control) { return get(control, Side::Width); }
int heightTwips(const QWidget& control) { return get(control, Side::Height); }
void setLeftTwips(QWidget& control, int twips) { set(control, Side::Left, twips); }
void setTopTwips(QWidget& control, int twips) { set(control, Side::Top, twips); }
void setWidthTwips(QWidget& control, int twips) { set(control, Side::Width, twips); }
void setHeightTwips(QWidget& control, int twips) { set(control, Side::Height, twips); }

void place(QWidget& control, int left, int top, int width, int height) {
  set(control, Side::Left, left);
  set(control, Side::Top, top);
  set(control, Side::Width, width);
  set(control, Side::Height, height);
}

// The name is read as Latin-1.
QString indexed(const char* name, int index) {
  return QString::fromLatin1(name) + u'(' + QString::number(index) + u')';
}

}  // namespace platform
