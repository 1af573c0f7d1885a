#pragma once

#include <exception>

#include <QtGlobal>

namespace platform {

// The grid's event handlers run the slots connected to its signals. A slot
// is expected to trap its own run-time errors; should one escape, it is
// reported here rather than let loose in Qt's event loop, which would end
// the program.
template <typename F>
void flexGuarded(const char* where, F&& handle) {
  try {
    handle();
  } catch (const std::exception& e) {
    qCritical("FlexGrid %s: unhandled error: %s", where, e.what());
  }
}

}  // namespace platform
