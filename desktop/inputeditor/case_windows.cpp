/*
 * Carries out the declared steps on the shell App: file labels are recoloured in place, and the
 * close functions unload document windows and switch off command groups. closeResultsOfOldShape
 * builds on closeLoadedResults.
 */
#include "desktop/inputeditor/case_windows.h"

#include "desktop/app/app.h"
#include "platform/controls.h"
#include "platform/olecolor.h"

namespace inputeditor {

void showFileName(platform::Label& label, const QString& path) {
  const QString none = QStringLiteral("None Selected");
  // A path that already reads "None Selected" counts as empty, so the label's own caption passed
  // back keeps it red.
  if (path.isEmpty() || path == none) {
    label.setCaption(none);
    label.setForeColor(platform::rgb(255, 0, 0));
  } else {
    label.setCaption(path);
    label.setForeColor(platform::rgb(0, 0, 255));
  }
}

void closeInputCharts(shell::App& app) {
  app.unload({shell::DocumentWindow::InputCharts});
  app.commands().enable(shell::CommandGroup::PlotInput, false);
}

bool closeLoadedResults(shell::App& app) {
  const shell::CaseState& s = app.state;
  if (!s.ResultsLoaded && !s.StdDevAvailable && !s.ParEstimatesAvailable) return false;
  app.unload({shell::DocumentWindow::ResultCharts, shell::DocumentWindow::ResultTables,
              shell::DocumentWindow::OutputParameters});
  app.commands().enable(shell::CommandGroup::Scan, false);
  return true;
}

void closeResultsOfOldShape(shell::App& app) {
  closeLoadedResults(app);
  // Repeated because closeLoadedResults disables Scan only when one of its three flags is set.
  app.commands().enable(shell::CommandGroup::Scan, false);
}

}  // namespace inputeditor
