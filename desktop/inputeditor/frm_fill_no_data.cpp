#include "desktop/inputeditor/frm_fill_no_data.h"

#include "desktop/app/app.h"
#include "desktop/app/utils.h"
#include "desktop/inputeditor/layout_helpers.h"
#include "desktop/inputeditor/no_data_cells.h"
#include "desktop/inputeditor/survey_store.h"
#include "platform/handler_guard.h"

namespace inputeditor {

using namespace platform;
using namespace layout;

FrmFillNoData::FrmFillNoData(WindowRegistry& registry) : Form(Kind::Dialog), app(shell::App::of(registry)) {
  buildLayout();
  connectGuarded(cmdOK, &CommandButton::Click, this, &FrmFillNoData::cmdOK_Click);
  connectGuarded(cmdCancel, &CommandButton::Click, this, &FrmFillNoData::cmdCancel_Click);
}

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

// --- Controls to the case

// Fills the grid the description names with the value as typed (the
// validators judge it later) and closes; a description it does not know
// (the user may edit it) leaves the dialog open and changes nothing.
void FrmFillNoData::cmdOK_Click() {
  const QString description = txtWhichGrid->Text();
  int next = 0;
  int kind = 0;
  if (description == QLatin1String("Fishery Age Composition Data")) {
    kind = 1;
  } else if (shell::GetFirstWord(description, next) == QLatin1String("Survey")) {
    kind = 2;
  } else if (description == QLatin1String("Observed Fishery CPUE Data")) {
    kind = 3;
  }
  if (kind == 0) return;
  // A survey's description keeps the number the dialog was opened with,
  // but the user may have chosen another survey on the input-data window
  // since: the fill goes to the survey shown there now, the one whose grid
  // the user sees, and the survey list is left as the user set it.
  FillNoDataCells(app, kind, txtDataVal->Text());
  // The survey's store takes the filled cells at once: the survey shown
  // may change before its grid next loses the focus.
  if (kind == 2) StoreSurveyGrid(app, InputGrid::SurveyAgeComposition);
  app.unload(*this);
}

void FrmFillNoData::cmdCancel_Click() { app.unload(*this); }

}  // namespace inputeditor
