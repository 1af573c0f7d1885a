#pragma once

#include <QWidget>

#include "platform/control_array.h"
#include "platform/controls.h"
#include "platform/window_registry.h"

namespace shell {

class App;

// "Edit General Parameter Ranges" (frmEditGP): the years, the largest number
// of ages and of surveys that the input-data window offers. OK checks the
// boxes, warns before narrowing the ranges below the loaded case, stores
// them and rewrites the settings file.
class FrmEditGP : public QWidget, public platform::Form {
  Q_OBJECT
 public:
  explicit FrmEditGP(platform::WindowRegistry& registry);

  void Form_Load() override;

  // --- Controls
  platform::Label* Label1 = nullptr;
  platform::Frame* Frame2 = nullptr;
  platform::ControlArray<platform::TextBox> txtYr;  // 0: first year, 1: last year
  platform::Label* Label2 = nullptr;                // "to" between the years
  platform::CheckBox* chkAuto = nullptr;
  platform::Frame* Frame3 = nullptr;
  platform::Label* lblAgeStart = nullptr;
  platform::Label* Label3 = nullptr;
  platform::TextBox* txtAges = nullptr;
  platform::Frame* Frame4 = nullptr;
  platform::Label* lblSurveyStart = nullptr;
  platform::Label* Label4 = nullptr;
  platform::TextBox* txtSurveys = nullptr;
  platform::Label* Label7 = nullptr;
  platform::CommandButton* cmdOK = nullptr;
  platform::CommandButton* cmdCancel = nullptr;

 private:
  void buildLayout();
  // The last-year box following the current year (or not).
  void showLastYear(bool followsCurrent);
  // Whether the new ranges would cut the case the grids are sized for.
  bool conflictsWithCase(double firstYear, double lastYear, double maxAges, double maxSurveys) const;

  // --- Handlers
  void chkAuto_Click();
  void cmdOK_Click();
  void cmdCancel_Click();

  App& app;
};

}  // namespace shell
