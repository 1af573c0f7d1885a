/*
 * Builds the cases the result tests and picture programs use: it reads a case's dimension file
 * into the case state, fills the input windows as the case readers would, puts a case's stored
 * outputs beside its files (copied or freshly made by the estimator), runs the results scan and
 * writes out what the result windows hold as text. OpenCase sets the file names and dimensions,
 * sizes the windows through chooseCase, sets the dimensions again because sizing resets them, and
 * then copies selectivity items from the .dat and .pin into the input grids. ScanExampleCase
 * chains the copy, RunEstimatorAndStoreOutputs, OpenCase and ScanOpenCase in that order.
 * DumpResults only reads, and needs all three result windows loaded.
 */
#include "desktop/testing/result_case.h"

#include <cstdio>
#include <utility>

#include <QDir>
#include <QFile>
#include <QTextStream>

#include "desktop/app/app.h"
#include "desktop/inputeditor/case_windows.h"
#include "desktop/inputeditor/dimension_lists.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/frm_pin.h"
#include "desktop/resultcharts/frm_output.h"
#include "desktop/results/frm_output_data.h"
#include "desktop/results/frm_std.h"
#include "desktop/shell/frm_main.h"
#include "desktop/testing/input_case.h"
#include "platform/files.h"
#include "platform/flexgrid/flexgrid.h"
#include "platform/olecolor.h"
#include "platform/runtime_error.h"
#include "platform/services.h"

namespace results::testing {

namespace {

// Each word goes through toInt, so a word that is not a number becomes 0.
QList<int> numbers(const QStringList& words) {
  QList<int> values;
  for (const QString& w : words) values << w.toInt();
  return values;
}

// Per survey from 1, element 0 unused.
QVector<int> bySurvey(const QList<int>& values) {
  // Starts with the unused element so that survey n sits at index n: values {10, 7} give {0, 10,
  // 7}.
  QVector<int> out{0};
  for (int v : values) out << v;
  return out;
}

// Only the files directly in `from` are copied; subfolders are not entered.
void copyFolder(const QString& from, const QString& into) {
  QDir().mkpath(into);
  for (const QString& name : QDir(from).entryList(QDir::Files)) {
    platform::copyFileKeepTime(from + u'/' + name, into + u'/' + name);
  }
}

void dumpGrid(QTextStream& out, const QString& name, const platform::FlexGrid& grid) {
  // A header such as "== MSFlexGrid(2) 5 x 3", then a line of column widths, then one line per
  // row: its number, a colon, a TAB and the cells joined by TAB.
  out << "== " << name << " " << grid.Rows() << " x " << grid.Cols() << "\n";
  out << "widths";
  for (int c = 0; c < grid.Cols(); ++c) out << " " << grid.ColWidth(c);
  out << "\n";
  for (int r = 0; r < grid.Rows(); ++r) {
    QStringList cells;
    for (int c = 0; c < grid.Cols(); ++c) cells << grid.TextMatrix(r, c);
    out << r << ":\t" << cells.join(u'\t') << "\n";
  }
}

QString quoted(const QString& text) { return u'"' + text + u'"'; }

// The items of a dimension file, each word after its key.
QMap<QString, QStringList> dimensionItems(const QString& dimsFile) {
  QMap<QString, QStringList> items;
  // Where a key appears on more than one line, the last line wins, since items[key] overwrites.
  for (const QString& line : platform::readTextLines(dimsFile)) {
    QStringList words = line.split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty()) continue;
    const QString key = words.takeFirst();
    items[key] = words;
  }
  return items;
}

// The `count` lines after the comment line "# <title>" of a case file
// (the first such line); fewer where the file ends.
QStringList caseItem(const QString& file, const char* title, int count) {
  const QStringList lines = platform::readTextLines(file);
  // indexOf matches whole lines exactly, so a title line with extra text or trailing spaces is not
  // found and the item comes back empty.
  const qsizetype at = lines.indexOf(QStringLiteral("# ") + QLatin1String(title));
  // mid stops at the end of the list, so fewer than `count` lines come back where the file ends
  // early.
  return at < 0 ? QStringList() : lines.mid(at + 1, count);
}

}  // namespace

