#pragma once

#include <tuple>

#include <QString>

#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/list_controls.h"
#include "platform/twips.h"

// The input windows' layouts build each control in one line: its kind, the
// container, its name, caption and place in twips (and a tip where it has
// one). Text boxes of the input windows show their text in blue; lists
// carry a check box per item; combos are drop-down lists.
namespace inputeditor::layout {

inline constexpr int LabelHeight = 255;
inline constexpr int FieldHeight = 315;
inline constexpr int ButtonHeight = 375;

// A control array element's name, "lblFile(1)": the platform's, which every
// window's layout shares.
using platform::indexed;

inline int pixels(int twips) { return platform::twipsToPixels(twips); }

// The input windows' font, for which their twips were laid out.
using platform::windowFont;

inline platform::Label* newLabel(QWidget* in, const QString& name, const char* caption, int left, int top, int width,
                                 int height = LabelHeight) {
  return platform::placed(new platform::Label(QString::fromLatin1(caption), in), name, left, top, width, height);
}

inline platform::Frame* newFrame(QWidget* in, const QString& name, const char* caption, int left, int top, int width,
                                 int height) {
  return platform::placed(new platform::Frame(QString::fromLatin1(caption), in), name, left, top, width, height);
}

inline platform::TextBox* newText(QWidget* in, const QString& name, const char* text, int left, int top, int width,
                                  const char* tip = nullptr) {
  auto* box = platform::placed(new platform::TextBox(in), name, left, top, width, FieldHeight);
  box->setText(QString::fromLatin1(text));
  box->setForeColor(platform::color::Blue);
  if (tip) box->setToolTip(QString::fromLatin1(tip));
  return box;
}

inline platform::ComboBox* newCombo(QWidget* in, const QString& name, int left, int top, int width) {
  return platform::placed(new platform::ComboBox(in), name, left, top, width, FieldHeight);
}

inline platform::CheckBox* newCheck(QWidget* in, const QString& name, const char* caption, int left, int top,
                                    int width) {
  return platform::placed(new platform::CheckBox(QString::fromLatin1(caption), in), name, left, top, width,
                          FieldHeight);
}

inline platform::OptionButton* newOption(QWidget* in, const QString& name, const char* caption, int left, int top,
                                         int width) {
  return platform::placed(new platform::OptionButton(QString::fromLatin1(caption), in), name, left, top, width,
                          FieldHeight);
}

inline platform::CommandButton* newButton(QWidget* in, const QString& name, const char* caption, int left, int top,
                                          int width, const char* tip = nullptr) {
  auto* button =
      platform::placed(new platform::CommandButton(QString::fromLatin1(caption), in), name, left, top, width,
                       ButtonHeight);
  if (tip) button->setToolTip(QString::fromLatin1(tip));
  return button;
}

inline platform::ListBox* newList(QWidget* in, const QString& name, int left, int top, int width, int height) {
  return platform::placed(new platform::ListBox(in, platform::ListBox::ListStyle::CheckBox), name, left, top, width,
                          height);
}

// An estimate check box with its "Start at Phase:" label and phase field on
// one row of a frame: the box from the frame's left edge, the label and the
// field after it. `std::tie(chkX, lblX, txtX) = newEstimateRow(...)`.
using EstimateRow = std::tuple<platform::CheckBox*, platform::Label*, platform::TextBox*>;
inline EstimateRow newEstimateRow(QWidget* in, const QString& checkName, const char* caption, const QString& labelName,
                                  const QString& fieldName, int top, int checkWidth, int fieldWidth,
                                  const char* tip = nullptr) {
  const int labelLeft = 360 + checkWidth;
  return {newCheck(in, checkName, caption, 240, top, checkWidth),
          newLabel(in, labelName, "Start at Phase:", labelLeft, top + 40, 1320),
          newText(in, fieldName, "", labelLeft + 1380, top, fieldWidth, tip)};
}

}  // namespace inputeditor::layout
