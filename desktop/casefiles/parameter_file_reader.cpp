#include "desktop/casefiles/parameter_file_reader.h"

#include <optional>

#include "desktop/app/app.h"
#include "desktop/app/utils.h"
#include "desktop/casefiles/case_file_common.h"
#include "desktop/casefiles/case_work.h"
#include "desktop/inputcharts/plot_all_input_data.h"
#include "desktop/inputeditor/case_windows.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/frm_pin.h"
#include "desktop/inputeditor/input_grid_layouts.h"
#include "desktop/inputeditor/model_choices.h"
#include "desktop/inputeditor/update_input_grids.h"
#include "platform/handler_guard.h"
#include "platform/numbers.h"
#include "platform/runtime_error.h"
#include "platform/services.h"

namespace casefiles {

namespace {

using cellworks::CellSheet;
using inputeditor::FrmInput;
using inputeditor::FrmPin;
using inputeditor::GridCode;
using inputeditor::ParameterGrid;

// The file has no "QSURVEY" line: its own message, the window kept.
struct NoSurveyBlock {};

// One read of a parameter input file into the parameter window.
class ParameterFileReader {
 public:
  ParameterFileReader(shell::App& app, const QString& path)
      : app_(app), s_(app.state), pin_(app.get<FrmPin>()), file_(path, platform::LineBreaks::AnyStrayLf) {}

  void read() {
    readVersion();
    readBiological();
    if (version_ >= 1.2) readCpue();
    readFisherySelectivity();
    readSurveyIndex();
    readSurveySelectivity();
    if (version_ >= 1.4) readAnnualFisherySelectivity();
  }

 private:
  // --- Lines and words. Values are taken from data lines that hold a word
  // (valueLine). Raw lines are read where the blocks' comment lines count:
  // there lines without a value (holdsNoValue) are passed over before a
  // block's comment line and the q line, as among the data lines, but not
  // among a matrix's rows. A line read ahead waits for the next raw read:
  // the comment line that ended a matrix, which the next block takes as its
  // own comment, or the first row of a matrix whose comment line is not in
  // its place.
  bool atEnd() const { return !pending_ && file_.atEnd(); }
  // The next physical line as it stands; past the end "Input past end of file".
  QString rawLine() {
    if (pending_) return *std::exchange(pending_, std::nullopt);
    return file_.readLine();
  }
  // The next physical line that is not one without a value; past the end
  // "Input past end of file".
  QString valueRawLine() {
    while (!atEnd()) {
      QString line = rawLine();
      if (!holdsNoValue(line)) return line;
    }
    return rawLine();
  }
  QString dataLine() {
    pending_.reset();  // here only ever a comment line, which data lines pass over
    return valueLine(file_);
  }
  // The first `count` words of a line ("" for those missing), trimmed or not.
  static QStringList words(const QString& line, int count) {
    QStringList result;
    int pos = 0;
    for (int i = 0; i < count; ++i) result << (i == 0 ? shell::GetFirstWord(line, pos) : shell::GetNextWord(line, pos));
    return result;
  }
  // The words of a raw line: a TAB separates them as a blank does, as in
  // the data lines and for the estimator (a file written by R's
  // write.table with sep = "\t" has TABs between its values).
  static QStringList rawWords(const QString& line, int count) {
    return words(QString(line).replace(u'\t', u' '), count);
  }
  static QStringList trimmedWords(const QString& line, int count) {
    QStringList result = words(line, count);
    for (QString& word : result) word = word.trimmed();
    return result;
  }
  static bool isComment(const QString& line) {
    int pos = 0;
    return shell::GetFirstWord(line, pos).trimmed().startsWith(u'#');
  }

  // --- Blocks
  void readVersion() {
    const std::optional<double> version = tervaneVersion(rawLine());
    version_ = version.value_or(0);
    if (version && version_ < 1.4) {
      app_.services().msgBox(platform::joinLines({QStringLiteral("Parameter Input File is from a Previous Version"),
                                                  QStringLiteral("Please Check Data for Completeness and Accuracy")}),
                             platform::mb::Information);
    }
  }

