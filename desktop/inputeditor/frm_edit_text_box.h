#pragma once

#include <QWidget>

#include "platform/controls.h"
#include "platform/window_registry.h"

namespace shell {
class App;
}

namespace inputeditor {

// The one-line editor of a label's text ("frmEditTextBox"), opened modally
// over the survey title label of the input-data window; lblWhichBox names
// the label. Enter or OK applies the text, Cancel leaves everything as it
// was. A title holds neither "," nor ")": the input data file lists the
// survey titles in one comment, separated by "," and closed by ")". Such a
// character typed or pasted is refused, and lblNote beside the buttons then
// says why; a line end pasted with a title goes, as in every text box.
class FrmEditTextBox : public QWidget, public platform::Form {
  Q_OBJECT
 public:
  explicit FrmEditTextBox(platform::WindowRegistry& registry);

  // Text1 takes the focus with the caret after its last character.
  void Form_Activate() override;

  // Lays the editor over `label` on the screen: Text1 on the label's place
  // and as wide, the window 100 twips wider; lblNote as wide as the room
  // beside the buttons.
  void placeOver(const QWidget& label);

  // --- Controls
  platform::TextBox* Text1 = nullptr;
  platform::CommandButton* cmdOK = nullptr;
  platform::CommandButton* cmdCancel = nullptr;
  platform::Label* lblWhichBox = nullptr;  // hidden
  platform::Label* lblNote = nullptr;      // hidden until a character is refused

 protected:
  // A dialog's activation is its showing: the registry activates document
  // windows only.
  void showEvent(QShowEvent* event) override;
  // Text1's keys reach Text1_KeyDown with their key code and shift state.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildLayout();
  void Text1_KeyDown(int keyCode, int shift);
  void Text1_InputRejected();
  void cmdOK_Click();
  void cmdCancel_Click();
  // The text becomes the title of the survey shown on the input-data window.
  void ApplyEditedText();

  shell::App& app;
};

}  // namespace inputeditor
