#pragma once

#include "control_geometry.h"

namespace platform {

// Puts a control where the window's design puts it: left, top, width and
// height in twips, relative to its container, kept so they read back as set.
inline void place(QWidget& control, int left, int top, int width, int height) {
  setLeftTwips(control, left);
  setTopTwips(control, top);
  setWidthTwips(control, width);
  setHeightTwips(control, height);
}

}  // namespace platform
