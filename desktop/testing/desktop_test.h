#pragma once

#include <gtest/gtest.h>

#include <functional>

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>

#include "desktop/app/app.h"
#include "desktop/shell/frm_main.h"
#include "desktop/shell/program_floors.h"
#include "platform/files.h"
#include "platform/testing/scripted_services.h"

namespace desktop::testing {

// The fixture of a desktop test: a program folder of its own, the scripted
// services (clock at 5 March 2008, 14:07) and the App; start() loads the
// main window, which runs the program's start-up. Windows are then driven
// through their controls and menu items; boxes, file dialogs and modal
// windows are answered through `services`.
class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override { services.setProgramFolder(folder.path()); }
  void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  shell::FrmMain& start() { return app.get<shell::FrmMain>(); }

  // What the user does in window W when it is next shown modally; the
  // action must close it.
  template <class W>
  void inModal(std::function<void(W&)> action) {
    services.onModal([action = std::move(action)](QWidget& window) { action(dynamic_cast<W&>(window)); });
  }

  // A program (an executable file) in the program folder.
  QString executable(const QString& name) const {
    const QString file = path(name);
    platform::writeFileBytes(file, "#!/bin/sh\n");
    QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::ExeOwner);
    return file;
  }

  // A path in the program folder.
  QString path(const QString& name) const { return folder.path() + u'/' + name; }

  // A file's bytes as they stand; empty when it cannot be read. Files are
  // written with platform::writeFileBytes.
  static QByteArray readBytes(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QTemporaryDir folder;
  platform::ScriptedServices services;
  shell::App app{services, shell::programFloors()};
};

}  // namespace desktop::testing
