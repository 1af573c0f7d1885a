#pragma once

#include <QWidget>

#include "platform/controls.h"
#include "platform/window_registry.h"

namespace inputeditor {

// "Fill Blanks With No Data Values" (frmFillNoData): writes a value that
// stands for missing data into the blank cells of one input grid, named in
// txtWhichGrid by the window that opens it; shown beside that window.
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
};

}  // namespace inputeditor
