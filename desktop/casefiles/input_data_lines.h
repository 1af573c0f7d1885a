#pragma once

#include <QString>
#include <QStringList>

namespace shell {
class App;
}

namespace casefiles {

// The case's input data file as the estimator reads it, line by line (no
// line ends): the four header lines and the 102 items with their comment
// lines, every value taken from the input-data window and the per-survey
// store as it stands. A value the window holds as text is written
// unchanged, except that one which is empty or holds a blank (it would
// shift every later item for the estimator) raises a run-time error naming
// the item. A grid, list or store cell the loops ask for and the window
// lacks raises its run-time error too.
//
// With Values::AsTheyStand no value is refused: the lines then show what
// the window holds, valid or not, to tell whether it holds what its file
// holds.
enum class Values { Checked, AsTheyStand };
QStringList InputDataLines(shell::App& app, Values values = Values::Checked);

// A value from a window as a case file takes it: unchanged, unless it is
// empty or holds a blank. The estimator reads the case files as streams of
// blank-separated values, so such a value would become no token or two and
// every later item would take its neighbour's value: it raises a run-time
// error naming `item` instead. Shared by the input data and parameter files.
const QString& checked(const QString& value, const QString& item);

}  // namespace casefiles
