#include "desktop/inputeditor/frm_fill_no_data.h"

#include "desktop/inputeditor/layout_helpers.h"

namespace inputeditor {

using namespace platform;
using namespace layout;

FrmFillNoData::FrmFillNoData(WindowRegistry& /*registry*/) : Form(Kind::Dialog) { buildLayout(); }

void FrmFillNoData::buildLayout() {
  setObjectName(QStringLiteral("frmFillNoData"));
  setWindowTitle(QStringLiteral("Fill Blanks With No Data Values"));
  setFont(windowFont());
  setFixedSize(pixels(5400), pixels(3600));
  Label4 = newLabel(this, "Label4", "Current Grid:", 240, 240, 4920);
  txtWhichGrid = placed(new TextBox(this), QStringLiteral("txtWhichGrid"), 240, 540, 4920, FieldHeight);
  txtWhichGrid->setBackColor(color::ButtonFace);
  Label1 = newLabel(this, "Label1", "Select a Value to Represent Missing Data:", 240, 1020, 4920);
  txtDataVal = placed(new TextBox(this), QStringLiteral("txtDataVal"), 240, 1320, 1200, FieldHeight);
  txtDataVal->setText(QStringLiteral("-99"));
  Label2 = newLabel(this, "Label2", "Blank grid cells will be filled with this value.", 240, 1800, 4920, 660);
  Label2->setWordWrap(true);
  Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label3 = newLabel(this, "Label3", "Any negative number may be used.", 240, 2520, 4920);
  cmdOK = newButton(this, "cmdOK", "Fill Blanks", 1080, 3000, 1440);
  cmdCancel = newButton(this, "cmdCancel", "Cancel", 2880, 3000, 1440);
}

}  // namespace inputeditor
