#pragma once

#include <QWidget>

#include "platform/controls.h"
#include "platform/window_registry.h"

namespace shell {

class App;

// "About Tervane" (frmAboutTERVANE): the program's name, version and date
// beside its picture; OK closes it.
class FrmAboutTERVANE : public QWidget, public platform::Form {
  Q_OBJECT
 public:
  explicit FrmAboutTERVANE(platform::WindowRegistry& registry);

  // --- Controls
  QLabel* imgLogo = nullptr;
  platform::Label* lblHeading = nullptr;
  platform::Label* lblTitle = nullptr;
  platform::Label* lblProduct = nullptr;
  platform::Label* lblVersion = nullptr;
  platform::Label* lblDate = nullptr;
  platform::CommandButton* cmdOK = nullptr;

 private:
  void buildLayout();

  // --- Handlers
  void cmdOK_Click();

  App& app;
};

}  // namespace shell
