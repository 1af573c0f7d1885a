#pragma once

#include <cstdio>
#include <functional>
#include <utility>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QString>
#include <QTabWidget>
#include <QWidget>

#include "desktop/app/app.h"
#include "desktop/shell/frm_main.h"
#include "desktop/shell/program_floors.h"
#include "desktop/testing/scratch_folder.h"
#include "platform/desktop_services.h"
#include "platform/window_picture.h"

namespace desktop::testing {

// The services of a program that writes pictures of windows: the desktop's
// own, except that a window shown modally is pictured into
// <folder>/<object name>.png and closed at once, the program's folder is the
// one given (an empty folder: no settings file), and the clock stands still.
// Open a dialog through its menu item and its picture is written. A message
// box is never shown: its text goes to standard error and it is answered OK,
// counted in boxes(), so that a picture program reports it instead of
// waiting for a user.
class PictureServices : public platform::DesktopServices {
 public:
  PictureServices(QString pictures, QString programFolder)
      : pictures_(std::move(pictures)), programFolder_(std::move(programFolder)) {}

  void setApp(shell::App& app) { app_ = &app; }
  int written() const { return written_; }
  int boxes() const { return boxes_; }

  QString programFolder() const override { return programFolder_; }
  QDateTime now() const override { return QDateTime(QDate(2008, 5, 14), QTime(10, 30)); }
  // What the next window shown modally gets instead of its own picture (a
  // picture of it over the window that opened it, say); the action must
  // close it.
  void onNextModal(std::function<void(QWidget&)> action) { nextModal_ = std::move(action); }

  void runModal(QWidget& window) override {
    window.show();
    if (nextModal_) {
      const auto action = std::exchange(nextModal_, {});
      action(window);
      return;
    }
    const QString file = pictures_ + u'/' + window.objectName() + QStringLiteral(".png");
    if (platform::saveWindowPicture(window, file)) {
      ++written_;
    } else {
      std::fprintf(stderr, "could not write %s\n", qPrintable(file));
    }
    if (app_) app_->unload(window);
  }

 protected:
  int showMessageBox(const QString& text, int, const QString&) override {
    ++boxes_;
    std::fprintf(stderr, "message box: %s\n", qPrintable(text));
    return platform::answer::OK;
  }

 private:
  QString pictures_;
  QString programFolder_;
  shell::App* app_ = nullptr;
  int written_ = 0;
  int boxes_ = 0;
  std::function<void(QWidget&)> nextModal_;
};

// The folder of pictures named `named` on a command line, created. When
// TERVANE_PICTURE_ROOT names a folder, the named folder lies under it (its
// absolute path appended, as DESTDIR places an installation): the tests run
// as another user (scripts/test-as-nobody.sh) write their pictures into a
// folder of that user's own instead of the build folder.
inline QString picturePath(const QString& named) {
  QString folder = QDir(named).absolutePath();
  const QString root = qEnvironmentVariable("TERVANE_PICTURE_ROOT");
  if (!root.isEmpty()) folder = QDir::cleanPath(root + u'/' + folder);
  QDir().mkpath(folder);
  return folder;
}

// The folder a picture program writes into: its one argument
// (picturePath). Empty, after a usage line on standard error, when it was
// not given.
inline QString pictureFolder(int argc, char** argv, const char* program) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", program);
    return QString();
  }
  return picturePath(QString::fromLocal8Bit(argv[1]));
}

// Writes <folder>/<name>.png of `window`, on page `tab` of `tabs` when
// given, once the event loop has drawn what is pending. A failure is
// reported on standard error.
inline bool savePicture(QWidget& window, const QString& folder, const QString& name, QTabWidget* tabs = nullptr,
                        int tab = -1) {
  QCoreApplication::processEvents();
  const QString file = folder + u'/' + name + QStringLiteral(".png");
  if (platform::saveWindowPicture(window, file, tabs, tab)) return true;
  std::fprintf(stderr, "could not write %s\n", qPrintable(file));
  return false;
}

// The desktop program of a picture program: the folder named after the
// program under the system's temporary folder (`scratch`, where the program
// keeps the cases it uses, in folders of their own), with an empty program
// folder in it (no settings file), the picture services and the App. The
// paths the windows show are then the same on every run.
struct PictureDesk {
  PictureDesk(const QString& pictures, const QString& program)
      : scratch(program), programFolder(scratch.folder(QStringLiteral("program"))), services(pictures, programFolder),
        app(services, shell::programFloors()) {
    services.setApp(app);
  }
  // The main window at the given size, shown: the frame of every picture.
  shell::FrmMain& showMain(int width, int height) {
    shell::FrmMain& main = app.get<shell::FrmMain>();
    main.resize(width, height);
    main.show();
    return main;
  }
  ScratchFolder scratch;
  QString programFolder;
  PictureServices services;
  shell::App app;
};

}  // namespace desktop::testing
