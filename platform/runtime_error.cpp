#include "platform/runtime_error.h"

namespace platform {

std::string errorDescription(int number) {
  switch (number) {
    case err::InvalidProcedureCall: return "Invalid procedure call or argument";
    case err::Overflow: return "Overflow";
    case err::OutOfMemory: return "Out of memory";
    case err::SubscriptOutOfRange: return "Subscript out of range";
    case err::DivisionByZero: return "Division by zero";
    case err::TypeMismatch: return "Type mismatch";
    case err::BadFileNameOrNumber: return "Bad file name or number";
    case err::FileNotFound: return "File not found";
    case err::FileAlreadyOpen: return "File already open";
    case err::DeviceIOError: return "Device I/O error";
    case err::DiskFull: return "Disk full";
    case err::InputPastEndOfFile: return "Input past end of file";
    case err::PermissionDenied: return "Permission denied";
    case err::PathFileAccessError: return "Path/File access error";
    case err::PathNotFound: return "Path not found";
    case err::ObjectVariableNotSet: return "Object variable or With block variable not set";
    case err::InvalidUseOfNull: return "Invalid use of Null";
    case err::InvalidPropertyValue: return "Invalid property value";
    case err::InvalidPropertyArrayIndex: return "Invalid property array index";
    case err::ControlArrayElementMissing: return "Control array element doesn't exist";
    case err::ObjectAlreadyLoaded: return "Object already loaded";
    case err::CannotUnloadDesignControl: return "Can't unload controls created at design time";
    case err::TextReadOnly: return "'Text' property is read-only";
    case err::ObjectRequired: return "Object required";
    case err::InvalidPicture: return "Invalid picture";
    case err::CancelSelected: return "Cancel was selected.";
    default: return "Application-defined or object-defined error";
  }
}

RuntimeError::RuntimeError(int number) : RuntimeError(number, errorDescription(number)) {}

RuntimeError::RuntimeError(int number, const std::string& description)
    : std::runtime_error(description), number_(number), description_(description) {}

void raiseError(int number) { throw RuntimeError(number); }

void raiseError(int number, const std::string& description) { throw RuntimeError(number, description); }

}  // namespace platform
