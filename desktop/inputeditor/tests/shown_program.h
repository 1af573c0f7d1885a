#pragma once

#include <QApplication>
#include <QTest>

#include "desktop/app/app.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/shell/frm_main.h"

namespace inputeditor::testing {

// The program's main window on the (offscreen) screen and active, with the
// input-data window in front: only then does the focus move between
// controls as the user moves it, raising their focus-loss events. False
// when the window did not become active.
inline bool showProgramActive(shell::App& app) {
  shell::FrmMain& main = app.get<shell::FrmMain>();
  main.resize(1100, 800);
  main.show();
  QApplication::setActiveWindow(&main);
  if (!QTest::qWaitForWindowActive(&main)) return false;
  app.showWindow(app.get<FrmInput>());
  return true;
}

// The user moves on to another control of the window.
inline void leaveFor(QWidget& control) { control.setFocus(Qt::MouseFocusReason); }

}  // namespace inputeditor::testing
