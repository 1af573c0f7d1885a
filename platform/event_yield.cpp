/*
 * Lets queued non-input events run in the middle of long work, refusing nested calls, and waits on
 * a timer with user input held back.
 */
#include "platform/event_yield.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace platform {

namespace {
bool yielding = false;  // the one DoEvents the program may be inside
}

bool doEvents() {
  if (yielding) return false;
  // The flag is cleared as the guard leaves scope, even when event processing throws.
  struct Inside {
    Inside() { yielding = true; }
    ~Inside() { yielding = false; }
  } inside;
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  return true;
}

void pauseFor(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace platform
