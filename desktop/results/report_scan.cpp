/*
 * Interprets the block tables that describe the estimator's report. The step builders fill Step
 * records, and a Scan walks the report forward one line at a time, running each stretch's blocks
 * once, or once per survey with the survey number as the index. A block runs its set-up and tests
 * its label, then runs its steps, raises its failure message, or runs its missed steps. Steps take
 * words from the current line and write them as text into result grids and captions, or into the
 * scan's year tables, which later steps use to place rows; so a step that lists years must run
 * before the steps placed by them.
 */
#include "desktop/results/report_scan.h"

#include "desktop/app/app.h"
#include "desktop/app/utils.h"
#include "desktop/results/frm_output_data.h"
#include "desktop/results/frm_std.h"
#include "desktop/results/report_reader.h"
#include "platform/flexgrid/flexgrid.h"
#include "platform/numbers.h"
#include "platform/runtime_error.h"
#include "platform/services.h"

namespace results::report {

namespace {

// The run-time error a block raises after its message: an application error
// with no text of its own.
constexpr int BlockMissing = 50000;

}  // namespace

// --- Step builders

Step skip() { return Step{.op = Op::Read, .line = Line::Next}; }

// The values go down one column, one row per word; under columnPerIndex the column also moves by
// columnStep for each index (see step).
Step column(Line line, ResultGrid grid, int column, Count count, Rows rows, int firstWord, From from) {
  return Step{.op = Op::Column, .line = line, .from = from, .firstWord = firstWord, .count = count, .grid = grid,
              .column = column, .rows = rows};
}

// Reads `lines` lines starting at `first`, each one a row; word a of each line lands in column
// columnBefore + a, so columnBefore is the column just left of the first value.
Step rows(Line first, Count lines, ResultGrid grid, Rows rows, int columnBefore, Count count, int firstWord,
          From from) {
  return Step{.op = Op::Row, .line = first, .from = from, .firstWord = firstWord, .count = count, .grid = grid,
              .column = columnBefore, .rows = rows, .lines = lines};
}

// Sets the caption to one word taken after `sign`; a line without the sign leaves the caption as
// it was.
Step caption(Line line, Captions captions, int label, int word, From from, const char* sign) {
  return Step{.op = Op::Caption, .line = line, .from = from, .sign = sign, .firstWord = word, .captions = captions,
              .label = label};
}

// The text is set as given; no word of the report is taken for it.
Step fixedCaption(Captions captions, int label, const char* text) {
  return Step{.op = Op::Caption, .captions = captions, .label = label, .text = text};
}

// Takes all the text after the first '=' of the line (or the whole line if it has none), trimmed
// of surrounding blanks.
Step trimmedCaption(Captions captions, int label) {
  return Step{.op = Op::TrimmedCaption, .from = From::AfterEquals, .captions = captions, .label = label};
}

// Parses the survey's listed years into surveyIndexYears, which every later step placed by
// Placing::SurveyYears depends on.
Step surveyYears(Line line) { return Step{.op = Op::SurveyYears, .line = line, .count = Count::SurveyYears}; }

Step fisheryYears(Line line) { return Step{.op = Op::FisheryYears, .line = line, .count = Count::FisheryYears}; }

Step indexKind(int word) { return Step{.op = Op::IndexKind, .firstWord = word}; }

Step periodStart(Line line, int word) { return Step{.op = Op::PeriodStart, .line = line, .firstWord = word}; }

Step each(Count count, std::vector<Step> body) { return Step{.op = Op::Each, .count = count, .body = std::move(body)}; }

Step call(std::function<void(Scan&, int)> fn) { return Step{.op = Op::Call, .call = std::move(fn)}; }

// Skipped for index 0 and 1, so the step runs only from the second survey on.
Step laterOnly(Step step) {
  step.laterOnly = true;
  return step;
}

// The column grows with the index: column -1 with step 2 gives survey k column 2k-1, and column 0
// with step 2 gives 2k.
Step columnPerIndex(int columns, Step step) {
  step.columnStep = columns;
  return step;
}

// --- The scan

Scan::Scan(shell::App& app, const QString& reportPath)
    : app(app), state(app.state), file_(reportPath, platform::LineBreaks::AnyStrayLf) {}

FrmOutputData& Scan::data() { return app.get<FrmOutputData>(); }

FrmSTD& Scan::parameters() { return app.get<FrmSTD>(); }

void Scan::readLine() { line_ = file_.readLine(); }

// Fills the {first year} and {reference year} placeholders of a label text; a text without '{' is
// returned without any replacement.
QString Scan::expanded(const char* text) {
  QString result = QString::fromLatin1(text);
  if (!result.contains(u'{')) return result;
  result.replace(QStringLiteral("{first year}"), QString::number(state.CaseFirstYear));
  // The reference year comes from the input window at the time of the read, not from the report.
  result.replace(QStringLiteral("{reference year}"), ReferenceYearText(app));
  return result;
}

bool Scan::holds(const Label& label) {
  // Only the line is case-folded, so the label's own texts must already be written in the case the
  // label names.
  const QString tested = label.letters == Letters::Upper ? line_.toUpper() : line_.toLower();
  const qsizetype first = tested.indexOf(expanded(label.first));
  if (first < 0) return false;
  if (!label.second) return true;
  const qsizetype second = tested.indexOf(expanded(label.second));
  // Both positions are where the texts start: unless the order is Either, the second text must
  // begin after the first one begins.
  return label.order == Order::Either ? second >= 0 : second > first;
}

bool Scan::find(const Label& label) {
  switch (label.test) {
    case Test::None:
      return true;
    case Test::CurrentLine:
      return holds(label);
    case Test::NextLine:
      readLine();
      return holds(label);
    // The search begins with the next line and never tests the current one, so a label on the line
    // just read is passed over. A miss leaves the file used up, and every later search then fails
    // at once.
    case Test::Search:
      while (!file_.atEnd()) {
        readLine();
        if (holds(label)) return true;
      }
      return false;
  }
  return false;
}

void Scan::fail(const QString& message) {
  app.services().msgBox(message, platform::mb::Exclamation);
  platform::raiseError(BlockMissing);
}

// Skips first-1 words, then takes count of them; with count 0 the list is empty. Example: first 2
// and count 3 on "a b c d" give b, c, d.
QStringList Scan::words(const QString& text, int first, int count) {
  QStringList taken;
  int cursor = 0;
  QString word = shell::GetFirstWord(text, cursor);
  for (int n = 1; n < first; ++n) word = shell::GetNextWord(text, cursor);
  for (int n = 0; n < count; ++n) {
    if (n > 0) word = shell::GetNextWord(text, cursor);
    taken << word;
  }
  return taken;
}

int countOf(const shell::CaseState& s, Count count, int survey) {
  switch (count) {
    case Count::One:
      return 1;
    case Count::Years:
      return s.CaseNumYears;
    case Count::YearsLessOne:
      return s.CaseNumYears - 1;
    case Count::Ages:
      return s.CaseNumAges;
    case Count::SurveyYears:
      // SurveyNumYears is indexed by survey number from 1, so index 0, as outside a per-survey
      // stretch, ends the read.
      if (survey < 1 || survey >= s.SurveyNumYears.size()) platform::raiseError(platform::err::SubscriptOutOfRange);
      return s.SurveyNumYears[survey];
    case Count::FisheryYears:
      return s.NumFisheryAgeYears;
    case Count::RecruitmentYears:
      // Both ends are counted: recruitment deviations from 1990 to 2000 give 11 years.
      return s.CaseLastYear - s.CaseFirstRecDevYear + 1;
    case Count::Surveys:
      return s.CaseNumSurveys;
    case Count::Periods:
      return s.CaseNumSelPeriods;
  }
  return 0;
}

int Scan::count(Count count, int index) const { return countOf(state, count, index); }

int Scan::rowOf(const Rows& rows, int index, int i) const {
  // Each survey takes surveySections sections of CaseNumYears rows, and `section` moves within
  // them; with no survey sections the index does not move the band. Example: 4 sections, survey 2,
  // section 1, 30 years give ((2-1)*4+1)*30 = 150.
  const int band = ((rows.surveySections > 0 ? index - 1 : 0) * rows.surveySections + rows.section) * state.CaseNumYears;
  switch (rows.placing) {
    case Placing::Position:
      return band + i;
    case Placing::Survey:
      return band + index;
    case Placing::SurveyYears: {
      if (index < 1 || index >= surveyIndexYears.size() || i < 1 || i > surveyIndexYears[index].size())
        platform::raiseError(platform::err::SubscriptOutOfRange);
      // The row follows the listed year, not the position: first year 1980 and listed year 1985
      // give band + 6.
      return band + surveyIndexYears[index][i - 1] - state.CaseFirstYear + 1;
    }
    case Placing::FisheryYears:
      if (i < 1 || i > fisheryAgeYears.size()) platform::raiseError(platform::err::SubscriptOutOfRange);
      return band + fisheryAgeYears[i - 1] - state.CaseFirstYear + 1;
  }
  return band + i;
}

platform::FlexGrid& Scan::grid(ResultGrid grid) { return gridOf(app, grid); }

platform::Label& Scan::caption(Captions captions, int label) {
  switch (captions) {
    case Captions::Ratio:
      return data().lblRatio(label);
    case Captions::Summ:
      return data().lblSumm(label);
    case Captions::Unfished:
      return data().lblUnfished(label);
    case Captions::Estimate:
      break;
  }
  // Captions::Estimate names the output parameters window's labels; the other kinds name labels of
  // the output data window.
  return parameters().lblEst(label);
}

int Scan::listedYear(const QString& word, const QString& whose) const {
  const int year = platform::wholeNumber(word);
  // A year outside the case has no row in the tables; the message shows the word, or "(none)" when
  // it is empty.
  if (year < state.CaseFirstYear || year > state.CaseLastYear) {
    platform::raiseError(platform::err::SubscriptOutOfRange,
                         QStringLiteral("The Year %1 Listed for %2 Lies Outside the Case Years %3 to %4")
                             .arg(word.isEmpty() ? QStringLiteral("(none)") : word, whose)
                             .arg(state.CaseFirstYear)
                             .arg(state.CaseLastYear));
  }
  return year;
}

QString Scan::source(const Step& step, bool* present) const {
  *present = true;
  switch (step.from) {
    case From::Line:
      return line_;
    case From::AfterEquals: {
      // Only the first '=' counts; a line without one is used whole.
      const qsizetype at = line_.indexOf(u'=');
      return at < 0 ? line_ : line_.mid(at + 1);
    }
    case From::AfterSign: {
      const QString sign = QString::fromLatin1(step.sign);
      // The sign is looked for in the upper-cased line, so it must be given in capitals; the
      // offset found there is applied to the line as read, which keeps its own letters.
      const qsizetype at = line_.toUpper().indexOf(sign);
      if (at < 0) {
        *present = false;
        return QString();
      }
      return line_.mid(at + sign.size());
    }
  }
  return line_;
}

void Scan::run(const Stretch& stretch) {
  // Without eachSurvey, every block runs once with index 0.
  if (!stretch.eachSurvey) {
    for (const Block& block : stretch.blocks) run(block, 0);
    return;
  }
  const int surveys = state.CaseNumSurveys;
  // All blocks run for survey 1 before any run for survey 2, so the report must give each survey's
  // blocks together; with no surveys the stretch reads nothing.
  for (int k = 1; k <= surveys; ++k) {
    for (const Block& block : stretch.blocks) run(block, k);
  }
}

void Scan::run(const Block& block, int index) {
  // The set-up runs before the label test, so its tables are prepared even when the block then
  // fails.
  if (block.setUp) block.setUp(*this);
  if (find(block.label)) {
    run(block.steps, index);
  } else if (block.failure) {
    // %1 becomes the index, which is the survey number in a per-survey stretch.
    fail(QString::fromLatin1(block.failure).replace(QStringLiteral("%1"), QString::number(index)));
  } else {
    run(block.missed, index);
  }
}

void Scan::run(const std::vector<Step>& steps, int index) {
  for (const Step& s : steps) {
    if (s.laterOnly && index <= 1) continue;
    step(s, index);
  }
}

void Scan::step(const Step& s, int index) {
  if (s.op == Op::Each) {
    const int times = count(s.count, index);
    // The body sees the loop counter as its index, in place of the outer index.
    for (int i = 1; i <= times; ++i) run(s.body, i);
    return;
  }
  if (s.op == Op::Call) {
    s.call(*this, index);
    return;
  }
  // Line::Next moves to the next line before any op, a plain Read included.
  if (s.line == Line::Next) readLine();
  bool present = true;
  switch (s.op) {
    case Op::Read:
      return;
    case Op::Column: {
      platform::FlexGrid& target = grid(s.grid);
      const int column = s.column + s.columnStep * index;
      const QStringList values = words(source(s, &present), s.firstWord, count(s.count, index));
      for (int j = 1; j <= values.size(); ++j) target.setTextMatrix(rowOf(s.rows, index, j), column, values[j - 1]);
      return;
    }
    case Op::Row: {
      platform::FlexGrid& target = grid(s.grid);
      const int lines = count(s.lines, index);
      const int values = count(s.count, index);
      for (int i = 1; i <= lines; ++i) {
        // The first row comes from the line that is already current; each later row reads its own
        // line.
        if (i > 1) readLine();
        const int row = rowOf(s.rows, index, i);
        const QStringList taken = words(source(s, &present), s.firstWord, values);
        // taken always has `values` entries, blank past the line's last word, so a short line
        // writes blanks.
        for (int a = 1; a <= values; ++a) target.setTextMatrix(row, s.column + a, taken[a - 1]);
      }
      return;
    }
    case Op::Caption: {
      if (s.text) {
        caption(s.captions, s.label).setCaption(QString::fromLatin1(s.text));
        return;
      }
      const QString text = source(s, &present);
      if (present) caption(s.captions, s.label).setCaption(word(text, s.firstWord));
      return;
    }
    case Op::TrimmedCaption:
      caption(s.captions, s.label).setCaption(source(s, &present).trimmed());
      return;
    case Op::SurveyYears: {
      // The years come from the whole line, whatever the step's `from` says; more years than the
      // case has ends the read, since they would not fit the survey's year table.
      const QStringList listed = words(line_, 1, count(s.count, index));
      if (listed.size() > state.CaseNumYears) platform::raiseError(platform::err::SubscriptOutOfRange);
      const QString whose = QStringLiteral("Survey %1").arg(index);
      QVector<int>& years = surveyIndexYears[index];
      // surveyIndexYears[index] must already hold CaseNumYears entries, as the survey index
      // table's set-up makes them.
      for (int j = 0; j < listed.size(); ++j) years[j] = listedYear(listed[j], whose);
      return;
    }
    case Op::FisheryYears: {
      const QStringList listed = words(line_, 1, count(s.count, index));
      for (int i = 0; i < listed.size(); ++i)
        fisheryAgeYears[i] = listedYear(listed[i], QStringLiteral("the Fishery Age Compositions"));
      return;
    }
    case Op::IndexKind:
      indexKind = word(line_, s.firstWord);
      return;
    case Op::PeriodStart:
      if (index < 1 || index > periodStarts.size()) platform::raiseError(platform::err::SubscriptOutOfRange);
      // periodStarts counts from 0 while the index counts from 1.
      periodStarts[index - 1] = platform::wholeNumber(word(line_, s.firstWord));
      return;
    case Op::Each:
    case Op::Call:
      return;
  }
}

}  // namespace results::report
