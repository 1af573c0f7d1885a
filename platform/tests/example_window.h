// The small window of platform/README.md, built as the README shows it: a
// test keeps the example honest.
#pragma once

#include <QVBoxLayout>

#include "platform/controls.h"
#include "platform/handler_guard.h"
#include "platform/list_controls.h"
#include "platform/services.h"
#include "platform/window_registry.h"

namespace example {

using namespace platform;

// FrmSurvey is both a QWidget and a Form of Kind::MdiChild. WindowRegistry constructs it and hands
// it the registry's Services, which every question box and process request goes through, so a test
// can script them.
class FrmSurvey : public QWidget, public Form {
 public:
  explicit FrmSurvey(WindowRegistry& registry) : Form(Kind::MdiChild), services_(registry.services()) {
    setObjectName("frmSurvey");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cmbYear = new ComboBox(this));
    layout->addWidget(lblYear = new Label(QString(), this));
    layout->addWidget(cmdRun = new CommandButton("Run", this));
    // Both handlers go through connectGuarded, so an error raised inside one is shown in a box and
    // stops at that handler.
    connectGuarded(cmbYear, &ComboBox::Click, this, &FrmSurvey::cmbYear_Click);
    connectGuarded(cmdRun, &CommandButton::Click, this, &FrmSurvey::cmdRun_Click);
  }
  // Adds the six years 1990 to 1995 and selects none, so lblYear stays empty until a Click.
  void Form_Load() override {
    for (int year = 1990; year <= 1995; ++year) cmbYear->AddItem(QString::number(year));
  }
  void cmbYear_Click() { lblYear->setCaption("Last year: " + cmbYear->Text()); }
  void cmdRun_Click() {
    // Any answer other than Yes returns before a process is requested.
    if (services_.msgBox("Run the estimator now?", mb::YesNo + mb::Question) != answer::Yes) return;
    ProcessRequest run;
    run.program = services_.programFolder() + "/tervane";
    run.arguments = {"-ind", "case.dat", "-ainp", "case.pin"};
    run.console = true;
    // An outcome with no process created becomes a FileNotFound run-time error.
    if (!services_.runProcess(run).created) raiseError(err::FileNotFound);
  }
  ComboBox* cmbYear = nullptr;
  Label* lblYear = nullptr;
  CommandButton* cmdRun = nullptr;
 private:
  Services& services_;
};

}  // namespace example
