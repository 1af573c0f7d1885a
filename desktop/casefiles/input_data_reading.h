#pragma once

#include <optional>
#include <stdexcept>

#include <QString>
#include <QStringList>
#include <QVector>

#include "platform/files.h"

namespace shell {
class App;
struct CaseState;
}  // namespace shell
namespace platform {
class ComboBox;
}
namespace inputeditor {
class FrmInput;
}

// The reader's own pieces, shared by its two files (input_data_reader.cpp:
// the header, the dimensions and the end of the read; input_data_items.cpp:
// the items from the periods on).
namespace casefiles::detail {

// A value the reader refuses: the second line of its message.
struct Rejected : std::runtime_error {
  explicit Rejected(const QString& reason) : std::runtime_error("rejected"), reason(reason) {}
  QString reason;
};

// The survey header is missing: its own message, InputValid untouched.
struct NoSurveyHeader : std::runtime_error {
  NoSurveyHeader() : std::runtime_error("no survey header") {}
};

// One read of an input data file.
class InputDataReader {
 public:
  InputDataReader(shell::App& app, const QString& path);

  // The whole read, from the header to the window's end state. Throws
  // Rejected, NoSurveyHeader or a run-time error.
  void read();

 private:
  // --- Lines and words (input_data_reader.cpp)
  QString dataLine();
  // The words of the next data line, `count` of them ("" for those missing).
  QStringList words(int count);
  bool hasLayout(double layout) const { return layout_ >= layout; }

  // --- Values read as numbers (input_data_reader.cpp). A word is read as
  // the number it is only when it is one plain number as the estimator
  // reads it (platform::fileNumber: a sign, digits with one ".", an exponent
  // after "E" or "e"); a word missing from a short line reads 0, as it
  // always has. Any other word ("1,5" from a decimal-comma spreadsheet,
  // "NaN", "inf", "0x1F", "12x") never becomes another number: a value the
  // window keeps as text goes there as it stands, for the field check to
  // name before any save; a value the read goes by (a dimension, a year, a
  // count, a choice) refuses the read, naming the value, its line and what
  // it is for.

  // A whole number the read goes by: refused with "Invalid Value for " +
  // `what` unless a plain number without a fraction.
  double wholeNumber(const QString& text, const QString& what);
  // The same held in 16 bits ("Overflow" beyond).
  int whole(const QString& text, const QString& what);
  // A flag the read goes by: set when its number (or its whole number, in
  // 16 bits) is 1.
  bool flag(const QString& word, const QString& what) { return wholeNumber(word, what) == 1; }
  bool wholeFlag(const QString& word, const QString& what) { return whole(word, what) == 1; }
  static QString yn(bool set) { return set ? QStringLiteral("y") : QStringLiteral("n"); }
  // A value the window keeps as text: a plain number in its shortest form
  // (or through `pattern`), any other word as it stands.
  static QString numberText(const QString& word, const QString& pattern = QString());
  // A value that decides whether its own field applies (a phase below 0 is
  // no estimate, 0 shrinkage years or bootstrap draws switch them off): its
  // whole number, or nothing for a text that is none, whose field then
  // applies so that the field check names it.
  static std::optional<double> switchValue(const QString& text);

  // --- Header, dimensions and the end (input_data_reader.cpp)
  void readHeader();
  void readDimensions();
  int readCount(int& maximum, platform::ComboBox& list, const QString& what, const QString& reason);
  void commitDimensions();
  void readSurveyHeader();
  QStringList titlesSpeltOut(const QString& list) const;
  void finish();

  // --- Items from the periods on (input_data_items.cpp)
  void readPeriods();
  void readCatchAndCpue();
  void readFisheryAgeComposition();
  void readSurveySetUp();
  void readSurveys();
  void readBiology();
  void readLikelihood();
  void readEstimationFlags();
  void readSurveyFlagsAndModels();
  void readPhases();

  shell::App& app_;
  shell::CaseState& s_;
  inputeditor::FrmInput& in_;
  platform::TextFileReader file_;
  double layout_ = 0;
  bool pastEnd_ = false;  // a data line was asked for beyond the end
  qsizetype line_ = 0;    // the file's line the last data line came from
};

}  // namespace casefiles::detail
