#pragma once

#include <QString>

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

// Puts a control where the window's design puts it: left, top, width and
// height in twips, relative to its container.
void place(QWidget& control, int left, int top, int width, int height);

// A new control of the design, named as the form names it and placed, so
// that a window's layout builds each control in one line:
//   Label2 = placed(new Label("to", Frame2), "Label2", 1260, 400, 300, 255);
template <class Control>
Control* placed(Control* control, const QString& name, int left, int top, int width, int height) {
  control->setObjectName(name);
  place(*control, left, top, width, height);
  return control;
}

// The name of a control array's element as the form names it:
// indexed("lblFile", 1) is "lblFile(1)".
QString indexed(const char* name, int index);

}  // namespace platform
