#pragma once

#include <stdexcept>

#include <QString>

namespace platform {

// The run-time error numbers the desktop program and the grid raise and trap.
namespace err {
inline constexpr int InvalidProcedureCall = 5;
inline constexpr int Overflow = 6;
inline constexpr int OutOfMemory = 7;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int DivisionByZero = 11;
inline constexpr int TypeMismatch = 13;
inline constexpr int BadFileNameOrNumber = 52;
inline constexpr int FileNotFound = 53;
inline constexpr int FileAlreadyOpen = 55;
inline constexpr int InternalError = 51;
inline constexpr int DeviceIOError = 57;
inline constexpr int DiskFull = 61;
inline constexpr int InputPastEndOfFile = 62;
inline constexpr int PermissionDenied = 70;
inline constexpr int PathFileAccessError = 75;
inline constexpr int PathNotFound = 76;
inline constexpr int ObjectVariableNotSet = 91;
inline constexpr int InvalidUseOfNull = 94;
inline constexpr int InvalidPropertyValue = 380;
inline constexpr int InvalidPropertyArrayIndex = 381;
inline constexpr int ControlArrayElementMissing = 340;
inline constexpr int ObjectAlreadyLoaded = 360;
inline constexpr int CannotUnloadDesignControl = 362;
inline constexpr int TextReadOnly = 383;
inline constexpr int ObjectRequired = 424;
inline constexpr int InvalidPicture = 481;
inline constexpr int CancelSelected = 32755;
}  // namespace err

// The standard description of a run-time error number ("Overflow",
// "Subscript out of range", ...); "Application-defined or object-defined
// error" for a number without one.
QString errorDescription(int number);

// A run-time error: what the original's runtime raised and its error traps
// caught. Procedures that trap errors catch this type and show description().
// what() holds the description too, as UTF-8.
class RuntimeError : public std::runtime_error {
 public:
  explicit RuntimeError(int number);
  RuntimeError(int number, const QString& description);

  int number() const noexcept { return number_; }
  const QString& description() const noexcept { return description_; }

 private:
  int number_;
  QString description_;
};

// Raise the run-time error with its standard description.
[[noreturn]] void raiseError(int number);
[[noreturn]] void raiseError(int number, const QString& description);

}  // namespace platform