void SetCaseDimensions(shell::CaseState& s, const QString& dimsFile) {
  const QMap<QString, QStringList> items = dimensionItems(dimsFile);
  // Reads the first word after the key as a number.
  auto one = [&](const char* key) { return items.value(QString::fromLatin1(key)).value(0).toInt(); };
  s.CaseFirstYear = one("first_year");
  s.CaseLastYear = one("last_year");
  // For example, first_year 1990 and last_year 2009 give 20 years.
  s.CaseNumYears = s.CaseLastYear - s.CaseFirstYear + 1;
  s.CaseNumAges = one("ages");
  s.CaseFirstRecDevYear = one("first_rec_dev_year");
  s.CaseNumSelPeriods = one("sel_periods");
  s.CaseNumSurveys = one("surveys");
  s.SurveyFirstYear = bySurvey(numbers(items.value(QStringLiteral("survey_first_years"))));
  s.SurveyLastYear = bySurvey(numbers(items.value(QStringLiteral("survey_last_years"))));
  s.SurveyNumYears = bySurvey(numbers(items.value(QStringLiteral("survey_num_years"))));
  s.NumFisheryAgeYears = one("fishery_age_years");
  s.NumCpueYears = one("cpue_years");
}

void OpenCase(shell::App& app, const QString& root, const QString& dimsFile) {
  shell::CaseState& s = app.state;
  // `root` already ends with the dot, so "<folder>/ns_cod." gives "<folder>/ns_cod.ctl".
  s.ControlFileName = root + QStringLiteral("ctl");
  s.DataFileName = root + QStringLiteral("dat");
  s.ParamFileName = root + QStringLiteral("pin");
  s.ReportFileName = root + QStringLiteral("rep");
  s.StdFileName = root + QStringLiteral("std");
  s.ParFileName = root + QStringLiteral("par");

  // The input windows sized as a reader sizes them, which resets the sized
  // dimensions: the case's own are set after.
  SetCaseDimensions(s, dimsFile);
  // A case past the last year the year lists offer (the clock's year) is
  // opened with the lists reaching its last year, as the general
  // parameters would set them.
  if (s.CaseLastYear > s.YearListMax) {
    // The flag set to false marks the maximum as no longer the clock's year.
    s.YearListMax = s.CaseLastYear;
    s.YearListMaxIsCurrent = false;
    // Refilled as a reader refills them, while the case loads: the year
    // handlers stay quiet and leave the sized dimensions to the new case.
    const bool loading = std::exchange(s.InputLoading, true);
    inputeditor::FillYearAndAgeCombos(app);
    s.InputLoading = loading;
  }
  // The numbers of ages to estimate are the new case's: the last case's,
  // cleared, are not checked against the new number of ages.
  if (inputeditor::FrmInput* open = app.find<inputeditor::FrmInput>()) {
    // Clears column 1 of input grids 11 and 12 from row 1 down; row 0 is kept.
    for (int code : {11, 12}) {
      cellworks::CellSheet& ages = open->CellSheet(code);
      for (int r = 1; r < ages.Rows(); ++r) ages.setTextMatrix(r, 1, QString());
    }
  }
  // Sizes the lists and grids to the case's own dimensions, as a reader choosing them would.
  desktop::testing::chooseCase(app, s.CaseFirstYear, s.CaseLastYear, s.CaseNumAges, s.CaseNumSurveys,
                               s.CaseNumSelPeriods);
  // Set again from the file, because the sizing just done resets the sized dimensions.
  SetCaseDimensions(s, dimsFile);

  inputeditor::FrmInput& input = app.get<inputeditor::FrmInput>();
  // The reference year is passed as text, the first word after reference_year; the dimension file
  // is read a second time for it.
  input.cmbRefYr->setText(dimensionItems(dimsFile).value(QStringLiteral("reference_year")).value(0));
  inputeditor::showFileName(*input.lblCTL, s.ControlFileName);
  inputeditor::showFileName(input.lblFile(0), s.ParamFileName);
  inputeditor::showFileName(input.lblFile(1), s.DataFileName);

  const int periods = s.CaseNumSelPeriods;
  const char* const agesTitle = "Number of ages (1..nselage_FISH) to estimate fishery selectivity by period";
  // The single line after the title, split into words. Period p takes word p-1, and a period with
  // no word gets an empty cell.
  const QStringList ages = caseItem(s.DataFileName, agesTitle, 1).value(0).split(u' ', Qt::SkipEmptyParts);
  for (int p = 1; p <= periods; ++p) input.CellSheet(11).setTextMatrix(p, 1, ages.value(p - 1));

  inputeditor::FrmPin& pin = app.get<inputeditor::FrmPin>();
  // Rows 1 to 3 of frmPin grid 2 take these three items in this order, with one column per period.
  const char* const curve[] = {"log_gamma_FISH", "log_beta_FISH", "log_a50_FISH"};
  for (int r = 1; r <= 3; ++r) {
    const QStringList values = caseItem(s.ParamFileName, curve[r - 1], 1).value(0).split(u' ', Qt::SkipEmptyParts);
    for (int p = 1; p <= periods; ++p) pin.CellSheet1(2).setTextMatrix(r, p, values.value(p - 1));
  }
  // This item has one line per period: row p of grid 4 takes that period's values, one column per
  // age.
  const QStringList byPeriod = caseItem(s.ParamFileName, "log_sel_period_FISH", periods);
  for (int p = 1; p <= periods; ++p) {
    const QStringList values = byPeriod.value(p - 1).split(u' ', Qt::SkipEmptyParts);
    for (int a = 1; a <= s.CaseNumAges; ++a) pin.CellSheet1(4).setTextMatrix(p, a, values.value(a - 1));
  }
}

