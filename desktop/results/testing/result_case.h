// What the result tests and the pictures share: a case with its stored
// outputs in a folder of its own, the case state set from it, and a text of
// everything the report reader writes into the result windows.
#pragma once

#include <QString>

namespace platform {
class Services;
}

namespace shell {
class App;
struct CaseState;
}

namespace results::testing {

// Sets the case dimensions, survey spans and reference year from a case's
// dimension file (<case>.dims, written beside its case files by the fixture
// maker: "first_year 1990", "survey_num_years 10 7", ...). It stands for the
// case files' readers, which size the case the same way. A file that cannot
// be read raises "File not found".
void SetCaseDimensions(shell::CaseState& state, const QString& dimsFile);

// Copies the case folder `from` (with <name>.ctl, .dat, .pin, .dims and the
// stored outputs .rep, .std, .par) into `into`, and makes it the case: its
// file names, its stored outputs and its dimensions. Returns the case's
// root ("<into>/<name>.").
QString OpenStoredCase(shell::App& app, const QString& from, const QString& name, const QString& into);

// Runs the built estimator in `folder` on <name>.dat and <name>.pin as the
// desktop program runs it (standard error into <name>.log) and stores its
// report, standard-deviation and output parameter files under the case's
// root (<name>.rep, .std, .par). False when it could not be started or left
// one of the three missing.
bool RunEstimatorAndStoreOutputs(platform::Services& services, const QString& folder, const QString& name);

// Every table, caption and flag the report reader writes, as text: each
// grid's shape, column widths and cells row by row, TAB between cells;
// the captions of the tabs, frames and labels; the CPUE chart page's state.
QString DumpResults(shell::App& app);

}  // namespace results::testing
