#include "desktop/casefiles/parameter_file_reader.h"

#include <QMap>

#include "desktop/casefiles/control_file.h"
#include "desktop/casefiles/tests/parameter_file_test.h"

namespace casefiles::testing {

namespace {

using cellworks::CellSheet;

// The lines of a file's text (CR LF ends) and back.
QList<QByteArray> fileLines(const QByteArray& bytes) {
  QList<QByteArray> lines = bytes.split('\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  for (QByteArray& line : lines) line.chop(1);
  return lines;
}
QByteArray fileText(const QList<QByteArray>& lines) {
  QByteArray text;
  for (const QByteArray& line : lines) text += line + "\r\n";
  return text;
}
qsizetype lineOf(const QList<QByteArray>& lines, const QByteArray& start) {
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (lines[i].startsWith(start)) return i;
  }
  return -1;
}
// The lines from `from` (inclusive) up to `to` (exclusive) taken out.
void removeBetween(QList<QByteArray>& lines, const QByteArray& from, const QByteArray& to) {
  const qsizetype first = lineOf(lines, from);
  const qsizetype end = to.isEmpty() ? lines.size() : lineOf(lines, to);
  if (first >= 0 && end >= first) lines.remove(first, end - first);
}

// Every data cell of a grid, row by row.
QStringList cellTexts(const CellSheet& grid) {
  QStringList texts;
  for (int r = 1; r < grid.Rows(); ++r) {
    for (int c = 1; c < grid.Cols(); ++c) texts << grid.TextMatrix(r, c);
  }
  return texts;
}

}  // namespace

class ParameterReaderTest : public ParameterFileTest {
 protected:
  // The dome-shaped case written; its lines.
  QList<QByteArray> writtenLines(int caseIndex = 0) {
    spec_ = &parameterCases()[caseIndex];
    pinFile_ = writeCase(*spec_);
    return fileLines(readBytes(pinFile_));
  }
  // The data file read into fresh windows; then `lines` as the parameter file.
  void readLines(const QList<QByteArray>& lines) {
    readFresh(path(QLatin1String(spec_->name) + QStringLiteral(".dat")));
    fresh_ = {cellTexts(pin().CellSheet1(4)), cellTexts(pin().CellSheet1(6)), cellTexts(pin().CellSheet1(7))};
    freshCpue_ = pin().txtParmFile(3).Text();
    app.state.ParamFileName = writeFile(QStringLiteral("changed.pin"), fileText(lines));
    ReadParameterFile(app);
  }
  // The cells of a row of a grid, columns 1 .. n.
  QStringList row(int grid, int r, int n) {
    QStringList texts;
    for (int c = 1; c <= n; ++c) texts << pin().CellSheet1(grid).TextMatrix(r, c);
    return texts;
  }
  // The values of a line of the written file, without the trailing blank.
  static QStringList values(const QByteArray& line) { return QString::fromUtf8(line).split(u' ', Qt::SkipEmptyParts); }

