#pragma once

#include <array>
#include <optional>

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include "desktop/app/survey_table.h"
#include "platform/file_identity.h"
#include "platform/flexgrid/flexgrid.h"

namespace shell {

// What the desktop program knows about the case besides its windows'
// controls: the case's files, the flags that say how far it has come, the
// dimensions its grids are sized for, and the user's settings. One object for
// the whole program, held by the App; every window and module procedure
// reaches it as `app.state`. Members keep the names the program's design
// gives them, so a procedure reads like the behaviour it implements.
struct CaseState {
  // --- The case's files: full paths, "" when unset.
  QString ControlFileName;
  QString DataFileName;
  QString ParamFileName;
  // The case's copies of the estimator's report, standard-deviation and
  // output parameter files (<root>rep, <root>std, <root>par).
  QString ReportFileName;
  QString StdFileName;
  QString ParFileName;

  // --- How far the case has come.
  bool InputLoading = false;           // a case is being loaded, created or reset
  bool DataFileLoaded = false;         // an input data file was read completely
  bool ParamFileLoaded = false;        // a parameter input file was read completely
  bool ParamsMatchData = false;
  bool ControlFileCurrent = false;
  bool InputValid = false;             // the last field check passed
  bool InputFilesWritten = false;      // the last case-file write completed
  bool RunSucceeded = false;           // the last run left its report and parameter file
  bool ResultsLoaded = false;          // a result window is open
  bool StdDevAvailable = false;        // standard deviations were read
  bool ParEstimatesAvailable = false;  // parameter estimates (only) were read
  bool InputPlotsOpen = false;         // the input-chart window is open
  bool PeriodStartHintShown = false;

  // --- The dimensions the case's grids, survey store and result tables are
  // sized for; 0 while no case has sized them.
  int CaseFirstYear = 0;
  int CaseLastYear = 0;
  int CaseNumYears = 0;
  int CaseNumAges = 0;
  int CaseFirstRecDevYear = 0;
  int CaseNumSelPeriods = 0;
  int CaseNumSurveys = 0;

  // Per survey k (1..CaseNumSurveys; element 0 unused): its first and last
  // year and its number of years, as the input data file's nobs_SURVEY(k).
  QVector<int> SurveyFirstYear;
  QVector<int> SurveyLastYear;
  QVector<int> SurveyNumYears;
  // Data rows of the fishery age-composition and CPUE grids (nobs_FISH and
  // the CPUE years), which differ from CaseNumYears while the grids are condensed.
  int NumFisheryAgeYears = 0;
  int NumCpueYears = 0;

  // --- The input editor: the dimensions chosen on the input-data window
  // (they become the sized set above once the grids are re-shaped), and
  // the per-survey store, which holds every survey while the two survey
  // grids show the chosen one. Per survey k (1..CaseNumSurveys; element 0
  // unused): its title and whether its index is fitted. The tables'
  // rows are the case years (row r is CaseFirstYear + r - 1); slots of
  // SurveyIndexData: 0 year, 1 index value, 2 fit flag; of
  // SurveyAgeCompData: 0 year, 1 number of samples, 2 fit flag, 2 + a the
  // value at age a.
  int FirstYear = 0;
  int LastYear = 0;
  int NumYears = 0;
  int NumAges = 0;
  int FirstRecDevYear = 0;
  int NumSelPeriods = 0;
  int NumSurveys = 0;
  QVector<QString> SurveyTitle;
  QVector<bool> SurveyFitIndex;
  shell::SurveyTable SurveyIndexData;
  shell::SurveyTable SurveyAgeCompData;

  // --- The case's files against the two input windows (casefiles/case_work.h).
  // The input-data window's contents as its input data file would hold them,
  // taken when the window last held no work of the user's: its load, a new
  // data file, a read or a complete write of its file. Nothing when the
  // window could not be laid out as lines then.
  std::optional<QStringList> InputDataAsFiled;
  // The parameter window's texts when it was last read from or written to
  // its file; nothing while it holds a new file's values (its load, a new
  // parameter file), every one of which was typed by the user.
  std::optional<QStringList> ParametersAsFiled;
  // The files a save may replace without asking: those the program read or
  // wrote since it started and those the user agreed to overwrite, each
  // with what it was on disk at that moment (nothing when it was not
  // there), so that a save sees a file changed or replaced since. A new
  // name the program gives the case leaves the set: a file already there
  // belongs to another case.
  QHash<QString, std::optional<platform::FileIdentity>> ReplaceableFiles;

  // --- What the result readers found beyond the result tables, which the
  // result-chart window takes up when a reader tells it to
  // (App::resultCharts().showFindings()).
  // The report's CPUE index: "Numbers" or "Biomass" (the index's variant),
  // "" when the report has none.
  QString CpueIndexKind;
  // The CPUE index listed its years: the CPUE chart has data to draw.
  bool CpueIndexRead = false;
  // The estimates are read without standard deviations (from the output
  // parameter file): the result charts' band levels have nothing to draw.
  bool StdDevsMissing = false;

  // --- What a chart window's handler hands its drawing procedure.
  int PlotSelection = 0;
  std::array<int, 5> PlotChoices{};
  // The input charts are being redrawn: a redraw asked for meanwhile (the
  // input-chart window activated while it opens or while the redraw yields)
  // starts none inside it.
  bool InputPlotsDrawing = false;

  // --- Settings, kept in the settings file (settings.h).
  int YearListMin = 1900;             // first year the year lists offer
  int YearListMax = 0;                // last year offered
  bool YearListMaxIsCurrent = true;   // the last year follows the current year
  int MaxAges = 60;                   // the ages list offers 1 to MaxAges
  int MaxSurveys = 50;                // the surveys list offers 1 to MaxSurveys
  QString ViewerProgram;              // external file viewer; "" = the built-in one
  bool PromptSaveOnExit = true;       // closing the input windows asks to save

  // --- The program's help file (beside the program).
  QString HelpFile;

  // --- The result grid that Edit > Copy and Select All act on: the one in
  // which a Ctrl key was pressed or a mouse button went down last.
  QPointer<platform::FlexGrid> ActiveGrid;
};

}  // namespace shell
