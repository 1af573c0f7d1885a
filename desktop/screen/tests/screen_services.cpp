/*
 * Console children run in a console window parented to the active window, and other requests go to
 * the scripted services; the first output that shows the Enter prompt triggers the queued action,
 * then presses Enter.
 */
#include "desktop/screen/tests/screen_services.h"

#include <QApplication>
#include <QTest>

namespace desktop::screen {

platform::ProcessOutcome ScreenServices::startAndWait(const platform::ProcessRequest& request) {
  if (!request.console) return ScriptedServices::startAndWait(request);
  platform::ConsoleWindow console(request, QApplication::activeWindow());
  bool prompted = false;
  QObject::connect(&console, &platform::ConsoleWindow::outputShown, &console, [&] {
    // The transcript keeps the prompt text after it appears, so this flag stops later output from
    // pressing Enter again.
    if (prompted || !console.transcript().contains(QStringLiteral("Press enter"))) return;
    prompted = true;
    // std::exchange empties the stored action before calling it, so each action set runs once
    // only.
    if (atPrompt_) std::exchange(atPrompt_, {})(console);
    QTest::keyClick(&console, Qt::Key_Return);
  });
  return console.run();
}

}  // namespace desktop::screen
