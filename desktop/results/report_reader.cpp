#include "desktop/results/report_reader.h"

#include <optional>

#include "desktop/app/app.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/results/frm_output_data.h"
#include "desktop/results/frm_std.h"
#include "desktop/results/par_reader.h"
#include "desktop/results/report_scan.h"
#include "desktop/results/std_reader.h"
#include "platform/files.h"
#include "platform/handler_guard.h"
#include "platform/services.h"

namespace results {

namespace {

// The report's stretches in the order the estimator writes them.
const std::vector<report::Stretch>& reportStretches() {
  static const std::vector<report::Stretch> stretches = [] {
    std::vector<report::Stretch> all;
    for (auto part : {report::NumbersAndFishingMortality, report::SurveyIndicesAndFisheryCompositions,
                      report::SurveyCompositionsAndBiomass, report::RecruitmentCatchAndFRatios,
                      report::StatusSelectivityAndLikelihood, report::ErrorsMortalityAndBiomassAtAge}) {
      for (report::Stretch& stretch : part()) all.push_back(std::move(stretch));
    }
    return all;
  }();
  return stretches;
}

// The case's copy of an output file as a directory search finds it; nothing
// for an empty name or a missing file.
std::optional<QString> stored(const QString& name) {
  if (name.isEmpty()) return std::nullopt;
  return platform::findFileNoCase(name);
}

}  // namespace

QString ReferenceYearText(shell::App& app) { return app.get<inputeditor::FrmInput>().cmbRefYr->Text(); }

void ScanModelResults(shell::App& app) {
  platform::Services& services = app.services();
  shell::CaseState& s = app.state;
  const std::optional<QString> report = stored(s.ReportFileName);
  if (!report) {
    services.msgBox(QStringLiteral("Report File Missing"), platform::mb::Exclamation);
    return;
  }
  if (!stored(s.StdFileName)) {
    services.msgBox(QStringLiteral("Standard Deviation File Missing"), platform::mb::Exclamation);
    return;
  }
  if (!stored(s.ParFileName)) {
    services.msgBox(QStringLiteral("Output Parameter File Missing"), platform::mb::Exclamation);
    return;
  }

  services.setMousePointer(platform::MousePointer::Hourglass);
  // What an earlier scan found goes with its results.
  s.StdDevsMissing = false;
  try {
    {
      report::Scan scan(app, *report);
      scan.readLine();
      if (!scan.line().toUpper().contains(QStringLiteral("VERSION 1.4"))) {
        services.msgBox(platform::joinLines({QStringLiteral("Output Files Not Current."),
                                             QStringLiteral("Please Run Model Before Proceeding.")}),
                        platform::mb::Information);
        services.setMousePointer(platform::MousePointer::Default);
        return;
      }
      for (const report::Stretch& stretch : reportStretches()) scan.run(stretch);
    }  // the report is closed

    FrmOutputData& data = app.get<FrmOutputData>();
    data.SSTab2->setTab(0);
    data.SSTab3->setTab(0);
    app.resultCharts().showFirstTab();
    s.StdDevAvailable = false;
    s.ParEstimatesAvailable = false;
    // Each reader traps its own failures and gives the pointer back at its
    // end; without standard deviations the estimates come from the output
    // parameter file.
    if (stored(s.StdFileName)) ReadStdDevFile(app);
    if (!s.StdDevAvailable) ReadParFileEstimates(app);
    s.ResultsLoaded = true;
    app.resultCharts().plotAll();
    app.showWindow(app.get<FrmOutputData>());
  } catch (...) {
    services.setMousePointer(platform::MousePointer::Default);
    platform::reportTrappedError(services, {QStringLiteral("Error Scanning in Report File"), s.ReportFileName});
    app.unload({shell::DocumentWindow::ResultCharts, shell::DocumentWindow::ResultTables,
                shell::DocumentWindow::OutputParameters});
  }
}

}  // namespace results
