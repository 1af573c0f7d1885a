#pragma once

#include "platform/services.h"

namespace platform {

// The services object of the running desktop program: real message boxes,
// file dialogs, modal windows, pauses, child processes and documents.
class DesktopServices : public Services {
 public:
  bool startDetached(const QString& program, const QStringList& arguments) override;
  bool openDocument(const QString& path) override;
  QDateTime now() const override;
  QString programFolder() const override;
  QString userConfigFolder() const override;
  void pause(int milliseconds) override;

 protected:
  int showMessageBox(const QString& text, int flags, const QString& title) override;
  std::optional<QString> showFileDialog(const FileDialogRequest& request, const QString& startFolder) override;
  void runModal(QWidget& window) override;
  ProcessOutcome startAndWait(const ProcessRequest& request) override;
};

}  // namespace platform
