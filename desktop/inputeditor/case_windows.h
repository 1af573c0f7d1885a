#pragma once

#include <QString>

namespace platform {
class Label;
}
namespace shell {
class App;
}

// What the input windows do to the labels that name the case's files and
// to the other windows of the case.
namespace inputeditor {

// A case file's label: the path in blue, or "None Selected" in red when the
// path is empty or itself reads "None Selected".
void showFileName(platform::Label& label, const QString& path);

// Closes the input-chart window and disables Data > Plot Input Data.
void closeInputCharts(shell::App& app);

// When results, standard deviations or parameter estimates are loaded:
// closes the result-chart window, the result table and the
// output-parameters window and disables Scan Model Results; true when it
// did.
bool closeLoadedResults(shell::App& app);

// The case re-shaped by the user (its years, ages, surveys, selectivity
// periods or first recruitment deviation year): the results of its last
// run are of the old shape, and the result windows and the scan place them
// by the new one. Closes the result windows and disables Scan Model Results
// until a run, or the case opened again, brings outputs of the new shape.
void closeResultsOfOldShape(shell::App& app);

}  // namespace inputeditor
