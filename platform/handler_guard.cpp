/*
 * Turns exceptions into run-time errors and shows them. describeError rethrows a captured
 * exception and maps it by type. reportTrappedError describes whatever is being handled in the
 * current catch block. reportUnexpectedError shows or logs an error without ever throwing.
 * Application installs the fonts and wraps every event dispatch, so an escaped exception is
 * reported and the event counts as unhandled.
 */
#include "platform/handler_guard.h"

#include <new>

#include <QtDebug>

#include "platform/fonts.h"
#include "platform/services.h"

namespace platform {

RuntimeError describeError(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const RuntimeError& e) {
    return e;
  } catch (const std::bad_alloc&) {
    return RuntimeError(err::OutOfMemory);
  } catch (const std::exception& e) {
    return RuntimeError(err::InternalError, errorDescription(err::InternalError) + QStringLiteral(": ") +
                                                QString::fromUtf8(e.what()));
  } catch (...) {
    return RuntimeError(err::InternalError);
  }
}

RuntimeError reportTrappedError(Services& services, const QStringList& action, int style) {
  // Outside a catch block current_exception is null; rethrowing it is not allowed, so an internal
  // error is reported instead.
  const std::exception_ptr current = std::current_exception();
  const RuntimeError error = current ? describeError(current) : RuntimeError(err::InternalError);
  services.msgBox(joinLines(action + QStringList{error.description()}), style);
  return error;
}

void reportUnexpectedError(std::exception_ptr error) noexcept {
  try {
    const RuntimeError e = describeError(error);
    Services* services = Services::currentOrNull();
    if (!services) {
      qCritical("Run-time error %d: %s", e.number(), qUtf8Printable(e.description()));
      return;
    }
    services->msgBox(joinLines({QStringLiteral("Run-time error '%1':").arg(e.number()), QString(), e.description()}),
                     mb::OKOnly + mb::Critical);
  } catch (...) {
    qWarning("An error could not be reported");
  }
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) { installFonts(); }

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    reportUnexpectedError(std::current_exception());
    return false;
  }
}

}  // namespace platform
