#pragma once

#include <string>
#include <vector>

#include <QApplication>
#include <QObject>

#include "platform/flexgrid/flexgrid.h"
#include "platform/runtime_error.h"

namespace platform::test {

// Writes down every event of a grid in the order it arrives, with the
// arguments that matter for the order tests.
class EventLog {
 public:
  explicit EventLog(FlexGrid& grid) {
    const auto plain = [this, &grid](auto signal, const char* name) {
      QObject::connect(&grid, signal, &grid, [this, name] { events.emplace_back(name); });
    };
    plain(&FlexGrid::LeaveCell, "LeaveCell");
    plain(&FlexGrid::RowColChange, "RowColChange");
    plain(&FlexGrid::EnterCell, "EnterCell");
    plain(&FlexGrid::SelChange, "SelChange");
    plain(&FlexGrid::Click, "Click");
    plain(&FlexGrid::DblClick, "DblClick");
    plain(&FlexGrid::Scroll, "Scroll");
    QObject::connect(&grid, &FlexGrid::KeyDown, &grid, [this](int key, int shift) {
      events.push_back("KeyDown " + std::to_string(key) + " " + std::to_string(shift));
    });
    QObject::connect(&grid, &FlexGrid::KeyPress, &grid,
                     [this](int ascii) { events.push_back("KeyPress " + std::to_string(ascii)); });
    QObject::connect(&grid, &FlexGrid::MouseDown, &grid,
                     [this](int button, int, int, int) { events.push_back("MouseDown " + std::to_string(button)); });
    QObject::connect(&grid, &FlexGrid::MouseUp, &grid,
                     [this](int button, int, int, int) { events.push_back("MouseUp " + std::to_string(button)); });
  }

  std::vector<std::string> take() { return std::exchange(events, {}); }

  std::vector<std::string> events;
};

// The run-time error number a call raises; 0 when it raises none.
template <typename F>
int errorOf(F&& call) {
  try {
    call();
  } catch (const RuntimeError& e) {
    return e.number();
  }
  return 0;
}

// A shown grid of a known size, without frame or scroll bars, so that
// widget, viewport and content pixels line up for the tests' arithmetic.
inline void showPlain(FlexGrid& grid, int width, int height) {
  grid.setFrameShape(QFrame::NoFrame);
  grid.setScrollBars(flex::ScrollBarNone);
  grid.resize(width, height);
  grid.show();
  QApplication::processEvents();
}

}  // namespace platform::test
