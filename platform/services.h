#pragma once

#include <optional>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "platform/process_runner.h"

class QWidget;

namespace platform {

// Message box flags as the original combined them: buttons + icon + default
// button, e.g. `vbYesNoCancel + vbQuestion`.
namespace mb {
inline constexpr int OKOnly = 0;
inline constexpr int OKCancel = 1;
inline constexpr int AbortRetryIgnore = 2;
inline constexpr int YesNoCancel = 3;
inline constexpr int YesNo = 4;
inline constexpr int RetryCancel = 5;
inline constexpr int Critical = 16;
inline constexpr int Question = 32;
inline constexpr int Exclamation = 48;
inline constexpr int Information = 64;
inline constexpr int DefaultButton1 = 0;
inline constexpr int DefaultButton2 = 256;
inline constexpr int DefaultButton3 = 512;

inline constexpr int ButtonsMask = 0x7;
inline constexpr int IconMask = 0x70;
inline constexpr int DefaultMask = 0x300;
}  // namespace mb

// The answer codes of a message box.
namespace answer {
inline constexpr int OK = 1;
inline constexpr int Cancel = 2;
inline constexpr int Abort = 3;
inline constexpr int Retry = 4;
inline constexpr int Ignore = 5;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
}  // namespace answer

// The title every message box of the program carries unless it names another.
inline const QString DefaultBoxTitle = QStringLiteral("Tervane");

// Line end inside message texts and the files the program writes.
inline const QString CrLf = QStringLiteral("\r\n");

// The message lines joined with CR LF.
QString joinLines(const QStringList& lines);

// The answer codes of a box's buttons, left to right, and its default answer.
QList<int> boxAnswers(int flags);
int defaultAnswer(int flags);

// Open and save dialog option bits as the original set them.
namespace ofn {
inline constexpr int OverwritePrompt = 0x2;
inline constexpr int HideReadOnly = 0x4;
inline constexpr int NoChangeDir = 0x8;
inline constexpr int PathMustExist = 0x800;
inline constexpr int FileMustExist = 0x1000;
}  // namespace ofn

struct FileDialogRequest {
  enum class Mode { Open, Save };
  Mode mode = Mode::Open;
  QString title;
  QString filter;            // "Input Data Files (*.dat)|*.dat", pairs of description and patterns
  QString defaultExtension;  // appended to a chosen name without extension ("dat")
  QString fileName;          // the name the box starts with; usually empty
  int flags = 0;             // ofn:: bits
};

// The screen's mouse pointer: one state, set and reset (not a stack).
enum class MousePointer { Default = 0, SizeAll = 5, Hourglass = 11 };

// The program's window onto the desktop: message boxes, file dialogs, modal
// windows, pauses and yields, child processes, documents, the clock and the
// program's folders. Each of these has one way in, here, so that tests reach
// every one of them through the scripted double.
//
// A process has one services object: the desktop program's DesktopServices,
// or a test's ScriptedServices. Constructing one makes it the process's
// current services object (Services::current()) until it goes; components
// that a host cannot hand one to (the grid control, the painted grid, the
// handler guard) reach it there. Besides the calls it keeps two pieces of
// program state: the current folder (where the file dialogs leave it; the
// process's own working directory is never changed) and the mouse pointer.
class Services {
 public:
  Services();
  virtual ~Services();
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  // The process's services object: the one constructed last that still
  // lives. current() raises "Object variable or With block variable not
  // set" when there is none; currentOrNull() gives null.
  static Services& current();
  static Services* currentOrNull() noexcept;

  // A message box; returns the answer code of the button chosen. Lines of
  // `text` are joined with CR LF. An empty title means DefaultBoxTitle.
  int msgBox(const QString& text, int flags = mb::OKOnly, const QString& title = QString());

  // An open or save dialog. Returns the chosen path, with the default
  // extension appended where the name has none, or nothing when cancelled.
  // Unless the request carries NoChangeDir, the current folder becomes the
  // chosen file's folder.
  std::optional<QString> fileDialog(const FileDialogRequest& request);

  // Shows `window` modally and returns once it is hidden or closed. For a
  // window of the registry: `services.showModal(registry.get<FrmAbout>())`.
  void showModal(QWidget& window);

  // Starts a program and waits for its end while the windows keep painting;
  // user input waits meanwhile. An empty working folder means the current
  // folder. With `console` set the program gets the console window. A
  // standard error file that cannot be made (see ProcessRequest) raises the
  // writers' run-time error before anything starts.
  ProcessOutcome runProcess(ProcessRequest request);

  // Starts a program on its own (a viewer), without waiting. False when it
  // could not be started.
  virtual bool startDetached(const QString& program, const QStringList& arguments) = 0;

  // Opens a document (a manual) in the desktop's program for it.
  virtual bool openDocument(const QString& path) = 0;

  virtual QDateTime now() const = 0;              // local date and time
  virtual QString programFolder() const = 0;      // the program's own folder, no final "/"
  virtual QString userConfigFolder() const = 0;   // the user's configuration folder, no final "/"

  // Waits `milliseconds` while the windows keep painting (a pressed button
  // stays on screen a moment); user input waits meanwhile. The original's
  // Sleep: a timer, never a blocked event loop.
  virtual void pause(int milliseconds) = 0;

  // The original's DoEvents: lets pending paints and other non-input events
  // run. User input stays queued, so nothing the user does runs in the middle
  // of a read or a drawing. A call made while one is already running (in
  // this process) returns at once and does nothing. Returns whether events
  // were processed.
  bool doEvents();

  // The program's current folder (absolute, no final "/"), and a name
  // resolved against it: a bare or relative name lands in the current folder,
  // an absolute path stays as it is.
  QString currentFolder() const { return currentFolder_; }
  void setCurrentFolder(const QString& folder);
  QString resolvePath(const QString& name) const;

  MousePointer mousePointer() const { return pointer_; }
  void setMousePointer(MousePointer pointer);

 protected:
  // What the user does with a message box (text with "\r\n" line ends, the
  // full title), and with a file dialog: the chosen path, or nothing.
  virtual int showMessageBox(const QString& text, int flags, const QString& title) = 0;
  virtual std::optional<QString> showFileDialog(const FileDialogRequest& request, const QString& startFolder) = 0;
  virtual void runModal(QWidget& window) = 0;
  virtual ProcessOutcome startAndWait(const ProcessRequest& request) = 0;

  // Runs a child for real without a console and waits for its end while
  // paints run and user input waits. `input` is written to the child's
  // standard input, which is then closed; its standard output is kept in
  // `output` when given, else dropped.
  static ProcessOutcome runChild(const ProcessRequest& request, const QByteArray& input = {},
                                 QByteArray* output = nullptr);

 private:
  QString currentFolder_;
  MousePointer pointer_ = MousePointer::Default;
  bool pointerApplied_ = false;
};

}  // namespace platform
