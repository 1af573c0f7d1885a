#include "desktop/inputeditor/frm_edit_text_box.h"

#include "desktop/inputeditor/layout_helpers.h"

namespace inputeditor {

using namespace platform;
using namespace layout;

FrmEditTextBox::FrmEditTextBox(WindowRegistry& /*registry*/) : Form(Kind::Dialog) { buildLayout(); }

void FrmEditTextBox::buildLayout() {
  setObjectName(QStringLiteral("frmEditTextBox"));
  setWindowTitle(QStringLiteral("Edit"));
  setFont(windowFont());
  resize(pixels(3100), pixels(840));
  Text1 = placed(new TextBox(this), QStringLiteral("Text1"), 0, 0, 3000, 285);
  cmdOK = newButton(this, "cmdOK", "OK", 0, 405, 960);
  cmdCancel = newButton(this, "cmdCancel", "Cancel", 1080, 405, 960);
  lblWhichBox = newLabel(this, "lblWhichBox", "", 2160, 405, 840);
  lblWhichBox->hide();
}

}  // namespace inputeditor
