// The standard-deviation file as the reader takes it: a header line, then
// one line per element of an estimated parameter or derived quantity (its
// number, name, value and standard deviation), the elements of a vector on
// consecutive lines under one name. How many elements a vector has comes
// from the case, never from the file.
#include "desktop/results/std_reader.h"

#include <optional>
#include <utility>
#include <vector>

#include "desktop/app/app.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/frm_pin.h"
#include "desktop/results/frm_output_data.h"
#include "desktop/results/frm_std.h"
#include "desktop/results/parameter_tables.h"
#include "desktop/results/report_blocks.h"
#include "desktop/results/report_grids.h"
#include "desktop/results/report_scan.h"
#include "platform/files.h"
#include "platform/handler_guard.h"
#include "platform/numbers.h"
#include "platform/runtime_error.h"
#include "platform/services.h"

namespace results {

namespace {

using report::across;
using report::Count;
using report::down;
using report::dropped;
using report::estimate;
using report::fromEnd;
using report::Missing;
using report::ratioStdDev;
using report::stdDev;
using report::Target;

// How a line's name is tested: the whole name as written; the name in
// upper case containing the text; the name in lower case equal to it.
enum class NameTest { Exact, UpperContains, LowerEquals };

enum class Kind {
  Scalar,              // one line
  Vector,              // `count` consecutive lines under one name
  FisherySelectivity,  // per period, as many lines as ages the input window estimates in it
};

struct Key {
  NameTest test;
  const char* text;
  Kind kind;
  Count count;
  Target value;
  Target sd;
};

// The names the reader knows, tested in this order: the first that matches
// takes the line; a line whose name matches none is passed over. Of the
// grids of "Output Data" the report gave the values: only their standard
// deviations are taken here.
const Key Keys[] = {
    {NameTest::Exact, "M", Kind::Scalar, Count::One, estimate(0), stdDev(0)},
    {NameTest::Exact, "mean_log_rec", Kind::Scalar, Count::One, estimate(1), stdDev(1)},
    {NameTest::Exact, "rec_dev", Kind::Vector, Count::RecruitmentYears, down(StdGrid::RecruitmentDeviations, 1),
     down(StdGrid::RecruitmentDeviations, 2)},
    {NameTest::Exact, "log_avg_fmort", Kind::Scalar, Count::One, estimate(2), stdDev(2)},
    {NameTest::Exact, "fmort_dev", Kind::Vector, Count::Years, down(StdGrid::FishingMortalityDeviations, 1),
     down(StdGrid::FishingMortalityDeviations, 2)},
    {NameTest::UpperContains, "QCPUE", Kind::Scalar, Count::One, estimate(3), stdDev(3)},
    {NameTest::UpperContains, "EXP_CPUE", Kind::Scalar, Count::One, estimate(4), stdDev(4)},
    {NameTest::LowerEquals, "log_sel_period_fish", Kind::FisherySelectivity, Count::One, dropped(), dropped()},
    {NameTest::LowerEquals, "log_gamma_fish", Kind::Vector, Count::Periods,
     across(StdGrid::FisherySelectivityParameters, 1, 0), across(StdGrid::FisherySelectivityParameters, 1, 1)},
    {NameTest::LowerEquals, "log_beta_fish", Kind::Vector, Count::Periods,
     across(StdGrid::FisherySelectivityParameters, 2, 0), across(StdGrid::FisherySelectivityParameters, 2, 1)},
    {NameTest::LowerEquals, "log_a50_fish", Kind::Vector, Count::Periods,
     across(StdGrid::FisherySelectivityParameters, 3, 0), across(StdGrid::FisherySelectivityParameters, 3, 1)},
    {NameTest::LowerEquals, "qsurvey", Kind::Vector, Count::Surveys, across(StdGrid::SurveyParameters, 1, 0),
     across(StdGrid::SurveyParameters, 1, 1)},
    {NameTest::LowerEquals, "exp_survey", Kind::Vector, Count::Surveys, across(StdGrid::SurveyParameters, 2, 0),
     across(StdGrid::SurveyParameters, 2, 1)},
    {NameTest::LowerEquals, "log_gamma_survey", Kind::Vector, Count::Surveys, across(StdGrid::SurveyParameters, 3, 0),
     across(StdGrid::SurveyParameters, 3, 1)},
    {NameTest::LowerEquals, "log_beta_survey", Kind::Vector, Count::Surveys, across(StdGrid::SurveyParameters, 4, 0),
     across(StdGrid::SurveyParameters, 4, 1)},
    {NameTest::LowerEquals, "log_a50_survey", Kind::Vector, Count::Surveys, across(StdGrid::SurveyParameters, 5, 0),
     across(StdGrid::SurveyParameters, 5, 1)},
    {NameTest::LowerEquals, "meanr", Kind::Scalar, Count::One, estimate(5), stdDev(5)},
    {NameTest::Exact, "popnbiom", Kind::Vector, Count::Years, dropped(), down(OutputDataGrid::BiomassTotals, 2)},
    {NameTest::Exact, "spawnbiom", Kind::Vector, Count::Years, dropped(), down(OutputDataGrid::BiomassTotals, 4)},
    {NameTest::Exact, "recruitment", Kind::Vector, Count::RecruitmentYears, dropped(),
     down(OutputDataGrid::Recruitment, 2)},
    {NameTest::Exact, "explbiom", Kind::Vector, Count::Years, dropped(), down(OutputDataGrid::BiomassTotals, 6)},
    {NameTest::Exact, "surplus_production", Kind::Vector, Count::YearsLessOne, dropped(),
     down(OutputDataGrid::SurplusProduction, 2)},
    {NameTest::Exact, "deppopnbiom", Kind::Scalar, Count::One, dropped(), ratioStdDev(0)},
    {NameTest::Exact, "deppopnbiom_depyr", Kind::Scalar, Count::One, dropped(), ratioStdDev(1)},
    {NameTest::Exact, "depspawnbiom", Kind::Scalar, Count::One, dropped(), ratioStdDev(2)},
    {NameTest::Exact, "depspawnbiom_depyr", Kind::Scalar, Count::One, dropped(), ratioStdDev(3)},
    {NameTest::Exact, "depF", Kind::Scalar, Count::One, dropped(), ratioStdDev(4)},
    {NameTest::Exact, "depF_depyr", Kind::Scalar, Count::One, dropped(), ratioStdDev(5)},
    // The numbers at age: the rows "Last Year Std. Dev." and "Proj Year Std. Dev.".
    {NameTest::Exact, "endN", Kind::Vector, Count::Ages, dropped(), fromEnd(OutputDataGrid::NumbersAtAge, 2)},
    {NameTest::Exact, "projN", Kind::Vector, Count::Ages, dropped(), fromEnd(OutputDataGrid::NumbersAtAge, 1)},
    {NameTest::Exact, "fullF", Kind::Vector, Count::Years, dropped(), down(OutputDataGrid::AverageF, 2)},
    {NameTest::LowerEquals, "target_f_ratio", Kind::Vector, Count::Years, dropped(),
     down(OutputDataGrid::FToTarget, 2)},
    {NameTest::LowerEquals, "limit_f_ratio", Kind::Vector, Count::Years, dropped(), down(OutputDataGrid::FToLimit, 2)},
    {NameTest::LowerEquals, "target_spawnbiom_ratio", Kind::Vector, Count::Years, dropped(),
     down(OutputDataGrid::SpawningBiomassToTarget, 2)},
    {NameTest::LowerEquals, "limit_spawnbiom_ratio", Kind::Vector, Count::Years, dropped(),
     down(OutputDataGrid::SpawningBiomassToLimit, 2)},
};

bool matches(const Key& key, const QString& name) {
  const QString text = QString::fromLatin1(key.text);
  switch (key.test) {
    case NameTest::Exact:
      return name == text;
    case NameTest::UpperContains:
      return name.toUpper().contains(text);
    case NameTest::LowerEquals:
      return name.toLower() == text;
  }
  return false;
}

const Key* keyOf(const QString& name) {
  for (const Key& key : Keys) {
    if (matches(key, name)) return &key;
  }
  return nullptr;
}

// A line's name: its second word (the first is the element's number).
QString nameOf(const QString& line) { return report::Scan::word(line, 2); }

// The value and the standard deviation: the two words after the name.
QStringList valueAndStdDev(const QString& line) { return report::Scan::words(line, 3, 2); }

// The file while it is read, and a line the last block read beyond its own
// lines, which the scan takes next.
struct Reading {
  shell::App& app;
  platform::TextFileReader file;
  std::optional<QString> held;
};

// The next line of a vector: nothing when it carries another name, so that
// one quantity's values never stand as another's (the vector ends there and
// the line is held for the scan). Past the end of the file the vector is
// cut short: "Input past end of file".
std::optional<QString> continuation(Reading& r, const QString& name) {
  QString line = r.file.readLine();
  if (nameOf(line) == name) return line;
  r.held = std::move(line);
  return std::nullopt;
}

// Lines that directly follow a complete vector under its name are passed
// over; the first line under another name is held for the scan.
void passSurplus(Reading& r, const QString& name) {
  while (!r.file.atEnd()) {
    QString line = r.file.readLine();
    if (nameOf(line) != name) {
      r.held = std::move(line);
      return;
    }
  }
}

void readVector(Reading& r, const Key& key, const QString& first) {
  const QString name = nameOf(first);
  const int n = report::countOf(r.app.state, key.count);
  QString line = first;
  for (int i = 1; i <= n; ++i) {
    if (i > 1) {
      std::optional<QString> next = continuation(r, name);
      if (!next) return;
      line = std::move(*next);
    }
    const QStringList words = valueAndStdDev(line);
    report::put(r.app, key.value, i, words[0]);
    report::put(r.app, key.sd, i, words[1]);
  }
  passSurplus(r, name);
}

// The number of ages whose fishery selectivity is estimated in each period,
// as the input window's grid 11 holds it (its leading number, rounded);
// their sum must hold in 16 bits.
std::vector<int> fisherySelectivityAges(shell::App& app) {
  const cellworks::CellSheet& grid = inputeditor::gridOf(app, inputeditor::InputGrid::FisherySelectivityAges);
  std::vector<int> ages;
  int total = 0;
  for (int p = 1; p <= app.state.CaseNumSelPeriods; ++p) {
    ages.push_back(platform::wholeNumber(grid.TextMatrix(p, 1)));
    total = platform::toInt16(static_cast<double>(total) + ages.back());
  }
  return ages;
}

// The log selectivity by period: the ages of period 1, then of period 2,
// ...; age a of period p into row a + 3 of the period's column pair. A
// period without ages takes no line.
void readFisherySelectivity(Reading& r, const QString& first) {
  const QString name = nameOf(first);
  const std::vector<int> ages = fisherySelectivityAges(r.app);
  platform::FlexGrid& grid = gridOf(r.app, StdGrid::FisherySelectivityParameters);
  QString line = first;
  bool taken = false;
  for (int p = 1; p <= static_cast<int>(ages.size()); ++p) {
    for (int a = 1; a <= ages[p - 1]; ++a) {
      if (taken) {
        std::optional<QString> next = continuation(r, name);
        if (!next) return;
        line = std::move(*next);
      }
      taken = true;
      const QStringList words = valueAndStdDev(line);
      grid.setTextMatrix(a + 3, 2 * p - 1, words[0]);
      grid.setTextMatrix(a + 3, 2 * p, words[1]);
    }
  }
  passSurplus(r, name);
}

void read(Reading& r, const Key& key, const QString& line) {
  switch (key.kind) {
    case Kind::Scalar: {
      const QStringList words = valueAndStdDev(line);
      report::put(r.app, key.value, 1, words[0]);
      report::put(r.app, key.sd, 1, words[1]);
      return;
    }
    case Kind::Vector:
      readVector(r, key, line);
      return;
    case Kind::FisherySelectivity:
      readFisherySelectivity(r, line);
      return;
  }
}

// "Output Parameters" before the file is read: what each place shows when
// the file lacks its name. The M estimate the report gave stays; the
// fishery selectivity values start as the parameter window's initial
// values.
void prepare(shell::App& app) {
  const shell::CaseState& s = app.state;
  FrmSTD& window = app.get<FrmSTD>();
  for (platform::Label* label : {&window.lblEst(0), &window.lblStd(0)}) {
    if (label->Caption().isEmpty()) label->setCaption(Missing);
  }
  window.lblEst(1).setCaption(Missing);
  window.lblStd(1).setCaption(Missing);
  report::SetUpRecruitmentDevGrid(window.MSFlexGrid(StdGrid::RecruitmentDeviations), s);
  report::SetUpFDevGrid(window.MSFlexGrid(StdGrid::FishingMortalityDeviations), s);
  for (int i : {3, 4}) {
    window.lblEst(i).setCaption(Missing);
    window.lblStd(i).setCaption(Missing);
  }

  platform::FlexGrid& selectivity = window.MSFlexGrid(StdGrid::FisherySelectivityParameters);
  report::SetUpFisherySelectivityGrid(selectivity, s);
  const int periods = s.CaseNumSelPeriods;
  const int ages = s.CaseNumAges;
  for (int p = 1; p <= periods; ++p) {
    for (int r = 1; r <= ages + 3; ++r) selectivity.setTextMatrix(r, 2 * p, Missing);
  }
  inputeditor::FrmPin& pin = app.get<inputeditor::FrmPin>();
  const cellworks::CellSheet& parametric = pin.CellSheet1(inputeditor::ParameterGrid::ParametricFisherySelectivity);
  const cellworks::CellSheet& byAge = pin.CellSheet1(inputeditor::ParameterGrid::NonparametricFisherySelectivity);
  for (int p = 1; p <= periods; ++p) {
    for (int r = 1; r <= 3; ++r) selectivity.setTextMatrix(r, 2 * p - 1, parametric.TextMatrix(r, p));
    for (int a = 1; a <= ages; ++a) {
      const QString initial = byAge.TextMatrix(p, a);
      selectivity.setTextMatrix(a + 3, 2 * p - 1, initial.trimmed().isEmpty() ? Missing : initial);
    }
  }

  report::SetUpSurveyParameterGrid(window.MSFlexGrid(StdGrid::SurveyParameters), s);
  report::fillMissing(window.MSFlexGrid(StdGrid::SurveyParameters), 1);
  window.lblEst(5).setCaption(Missing);
  window.lblStd(5).setCaption(Missing);
}

}  // namespace

void ReadStdDevFile(shell::App& app) {
  platform::Services& services = app.services();
  shell::CaseState& s = app.state;
  s.StdDevAvailable = false;
  try {
    {
      // The case's copy as a directory search finds it, whatever its letter case.
      const QString path = platform::findFileNoCase(s.StdFileName).value_or(s.StdFileName);
      Reading r{app, platform::TextFileReader(path, platform::LineBreaks::AnyStrayLf), std::nullopt};
      const QString first = r.file.readLine().trimmed();
      if (first == NoHessianLine) {
        services.setMousePointer(platform::MousePointer::Default);
        services.msgBox(platform::joinLines({QStringLiteral("WARNING -- Standard Deviation File Contains No Data -- "),
                                             QStringLiteral("Hessian matrix may not be positive definite")}),
                        platform::mb::Exclamation);
        return;
      }
      if (first == RunEndedLine) {  // the run's own box has said why it left none
        services.setMousePointer(platform::MousePointer::Default);
        return;
      }
      prepare(app);
      while (r.held || !r.file.atEnd()) {
        const QString line = r.held ? *std::exchange(r.held, std::nullopt) : r.file.readLine();
        if (const Key* key = keyOf(nameOf(line))) read(r, *key, line);
      }
    }  // the file is closed

    services.setMousePointer(platform::MousePointer::Default);
    FrmOutputData& data = app.get<FrmOutputData>();
    app.showWindow(data);
    // Redraws the result charts; the deviation charts wait for the flag.
    app.resultCharts().plotAll();
    data.SSTab1->setTab(0);
    s.StdDevAvailable = true;
  } catch (...) {
    services.setMousePointer(platform::MousePointer::Default);
    platform::reportTrappedError(services,
                                 {QStringLiteral("Error Scanning in Standard Deviations File"), s.StdFileName});
    app.unload({shell::DocumentWindow::OutputParameters});
  }
}

}  // namespace results
