// The report file as the result reader takes it: each stretch of the report
// is a table of blocks (a label, how it is tested, the lines read after it,
// the words taken, where they go, the message when the label is missing),
// and one small interpreter (report_scan.cpp) reads any of them.
#pragma once

#include <functional>
#include <vector>

#include <QString>

#include "desktop/results/grid_names.h"

namespace shell {
class App;
struct CaseState;
}

namespace results::report {

class Scan;

// How a block finds its label line.
enum class Test {
  None,         // no label: the block always runs (a grid's set-up)
  Search,       // the first line from the next one on that holds the label; a miss reads to the end
  NextLine,     // the next line, read without an end-of-file check
  CurrentLine,  // the line already read
};

// The conversion of a line before its test.
enum class Letters { Upper, Lower };

// A label of two texts: the second after the first (their first
// occurrences), or both in either order.
enum class Order { After, Either };

struct Label {
  Test test = Test::None;
  const char* first = "";
  const char* second = nullptr;
  Order order = Order::After;
  Letters letters = Letters::Upper;
};
// In a label text, "{first year}" stands for the case's first year and
// "{reference year}" for the reference year as the input window shows it,
// both taken afresh for every line tested.

// Counts of values or lines, from the case dimensions (never from the
// report). SurveyYears is the count of the survey the block or loop is on.
enum class Count { One, Years, YearsLessOne, Ages, SurveyYears, FisheryYears, RecruitmentYears, Surveys, Periods };

// The count for the case; `survey` is the survey of a SurveyYears count
// (one outside the case is "Subscript out of range").
int countOf(const shell::CaseState& state, Count count, int survey = 0);

// Where the words of a line start: the whole line, the text after its
// first "=" (the whole line without one), or the text after a sign found in
// the upper-cased line (nothing is taken without the sign).
enum class From { Line, AfterEquals, AfterSign };

// The row a value (or a line) i goes to: the band of a section and survey,
// then the i-th row of the band, the row of the i-th year the report lists
// for the survey (or the fishery), or the row of the survey itself.
//   row = ((survey - 1) x surveySections + section) x CaseNumYears + place
enum class Placing { Position, SurveyYears, FisheryYears, Survey };
struct Rows {
  int section = 0;
  int surveySections = 0;
  Placing placing = Placing::Position;
};

// Label arrays whose captions take values: frmOutputData.lblRatio,
// lblSumm, lblUnfished and frmSTD.lblEst.
enum class Captions { Ratio, Summ, Unfished, Estimate };

enum class Op {
  Read,            // read a line and pass it over
  Column,          // the words of one line down a grid column
  Row,             // lines into grid rows, the words of a line across
  Caption,         // one word (or a fixed text) as a label's caption
  TrimmedCaption,  // the text after "=" without its outer blanks as a caption
  SurveyYears,     // the survey's listed years, which place its values
  FisheryYears,    // the fishery age-composition years, likewise
  IndexKind,       // the index kind word ("Numbers" or "Biomass")
  PeriodStart,     // a selectivity period's starting year
  Each,            // the body once for every survey or period
  Call,            // a step of its own
};

// Which line a step works on.
enum class Line { Current, Next };

struct Step {
  Op op = Op::Read;
  Line line = Line::Current;
  bool laterOnly = false;  // only from the second survey or period of a loop on
  From from = From::Line;
  const char* sign = nullptr;
  int firstWord = 1;
  Count count = Count::One;  // values taken from a line; loops: how often
  ResultGrid grid = OutputDataGrid::NumbersAtAge;  // Column, Row: where the values go
  int column = 0;      // Column: the column (+ columnStep x survey or period); Row: before the first value
  int columnStep = 0;
  Rows rows;
  Count lines = Count::One;  // Row: lines read, the first as `line` says
  Captions captions = Captions::Ratio;
  int label = 0;
  const char* text = nullptr;  // Caption: this text instead of a word
  std::vector<Step> body;
  std::function<void(Scan&, int index)> call;
};

struct Block {
  std::function<void(Scan&)> setUp;  // runs before the label is tested, found or not
  Label label;
  std::vector<Step> steps;           // once the label is found
  const char* failure = nullptr;     // the message of a missing label ("%1": the survey); none: a miss is no failure
  std::vector<Step> missed;          // what a miss does instead, when it is no failure
};

// A stretch of the report: its blocks in file order, read once, or once for
// every survey in turn (the survey is the blocks' index).
struct Stretch {
  std::vector<Block> blocks;
  bool eachSurvey = false;
};

// --- Step builders, so that the tables read as the report does.

// Read a line and pass it over.
Step skip();
// A line's words `firstWord` on (count of them) down a column.
Step column(Line line, ResultGrid grid, int column, Count count, Rows rows = {}, int firstWord = 1,
            From from = From::Line);
// `lines` lines into rows, words `firstWord` on (count of them) into the
// columns after `columnBefore`.
Step rows(Line first, Count lines, ResultGrid grid, Rows rows, int columnBefore, Count count, int firstWord = 1,
          From from = From::Line);
// Word `word` of a line as a caption.
Step caption(Line line, Captions captions, int label, int word = 1, From from = From::Line, const char* sign = nullptr);
// A fixed text as a caption.
Step fixedCaption(Captions captions, int label, const char* text);
// The text after "=" of the current line, trimmed, as a caption.
Step trimmedCaption(Captions captions, int label);
Step surveyYears(Line line);
Step fisheryYears(Line line);
Step indexKind(int word);
Step periodStart(Line line, int word);
Step each(Count count, std::vector<Step> body);
Step call(std::function<void(Scan&, int index)> fn);
// Only from the second survey or period of a loop on.
Step laterOnly(Step step);
// The column moves `columns` on with every survey or period.
Step columnPerIndex(int columns, Step step);

// The report's stretches in file order, a table per stretch of the
// estimator's report: numbers, F and the CPUE index; survey indices and
// fishery compositions; survey compositions, biomass and depletion;
// recruitment, catch, production and F ratios; status ratios, selectivity
// and likelihood; errors by year, M, unfished quantities and biomass at age.
std::vector<Stretch> NumbersAndFishingMortality();
std::vector<Stretch> SurveyIndicesAndFisheryCompositions();
std::vector<Stretch> SurveyCompositionsAndBiomass();
std::vector<Stretch> RecruitmentCatchAndFRatios();
std::vector<Stretch> StatusSelectivityAndLikelihood();
std::vector<Stretch> ErrorsMortalityAndBiomassAtAge();

}  // namespace results::report
