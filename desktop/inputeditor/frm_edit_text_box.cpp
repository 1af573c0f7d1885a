#include "desktop/inputeditor/frm_edit_text_box.h"

#include <algorithm>

#include <QKeyEvent>

#include "desktop/app/app.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/layout_helpers.h"
#include "desktop/inputeditor/survey_store.h"
#include "platform/flexgrid/flexgrid_codes.h"
#include "platform/flexgrid/flexgrid_keys.h"
#include "platform/handler_guard.h"

namespace inputeditor {

using namespace platform;
using namespace layout;

FrmEditTextBox::FrmEditTextBox(WindowRegistry& registry) : Form(Kind::Dialog), app(shell::App::of(registry)) {
  buildLayout();
  Text1->installEventFilter(this);
  connectGuarded(cmdOK, &CommandButton::Click, this, &FrmEditTextBox::cmdOK_Click);
  connectGuarded(cmdCancel, &CommandButton::Click, this, &FrmEditTextBox::cmdCancel_Click);
  connectGuarded(Text1, &QLineEdit::inputRejected, this, &FrmEditTextBox::Text1_InputRejected);
}

namespace {
// Where lblNote begins: right of the two buttons.
constexpr int NoteLeft = 2160;

// A title: one line, without the characters that end a title in the data
// file.
class TitleText : public platform::OneLineValidator {
 public:
  using OneLineValidator::OneLineValidator;
  State validate(QString& text, int& position) const override {
    OneLineValidator::validate(text, position);
    return text.contains(u',') || text.contains(u')') ? Invalid : Acceptable;
  }
};
}  // namespace

void FrmEditTextBox::buildLayout() {
  setObjectName(QStringLiteral("frmEditTextBox"));
  setWindowTitle(QStringLiteral("Edit"));
  setFont(windowFont());
  resize(pixels(3100), pixels(840));
  Text1 = placed(new TextBox(this), QStringLiteral("Text1"), 0, 0, 3000, 285);
  Text1->setValidator(new TitleText(Text1));
  cmdOK = newButton(this, "cmdOK", "OK", 0, 405, 960);
  cmdCancel = newButton(this, "cmdCancel", "Cancel", 1080, 405, 960);
  lblWhichBox = newLabel(this, "lblWhichBox", "", 2160, 405, 840);
  lblWhichBox->hide();
  lblNote = newLabel(this, "lblNote", "Titles May Not Contain \",\" or \")\"", NoteLeft, 465, 840);
  lblNote->setForeColor(color::Red);
  lblNote->hide();
}

void FrmEditTextBox::placeOver(const QWidget& label) {
  const int width = widthTwips(label);
  setWidthTwips(*Text1, width);
  setWidthTwips(*lblNote, std::max(width - NoteLeft, 0));
  // The client area's corner, where Text1 sits, on the label's own corner.
  setGeometry(QRect(label.mapToGlobal(QPoint(0, 0)), QSize(pixels(width + 100), height())));
}

// --- Case state to controls

void FrmEditTextBox::Form_Activate() {
  Text1->setFocus();
  Text1->setSelStart(static_cast<int>(Text1->Text().size()));
}

void FrmEditTextBox::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  guarded([this] { Form_Activate(); });
}

// --- Controls to the case

bool FrmEditTextBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Text1 && event->type() == QEvent::KeyPress) {
    const auto& key = static_cast<const QKeyEvent&>(*event);
    bool applied = false;
    guarded([&] {
      const int keyCode = flexKeyCode(key);
      Text1_KeyDown(keyCode, flexShiftState(key.modifiers()));
      applied = keyCode == flex::KeyReturn;
    });
    if (applied) return true;  // the editor is closed: the key goes no further
  }
  return QWidget::eventFilter(watched, event);
}

void FrmEditTextBox::Text1_KeyDown(int keyCode, int /*shift*/) {
  if (keyCode == flex::KeyReturn) ApplyEditedText();
}

// A "," or ")" was typed or pasted and refused: the title would no longer
// read back from the data file's survey header.
void FrmEditTextBox::Text1_InputRejected() { lblNote->show(); }

void FrmEditTextBox::cmdOK_Click() { ApplyEditedText(); }

void FrmEditTextBox::cmdCancel_Click() { app.unload(*this); }

void FrmEditTextBox::ApplyEditedText() {
  const QString text = Text1->Text();
  if (lblWhichBox->Caption() == QLatin1String("lblSurvTitle")) {
    FrmInput& input = app.get<FrmInput>();
    input.lblSurvTitle->setCaption(text);
    const int survey = input.cmbiSurv->ListIndex() + 1;
    // Without a survey shown there is no title to store.
    if (survey >= 1 && survey < app.state.SurveyTitle.size()) {
      app.state.SurveyTitle[survey] = text;
      RefreshSurveyDisplay(app);
    }
  }
  app.unload(*this);
}

}  // namespace inputeditor