  void readBiological() {
    pin_.txtParmFile(0).setText(dataLine().trimmed());
    pin_.txtParmFile(1).setText(dataLine().trimmed());
    const QStringList recDevs = trimmedWords(dataLine(), s_.CaseLastYear - s_.CaseFirstRecDevYear + 1);
    inputeditor::ResizeRecruitmentDevGrid(app_);
    CellSheet& recruitment = pin_.CellSheet1(ParameterGrid::RecruitmentDeviations);
    for (int i = 1; i <= recDevs.size(); ++i) recruitment.setTextMatrix(i, 1, recDevs[i - 1]);
    pin_.txtParmFile(2).setText(trimmedWords(dataLine(), 1).front());
    const QStringList fDevs = trimmedWords(dataLine(), s_.CaseNumYears);
    inputeditor::ResizeFDevGrid(app_);
    CellSheet& mortality = pin_.CellSheet1(ParameterGrid::FishingMortalityDeviations);
    for (int i = 1; i <= fDevs.size(); ++i) mortality.setTextMatrix(i, 1, fDevs[i - 1]);
  }

  void readCpue() {
    pin_.txtParmFile(3).setText(dataLine());
    pin_.txtParmFile(4).setText(dataLine());
  }

  void readFisherySelectivity() {
    for (GridCode code : {GridCode::ParametricFisherySelectivity, GridCode::NonparametricFisherySelectivity,
                          GridCode::AnnualFisherySelectivity})
      inputeditor::FormatInputGrid(app_, code);
    inputeditor::ShowFisherySelectivityModel(app_);
    QList<QStringList> curve;
    for (int r = 1; r <= 3; ++r) curve << trimmedWords(dataLine(), s_.CaseNumSelPeriods);
    CellSheet& parametric = pin_.CellSheet1(ParameterGrid::ParametricFisherySelectivity);
    for (int r = 1; r <= 3; ++r) {
      for (int p = 1; p <= s_.CaseNumSelPeriods; ++p) parametric.setTextMatrix(r, p, curve[r - 1][p - 1]);
    }
    if (version_ >= 1.3) {
      blockComment();  // "# log_sel_period_FISH"
      readMatrix(pin_.CellSheet1(ParameterGrid::NonparametricFisherySelectivity), s_.CaseNumSelPeriods,
                 "Warning: Parameter Input File Fishery Selectivity Periods Do Not Match General Parameters");
    } else {
      // Whatever stands there, as it stands: passing over lines here could
      // pass over an indented "QSURVEY" comment, which the search below needs.
      rawLine();
    }
  }

  void readSurveyIndex() {
    inputeditor::FormatInputGrid(app_, GridCode::SurveyIndexParameters);
    for (;;) {
      if (atEnd()) throw NoSurveyBlock{};
      if (rawLine().toUpper().contains(QStringLiteral("QSURVEY"))) break;
    }
    CellSheet& index = pin_.CellSheet1(ParameterGrid::SurveyIndexParameters);
    const QStringList q = rawWords(valueRawLine(), s_.CaseNumSurveys);
    for (int k = 1; k <= s_.CaseNumSurveys; ++k) index.setTextMatrix(1, k, q[k - 1]);
    const QStringList exponents = words(dataLine(), s_.CaseNumSurveys);
    for (int k = 1; k <= s_.CaseNumSurveys; ++k) index.setTextMatrix(2, k, exponents[k - 1]);
  }

  void readSurveySelectivity() {
    for (GridCode code : {GridCode::ParametricSurveySelectivity, GridCode::NonparametricSurveySelectivity})
      inputeditor::FormatInputGrid(app_, code);
    inputeditor::ShowSurveySelectivityModel(app_);
    CellSheet& parametric = pin_.CellSheet1(ParameterGrid::ParametricSurveySelectivity);
    for (int r = 1; r <= 3; ++r) {
      const QStringList curve = words(dataLine(), s_.CaseNumSurveys);
      for (int k = 1; k <= s_.CaseNumSurveys; ++k) parametric.setTextMatrix(r, k, curve[k - 1]);
    }
    if (version_ >= 1.4) {
      blockComment();  // "# log_sel_period_SURVEY"
      readMatrix(pin_.CellSheet1(ParameterGrid::NonparametricSurveySelectivity), s_.CaseNumSurveys,
                 "Warning: Parameter Input File Number of Surveys Do Not Match General Parameters");
    }
  }

  void readAnnualFisherySelectivity() {
    blockComment();  // "# log_sel_annual_FISH"
    readMatrix(pin_.CellSheet1(ParameterGrid::AnnualFisherySelectivity), s_.CaseNumYears, nullptr);
  }

  // The comment line before a matrix. Where a line with a value stands in
  // its place (the comment left out, or indented and so passed over), that
  // line is the matrix's first row.
  void blockComment() {
    const QString line = valueRawLine();
    if (!isComment(line)) pending_ = line;
  }

