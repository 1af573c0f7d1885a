#pragma once

#include <QDir>

#include "desktop/casefiles/case_work.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/vpaimport/import_vpa_case.h"
#include "desktop/vpaimport/survey_selection_file.h"
#include "desktop/vpaimport/tests/vpa_import_test.h"
#include "platform/process_runner.h"
#include "platform/services.h"

namespace casefiles::testing {

// The import road with the program started and a case loaded: the VPA file
// lies in a folder of its own, "vpa runs/Stock.dat".
class ImportRoadTest : public VpaImportTest {
 public:
  // Table rows arrange their case through these.
  using VpaImportTest::inModal;
  using VpaImportTest::services;
  void SetUp() override {
    VpaImportTest::SetUp();
    vpaFolder = path(QStringLiteral("vpa runs/"));
    QDir().mkpath(vpaFolder);
    vpaPath = vpaFolder + QStringLiteral("Stock.dat");
    platform::writeFileBytes(vpaPath, "VPA/ADAPT V 2.1\r\n");
    loadCase();
  }

  // A case in the windows, as its file holds it: what a stop of the road
  // must leave as it is.
  void loadCase() {
    app.get<inputeditor::FrmInput>().txtModel->setText(QStringLiteral("the loaded case"));
    app.state.DataFileLoaded = true;
    casefiles::inputDataMatchesFile(app);
  }
  ::testing::AssertionResult loadedCaseStays() {
    auto* input = app.find<inputeditor::FrmInput>();
    if (!input) return ::testing::AssertionFailure() << "the input-data window was closed";
    if (input->txtModel->Text() != QLatin1String("the loaded case")) {
      return ::testing::AssertionFailure() << "the window holds " << input->txtModel->Text().toStdString();
    }
    if (!app.state.DataFileLoaded) return ::testing::AssertionFailure() << "DataFileLoaded was cleared";
    return ::testing::AssertionSuccess();
  }

  // The user chooses the VPA file and, in the dialog, assigns the first
  // index to survey 1 and imports.
  void chooseAndAssign(const QString& file) {
    services.chooseFile(file);
    inModal<FrmVPAIndices>([](FrmVPAIndices& d) {
      d.lstVPA->setListIndex(0);
      d.lstTERVANE->setListIndex(0);
      d.cmdImport->click();
    });
  }
  void chooseAndAssign() { chooseAndAssign(vpaPath); }

  QString caseFile(const char* ending) const { return vpaFolder + QStringLiteral("Stock_tervane.") + QLatin1String(ending); }

  QString vpaFolder;
  QString vpaPath;
};

}  // namespace casefiles::testing
