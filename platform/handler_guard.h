#pragma once

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include <QApplication>
#include <QObject>

#include "platform/runtime_error.h"
#include "platform/services.h"

namespace platform {

// The run-time error an exception stands for, the one mapping of the
// program: a RuntimeError as it is, running out of memory as "Out of memory"
// (7), anything else as "Internal error" (51) with its own text.
RuntimeError describeError(std::exception_ptr error);

// The error trap of a procedure that reads or writes a file, runs a program,
// scans results or draws. Called in its catch block, it shows the error being
// handled in a box titled "Tervane": the lines that name the action (and the
// file, where the box names it), then the error's text, joined with CR LF
// ("Error Reading Control File", "Bad file name or number"); an exclamation
// box unless `style` says otherwise. Returns the error as the box described
// it. Outside a catch block it describes an "Internal error".
RuntimeError reportTrappedError(Services& services, const QStringList& action, int style = mb::Exclamation);

// Shows an error that reached an event handler: "Run-time error 'n':", an
// empty line and the description, in a critical box titled "Tervane", through
// the process's services object (logged when there is none). Never throws.
void reportUnexpectedError(std::exception_ptr error) noexcept;

// Runs an event handler so that nothing escapes into the event loop: an
// error is reported and the program goes on. Every handler of a window, of
// the grid control and of the painted grid runs under this one guard.
template <class Fn>
void guarded(Fn&& handler) noexcept {
  try {
    std::forward<Fn>(handler)();
  } catch (...) {
    reportUnexpectedError(std::current_exception());
  }
}

namespace detail {
template <class Fn, class... Args>
void invokeHandler(Fn& fn, Args&&... args) {
  if constexpr (std::is_invocable_v<Fn&, Args...>) {
    std::invoke(fn, std::forward<Args>(args)...);
  } else {
    std::invoke(fn);
  }
}

// The same for an element of a control array: the handler takes the index and
// the event's arguments, or the index alone. A function template of its own, so
// that the branch not taken is never compiled for the handler's type.
template <class Fn, class... Args>
void invokeIndexedHandler(Fn& fn, int index, Args&&... args) {
  if constexpr (std::is_invocable_v<Fn&, int, Args...>) {
    std::invoke(fn, index, std::forward<Args>(args)...);
  } else {
    std::invoke(fn, index);
  }
}
}  // namespace detail

// Connects a control's event to a handler run under the guard. The handler
// takes the event's arguments or none.
template <class Sender, class Signal, class Fn>
QMetaObject::Connection connectGuarded(const Sender* sender, Signal signal, const QObject* context, Fn handler) {
  return QObject::connect(sender, signal, context, [handler = std::move(handler)](auto&&... args) mutable {
    guarded([&] { detail::invokeHandler(handler, args...); });
  });
}

// A member function as the handler: `connectGuarded(cmbNFYear,
// &ComboBox::Click, this, &FrmInput::cmbNFYear_Click)`.
template <class Sender, class Signal, class Receiver, class Result, class... Params>
QMetaObject::Connection connectGuarded(const Sender* sender, Signal signal, Receiver* receiver,
                                       Result (Receiver::*method)(Params...)) {
  return connectGuarded(sender, signal, static_cast<const QObject*>(receiver),
                        [receiver, method](auto&&... args) { std::invoke(method, receiver, args...); });
}

// The desktop program's application object. Whatever error still escapes a
// handler into the event loop is caught here and reported through the
// process's services object; the desktop's fonts are installed with it
// (platform/fonts.h).
class Application : public QApplication {
 public:
  Application(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace platform
