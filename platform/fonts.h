#pragma once

#include <QFont>
#include <QString>

// The desktop's fonts. The windows' twips, column widths and tab rows were
// laid out for the original's 8-point "MS Sans Serif"; the face that stands
// in for it is chosen by its widths (platform/README.md, "Fonts"): its
// digits, "-", "." and capitals at 8 points are no wider than the
// original's, so a value sized for a column fits it here too.

namespace platform {

// The family that stands in for "MS Sans Serif" and the system font.
QString sansSerifFamily();
// The family that stands in for "Courier New".
QString fixedPitchFamily();
// The windows' font: the sans-serif family at 8 points.
QFont windowFont();

// Maps the original's font names onto the families above and makes the
// windows' font the application's. Run once the application object exists
// (platform::Application does).
void installFonts();

}  // namespace platform
