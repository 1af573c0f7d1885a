#pragma once

#include <QLabel>
#include <QList>
#include <QStatusBar>

namespace platform {

// A panel of the status bar: its Text, shown as plain text.
class Panel : public QLabel {
  Q_OBJECT
 public:
  explicit Panel(QWidget* parent = nullptr);
  QString Text() const { return text(); }
};

// The status bar of a main window: Panels numbered from 1. The last panel
// takes the room the others leave.
class StatusBar : public QStatusBar {
  Q_OBJECT
 public:
  explicit StatusBar(int panels, QWidget* parent = nullptr);

  // Panel `index` (1 to the number of panels); "Subscript out of range"
  // outside them.
  Panel& Panels(int index) const;

 private:
  QList<Panel*> panels_;
};

}  // namespace platform
