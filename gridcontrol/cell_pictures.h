#pragma once

#include <QPixmap>

namespace cellworks {

// The pictures of check-box and button cells: a ticked box 18 x 19
// pixels, an empty box 19 x 18, and a push button 42 x 18 pressed in and
// standing out. Drawn once, on first use, for every control.
struct CellPictures {
  QPixmap checked;
  QPixmap unchecked;
  QPixmap buttonIn;
  QPixmap buttonOut;

  static const CellPictures& shared();
};

}  // namespace cellworks
