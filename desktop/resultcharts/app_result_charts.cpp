// The result charts as the result readers and the result-table windows
// reach them through the App (desktop/app/result_charts.h).
#include "desktop/resultcharts/app_result_charts.h"

#include "desktop/app/app.h"
#include "desktop/resultcharts/frm_output.h"
#include "desktop/resultcharts/plot_all_results.h"
#include "desktop/resultcharts/sample_size_and_deviations.h"

namespace resultcharts {

namespace {

class ResultChartsOfApp final : public shell::ResultCharts {
 public:
  explicit ResultChartsOfApp(shell::App& app) : app_(app) {}

  void showFindings() override { app_.get<FrmOutput>().showFindings(); }
  void showFirstTab() override { app_.get<FrmOutput>().SSTab1->setTab(0); }
  void plotAll() override { PlotAllResults(app_); }
  void plotRecruitmentDeviations() override { PlotRecruitmentDeviationsStd(app_); }
  void plotFDeviations() override { PlotFDeviationsStd(app_); }

 private:
  shell::App& app_;
};

}  // namespace

std::unique_ptr<shell::ResultCharts> makeResultCharts(shell::App& app) {
  return std::make_unique<ResultChartsOfApp>(app);
}

}  // namespace resultcharts
