/*
 * Builds a status bar of numbered plain-text panels and looks them up by their 1-based number.
 */
#include "platform/status_bar.h"

#include "platform/runtime_error.h"

namespace platform {

Panel::Panel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setMinimumWidth(100);
}

StatusBar::StatusBar(int panels, QWidget* parent) : QStatusBar(parent) {
  setSizeGripEnabled(false);
  for (int i = 1; i <= panels; ++i) {
    auto* panel = new Panel(this);
    panel->setObjectName(QStringLiteral("Panel%1").arg(i));
    // Only the last panel gets stretch 1, so it takes the width the others leave.
    addPermanentWidget(panel, i == panels ? 1 : 0);
    panels_ << panel;
  }
}

Panel& StatusBar::Panels(int index) const {
  // Index 0 and anything past the count are refused.
  if (index < 1 || index > panels_.size()) raiseError(err::SubscriptOutOfRange);
  return *panels_[index - 1];
}

}  // namespace platform
