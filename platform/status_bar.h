#pragma once

#include <QLabel>
#include <QList>
#include <QStatusBar>

namespace platform {

// The status bar of a main window: panels numbered from 1, each showing a
// text as plain text. The last panel takes the room the others leave.
class StatusBar : public QStatusBar {
  Q_OBJECT
 public:
  explicit StatusBar(int panels, QWidget* parent = nullptr);

  // Panel `index` (1 to the number of panels); "Subscript out of range"
  // outside them.
  QLabel& Panels(int index) const;
  int panelCount() const { return static_cast<int>(panels_.size()); }

 private:
  QList<QLabel*> panels_;
};

}  // namespace platform
