/*
 * Supplies the result-charts and case-files makers as the program's UpperFloors.
 */
#include "desktop/shell/program_floors.h"

#include "desktop/casefiles/app_case_files.h"
#include "desktop/resultcharts/app_result_charts.h"

namespace shell {

UpperFloors programFloors() { return {resultcharts::makeResultCharts, casefiles::makeCaseFiles}; }

}  // namespace shell
