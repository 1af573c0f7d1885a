#pragma once

namespace shell {

// What the result readers and the result-table windows ask of the result
// charts, reached as `app.resultCharts()`. The charts stand above them: they
// read the result tables back and draw from them, so the readers never
// reach into the chart window. A reader records what it found beyond the
// tables in the case state (CaseState, "What the result readers found") and
// tells the charts here when to take it up, when to show their first tab
// and when to draw; the chart window sets its own captions and tab states
// from the state.
//
// The result charts implement it (desktop/resultcharts/app_result_charts.h,
// resultcharts::makeResultCharts); whoever builds the App hands it their
// maker, and the App makes its one instance when it is made, so that the
// readers can open the chart window at the moment they first reach it
// whether or not it is loaded. An App built without one has result charts
// that do nothing.
class ResultCharts {
 public:
  virtual ~ResultCharts() = default;

  // "Output Data Plots", loaded on first use as any first reference loads
  // it, takes up what the readers found: the CPUE tab's caption and state,
  // the band levels without standard deviations.
  virtual void showFindings() = 0;

  // "Output Data Plots" (loaded on first use) on its first tab.
  virtual void showFirstTab() = 0;

  // Every result chart drawn from the result tables while results are
  // loaded, then the two deviation charts of "Output Parameters" when
  // standard deviations or parameter estimates were read. It traps nothing:
  // an error goes to the caller's handler.
  virtual void plotAll() = 0;

  // The recruitment and the F deviation chart of "Output Parameters"
  // (frmSTD's Update Plot buttons).
  virtual void plotRecruitmentDeviations() = 0;
  virtual void plotFDeviations() = 0;
};

}  // namespace shell
