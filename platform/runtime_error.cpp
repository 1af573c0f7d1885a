/*
 * Maps run-time error numbers to their standard descriptions and builds the exception that carries
 * both. The one-argument constructor looks up its text through errorDescription. raiseError throws
 * a RuntimeError, so error traps catch a single type and read number() and description() from it.
 */
#include "platform/runtime_error.h"

namespace platform {

// A switch over the err:: constants. Any number not listed, including 0 or a negative one, falls
// to the default text, so every number gets a description: 6 gives "Overflow" and 1000 gives the
// application-defined text.
QString errorDescription(int number) {
  switch (number) {
    case err::InvalidProcedureCall: return QStringLiteral("Invalid procedure call or argument");
    case err::Overflow: return QStringLiteral("Overflow");
    case err::OutOfMemory: return QStringLiteral("Out of memory");
    case err::SubscriptOutOfRange: return QStringLiteral("Subscript out of range");
    case err::DivisionByZero: return QStringLiteral("Division by zero");
    case err::TypeMismatch: return QStringLiteral("Type mismatch");
    case err::BadFileNameOrNumber: return QStringLiteral("Bad file name or number");
    case err::FileNotFound: return QStringLiteral("File not found");
    case err::FileAlreadyOpen: return QStringLiteral("File already open");
    case err::InternalError: return QStringLiteral("Internal error");
    case err::DeviceIOError: return QStringLiteral("Device I/O error");
    case err::DiskFull: return QStringLiteral("Disk full");
    case err::InputPastEndOfFile: return QStringLiteral("Input past end of file");
    case err::PermissionDenied: return QStringLiteral("Permission denied");
    case err::PathFileAccessError: return QStringLiteral("Path/File access error");
    case err::PathNotFound: return QStringLiteral("Path not found");
    case err::ObjectVariableNotSet: return QStringLiteral("Object variable or With block variable not set");
    case err::InvalidUseOfNull: return QStringLiteral("Invalid use of Null");
    case err::InvalidPropertyValue: return QStringLiteral("Invalid property value");
    case err::InvalidPropertyArrayIndex: return QStringLiteral("Invalid property array index");
    case err::ControlArrayElementMissing: return QStringLiteral("Control array element doesn't exist");
    case err::ObjectAlreadyLoaded: return QStringLiteral("Object already loaded");
    case err::CannotUnloadDesignControl: return QStringLiteral("Can't unload controls created at design time");
    case err::TextReadOnly: return QStringLiteral("'Text' property is read-only");
    case err::ObjectRequired: return QStringLiteral("Object required");
    case err::InvalidPicture: return QStringLiteral("Invalid picture");
    case err::CancelSelected: return QStringLiteral("Cancel was selected.");
    default: return QStringLiteral("Application-defined or object-defined error");
  }
}

// Delegates to the two-argument constructor, so the stored description and what() both hold the
// looked-up text.
RuntimeError::RuntimeError(int number) : RuntimeError(number, errorDescription(number)) {}

// The description is kept twice: as a QString for description(), and converted to a std::string
// for std::runtime_error, so code that catches std::exception still sees the text.
RuntimeError::RuntimeError(int number, const QString& description)
    : std::runtime_error(description.toStdString()), number_(number), description_(description) {}

// Both overloads always throw, and they are declared [[noreturn]], so callers such as boxAnswers
// need no return statement after them.
void raiseError(int number) { throw RuntimeError(number); }

void raiseError(int number, const QString& description) { throw RuntimeError(number, description); }

}  // namespace platform
