#pragma once

#include <QString>

#include "platform/control_geometry.h"

namespace platform {

// Puts a control where the window's design puts it: left, top, width and
// height in twips, relative to its container, kept so they read back as set.
inline void place(QWidget& control, int left, int top, int width, int height) {
  setLeftTwips(control, left);
  setTopTwips(control, top);
  setWidthTwips(control, width);
  setHeightTwips(control, height);
}

// A new control of the design: named as the form names it and placed; a
// window's layout function builds each control in one line:
//   Label2 = placed(new Label("to", Frame2), "Label2", 1260, 400, 300, 255);
template <class Control>
Control* placed(Control* control, const QString& name, int left, int top, int width, int height) {
  control->setObjectName(name);
  place(*control, left, top, width, height);
  return control;
}

}  // namespace platform
