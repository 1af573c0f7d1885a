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

// Sets the case dimensions and survey spans from a case's dimension file
// (<case>.dims, written beside its case files by the fixture maker:
// "first_year 1990", "survey_num_years 10 7", ...). It stands for the case
// files' readers, which size the case the same way. A file that cannot be
// read raises "File not found".
void SetCaseDimensions(shell::CaseState& state, const QString& dimsFile);

// Makes the case whose files lie under `root` ("<folder>/<name>.") the
// program's case as its readers would, with the program started: its file
// names (the case files and the stored outputs), its dimensions from
// `dimsFile`, and the input windows sized to them, showing the control file,
// the reference year (from `dimsFile`), the number of ages whose fishery
// selectivity is estimated in each period (frmInput grid 11, from the
// .dat) and the initial fishery selectivity parameters (frmPin grids 2 and
// 4, from the .pin), which the result readers read.
void OpenCase(shell::App& app, const QString& root, const QString& dimsFile);

// Copies the case folder `from` (with <name>.ctl, .dat, .pin, .dims and the
// stored outputs .rep, .std, .par) into `into` and opens it there (OpenCase).
// Returns the case's root ("<into>/<name>.").
QString OpenStoredCase(shell::App& app, const QString& from, const QString& name, const QString& into);

// Runs the built estimator in `folder` on <name>.dat and <name>.pin as the
// desktop program runs it (standard error into <name>.log) and stores its
// report, standard-deviation and output parameter files under the case's
// root (<name>.rep, .std, .par). False when it could not be started or left
// one of the three missing.
bool RunEstimatorAndStoreOutputs(platform::Services& services, const QString& folder, const QString& name);

// The example case (examples/ns_cod, sized by desktop/results/tests/pictures/ns_cod.dims) copied
// into `folder`, run through the built estimator there and read in by
// Model > Scan Model Results, as a user scans a case after its run. False,
// after a line on standard error, when the estimator left no outputs or
// the scan loaded no results. For the picture programs.
bool ScanExampleCase(shell::App& app, const QString& folder);

// Model > Scan Model Results on the open case, as a user scans a case.
// False, after a line on standard error, when it loaded no results.
bool ScanOpenCase(shell::App& app);

// The folder of the stored result case `name` (full, plain, biomass,
// surveys, ...), made by the fixture maker.
QString FixtureFolder(const QString& name);

// Every table, caption and flag the report reader writes, as text: each
// grid's shape, column widths and cells row by row, TAB between cells;
// the captions of the tabs, frames and labels; the CPUE chart page's state.
QString DumpResults(shell::App& app);

}  // namespace results::testing
