#pragma once

#include <memory>

#include "desktop/app/result_charts.h"

namespace shell {
class App;
}

namespace resultcharts {

// The result charts as the result readers and the result-table windows
// reach them through the App (`app.resultCharts()`,
// desktop/app/result_charts.h): the maker whoever builds the App hands it.
std::unique_ptr<shell::ResultCharts> makeResultCharts(shell::App& app);

}  // namespace resultcharts
