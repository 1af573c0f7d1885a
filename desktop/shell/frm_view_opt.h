#pragma once

#include <QWidget>

#include "platform/control_array.h"
#include "platform/controls.h"
#include "platform/window_registry.h"

namespace shell {

class App;

// "File Viewing Options" (frmViewOpt): the built-in viewer, or a program the
// user browses for. Save stores the program only when it exists and
// rewrites the settings file.
class FrmViewOpt : public QWidget, public platform::Form {
  Q_OBJECT
 public:
  explicit FrmViewOpt(platform::WindowRegistry& registry);

  void Form_Load() override;

  // --- Controls
  platform::Frame* Frame1 = nullptr;
  platform::ControlArray<platform::OptionButton> optView;  // 0: built-in viewer, 1: a program
  platform::Frame* framView = nullptr;
  platform::Label* lblFile = nullptr;
  platform::CommandButton* cmdBrowse = nullptr;
  platform::CommandButton* cmdOK = nullptr;
  platform::CommandButton* cmdCancel = nullptr;

 private:
  void buildLayout();

  // --- Handlers
  void optView_Click(int index);
  void cmdBrowse_Click();
  void cmdOK_Click();
  void cmdCancel_Click();

  App& app;
};

// The Browse button's file box: the chosen program's path into lblFile.
// A cancelled box, or any error while it runs, ends it silently.
void SelectFileViewer(App& app);

}  // namespace shell