  // Up to `rows` rows of a selectivity matrix, one line each, ages 1 to
  // CaseNumAges. With a `warning`, a comment line before the last row means
  // the file has fewer rows than the case: the warning, and the comment
  // stays for the next block; rows beyond the case's are passed over up to
  // that comment, so that no row of this block lands in the next.
  void readMatrix(CellSheet& grid, int rows, const char* warning) {
    // Rows are read as they stand: an empty row is the writer's own for a
    // survey without ages to estimate.
    for (int row = 1; row <= rows && !atEnd(); ++row) {
      const QString line = rawLine();
      if (warning && isComment(line)) {
        pending_ = line;
        app_.services().msgBox(QLatin1String(warning), platform::mb::Exclamation);
        return;
      }
      const QStringList ages = rawWords(line, s_.CaseNumAges);
      for (int age = 1; age <= s_.CaseNumAges; ++age) grid.setTextMatrix(row, age, ages[age - 1]);
    }
    if (!warning) return;
    while (!atEnd()) {
      const QString line = rawLine();
      if (isComment(line)) {
        pending_ = line;
        return;
      }
    }
  }

  shell::App& app_;
  shell::CaseState& s_;
  FrmPin& pin_;
  platform::TextFileReader file_;
  std::optional<QString> pending_;
  double version_ = 0;
};

// The file is in: the window names it and the commands that need it are on.
void finishRead(shell::App& app) {
  shell::CaseState& s = app.state;
  s.ParamFileLoaded = true;
  shell::MainCommands& commands = app.commands();
  if (s.DataFileLoaded) commands.enable(shell::CommandGroup::CaseSaves, true);
  commands.enable(shell::CommandGroup::ParameterSave, true);
  if (s.DataFileLoaded) {
    commands.enable(shell::CommandGroup::DataSave, true);
    commands.enable(shell::CommandGroup::PlotInput, true);
    // The whole case is in the windows: the input charts show it.
    inputcharts::PlotAllInputData(app);
  }
  commands.enable(shell::CommandGroup::Run, true);
  commands.enable(shell::CommandGroup::FileViewer, true);
  commands.enable(shell::CommandGroup::WindowList, true);
  FrmInput& input = app.get<FrmInput>();
  inputeditor::showFileName(input.lblFile(0), s.ParamFileName);
  input.cmdBrowse1->setEnabled(true);
  input.cmdBrowse2->setEnabled(true);
  s.RunSucceeded = false;
}

}  // namespace

void ReadParameterFile(shell::App& app) {
  const ParameterFileRead read(app);
  shell::CaseState& s = app.state;
  platform::Services& services = app.services();
  app.show<FrmPin>();
  s.ParamFileLoaded = false;
  try {
    ParameterFileReader(app, s.ParamFileName).read();
  } catch (const NoSurveyBlock&) {
    services.msgBox(platform::joinLines({QStringLiteral("Error Reading Parameter Input File"),
                                         QStringLiteral("Unable to Retrieve Survey Index Parameters")}),
                    platform::mb::Exclamation);
    return;
  } catch (...) {
    platform::reportTrappedError(services, {QStringLiteral("Error Reading Parameter Input File")});
    app.unload<FrmPin>();
    return;
  }
  finishRead(app);
}

void OpenParameterFile(shell::App& app) {
  shell::CaseState& s = app.state;
  FrmInput& input = app.get<FrmInput>();
  input.SSTab1->setTab(0);
  std::optional<QString> chosen;
  try {
    platform::FileDialogRequest request;
    request.mode = platform::FileDialogRequest::Mode::Open;
    request.title = QStringLiteral("Open Tervane Model Initial Parameters File");
    request.filter = QStringLiteral("Parameter Input Files (*.pin)|*.pin");
    request.flags = platform::ofn::FileMustExist | platform::ofn::HideReadOnly;
    chosen = app.services().fileDialog(request);
  } catch (const platform::RuntimeError&) {
    return;  // the command ends silently, as a cancelled dialog does
  }
  if (!chosen) return;
  inputeditor::closeInputCharts(app);
  inputeditor::closeLoadedResults(app);
  if (!chosen->isEmpty()) {
    s.ParamFileLoaded = false;
    app.unload<FrmPin>();
    s.ParamFileName = *chosen;
    ReadParameterFile(app);
  }
  app.showWindow(input);
  input.SSTab1->setTab(0);
}

void CheckParametersMatchData(shell::App& app) { CheckParametersMatchData(app, inputeditor::parameterShape(app)); }

void CheckParametersMatchData(shell::App& app, const inputeditor::ParameterShape& shape) {
  app.state.ParamsMatchData = inputeditor::parametersFitCase(shape, app.state);
}

}  // namespace casefiles
