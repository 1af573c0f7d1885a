#pragma once

class QWidget;

namespace platform {

// A control's Left, Top, Width and Height in twips, relative to its
// container. A value set is kept with the control, so it reads back exactly
// as set although the screen shows it in whole pixels (15 twips each); a
// control moved or sized otherwise reads back its pixels in twips.
int leftTwips(const QWidget& control);
int topTwips(const QWidget& control);
int widthTwips(const QWidget& control);
int heightTwips(const QWidget& control);
void setLeftTwips(QWidget& control, int twips);
void setTopTwips(QWidget& control, int twips);
void setWidthTwips(QWidget& control, int twips);
void setHeightTwips(QWidget& control, int twips);

}  // namespace platform
