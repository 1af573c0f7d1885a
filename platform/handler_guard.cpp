#include "platform/handler_guard.h"

#include <new>

#include <QFont>
#include <QtDebug>

#include "platform/services.h"

namespace platform {

RuntimeError describeError(std::exception_ptr error) {
  constexpr int InternalError = 51;
  try {
    std::rethrow_exception(error);
  } catch (const RuntimeError& e) {
    return e;
  } catch (const std::bad_alloc&) {
    return RuntimeError(err::OutOfMemory);
  } catch (const std::exception& e) {
    return RuntimeError(InternalError, std::string("Internal error: ") + e.what());
  } catch (...) {
    return RuntimeError(InternalError, "Internal error");
  }
}

void reportUnexpectedError(Services& services, std::exception_ptr error) noexcept {
  try {
    const RuntimeError e = describeError(error);
    services.msgBox(joinLines({QStringLiteral("Run-time error '%1':").arg(e.number()), QString(),
                               QString::fromStdString(e.description())}),
                    mb::OKOnly + mb::Critical);
  } catch (...) {
    qWarning("An error could not be reported");
  }
}

void installFontSubstitutions() {
  QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
  QFont::insertSubstitution(QStringLiteral("MS Shell Dlg"), QStringLiteral("DejaVu Sans"));
  QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("DejaVu Sans Mono"));
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) { installFontSubstitutions(); }

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    if (services_) {
      reportUnexpectedError(*services_, std::current_exception());
    } else {
      qWarning("%s", describeError(std::current_exception()).what());
    }
    return false;
  }
}

}  // namespace platform
