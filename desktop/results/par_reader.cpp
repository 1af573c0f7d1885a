// The output parameter file as the reader takes it: a first line with the
// number of parameters and the objective function value, then a name line
// "# <name>:" for each estimated parameter, in the estimator's order, with
// its values on the line (a per-period matrix on one line per period)
// directly after it. The file holds no standard deviations.
#include "desktop/results/par_reader.h"

#include <optional>

#include "desktop/app/app.h"
#include "desktop/app/utils.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/results/frm_output_data.h"
#include "desktop/results/frm_std.h"
#include "desktop/results/parameter_tables.h"
#include "desktop/results/report_blocks.h"
#include "desktop/results/report_grids.h"
#include "desktop/results/report_scan.h"
#include "platform/files.h"
#include "platform/handler_guard.h"
#include "platform/olecolor.h"
#include "platform/runtime_error.h"
#include "platform/services.h"

namespace results {

namespace {

using report::across;
using report::Count;
using report::down;
using report::estimate;
using report::Letters;
using report::Missing;
using report::Target;

// A parameter block: the text its name line holds once converted to
// `letters`, its values (element i of `count` into `target`), the notice
// when no line holds the text, and whether its places then show "N/A".
// The per-period fishery selectivity has a value line per period.
struct Block {
  Letters letters;
  const char* key;
  Target target;
  Count count;
  const char* missing;
  bool fillMissing;
  bool perPeriod = false;
};

// Searched in this order, each from where the last stopped.
const Block Blocks[] = {
    {Letters::Upper, "# M:", estimate(0), Count::One, "Unable to Retrieve M from Output Parameter File", true},
    {Letters::Lower, "mean_log_rec", estimate(1), Count::One,
     "Unable to Retrieve Mean Log Recruitment from Output Parameter File", true},
    {Letters::Lower, "rec_dev", down(StdGrid::RecruitmentDeviations, 1), Count::RecruitmentYears,
     "Unable to Retrieve Recruitment Deviations from Output Parameter File", true},
    {Letters::Lower, "log_avg_fmort", estimate(2), Count::One,
     "Unable to Retrieve Log of Average F from Output Parameter File", true},
    {Letters::Lower, "fmort_dev", down(StdGrid::FishingMortalityDeviations, 1), Count::Years,
     "Unable to Retrieve Fishing Mortality Deviations from Output Parameter File", true},
    {Letters::Upper, "# QCPUE", estimate(3), Count::One, "Unable to Retrieve CPUE q from Output Parameter File", true},
    {Letters::Upper, "EXP_CPUE", estimate(4), Count::One,
     "Unable to Retrieve CPUE Exponent from Output Parameter File", true},
    {Letters::Lower, "log_gamma_fish", across(StdGrid::FisherySelectivityParameters, 1, 0), Count::Periods,
     "Unable to Retrieve the Fishery Selectivity Log Gamma from Output Parameter File", false},
    {Letters::Lower, "log_beta_fish", across(StdGrid::FisherySelectivityParameters, 2, 0), Count::Periods,
     "Unable to Retrieve Fishery Selectivity Log Beta from Output Parameter File", false},
    {Letters::Lower, "log_a50_fish", across(StdGrid::FisherySelectivityParameters, 3, 0), Count::Periods,
     "Unable to Retrieve Fishery Selectivity Log a50 from Output Parameter File", false},
    {Letters::Lower, "log_sel_period_fish", across(StdGrid::FisherySelectivityParameters, 4, 0), Count::Periods,
     "Unable to Retrieve Log of Fishery Selectivity Parameters from Output Parameter File", false, true},
    {Letters::Upper, "QSURVEY", across(StdGrid::SurveyParameters, 1, 0), Count::Surveys,
     "Unable to Retrieve Survey q from Output Parameter File", true},
    {Letters::Upper, "EXP_SURVEY", across(StdGrid::SurveyParameters, 2, 0), Count::Surveys,
     "Unable to Retrieve Survey Exponent from Output Parameter File", true},
    {Letters::Lower, "log_gamma_survey", across(StdGrid::SurveyParameters, 3, 0), Count::Surveys,
     "Unable to Retrieve Survey Log Gamma from Output Parameter File", true},
    {Letters::Lower, "log_beta_survey", across(StdGrid::SurveyParameters, 4, 0), Count::Surveys,
     "Unable to Retrieve Survey Log Beta from Output Parameter File", true},
    {Letters::Lower, "log_a50_survey", across(StdGrid::SurveyParameters, 5, 0), Count::Surveys,
     "Unable to Retrieve Survey Log a50 from Output Parameter File", true},
};

// "N/A" in column `column` of every row below the header.
void missingColumn(platform::FlexGrid& grid, int column) {
  for (int r = 1; r < grid.Rows(); ++r) grid.setTextMatrix(r, column, Missing);
}

// Without standard deviations: "N/A" in every standard-deviation place of
// "Output Data" that the report left for them. The row "Last Year Std.
// Dev." of the numbers at age keeps what it holds.
void markOutputDataStdDevsMissing(shell::App& app) {
  FrmOutputData& data = app.get<FrmOutputData>();
  platform::FlexGrid& numbers = data.MSFlexGrid(OutputDataGrid::NumbersAtAge);
  for (int c = 1; c < numbers.Cols(); ++c) numbers.setTextMatrix(numbers.Rows() - 1, c, Missing);
  for (int c : {2, 4, 6}) missingColumn(data.MSFlexGrid(OutputDataGrid::BiomassTotals), c);
  for (int i = 0; i <= 3; ++i) data.lblRatioStdDev(i).setCaption(Missing);
  for (OutputDataGrid grid : {OutputDataGrid::Recruitment, OutputDataGrid::SurplusProduction, OutputDataGrid::AverageF})
    missingColumn(data.MSFlexGrid(grid), 2);
  for (int i : {4, 5}) data.lblRatioStdDev(i).setCaption(Missing);
}

// "Output Parameters" laid out for estimates alone, grid by grid: every
// standard deviation "N/A", and the fishery selectivity values too until
// the file gives them.
void layOutForEstimates(shell::App& app) {
  const shell::CaseState& s = app.state;
  FrmSTD& window = app.get<FrmSTD>();
  report::SetUpRecruitmentDevGrid(window.MSFlexGrid(StdGrid::RecruitmentDeviations), s);
  missingColumn(window.MSFlexGrid(StdGrid::RecruitmentDeviations), 2);
  report::SetUpFDevGrid(window.MSFlexGrid(StdGrid::FishingMortalityDeviations), s);
  missingColumn(window.MSFlexGrid(StdGrid::FishingMortalityDeviations), 2);
  report::SetUpFisherySelectivityGrid(window.MSFlexGrid(StdGrid::FisherySelectivityParameters), s);
  report::fillMissing(window.MSFlexGrid(StdGrid::FisherySelectivityParameters), 1);
  platform::FlexGrid& surveys = window.MSFlexGrid(StdGrid::SurveyParameters);
  report::SetUpSurveyParameterGrid(surveys, s);
  for (int k = 1; k <= s.CaseNumSurveys; ++k) {
    for (int r = 1; r <= 5; ++r) surveys.setTextMatrix(r, 2 * k, Missing);
  }
}

// Line p of the per-period selectivity: age 1 always takes the line's first
// word; a later age only a word the line has, so that ages the period does
// not estimate keep "N/A".
void readSelectivityPeriod(shell::App& app, int p, const QString& line) {
  platform::FlexGrid& grid = gridOf(app, StdGrid::FisherySelectivityParameters);
  const int ages = app.state.CaseNumAges;
  grid.setTextMatrix(4, 2 * p - 1, report::Scan::word(line, 1));
  const QStringList later = report::Scan::words(line, 2, ages - 1);
  for (int a = 2; a <= ages; ++a) {
    if (!later[a - 2].trimmed().isEmpty()) grid.setTextMatrix(a + 3, 2 * p - 1, later[a - 2]);
  }
}

// Searches forward for the block's name line and reads its value lines
// (past the end of the file: "Input past end of file"); true when found. A
// search that misses has read to the end of the file.
bool search(shell::App& app, platform::TextFileReader& file, const Block& block) {
  const QString key = QString::fromLatin1(block.key);
  while (!file.atEnd()) {
    const QString line = file.readLine();
    if (!(block.letters == Letters::Upper ? line.toUpper() : line.toLower()).contains(key)) continue;
    const int count = report::countOf(app.state, block.count);
    if (block.perPeriod) {
      for (int p = 1; p <= count; ++p) readSelectivityPeriod(app, p, file.readLine());
    } else {
      const QStringList values = report::Scan::words(file.readLine(), 1, count);
      for (int i = 1; i <= count; ++i) report::put(app, block.target, i, values[i - 1]);
    }
    return true;
  }
  return false;
}

void missed(shell::App& app, const Block& block) {
  app.services().msgBox(QString::fromLatin1(block.missing), platform::mb::Exclamation);
  if (!block.fillMissing) return;
  const int count = report::countOf(app.state, block.count);
  for (int i = 1; i <= count; ++i) report::put(app, block.target, i, Missing);
}

// "Output Data" to the front, on its first tab.
void showOutputData(shell::App& app) {
  FrmOutputData& data = app.get<FrmOutputData>();
  app.showWindow(data);
  data.SSTab1->setTab(0);
}

}  // namespace

void switchOffLevelBox(platform::TextBox& box) {
  box.setText(QString());
  box.setEnabled(false);
  box.setBackColor(platform::color::ButtonFace);
}

void ReadParFileEstimates(shell::App& app) {
  platform::Services& services = app.services();
  shell::CaseState& s = app.state;
  s.ParEstimatesAvailable = false;
  try {
    markOutputDataStdDevsMissing(app);
    s.StdDevsMissing = true;
    app.resultCharts().showFindings();
    FrmSTD& window = app.get<FrmSTD>();
    for (int i = 0; i <= 4; ++i) window.lblStd(i).setCaption(Missing);
    layOutForEstimates(app);
    for (int i : {6, 7}) {
      switchOffLevelBox(window.txtSTDplus(i));
      switchOffLevelBox(window.txtSTDminus(i));
    }
    window.cmdPlot19->setEnabled(false);
    window.cmdPlot20->setEnabled(false);

    // The case's root, as the run stores its copies under it.
    const QString caseFile = app.get<inputeditor::FrmInput>().lblCTL->Caption();
    const std::optional<QString> path =
        platform::findFileNoCase(services.resolvePath(shell::caseRoot(caseFile) + QStringLiteral("par")));
    if (!path) {
      services.msgBox(QStringLiteral("Output Parameter File Missing"), platform::mb::Exclamation);
      app.unload({shell::DocumentWindow::OutputParameters});
      services.setMousePointer(platform::MousePointer::Default);
      app.resultCharts().plotAll();
      showOutputData(app);
      return;
    }

    bool anyFound = false;
    {
      platform::TextFileReader file(*path, platform::LineBreaks::AnyStrayLf);
      for (const Block& block : Blocks) {
        if (search(app, file, block)) {
          anyFound = true;
        } else {
          missed(app, block);
        }
      }
    }  // the file is closed
    // A file without a single block gave no estimates: the deviation charts
    // and the plot collection must not take it as read.
    s.ParEstimatesAvailable = anyFound;
    services.setMousePointer(platform::MousePointer::Default);
    app.resultCharts().plotAll();
    showOutputData(app);
  } catch (...) {
    services.setMousePointer(platform::MousePointer::Default);
    platform::reportTrappedError(services, {QStringLiteral("Error Scanning in Output Parameters")});
    app.unload({shell::DocumentWindow::OutputParameters});
    s.ParEstimatesAvailable = false;
  }
}

}  // namespace results
