#pragma once

#include <QWidget>

#include "platform/controls.h"
#include "platform/window_registry.h"

namespace shell {
class App;
}

namespace inputeditor {

// "Fill Blanks With No Data Values" (frmFillNoData): writes a value that
// stands for missing data into the blank cells of one input grid, named in
// txtWhichGrid by the window that opens it; shown beside that window, so
// that the user can go on working there while it is open, and closed with
// it. A survey's fill goes to the survey shown when "Fill Blanks" is
// pressed.
class FrmFillNoData : public QWidget, public platform::Form {
  Q_OBJECT
 public:
  explicit FrmFillNoData(platform::WindowRegistry& registry);

  // --- Controls, top to bottom
  platform::Label* Label4 = nullptr;  // "Current Grid:"
  platform::TextBox* txtWhichGrid = nullptr;
  platform::Label* Label1 = nullptr;  // "Select a Value to Represent Missing Data:"
  platform::TextBox* txtDataVal = nullptr;
  platform::Label* Label2 = nullptr;  // what the fill does, set by the opener
  platform::Label* Label3 = nullptr;  // "Any negative number may be used."
  platform::CommandButton* cmdOK = nullptr;
  platform::CommandButton* cmdCancel = nullptr;

 private:
  void buildLayout();
  void cmdOK_Click();
  void cmdCancel_Click();

  shell::App& app;
};

}  // namespace inputeditor
