/*
 * Gives the result tests a case on disk and a text picture of the result windows. OpenStoredCase
 * copies a fixture folder, points the case state's file names at the copy and sizes the case from
 * its .dims file through SetCaseDimensions. RunEstimatorAndStoreOutputs can replace the copy's
 * stored outputs with those of a fresh estimator run. DumpResults then writes the windows out in a
 * fixed order, so the results of two scans can be compared as plain strings.
 */
#include "desktop/results/testing/result_case.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include "desktop/resultcharts/frm_output.h"
#include "desktop/results/frm_output_data.h"
#include "desktop/results/frm_std.h"
#include "desktop/shell/app.h"
#include "platform/files.h"
#include "platform/flexgrid/flexgrid.h"
#include "platform/runtime_error.h"
#include "platform/services.h"

namespace results::testing {

namespace {

// A word that is not a number becomes 0, because QString::toInt returns 0 when it fails.
QList<int> numbers(const QStringList& words) {
  QList<int> values;
  for (const QString& w : words) values << w.toInt();
  return values;
}

// Per survey from 1, element 0 unused.
QVector<int> bySurvey(const QList<int>& values) {
  // Index 0 is a placeholder so that survey n sits at index n: "survey_num_years 10 7" gives {0,
  // 10, 7}.
  QVector<int> out{0};
  for (int v : values) out << v;
  return out;
}

// Copies only the plain files at the top of `from`; subfolders are not copied. mkpath also creates
// any missing parents of `into`.
void copyFolder(const QString& from, const QString& into) {
  QDir().mkpath(into);
  for (const QString& name : QDir(from).entryList(QDir::Files)) {
    platform::copyFileKeepTime(from + u'/' + name, into + u'/' + name);
  }
}

// Writes a header line with the grid's name and shape, then a "widths" line, then one line per
// row: the row index, a TAB, and the cells joined by TABs.
void dumpGrid(QTextStream& out, const QString& name, const platform::FlexGrid& grid) {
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

// Quoting makes empty captions and leading or trailing spaces visible in the dump.
QString quoted(const QString& text) { return u'"' + text + u'"'; }

}  // namespace

void SetCaseDimensions(shell::CaseState& s, const QString& dimsFile) {
  QMap<QString, QStringList> items;
  for (const QString& line : platform::readTextLines(dimsFile)) {
    // Blank lines are skipped. If a key appears twice, the later line replaces the earlier one.
    QStringList words = line.split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty()) continue;
    const QString key = words.takeFirst();
    items[key] = words;
  }
  // A missing key, or a key with no number after it, gives 0.
  auto one = [&](const char* key) { return items.value(QString::fromLatin1(key)).value(0).toInt(); };
  s.CaseFirstYear = one("first_year");
  s.CaseLastYear = one("last_year");
  // The span is inclusive at both ends: 1990 to 1994 gives 5 years.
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
  // The reference year is kept as the file's word, without conversion.
  s.ReferenceYearForScan = items.value(QStringLiteral("reference_year")).value(0);
}

QString OpenStoredCase(shell::App& app, const QString& from, const QString& name, const QString& into) {
  copyFolder(from, into);
  shell::CaseState& s = app.state;
  // The root ends in a dot so that each extension can be appended directly, as in "<into>/plain."
  // + "ctl".
  const QString root = into + u'/' + name + u'.';
  s.ControlFileName = root + QStringLiteral("ctl");
  s.DataFileName = root + QStringLiteral("dat");
  s.ParamFileName = root + QStringLiteral("pin");
  s.ReportFileName = root + QStringLiteral("rep");
  s.StdFileName = root + QStringLiteral("std");
  s.ParFileName = root + QStringLiteral("par");
  SetCaseDimensions(s, root + QStringLiteral("dims"));
  return root;
}

bool RunEstimatorAndStoreOutputs(platform::Services& services, const QString& folder, const QString& name) {
  platform::ProcessRequest run;
  run.program = QStringLiteral(TERVANE_BIN_DIR "/tervane");
  run.arguments = {QStringLiteral("-ind"), name + QStringLiteral(".dat"), QStringLiteral("-ainp"),
                   name + QStringLiteral(".pin")};
  run.workingFolder = folder;
  run.stderrFile = folder + u'/' + name + QStringLiteral(".log");
  // Only a failure to start returns false here. The exit status is not checked; the three output
  // files decide success.
  if (!services.runProcess(run).created) return false;
  // The estimator writes tervane.rep, .std and .par in its working folder. The loop renames them
  // to the case's name and stops at the first one missing, so any earlier files it already copied
  // stay in place.
  for (const char* kind : {"rep", "std", "par"}) {
    const QString output = folder + QStringLiteral("/tervane.") + QLatin1String(kind);
    if (!platform::fileExists(output)) return false;
    platform::copyFileKeepTime(output, folder + u'/' + name + u'.' + QLatin1String(kind));
  }
  return true;
}

QString DumpResults(shell::App& app) {
  QString text;
  QTextStream out(&text);
  FrmOutputData* data = app.find<FrmOutputData>();
  FrmSTD* parameters = app.find<FrmSTD>();
  resultcharts::FrmOutput* charts = app.find<resultcharts::FrmOutput>();
  // Returning this fixed text means a dump taken without the windows still differs from a real
  // one.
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
  // Only indexes 3 and 12 of Label8 are written.
  for (int i : {3, 12}) out << "Label8(" << i << ") " << quoted(data->Label8(i).Caption()) << "\n";
  const struct {
    const char* name;
    platform::ControlArray<platform::Label>* labels;
  } arrays[] = {{"lblRatio", &data->lblRatio},
                {"lblRatioStdDev", &data->lblRatioStdDev},
                {"lblSumm", &data->lblSumm},
                {"lblUnfished", &data->lblUnfished},
                {"frmSTD.lblEst", &parameters->lblEst}};
  for (const auto& array : arrays) {
    // Goes through only the indexes the control array actually holds.
    for (int i : array.labels->indexes())
      out << array.name << "(" << i << ") " << quoted((*array.labels)(i).Caption()) << "\n";
  }
  out << "== jump lists\n";
  for (auto [name, list] : {std::pair{"cmbJumpSurvey", data->cmbJumpSurvey}, std::pair{"Combo1", data->Combo1},
                            std::pair{"Combo2", data->Combo2}}) {
    QStringList items;
    for (int i = 0; i < list->ListCount(); ++i) items << quoted(list->List(i));
    out << name << " [" << list->ListIndex() << "] " << items.join(u' ') << "\n";
  }
  out << "== frmOutput\n";
  const int cpue = resultcharts::FrmOutput::CpueTab;
  out << "tab " << cpue << " " << quoted(charts->SSTab1->TabCaption(cpue))
      << (charts->SSTab1->TabEnabled(cpue) ? " enabled" : " disabled") << ", tab " << charts->SSTab1->Tab() << "\n";
  // Writes all four options and marks the one whose Value is set as "chosen".
  for (int i = 0; i < 4; ++i)
    out << "Option27(" << i << ") " << quoted(charts->Option27(i).Caption()) << (charts->Option27(i).Value() ? " chosen" : "")
        << "\n";

  // The grids are written in a fixed order: the indexed MSFlexGrid array first, then MSFlexGrid1
  // to 5, then frmSTD's grids 4 and 5. Keeping this order lets two dumps line up line for line.
  for (int i : data->MSFlexGrid.indexes()) dumpGrid(out, QStringLiteral("MSFlexGrid(%1)").arg(i), data->MSFlexGrid(i));
  const platform::FlexGrid* singles[] = {data->MSFlexGrid1, data->MSFlexGrid2, data->MSFlexGrid3, data->MSFlexGrid4,
                                         data->MSFlexGrid5};
  for (int n = 1; n <= 5; ++n) dumpGrid(out, QStringLiteral("MSFlexGrid%1").arg(n), *singles[n - 1]);
  for (int i : {4, 5}) dumpGrid(out, QStringLiteral("frmSTD.MSFlexGrid(%1)").arg(i), parameters->MSFlexGrid(i));
  return text;
}

}  // namespace results::testing
