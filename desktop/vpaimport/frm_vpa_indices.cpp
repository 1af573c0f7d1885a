#include "desktop/vpaimport/frm_vpa_indices.h"

#include "desktop/app/app.h"
#include "desktop/inputeditor/grid_design.h"
#include "desktop/inputeditor/layout_helpers.h"
#include "desktop/vpaimport/survey_selection_file.h"
#include "gridcontrol/cellsheet.h"
#include "platform/handler_guard.h"
#include "platform/services.h"

namespace casefiles {

using namespace platform;
using namespace inputeditor::layout;

namespace {
const int MaxSurveys = 15;
}

FrmVPAIndices::FrmVPAIndices(WindowRegistry& registry) : Form(Kind::Dialog), app(shell::App::of(registry)) {
  buildLayout();
  connectGuarded(cmbNSurv, &ComboBox::Click, this, &FrmVPAIndices::cmbNSurv_Click);
  connectGuarded(CellSheet1, &cellworks::CellSheet::Click, this, &FrmVPAIndices::CellSheet1_Click);
  connectGuarded(lstVPA, &ListBox::Click, this, &FrmVPAIndices::lstVPA_Click);
  connectGuarded(lstTERVANE, &ListBox::Click, this, &FrmVPAIndices::lstTERVANE_Click);
  connectGuarded(lstTERVANE, &ListBox::DblClick, this, &FrmVPAIndices::lstTERVANE_DblClick);
  connectGuarded(lstTERVANE, &ListBox::MouseDown, this, &FrmVPAIndices::lstTERVANE_MouseDown);
  connectGuarded(lstTERVANE, &ListBox::MouseUp, this, &FrmVPAIndices::lstTERVANE_MouseUp);
  connectGuarded(cmdImport, &CommandButton::Click, this, &FrmVPAIndices::cmdImport_Click);
  connectGuarded(cmdCancel, &CommandButton::Click, this, &FrmVPAIndices::cmdCancel_Click);
}

void FrmVPAIndices::buildLayout() {
  setObjectName(QStringLiteral("frmVPAIndices"));
  setWindowTitle(QStringLiteral("Select VPA Indices"));
  setFont(windowFont());
  setFixedSize(pixels(10680), pixels(7680));

  Frame4 = newFrame(this, "Frame4", "Choose the Number of Tervane Surveys and Enter a Title", 120, 120, 10440, 2400);
  Label1 = newLabel(Frame4, "Label1", "Number of Tervane Surveys", 240, 360, 2400);
  cmbNSurv = newCombo(Frame4, "cmbNSurv", 240, 660, 1200);
  cmbNSurv->setForeColor(color::Blue);
  cmbNSurv->setToolTip(QStringLiteral("Select the Number of Tervane Surveys to Create"));
  Label4 = newLabel(Frame4, "Label4", "Tervane Survey Titles", 3600, 360, 3000);
  CellSheet1 = inputeditor::newInputGrid(Frame4, QStringLiteral("CellSheet1"), 3600, 660, 5160, 1560);

  Frame5 = newFrame(this, "Frame5", "Assign VPA Indices to Tervane Surveys", 120, 2640, 10440, 4320);
  Frame1 = newFrame(Frame5, "Frame1", "VPA Indices", 120, 300, 5040, 3900);
  Label3 = newLabel(Frame1, "Label3",
                    "Select an Item from the list below, then click in the Tervane Survey box to the right.", 120,
                    300, 4800, 480);
  Label3->setWordWrap(true);
  Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lstVPA = placed(new ListBox(Frame1), QStringLiteral("lstVPA"), 120, 840, 4800, 2940);
  lstVPA->setSorted(true);
  lstVPA->setForeColor(color::Blue);
  lstVPA->setToolTip(QStringLiteral("Click here first to assign a VPA index to a Tervane survey"));
  lstVPA->setClickOnEveryMouseClick(true);

  Frame2 = newFrame(Frame5, "Frame2", "Tervane Surveys", 5280, 300, 5040, 3900);
  Label2 = newLabel(Frame2, "Label2", "Double-Click to Remove Item from List.", 120, 300, 4800);
  Label5 = newLabel(Frame2, "Label5", "Drag an Item to Move it Up or Down the List.", 120, 540, 4800);
  lstTERVANE = placed(new ListBox(Frame2), QStringLiteral("lstTERVANE"), 120, 840, 4800, 2940);
  lstTERVANE->setToolTip(
      QStringLiteral("After selecting a VPA index, click here to assign it to a Tervane survey"));
  lstTERVANE->setClickOnEveryMouseClick(true);

  cmdImport = newButton(this, "cmdImport", "Import VPA File", 3240, 7140, 1800);
  cmdCancel = newButton(this, "cmdCancel", "Cancel", 5640, 7140, 1800);
  lblVPAFile = newLabel(this, "lblVPAFile", "VPA File", 120, 7140, 1200);
  lblVPAFile->setVisible(false);
}

QString FrmVPAIndices::surveyHeaderLine(int survey, const QString& title) {
  return QStringLiteral("========= Tervane Survey ") + QString::number(survey) + QStringLiteral(": ") + title +
         QStringLiteral(" =========");
}

// --- Case state to controls

void FrmVPAIndices::Form_Load() {
  CellSheet1->setRows(1);
  CellSheet1->setCols(2);
  CellSheet1->setColWidth(0, 900);
  CellSheet1->setTextMatrix(0, 0, QStringLiteral("Survey #"));
  CellSheet1->setColWidth(1, 2200);
  CellSheet1->setTextMatrix(0, 1, QStringLiteral("Title"));
  ShownSurveyCount = 0;
  cmbNSurv->Clear();
  for (int k = 1; k <= MaxSurveys; ++k) cmbNSurv->AddItem(QString::number(k));
  cmbNSurv->setListIndex(0);  // builds survey 1, as the user's choice would
}

void FrmVPAIndices::Form_Unload() { setCarrying(false); }

// --- Controls to the case

// The grid and the list follow the number of surveys. Titles already typed
// stay; the indices of surveys that go are kept as the last indices of the
// new last survey, so that nothing assigned is dropped unseen.
void FrmVPAIndices::cmbNSurv_Click() {
  const int old = ShownSurveyCount;
  const int wanted = cmbNSurv->ListIndex() + 1;
  ShownSurveyCount = wanted;
  if (wanted == old) return;

  CellSheet1->setRows(wanted + 1);
  for (int k = 1; k <= wanted; ++k) {
    CellSheet1->setTextMatrix(k, 0, QString::number(k));
    if (CellSheet1->TextMatrix(k, 1).isEmpty()) CellSheet1->setTextMatrix(k, 1, QStringLiteral("Survey ") + QString::number(k));
  }

  if (lstTERVANE->ListCount() == 2 * old) {
    // Nothing assigned yet: the list is built afresh with the grid's titles.
    lstTERVANE->Clear();
    for (int k = 1; k <= wanted; ++k) {
      lstTERVANE->AddItem(surveyHeaderLine(k, CellSheet1->TextMatrix(k, 1)));
      lstTERVANE->AddItem(QString());
    }
    lstTERVANE->setListIndex(-1);
  } else if (wanted > old) {
    for (int k = old + 1; k <= wanted; ++k) {
      lstTERVANE->AddItem(surveyHeaderLine(k, CellSheet1->TextMatrix(k, 1)));
      lstTERVANE->AddItem(QString());
    }
  } else {
    const QStringList moved = indicesOfSurveys(wanted + 1, old);
    int header = 0;
    int firstDropped = lstTERVANE->ListCount();
    for (int i = 0; i < lstTERVANE->ListCount(); ++i) {
      if (isHeaderLine(lstTERVANE->List(i)) && ++header == wanted + 1) {
        firstDropped = i;
        break;
      }
    }
    while (lstTERVANE->ListCount() > firstDropped) lstTERVANE->RemoveItem(lstTERVANE->ListCount() - 1);
    lstTERVANE->RemoveItem(lstTERVANE->ListCount() - 1);  // the empty line that ended survey `wanted`
    for (const QString& index : moved) lstTERVANE->AddItem(index);
    lstTERVANE->AddItem(QString());
  }
}

QStringList FrmVPAIndices::indicesOfSurveys(int first, int last) const {
  QStringList found;
  int survey = 0;
  for (int i = 0; i < lstTERVANE->ListCount(); ++i) {
    const QString line = lstTERVANE->List(i);
    if (isHeaderLine(line)) {
      ++survey;
    } else if (!line.isEmpty() && survey >= first && survey <= last) {
      found << line;
    }
  }
  return found;
}

void FrmVPAIndices::CellSheet1_Click() { RefreshSurveyHeaders(); }

void FrmVPAIndices::RefreshSurveyHeaders() {
  int survey = 0;
  for (int i = 0; i < lstTERVANE->ListCount(); ++i) {
    if (!isHeaderLine(lstTERVANE->List(i))) continue;
    ++survey;
    lstTERVANE->setList(i, surveyHeaderLine(survey, CellSheet1->TextMatrix(survey, 1)));
  }
  lstTERVANE->setListIndex(-1);
}

// A click on the VPA list picks the selected index up, or puts a carried
// one down again.
void FrmVPAIndices::lstVPA_Click() {
  if (carrying_) {
    setCarrying(false);
  } else if (lstVPA->ListIndex() >= 0) {
    setCarrying(true);
  }
}

// The carried index goes below the clicked line, or above it when the line
// is the empty one that ends a survey: a header makes it the survey's first
// index, an empty line its last.
void FrmVPAIndices::lstTERVANE_Click() {
  if (!carrying_) return;
  const int line = lstTERVANE->ListIndex();
  if (line < 0) return;
  const int carried = lstVPA->ListIndex();
  if (carried < 0) {
    setCarrying(false);
    return;
  }
  const QString index = lstVPA->List(carried);
  lstTERVANE->AddItem(index, lstTERVANE->List(line).isEmpty() ? line : line + 1);
  setCarrying(false);
  lstTERVANE->setListIndex(-1);
  lstVPA->RemoveItem(carried);
}

// A double-click returns an assigned index to its place in the VPA list;
// header and empty lines stay.
void FrmVPAIndices::lstTERVANE_DblClick() {
  const int line = lstTERVANE->ListIndex();
  if (line < 0) return;
  const QString text = lstTERVANE->List(line);
  if (text.isEmpty() || isHeaderLine(text)) return;
  lstVPA->AddItem(text);
  lstTERVANE->RemoveItem(line);
}

void FrmVPAIndices::lstTERVANE_MouseDown(int /*Button*/, int /*Shift*/, double /*X*/, double /*Y*/) {
  DragFromIndex = lstTERVANE->ListIndex();
}

// A dragged index lands below a header it is dropped on (the survey's first
// index) and above any other line; header and empty lines do not move.
void FrmVPAIndices::lstTERVANE_MouseUp(int /*Button*/, int /*Shift*/, double /*X*/, double /*Y*/) {
  DropIndex = lstTERVANE->ListIndex();
  if (DropIndex < 0 || DropIndex == DragFromIndex) return;
  const QString dragged = lstTERVANE->List(DragFromIndex);
  if (DragFromIndex < 0 || dragged.isEmpty() || isHeaderLine(dragged)) {
    lstTERVANE->setListIndex(-1);
    return;
  }
  const bool ontoHeader = isHeaderLine(lstTERVANE->List(DropIndex));
  int position = 0;
  if (DropIndex > DragFromIndex) {
    position = ontoHeader ? DropIndex : DropIndex - 1;
  } else {
    position = ontoHeader ? DropIndex + 1 : DropIndex;
  }
  lstTERVANE->RemoveItem(DragFromIndex);
  lstTERVANE->AddItem(dragged, position);
  lstTERVANE->setListIndex(-1);
}

void FrmVPAIndices::cmdImport_Click() {
  // A title still being typed counts.
  CellSheet1->CommitOpenEditor();
  if (lstTERVANE->ListCount() > 2 * (cmbNSurv->ListIndex() + 1)) {
    WriteSurveySelectionFile(app);
    app.unload(*this);
    return;
  }
  app.services().msgBox(QStringLiteral("Please Assign at Least One VPA Index to a Tervane Survey"), mb::Information);
}

void FrmVPAIndices::cmdCancel_Click() { app.unload(*this); }

void FrmVPAIndices::setCarrying(bool on) {
  carrying_ = on;
  app.services().setMousePointer(on ? MousePointer::SizeAll : MousePointer::Default);
}

}  // namespace casefiles
