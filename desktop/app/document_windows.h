#pragma once

namespace shell {

// The document windows of a case, each by its type, as code on any floor
// finds and closes them through the App (`app.find(DocumentWindow::...)`,
// `app.unload({DocumentWindow::ResultCharts, ...})`), whether or not it may
// include the window's class: a name that is not one of these does not
// compile. Each window's class says which it is (CaseDocument, below).
enum class DocumentWindow {
  InputData,         // "Input Data", inputeditor::FrmInput (frmInput)
  Parameters,        // "Input Parameter Values", inputeditor::FrmPin (frmPin)
  InputCharts,       // the input charts, inputcharts::FrmPlotInput (frmPlotInput)
  ResultCharts,      // "Output Data Plots", resultcharts::FrmOutput (frmOutput)
  ResultTables,      // "Output Data", results::FrmOutputData (frmOutputData)
  OutputParameters,  // "Output Parameters", results::FrmSTD (frmSTD)
};

// What a document window of the case is besides its widget and its
// platform::Form: which of the case's windows it is. The App finds it
// among the loaded windows by this.
class CaseDocument {
 public:
  explicit CaseDocument(DocumentWindow window) : window_(window) {}
  virtual ~CaseDocument() = default;
  CaseDocument(const CaseDocument&) = delete;
  CaseDocument& operator=(const CaseDocument&) = delete;

  DocumentWindow documentWindow() const { return window_; }

 private:
  DocumentWindow window_;
};

}  // namespace shell
