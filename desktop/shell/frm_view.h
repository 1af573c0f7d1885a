#pragma once

#include <QTextEdit>
#include <QWidget>

#include "platform/controls.h"
#include "platform/window_registry.h"

namespace shell {

class App;

// The built-in text viewer "frmView": a read-only text in a fixed-pitch
// font, wrapped only beyond twice the box's width, with a button that copies
// the selected text. ViewTextFile fills and shows it.
class FrmView : public QWidget, public platform::Form {
  Q_OBJECT
 public:
  explicit FrmView(platform::WindowRegistry& registry);

  void Form_Load() override;

  // --- Controls
  QTextEdit* rtfView = nullptr;
  platform::CommandButton* cmdCopy = nullptr;
  platform::CommandButton* cmdCancel = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildLayout();
  void Form_Resize();

  // --- Handlers
  void cmdCopy_Click();
  void cmdCancel_Click();

  App& app;
};

}  // namespace shell
