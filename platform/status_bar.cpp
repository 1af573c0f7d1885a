#include "platform/status_bar.h"

#include "platform/runtime_error.h"

namespace platform {

StatusBar::StatusBar(int panels, QWidget* parent) : QStatusBar(parent) {
  setSizeGripEnabled(false);
  for (int i = 1; i <= panels; ++i) {
    auto* panel = new QLabel(this);
    panel->setTextFormat(Qt::PlainText);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setObjectName(QStringLiteral("Panel%1").arg(i));
    panel->setMinimumWidth(100);
    addPermanentWidget(panel, i == panels ? 1 : 0);
    panels_ << panel;
  }
}

QLabel& StatusBar::Panels(int index) const {
  if (index < 1 || index > panels_.size()) raiseError(err::SubscriptOutOfRange);
  return *panels_[index - 1];
}

}  // namespace platform
