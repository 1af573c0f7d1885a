#pragma once

#include <QWidget>

#include "platform/controls.h"
#include "platform/list_controls.h"
#include "platform/window_registry.h"

namespace cellworks {
class CellSheet;
}

namespace shell {
class App;
}

namespace casefiles {

// "Select VPA Indices" (frmVPAIndices): the modal dialog of the VPA import,
// where the user spreads the survey indices of a VPA/ADAPT file over the
// surveys of the new case. The import fills lstVPA and lblVPAFile and shows
// it; Import hands the assignment to WriteSurveySelectionFile and closes.
//
// The assignment list lstTERVANE holds, for each survey k in order, its
// header line ("========= Tervane Survey k: title ========="), the indices
// assigned to it, and one empty line; every operation keeps that shape.
// An index picked up from lstVPA is carried (the size-all pointer) until it
// is dropped on a line of lstTERVANE, lstVPA is clicked again or the dialog
// closes.
class FrmVPAIndices : public QWidget, public platform::Form {
  Q_OBJECT
 public:
  explicit FrmVPAIndices(platform::WindowRegistry& registry);

  void Form_Load() override;
  void Form_Unload() override;

  // The header line of survey k with its title.
  static QString surveyHeaderLine(int survey, const QString& title);
  static bool isHeaderLine(const QString& line) { return line.startsWith(u'='); }

  // Whether an index is being carried from lstVPA to the assignment list.
  bool carrying() const { return carrying_; }

  // --- Controls
  platform::Frame* Frame4 = nullptr;  // "Choose the Number of Tervane Surveys and Enter a Title"
  platform::Label* Label1 = nullptr;
  platform::ComboBox* cmbNSurv = nullptr;
  platform::Label* Label4 = nullptr;
  cellworks::CellSheet* CellSheet1 = nullptr;  // the survey titles
  platform::Frame* Frame5 = nullptr;  // "Assign VPA Indices to Tervane Surveys"
  platform::Frame* Frame1 = nullptr;  // "VPA Indices"
  platform::Label* Label3 = nullptr;
  platform::ListBox* lstVPA = nullptr;  // sorted
  platform::Frame* Frame2 = nullptr;  // "Tervane Surveys"
  platform::Label* Label2 = nullptr;
  platform::Label* Label5 = nullptr;
  platform::ListBox* lstTERVANE = nullptr;  // the assignment list
  platform::CommandButton* cmdImport = nullptr;
  platform::CommandButton* cmdCancel = nullptr;
  platform::Label* lblVPAFile = nullptr;  // hidden: the chosen VPA/ADAPT path

 private:
  void buildLayout();

  // --- Handlers
  void cmbNSurv_Click();
  void CellSheet1_Click();
  void lstVPA_Click();
  void lstTERVANE_Click();
  void lstTERVANE_DblClick();
  void lstTERVANE_MouseDown(int Button, int Shift, double X, double Y);
  void lstTERVANE_MouseUp(int Button, int Shift, double X, double Y);
  void cmdImport_Click();
  void cmdCancel_Click();

  // Rewrites every header line with the titles now in the grid.
  void RefreshSurveyHeaders();
  void setCarrying(bool on);
  // The lines of the assignment list that stand under surveys first..last.
  QStringList indicesOfSurveys(int first, int last) const;

  shell::App& app;
  int ShownSurveyCount = 0;  // the surveys the grid and the list are built for
  int DragFromIndex = -1;    // the line selected when a button went down
  int DropIndex = -1;        // the line selected when it came up
  bool carrying_ = false;
};

}  // namespace casefiles