  const CaseShape* spec_ = nullptr;
  QString pinFile_;
  QList<QStringList> fresh_;
  QString freshCpue_;
};

// A version 1.2 file: the CPUE lines are read, the selectivity matrices are
// not, and the previous-version box says so.
TEST_F(ParameterReaderTest, Version12ReadsOnlyItsBlocks) {
  QList<QByteArray> lines = writtenLines();
  lines[0] = "# Tervane Model: Tervane Version 1.2";
  const qsizetype period = lineOf(lines, "# log_sel_period_FISH");
  removeBetween(lines, "# log_sel_period_FISH", "# SURVEY INDEX PARAMETERS");
  lines.insert(period, "# SELECTIVITY");
  removeBetween(lines, "# log_sel_period_SURVEY", QByteArray());
  expectBox(
      QStringLiteral("Parameter Input File is from a Previous Version\r\n"
                     "Please Check Data for Completeness and Accuracy"));
  readLines(lines);
  ASSERT_TRUE(app.state.ParamFileLoaded);
  EXPECT_EQ(services.boxes().last().icon(), platform::mb::Information);
  EXPECT_EQ(pin().txtParmFile(3).Text(), QStringLiteral("1.5e-3"));
  EXPECT_EQ(row(2, 1, 2), values(lines[lineOf(lines, "# log_gamma_FISH") + 1]));
  EXPECT_EQ(row(3, 1, 2), values(lines[lineOf(lines, "# qSURVEY") + 1]));
  EXPECT_EQ(row(5, 3, 2), values(lines[lineOf(lines, "# log_a50_SURVEY") + 1]));
  EXPECT_EQ(cellTexts(pin().CellSheet1(4)), fresh_[0]);
  EXPECT_EQ(cellTexts(pin().CellSheet1(6)), fresh_[1]);
  EXPECT_EQ(cellTexts(pin().CellSheet1(7)), fresh_[2]);
}

// A file without a version line: no box, no CPUE lines (the line after the
// F deviations is the log gamma line), no matrix.
TEST_F(ParameterReaderTest, VersionlessFileReadsTheOldestLayout) {
  QList<QByteArray> lines = writtenLines();
  lines[0] = "# Tervane Model";
  removeBetween(lines, "# FISHERY CPUE PARAMETERS", "# FISHERY SELECTIVITY PARAMETERS");
  removeBetween(lines, "# log_sel_period_FISH", "# SURVEY INDEX PARAMETERS");
  lines.insert(lineOf(lines, "# SURVEY INDEX PARAMETERS"), "# SELECTIVITY");
  removeBetween(lines, "# log_sel_period_SURVEY", QByteArray());
  readLines(lines);
  ASSERT_TRUE(app.state.ParamFileLoaded);
  EXPECT_TRUE(services.boxes().isEmpty());
  EXPECT_EQ(pin().txtParmFile(3).Text(), freshCpue_);
  EXPECT_EQ(row(2, 1, 2), values(lines[lineOf(lines, "# log_gamma_FISH") + 1]));
  EXPECT_EQ(row(2, 3, 2), values(lines[lineOf(lines, "# log_a50_FISH") + 1]));
  EXPECT_EQ(row(3, 2, 2), values(lines[lineOf(lines, "# exp_SURVEY") + 1]));
  EXPECT_EQ(cellTexts(pin().CellSheet1(4)), fresh_[0]);
}

// The converter's 1.3.1 case, opened through its control file (full paths):
// the CPUE lines and the fishery matrix are read, the survey and annual
// matrices keep their formatted contents.
TEST_F(ParameterReaderTest, ConverterCaseOpensThroughItsControlFile) {
  const QByteArray folderText = (folder.path() + u'/').toUtf8();
  for (const char* kind : {"ctl", "dat", "pin"}) {
    const QString from =
        QStringLiteral(TERVANE_SOURCE_DIR "/tools/tests/fixtures/expected/small_tervane.") + QLatin1String(kind);
    writeFile(QStringLiteral("small_tervane.") + QLatin1String(kind), readBytes(from).replace("@DIR@", folderText));
  }
  app.unload<inputeditor::FrmPin>();
  app.unload<inputeditor::FrmInput>();
  app.state.ControlFileName = path(QStringLiteral("small_tervane.ctl"));
  expectBox(QStringLiteral("Input File is from a Previous Version"));
  expectBox(QStringLiteral("Parameter Input File is from a Previous Version"));
  ReadControlFile(app);
  ASSERT_TRUE(app.state.DataFileLoaded);
  ASSERT_TRUE(app.state.ParamFileLoaded);
  EXPECT_EQ(input().txtModel->Text(), QStringLiteral("Test Bank cod, VPA run 7"));
  EXPECT_EQ(input().lblFile(0).Caption(), path(QStringLiteral("small_tervane.pin")));
  EXPECT_EQ(pin().txtParmFile(0).Text(), QStringLiteral("0.2500"));
  EXPECT_EQ(pin().txtParmFile(3).Text(), QStringLiteral("1.0"));
  EXPECT_EQ(row(2, 3, 1), QStringList{QStringLiteral("1.5")});
  EXPECT_EQ(row(4, 1, 2), (QStringList{QStringLiteral("-6.9078"), QStringLiteral("-0.6931")}));
  EXPECT_EQ(row(3, 1, 2), (QStringList{QStringLiteral("10.0"), QStringLiteral("10.0")}));
  for (const QString& text : cellTexts(pin().CellSheet1(6)) + cellTexts(pin().CellSheet1(7))) {
    EXPECT_TRUE(text.isEmpty()) << text.toStdString();
  }
}

// Without a "QSURVEY" line the survey parameters cannot be found: the box,
// and the file does not count as loaded (the window keeps what was read).
TEST_F(ParameterReaderTest, NoSurveyBlockIsReportedAndNotLoaded) {
  QList<QByteArray> lines = writtenLines();
  lines[lineOf(lines, "# qSURVEY")] = "# catchability";
  expectBox(QStringLiteral("Error Reading Parameter Input File\r\nUnable to Retrieve Survey Index Parameters"));
  readLines(lines);
  EXPECT_FALSE(app.state.ParamFileLoaded);
  ASSERT_TRUE(app.isLoaded<inputeditor::FrmPin>());
  EXPECT_EQ(pin().txtParmFile(0).Text(), QStringLiteral("0.2"));
  EXPECT_NE(input().lblFile(0).Caption(), app.state.ParamFileName);
}

// An empty file cannot be read: the error box, and the window is closed.
TEST_F(ParameterReaderTest, EmptyFileUnloadsTheWindow) {
  writtenLines();
  expectBox(QStringLiteral("Error Reading Parameter Input File\r\nInput past end of file"));
  readLines({});
  EXPECT_FALSE(app.state.ParamFileLoaded);
  EXPECT_FALSE(app.isLoaded<inputeditor::FrmPin>());
  EXPECT_EQ(input().lblFile(0).Caption(), QStringLiteral("None Selected"));
}

// Matrices one row short or long: a short one gives its warning when the
// next comment line comes; a long one's surplus row is passed over; either
// way every later block, the annual rows included, stays in place.
struct WrongLength {
  const char* name;
  int caseIndex;
  const char* matrix;  // the comment line before the matrix
  int change;          // -1 one row short, +1 one row long
  const char* warning;
};

class MatrixLengthTest : public ParameterReaderTest, public ::testing::WithParamInterface<WrongLength> {};

TEST_P(MatrixLengthTest, LaterBlocksStayInPlace) {
  const WrongLength& r = GetParam();
  QList<QByteArray> lines = writtenLines(r.caseIndex);
  const qsizetype first = lineOf(lines, r.matrix) + 1;
  if (r.change < 0) {
    lines.removeAt(first);
  } else {
    lines.insert(first, "9 9 9 9 9 9");
  }
  if (r.warning) expectBox(QLatin1String(r.warning));
  readLines(lines);
  ASSERT_TRUE(app.state.ParamFileLoaded);
  EXPECT_EQ(services.boxes().size(), r.warning ? 1 : 0);
  if (r.warning) {
    EXPECT_EQ(services.boxes().last().icon(), platform::mb::Exclamation);
  }
  EXPECT_EQ(row(3, 1, app.state.CaseNumSurveys), values(lines[lineOf(lines, "# qSURVEY") + 1]));
  const qsizetype annual = lineOf(lines, "# log_sel_annual_FISH");
  for (int y = 1; y <= app.state.CaseNumYears; ++y) {
    const QStringList expected = values(lines[annual + y]);
    EXPECT_EQ(row(7, y, static_cast<int>(expected.size())), expected) << "year row " << y;
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, MatrixLengthTest,
                         ::testing::Values(WrongLength{"FisheryShort", 2, "# log_sel_period_FISH", -1,
                                                       "Fishery Selectivity Periods Do Not Match"},
                                           WrongLength{"FisheryLong", 2, "# log_sel_period_FISH", +1, nullptr},
                                           WrongLength{"SurveyShort", 3, "# log_sel_period_SURVEY", -1,
                                                       "Number of Surveys Do Not Match"},
                                           WrongLength{"SurveyLong", 3, "# log_sel_period_SURVEY", +1, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// A parameter file of each layout the reader reads, with a line that
// carries no value after each of its lines but a matrix's rows (before and
// after every value line and every matrix), as a hand edit leaves them,
// reads as the file without them; so does the file with its comment
// lines indented, which makes lines without a value of the blocks' own
// comment lines.
struct PinLayout {
  const char* name;
  // From the top of the tree; none: the by-period case as the windows write
  // it (three periods, two surveys: rows to every matrix).
  const char* data;
  const char* pin;
  bool notice;
};
void PrintTo(const PinLayout& layout, std::ostream* out) { *out << layout.name; }

class NoValueLinePinTest : public ParameterReaderTest, public ::testing::WithParamInterface<PinLayout> {
 protected:
  // What a read of `bytes` as the parameter file, over the data file read
  // into fresh windows, leaves: the boxes it showed, whether the file
  // counts as loaded, every box and cell of the parameter window, and the
  // file written again from it (without its path line).
  struct Read {
    QStringList boxes;
    bool loaded = false;
    QStringList window;
    QStringList written;
  };
  Read readPin(const QString& name, const QByteArray& bytes) {
    const PinLayout& layout = GetParam();
    if (layout.notice) expectBox(QStringLiteral("Input File is from a Previous Version"));
    readFresh(dataFile_);
    const qsizetype boxesBefore = services.boxes().size();
    if (layout.notice) expectBox(QStringLiteral("Parameter Input File is from a Previous Version"));
    const QString file = writeFile(name + QStringLiteral(".pin"), bytes);
    if (throughBrowseButton_) {
      services.chooseFile(file);
      input().cmdBrowse1->click();
    } else {
      app.state.ParamFileName = file;
      ReadParameterFile(app);
    }
    Read read;
    read.boxes = services.boxTexts().mid(boxesBefore);
    read.loaded = app.state.ParamFileLoaded;
    for (int i = 0; i <= 4; ++i) read.window << pin().txtParmFile(i).Text();
    for (int g = 0; g <= 7; ++g) {
      const CellSheet& grid = pin().CellSheet1(g);
      read.window << QStringLiteral("grid %1: %2 x %3").arg(g).arg(grid.Rows()).arg(grid.Cols());
      for (int r = 0; r < grid.Rows(); ++r) {
        for (int c = 0; c < grid.Cols(); ++c) read.window << grid.TextMatrix(r, c);
      }
    }
    // What a layout without CPUE lines leaves empty, so that it is written.
    for (int i : {3, 4}) {
      if (pin().txtParmFile(i).Text().isEmpty()) pin().txtParmFile(i).setText(QStringLiteral("1"));
    }
    for (const QByteArray& line : fileLines(readBytes(writePinAs(name + QStringLiteral("_again.pin"))))) {
      if (!line.startsWith("# FILE ")) read.written << QString::fromUtf8(line);
    }
    return read;
  }

  // The layout's parameter file, its data file in place.
  QByteArray layoutFile() {
    const PinLayout& layout = GetParam();
    if (!layout.data) {
      writtenLines(2);
      dataFile_ = path(QLatin1String(spec_->name) + QStringLiteral(".dat"));
      return readBytes(pinFile_);
    }
    const QString top = QStringLiteral(TERVANE_SOURCE_DIR "/");
    dataFile_ = writeFile(QStringLiteral("case.dat"), readBytes(top + QLatin1String(layout.data)));
    return readBytes(top + QLatin1String(layout.pin));
  }

  QString dataFile_;
  bool throughBrowseButton_ = false;
};

TEST_P(NoValueLinePinTest, LinesWithoutValuesArePassedOver) {
  const QByteArray original = layoutFile();
  const Read expected = readPin(QStringLiteral("plain"), original);
  ASSERT_TRUE(expected.loaded) << expected.boxes.join(u'|').toStdString();
  struct Edit {
    const char* name;
    QByteArray commentIndent;  // before each comment line
    const char* lineAfter;     // after each line, if any
  };
  for (const Edit& edit :
       {Edit{"empty line", "", ""}, Edit{"indented comment", "", "   # checked"},
        Edit{"comment indented by a TAB", "", "\t# checked"}, Edit{"comment lines indented", "  ", nullptr}}) {
    QByteArray edited;
    bool inMatrix = false;
    for (const QByteArray& line : fileLines(original)) {
      // A matrix's comment: log_sel_period_, log_sel_annual_, log_selpar_.
      if (line.startsWith('#')) inMatrix = line.toLower().startsWith("# log_sel");
      edited += (line.startsWith('#') ? edit.commentIndent + line : line) + "\r\n";
      if (edit.lineAfter && !inMatrix) edited += QByteArray(edit.lineAfter) + "\r\n";
    }
    const Read read = readPin(QStringLiteral("edited"), edited);
    EXPECT_EQ(read.boxes, expected.boxes) << edit.name;
    EXPECT_TRUE(read.loaded) << edit.name;
    EXPECT_EQ(read.window, expected.window) << edit.name;
    EXPECT_EQ(read.written, expected.written) << edit.name;
  }
}

// A parameter file with TABs between its values (R's write.table with
// sep = "\t"), opened with the parameter browse button, fills every box
// and cell as the file with blanks does: the survey q row and the matrix
// rows, read as raw lines, too.
TEST_P(NoValueLinePinTest, TabsSeparateValuesAsBlanksDo) {
  throughBrowseButton_ = true;
  const QByteArray original = layoutFile();
  const Read expected = readPin(QStringLiteral("blanks"), original);
  ASSERT_TRUE(expected.loaded) << expected.boxes.join(u'|').toStdString();
  QByteArray tabbed;
  for (QByteArray line : fileLines(original)) {
    if (!line.startsWith('#')) line.replace(' ', '\t');
    tabbed += line + "\r\n";
  }
  ASSERT_TRUE(tabbed.contains('\t'));
  const Read read = readPin(QStringLiteral("tabs"), tabbed);
  EXPECT_EQ(read.boxes, expected.boxes);
  EXPECT_TRUE(read.loaded);
  EXPECT_EQ(read.window, expected.window);
  EXPECT_EQ(read.written, expected.written);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, NoValueLinePinTest,
    ::testing::Values(PinLayout{"layout_1_4", nullptr, nullptr, false},
                      PinLayout{"converter_1_3_1", "tools/tests/fixtures/expected/small_tervane.dat",
                                "tools/tests/fixtures/expected/small_tervane.pin", true},
                      PinLayout{"layout_1_2", "desktop/casefiles/tests/fixtures/layout_1_2.dat",
                                "desktop/casefiles/tests/fixtures/layout_1_2.pin", true},
                      PinLayout{"no_version", "desktop/casefiles/tests/fixtures/no_version.dat",
                                "desktop/casefiles/tests/fixtures/no_version.pin", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace casefiles::testing
