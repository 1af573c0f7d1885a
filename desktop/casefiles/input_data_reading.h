#pragma once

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
  // The line's leading number; whole numbers are 16-bit, rounded half to even.
  static double number(const QString& text);
  static int whole(const QString& text);
  // A flag is set when its value is 1.
  static bool wholeFlag(const QString& word) { return whole(word) == 1; }
  static bool numberFlag(const QString& word) { return number(word) == 1.0; }
  static QString yn(bool set) { return set ? QStringLiteral("y") : QStringLiteral("n"); }
  // A number written back in its shortest form.
  static QString numberText(const QString& word);
  bool hasLayout(double layout) const { return layout_ >= layout; }

  // --- Header, dimensions and the end (input_data_reader.cpp)
  void readHeader();
  void readDimensions();
  int readCount(int& maximum, platform::ComboBox& list, const QString& reason);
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
};

}  // namespace casefiles::detail