QString OpenStoredCase(shell::App& app, const QString& from, const QString& name, const QString& into) {
  copyFolder(from, into);
  // For example, `into` "/tmp/x" and `name` "full" give the root "/tmp/x/full.".
  const QString root = into + u'/' + name + u'.';
  OpenCase(app, root, root + QStringLiteral("dims"));
  return root;
}

bool RunEstimatorAndStoreOutputs(platform::Services& services, const QString& folder, const QString& name) {
  platform::ProcessRequest run;
  // -ind names the data file and -ainp the parameter file, both relative to the working folder.
  run.program = QStringLiteral(TERVANE_BIN_DIR "/tervane");
  run.arguments = {QStringLiteral("-ind"), name + QStringLiteral(".dat"), QStringLiteral("-ainp"),
                   name + QStringLiteral(".pin")};
  run.workingFolder = folder;
  run.stderrFile = folder + u'/' + name + QStringLiteral(".log");
  // Past the start, success is judged only by the three output files being present.
  if (!services.runProcess(run).created) return false;
  for (const char* kind : {"rep", "std", "par"}) {
    // The estimator writes tervane.rep, .std and .par in its working folder. Each is copied under
    // the case's name so that OpenCase finds it under the root. The loop returns false at the
    // first missing file, leaving the copies already made.
    const QString output = folder + QStringLiteral("/tervane.") + QLatin1String(kind);
    if (!platform::fileExists(output)) return false;
    platform::copyFileKeepTime(output, folder + u'/' + name + u'.' + QLatin1String(kind));
  }
  return true;
}

bool ScanExampleCase(shell::App& app, const QString& folder) {
  for (const char* kind : {"ctl", "dat", "pin"}) {
    // The example's three case files are copied into `folder` under the same name.
    platform::copyFileKeepTime(QStringLiteral(TERVANE_SOURCE_DIR "/examples/ns_cod/ns_cod.") + QLatin1String(kind),
                               folder + QStringLiteral("/ns_cod.") + QLatin1String(kind));
  }
  if (!RunEstimatorAndStoreOutputs(app.services(), folder, QStringLiteral("ns_cod"))) {
    std::fprintf(stderr, "the estimator left no outputs in %s\n", qPrintable(folder));
    return false;
  }
  OpenCase(app, folder + QStringLiteral("/ns_cod."),
           QStringLiteral(TERVANE_SOURCE_DIR "/desktop/results/tests/pictures/ns_cod.dims"));
  return ScanOpenCase(app);
}

bool ScanOpenCase(shell::App& app) {
  shell::FrmMain& main = app.get<shell::FrmMain>();
  // Enabled first, because triggering a disabled QAction does nothing.
  main.mnuModelScan->setEnabled(true);
  main.mnuModelScan->trigger();
  // Needs both the data window to exist and the loaded flag to be set.
  if (!app.find<FrmOutputData>() || !app.state.ResultsLoaded) {
    std::fprintf(stderr, "the scan did not load the results\n");
    return false;
  }
  return true;
}

QString FixtureFolder(const QString& name) {
  return QStringLiteral(TERVANE_SOURCE_DIR "/desktop/results/tests/fixtures/") + name;
}

