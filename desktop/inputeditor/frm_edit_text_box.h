#pragma once

#include <QWidget>

#include "platform/controls.h"
#include "platform/window_registry.h"

namespace inputeditor {

// The one-line editor of a label's text ("frmEditTextBox"), opened over the
// survey title label of the input-data window; lblWhichBox names the label.
class FrmEditTextBox : public QWidget, public platform::Form {
  Q_OBJECT
 public:
  explicit FrmEditTextBox(platform::WindowRegistry& registry);

  // --- Controls
  platform::TextBox* Text1 = nullptr;
  platform::CommandButton* cmdOK = nullptr;
  platform::CommandButton* cmdCancel = nullptr;
  platform::Label* lblWhichBox = nullptr;  // hidden

 private:
  void buildLayout();
};

}  // namespace inputeditor
