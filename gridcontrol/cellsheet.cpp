// The control's frame: its constituent controls, their layout, the state
// kept in step with the grid's columns and the focus notice.
#include "gridcontrol/cellsheet.h"

#include <algorithm>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include "gridcontrol/cell_editors.h"
#include "platform/flexgrid/flexgrid.h"
#include "platform/handler_guard.h"
#include "platform/services.h"
#include "platform/twips.h"

namespace cellworks {

using platform::FlexGrid;

namespace {

// The grid leaves this much of the control uncovered at the right and the
// bottom, as it did on the form it was designed on.
constexpr int GridMarginTwips = 60;
// The wait panel.
constexpr int PanelWidthTwips = 2295;
constexpr int PanelHeightTwips = 825;

}  // namespace

CellSheet::CellSheet(QWidget* parent) : QWidget(parent), m_Pictures(CellPictures::shared()) {
  buildControls();
  fitColumnStateToGrid();
  buildEditMenu();
  connectControls();
  layoutControls();
}

CellSheet::~CellSheet() {
  // The children outlive this part of the control while the widget is taken
  // down (and may lose the focus on the way): they must find no handler.
  disconnect(qApp, nullptr, this, nullptr);
  for (QObject* child : findChildren<QObject*>()) disconnect(child, nullptr, this, nullptr);
  closeDatabase();
}

void CellSheet::buildControls() {
  MSFlexGrid1 = new FlexGrid(this);
  MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
  setFocusProxy(MSFlexGrid1);

  Text1 = new CellTextEditor(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->hide();
}

// The wait panel is made when a record display or the host first asks
// for it: the editable grids of the program's windows never show it.
void CellSheet::buildWaitPanel() {
  if (Picture1) return;
  Picture1 = new QFrame(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  Picture1->setFrameShape(QFrame::Panel);
  Picture1->setFrameShadow(QFrame::Raised);
  Picture1->setAutoFillBackground(true);
  Picture1->resize(platform::twipsToPixels(PanelWidthTwips), platform::twipsToPixels(PanelHeightTwips));
  auto* frame1 = new QFrame(Picture1);
  frame1->setObjectName(QStringLiteral("Frame1"));
  frame1->setFrameShape(QFrame::Box);
  frame1->setFrameShadow(QFrame::Sunken);
  auto* panelLayout = new QVBoxLayout(Picture1);
  panelLayout->setContentsMargins(4, 4, 4, 4);
  panelLayout->addWidget(frame1);
  auto* frameLayout = new QVBoxLayout(frame1);
  frameLayout->setContentsMargins(6, 2, 6, 2);
  frameLayout->setSpacing(2);
  Label1 = new QLabel(QStringLiteral("Please Wait ... "), frame1);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setTextFormat(Qt::PlainText);
  Label2 = new QLabel(frame1);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setTextFormat(Qt::PlainText);
  frameLayout->addWidget(Label1);
  frameLayout->addWidget(Label2);
  Picture1->hide();
  layoutControls();
}

template <class Sender, class Signal, class Handler>
void CellSheet::handle(Sender* sender, Signal signal, Handler handler) {
  connect(sender, signal, this, [handler](auto... args) { platform::guarded([&] { handler(args...); }); });
}

void CellSheet::connectControls() {
  auto* g = MSFlexGrid1;
  handle(g, &FlexGrid::Click, [this] { MSFlexGrid1_Click(); });
  handle(g, &FlexGrid::DblClick, [this] { MSFlexGrid1_DblClick(); });
  handle(g, &FlexGrid::KeyPress, [this](int k) { MSFlexGrid1_KeyPress(k); });
  handle(g, &FlexGrid::KeyDown, [this](int k, int s) { MSFlexGrid1_KeyDown(k, s); });
  handle(g, &FlexGrid::MouseDown, [this](int b, int s, int x, int y) { MSFlexGrid1_MouseDown(b, s, x, y); });
  handle(g, &FlexGrid::EnterCell, [this] { MSFlexGrid1_EnterCell(); });
  handle(g, &FlexGrid::LeaveCell, [this] { MSFlexGrid1_LeaveCell(); });
  handle(g, &FlexGrid::RowColChange, [this] { MSFlexGrid1_RowColChange(); });
  handle(g, &FlexGrid::Scroll, [this] { MSFlexGrid1_Scroll(); });
  handle(Text1, &CellTextEditor::LostFocus, [this] { Text1_LostFocus(); });
  handle(Text1, &CellTextEditor::KeyDown, [this](int k) { Text1_KeyDown(k); });
  connect(qApp, &QApplication::focusChanged, this, &CellSheet::onFocusChanged);
}

void CellSheet::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutControls();
}

void CellSheet::layoutControls() {
  const int margin = platform::twipsToPixels(GridMarginTwips);
  MSFlexGrid1->setGeometry(0, 0, std::max(0, width() - margin), std::max(0, height() - margin));
  if (Picture1) Picture1->move(width() / 2 - Picture1->width() / 2, height() / 2 - Picture1->height() / 2);
}

// --- column state ---

void CellSheet::fitColumnStateToGrid() {
  const int cols = MSFlexGrid1->Cols();
  m_ColTypes.resize(static_cast<size_t>(cols), etextbox);
  // Element 0 always exists, even for a grid without columns. A column's
  // editor is made when the column first needs one (comboFor): a grid may
  // have thousands of columns, and most never show a list.
  const size_t combos = static_cast<size_t>(std::max(cols, 1));
  while (Combo1.size() > combos) {
    CellComboEditor* gone = Combo1.back();
    Combo1.pop_back();
    if (!gone) continue;
    gone->disconnect(this);
    if (!gone->isHidden()) closeEditor(*gone);
    gone->deleteLater();
  }
  Combo1.resize(combos, nullptr);
  m_EditCol = std::clamp(m_EditCol, 0, static_cast<int>(Combo1.size()) - 1);
}

void CellSheet::checkColumn(int col) const {
  if (col < 0 || col >= static_cast<int>(m_ColTypes.size())) platform::raiseError(platform::err::SubscriptOutOfRange);
}

CellComboEditor* CellSheet::madeCombo(int col) const {
  if (col < 0 || col >= static_cast<int>(Combo1.size())) platform::raiseError(platform::err::SubscriptOutOfRange);
  return Combo1[static_cast<size_t>(col)];
}

CellComboEditor& CellSheet::comboFor(int col) {
  if (CellComboEditor* made = madeCombo(col)) return *made;
  auto* combo = new CellComboEditor(this);
  combo->setObjectName(QStringLiteral("Combo1(%1)").arg(col));
  combo->hide();
  handle(combo, &CellComboEditor::Click, [this, col] { Combo1_Click(col); });
  handle(combo, &CellComboEditor::Change, [this, col] { Combo1_Change(col); });
  handle(combo, &CellComboEditor::LostFocus, [this, col] { Combo1_LostFocus(col); });
  handle(combo, &CellComboEditor::KeyDown, [this, col](int k) { Combo1_KeyDown(col, k); });
  Combo1[static_cast<size_t>(col)] = combo;
  return *combo;
}

FlexGridColType CellSheet::columnType(int col) const {
  checkColumn(col);
  return typeAt(col);
}

FlexGridColType CellSheet::typeAt(int col) const {
  return col >= 0 && col < static_cast<int>(m_ColTypes.size()) ? m_ColTypes[static_cast<size_t>(col)] : etextbox;
}

// --- focus ---

bool CellSheet::holds(const QWidget* widget) const {
  return widget && (widget == this || isAncestorOf(widget));
}

void CellSheet::onFocusChanged(QWidget* old, QWidget* now) {
  // Only a move to another widget of this window counts: not one inside the
  // control, nor one to a pop-up or a message box (windows of their own).
  // A document window that gives way to another one of the same main window
  // first clears the focus, and the other window's widget takes it next:
  // that move counts when the focus lands, the grid still in sight.
  const bool fromHere = holds(old) || (!old && m_FocusCleared && isVisible());
  m_FocusCleared = holds(old) && !now;
  if (!fromHere || !now || holds(now) || now->window() != window()) return;
  platform::guarded([this] {
    CommitOpenEditor();
    emit LostFocus();
  });
}

void CellSheet::AboutBox() {
  platform::Services::current().msgBox(
      QStringLiteral("CellSheet, the editable grid of Tervane: in-cell editors, clipboard commands and sorting."),
      platform::mb::OKOnly, QStringLiteral("Cellworks"));
}

}  // namespace cellworks