QString DumpResults(shell::App& app) {
  QString text;
  QTextStream out(&text);
  FrmOutputData* data = app.find<FrmOutputData>();
  FrmSTD* parameters = app.find<FrmSTD>();
  resultcharts::FrmOutput* charts = app.find<resultcharts::FrmOutput>();
  // When any of the three windows is missing, a single line is returned instead of the text, so a
  // comparison with the expected text fails.
  if (!data || !parameters || !charts) return QStringLiteral("result windows not loaded\n");

  out << "== frmOutputData tabs\n";
  for (int i = 0; i < data->SSTab1->count(); ++i) out << i << " " << quoted(data->SSTab1->TabCaption(i)) << "\n";
  out << "SSTab1 " << data->SSTab1->Tab() << ", SSTab2 " << data->SSTab2->Tab() << ", SSTab3 " << data->SSTab3->Tab()
      << "\n";
  out << "== frmOutputData captions\n";
  for (auto [name, frame] : {std::pair{"FrameCPUE", data->FrameCPUE}, std::pair{"Frame3", data->Frame3}})
    out << name << " " << quoted(frame->Caption()) << "\n";
  out << "LabelCPUE1 " << quoted(data->LabelCPUE1->Caption()) << "\n";
  out << "LabelCPUE2 " << quoted(data->LabelCPUE2->Caption()) << "\n";
  for (int i : {3, 12}) out << "Label8(" << i << ") " << quoted(data->Label8(i).Caption()) << "\n";
  // Pairs a printed name with each label array; every index an array holds is printed.
  const struct {
    const char* name;
    platform::ControlArray<platform::Label>* labels;
  } arrays[] = {{"lblRatio", &data->lblRatio},
                {"lblRatioStdDev", &data->lblRatioStdDev},
                {"lblSumm", &data->lblSumm},
                {"lblUnfished", &data->lblUnfished},
                {"frmSTD.lblEst", &parameters->lblEst},
                {"frmSTD.lblStd", &parameters->lblStd}};
  for (const auto& array : arrays) {
    for (int i : array.labels->indexes())
      out << array.name << "(" << i << ") " << quoted((*array.labels)(i).Caption()) << "\n";
  }
  out << "== jump lists\n";
  for (auto [name, list] : {std::pair{"cmbJumpSurvey", data->cmbJumpSurvey}, std::pair{"Combo1", data->Combo1},
                            std::pair{"Combo2", data->Combo2}}) {
    QStringList items;
    for (int i = 0; i < list->ListCount(); ++i) items << quoted(list->List(i));
    // The list's current index in brackets, then all its items, quoted.
    out << name << " [" << list->ListIndex() << "] " << items.join(u' ') << "\n";
  }
  out << "== frmOutput\n";
  // Only the CPUE page of the chart window is reported: its caption, whether it is enabled, and
  // which tab is current.
  const int cpue = resultcharts::FrmOutput::CpueTab;
  out << "tab " << cpue << " " << quoted(charts->SSTab1->TabCaption(cpue))
      << (charts->SSTab1->TabEnabled(cpue) ? " enabled" : " disabled") << ", tab " << charts->SSTab1->Tab() << "\n";
  // Option buttons 0 to 3, each marked when chosen.
  for (int i = 0; i < 4; ++i)
    out << "Option27(" << i << ") " << quoted(charts->Option27(i).Caption()) << (charts->Option27(i).Value() ? " chosen" : "")
        << "\n";

  for (int i : data->MSFlexGrid.indexes()) dumpGrid(out, QStringLiteral("MSFlexGrid(%1)").arg(i), data->MSFlexGrid(i));
  const platform::FlexGrid* singles[] = {data->MSFlexGrid1, data->MSFlexGrid2, data->MSFlexGrid3, data->MSFlexGrid4,
                                         data->MSFlexGrid5};
  // singles[n - 1] holds MSFlexGrid<n>, so each printed name stays with its grid.
  for (int n = 1; n <= 5; ++n) dumpGrid(out, QStringLiteral("MSFlexGrid%1").arg(n), *singles[n - 1]);
  for (int i : parameters->MSFlexGrid.indexes())
    dumpGrid(out, QStringLiteral("frmSTD.MSFlexGrid(%1)").arg(i), parameters->MSFlexGrid(i));

  out << "== band levels\n";
  auto box = [&out](const char* window, const char* name, int i, const platform::TextBox& b) {
    // "grey" marks a box whose back colour is ButtonFace.
    out << window << name << "(" << i << ") " << quoted(b.Text()) << (platform::enabled(b) ? " enabled" : " disabled")
        << (b.backColor() == platform::color::ButtonFace ? " grey" : "") << "\n";
  };
  // The minus boxes are looked up by the plus array's indexes, so both arrays must hold the same
  // indexes.
  for (int i : charts->txtSTDplus.indexes()) {
    box("frmOutput.", "txtSTDplus", i, charts->txtSTDplus(i));
    box("frmOutput.", "txtSTDminus", i, charts->txtSTDminus(i));
  }
  for (int i : parameters->txtSTDplus.indexes()) {
    box("frmSTD.", "txtSTDplus", i, parameters->txtSTDplus(i));
    box("frmSTD.", "txtSTDminus", i, parameters->txtSTDminus(i));
  }
  for (const platform::CommandButton* button :
       {charts->cmdPlot6, charts->cmdPlot9, charts->cmdPlot11, charts->cmdPlot12, charts->cmdPlot23, charts->cmdPlot25,
        charts->cmdPlot26, parameters->cmdPlot19, parameters->cmdPlot20})
    out << button->objectName() << (platform::enabled(*button) ? " enabled" : " disabled") << "\n";
  out << "== flags\n";
  out << "ResultsLoaded " << app.state.ResultsLoaded << ", StdDevAvailable " << app.state.StdDevAvailable
      << ", ParEstimatesAvailable " << app.state.ParEstimatesAvailable << "\n";
  return text;
}

}  // namespace results::testing
