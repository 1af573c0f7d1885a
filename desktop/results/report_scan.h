// The report reader's state while it reads one report: the line buffer
// over the report's lines (forward only), the label tests, the word taking,
// the tables of years that place survey and fishery values, and the
// interpreter of the block tables.
#pragma once

#include <QString>
#include <QVector>

#include "desktop/results/report_blocks.h"
#include "platform/files.h"

namespace platform {
class FlexGrid;
class Label;
}

namespace shell {
class App;
struct CaseState;
}

namespace results {
class FrmOutputData;
class FrmSTD;
}

namespace results::report {

class Scan {
 public:
  Scan(shell::App& app, const QString& reportPath);

  shell::App& app;
  const shell::CaseState& state;

  // The result windows, loaded by their first reference.
  FrmOutputData& data();
  FrmSTD& parameters();

  // --- Lines
  const QString& line() const { return line_; }
  // The next line into the buffer; past the end "Input past end of file".
  void readLine();
  // Runs the label's test; a search that misses has read to the end.
  bool find(const Label& label);
  // Whether the current line holds the label.
  bool holds(const Label& label);
  // The block's message, then the run-time error that ends the read.
  [[noreturn]] void fail(const QString& message);

  // --- Words (the shell's tokenizer): words first..first+count-1 of a
  // text, "" for each the text does not have.
  static QStringList words(const QString& text, int first, int count);
  static QString word(const QString& text, int n) { return words(text, n, 1).front(); }

  // --- Blocks
  void run(const Stretch& stretch);
  void run(const Block& block, int index);
  void run(const std::vector<Step>& steps, int index);
  int count(Count count, int index) const;
  int rowOf(const Rows& rows, int index, int i) const;
  platform::FlexGrid& grid(ResultGrid grid);
  platform::Label& caption(Captions captions, int label);

  // A year the report lists, as a number; one outside the case's years
  // ends the read (it has no row in the tables).
  int listedYear(const QString& word, const QString& whose) const;

  // The years the report lists for each survey's index (survey 1.., then
  // position 1..; 0 beyond the survey's count) and for the fishery age
  // compositions; the index kind word; the selectivity periods' starting
  // years. All live for one read.
  QVector<QVector<int>> surveyIndexYears;
  QVector<int> fisheryAgeYears;
  QString indexKind;
  QVector<int> periodStarts;

 private:
  void step(const Step& step, int index);
  QString source(const Step& step, bool* present) const;
  QString expanded(const char* text);

  platform::TextFileReader file_;
  QString line_;
};

// The fishery CPUE index block: optional, in a numbers and a biomass
// variant, its observations placed by the years it lists.
void ReadCpueIndex(Scan& scan, int index);

}  // namespace results::report
