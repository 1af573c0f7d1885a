/*
 * Maps a ResultGrid to the grid control it names, loading the owning window through the app. Std
 * numbers index FrmSTD's array, OutputData numbers index FrmOutputData's array, and Summary
 * numbers pick one of that window's five single grids.
 */
#include "desktop/results/grid_names.h"

#include "desktop/app/app.h"
#include "desktop/results/frm_output_data.h"
#include "desktop/results/frm_std.h"
#include "platform/flexgrid/flexgrid.h"

namespace results {

platform::FlexGrid& gridOf(shell::App& app, ResultGrid grid) {
  if (grid.set == ResultGrid::Set::Std) return app.get<FrmSTD>().MSFlexGrid(grid.index);
  // Both remaining sets live in FrmOutputData, so the window is fetched once for either.
  FrmOutputData& window = app.get<FrmOutputData>();
  if (grid.set == ResultGrid::Set::OutputData) return window.MSFlexGrid(grid.index);
  switch (static_cast<SummaryGrid>(grid.index)) {
    case SummaryGrid::SurveyAgeLikelihoods:
      return *window.MSFlexGrid1;
    case SummaryGrid::SurveyIndexLikelihoods:
      return *window.MSFlexGrid2;
    case SummaryGrid::SurveyIndexErrors:
      return *window.MSFlexGrid3;
    case SummaryGrid::FisheryAgeErrors:
      return *window.MSFlexGrid4;
    // SurveyAgeErrors leaves the switch for MSFlexGrid5, and so would any Summary number outside 1
    // to 5.
    case SummaryGrid::SurveyAgeErrors:
      break;
  }
  return *window.MSFlexGrid5;
}

}  // namespace results
