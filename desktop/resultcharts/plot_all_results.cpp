#include "desktop/resultcharts/plot_all_results.h"

#include "desktop/app/app.h"
#include "desktop/resultcharts/age_composition_fits.h"
#include "desktop/resultcharts/biomass_charts.h"
#include "desktop/resultcharts/cpue_index_fit.h"
#include "desktop/resultcharts/fit_summary_charts.h"
#include "desktop/resultcharts/numbers_and_f_at_age.h"
#include "desktop/resultcharts/recruitment_catch_charts.h"
#include "desktop/resultcharts/sample_size_and_deviations.h"
#include "desktop/resultcharts/selectivity_charts.h"
#include "desktop/resultcharts/status_charts.h"
#include "desktop/resultcharts/survey_index_fit.h"

namespace resultcharts {

// The charts are set up and drawn in one fixed order, each taking its place
// in it as it is built: numbers and F at age, the CPUE index, the survey
// index, the age compositions; biomass totals, biomass at age, unfished
// biomass, recruits, catch biomass, surplus production, average F, fishery
// and survey selectivity; F against SSB, the F and spawning-biomass ratios,
// end-year numbers, likelihood components, fishery and survey sample sizes.
// The first of them opens the chart window when it is not open.
void PlotAllResults(shell::App& app) {
  if (app.state.ResultsLoaded) {
    ResetNumbersAtAgePlot(app);
    FillFishingMortalityAgeCombo(app);
    PlotCpueIndexFit(app);

    ResetSurveyIndexPlot(app);
    ResetFisheryAgeCompPlot(app);
    ResetSurveyAgeCompPlot(app);

    PlotBiomassTotals(app);
    FillBiomassAtAgeCombos(app);
    PlotUnfishedBiomass(app);
    ResetRecruitmentPlot(app);
    ResetCatchBiomassPlot(app);
    PlotSurplusProduction(app);
    ResetAverageFPlot(app);
    FillFisherySelectivityResultCombo(app);
    ResetSurveySelectivityPlot(app);

    PlotFVersusSsb(app);
    PlotFRatios(app);
    PlotSpawningBiomassRatios(app);
    PlotEndYearNumbers(app);
    PlotLikelihoodComponents(app);
    PlotFisherySampleSize(app);
    ResetSurveySampleSizePlot(app);
  }

  if (app.state.StdDevAvailable || app.state.ParEstimatesAvailable) {
    PlotRecruitmentDeviationsStd(app);
    PlotFDeviationsStd(app);
  }
}

}  // namespace resultcharts
