#include "desktop/shell/frm_view.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocumentFragment>

#include "desktop/app/app.h"
#include "platform/control_geometry.h"
#include "platform/handler_guard.h"
#include "platform/twips.h"

namespace shell {

namespace {
// Twips of the design.
constexpr int Margin = 120;
constexpr int ButtonWidth = 3000;
constexpr int ButtonHeight = 375;
constexpr int CancelWidth = 1500;
}  // namespace

FrmView::FrmView(platform::WindowRegistry& registry) : Form(Kind::Dialog), app(App::of(registry)) {
  buildLayout();
  platform::connectGuarded(cmdCopy, &platform::CommandButton::Click, this, &FrmView::cmdCopy_Click);
  platform::connectGuarded(cmdCancel, &platform::CommandButton::Click, this, &FrmView::cmdCancel_Click);
}

void FrmView::buildLayout() {
  setObjectName(QStringLiteral("frmView"));
  setWindowTitle(QStringLiteral("Text Viewer"));
  platform::setWidthTwips(*this, 10800);
  platform::setHeightTwips(*this, 7200);
  // Made small, the window keeps both buttons side by side and a button's
  // height of text above them.
  setMinimumSize(platform::twipsToPixels(3 * Margin + ButtonWidth + CancelWidth),
                 platform::twipsToPixels(3 * Margin + 2 * ButtonHeight));

  rtfView = new QTextEdit(this);
  rtfView->setObjectName(QStringLiteral("rtfView"));  // placed by Form_Resize
  rtfView->setReadOnly(true);
  rtfView->setAcceptRichText(false);
  QFont font(QStringLiteral("Courier New"), 10);
  font.setStyleHint(QFont::TypeWriter);
  rtfView->setFont(font);

  cmdCopy = new platform::CommandButton(QStringLiteral("Copy Selected Text to Clipboard"), this);
  cmdCopy->setObjectName(QStringLiteral("cmdCopy"));
  cmdCancel = new platform::CommandButton(QStringLiteral("Cancel"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  Form_Resize();
}

// The text fills the window above a row of buttons.
void FrmView::Form_Resize() {
  const int width = platform::widthTwips(*this);
  const int height = platform::heightTwips(*this);
  const int buttonsTop = std::max(height - ButtonHeight - Margin, Margin);
  platform::place(*rtfView, 0, 0, width, std::max(buttonsTop - Margin, 0));
  platform::place(*cmdCopy, Margin, buttonsTop, ButtonWidth, ButtonHeight);
  platform::place(*cmdCancel, width - Margin - CancelWidth, buttonsTop, CancelWidth, ButtonHeight);
}

void FrmView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  platform::guarded([this] { Form_Resize(); });
}

// --- Case state to controls

void FrmView::Form_Load() {
  // Lines wrap only beyond twice the width of the box.
  rtfView->setLineWrapMode(QTextEdit::FixedPixelWidth);
  rtfView->setLineWrapColumnOrWidth(2 * rtfView->width());
}

// --- Controls to the case

void FrmView::cmdCopy_Click() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setText(rtfView->textCursor().selection().toPlainText());
}

void FrmView::cmdCancel_Click() { app.unload(*this); }

}  // namespace shell
