#include "desktop/resultcharts/plot_all_results.h"

#include "desktop/resultcharts/frm_output.h"
#include "desktop/shell/app.h"

namespace resultcharts {

void PlotAllResults(shell::App& app) {
  if (!app.state.ResultsLoaded) return;
  // The chart window is the one every result chart draws on: the first
  // drawing opens it when the results loader has not.
  app.get<FrmOutput>();
  // The charts' drawing procedures are called here, in their fixed order,
  // and the deviation charts after them, as each chart is built.
}

}  // namespace resultcharts
