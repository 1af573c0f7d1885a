// The input data file's reader: its header and layout number, the case's
// dimensions, the survey header and the window's state once the file is in.
// The items from the periods on are in input_data_items.cpp.
#include "desktop/casefiles/input_data_reader.h"

#include <optional>

#include "desktop/app/app.h"
#include "desktop/app/utils.h"
#include "desktop/casefiles/case_file_common.h"
#include "desktop/casefiles/case_work.h"
#include "desktop/casefiles/input_data_reading.h"
#include "desktop/inputcharts/plot_all_input_data.h"
#include "desktop/inputeditor/case_windows.h"
#include "desktop/inputeditor/dimension_lists.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/survey_store.h"
#include "platform/handler_guard.h"
#include "platform/numbers.h"
#include "platform/runtime_error.h"
#include "platform/services.h"

namespace casefiles {

namespace detail {

InputDataReader::InputDataReader(shell::App& app, const QString& path)
    : app_(app),
      s_(app.state),
      in_(app.get<inputeditor::FrmInput>()),
      file_(path, platform::LineBreaks::AnyStrayLf) {}

void InputDataReader::read() {
  readHeader();
  readDimensions();
  commitDimensions();
  readPeriods();
  readCatchAndCpue();
  readFisheryAgeComposition();
  readSurveySetUp();
  readSurveyHeader();
  readSurveys();
  readBiology();
  readLikelihood();
  readEstimationFlags();
  readSurveyFlagsAndModels();
  readPhases();
  finish();
}

// --- Lines and words

QString InputDataReader::dataLine() {
  // Past the end every data line reads as empty; the read goes on so that
  // a check of the value may name what is missing, and fails at its end.
  const QString line = valueLine(file_);
  line_ = file_.lineNumber();
  if (line.isEmpty()) pastEnd_ = true;
  return line;
}

QStringList InputDataReader::words(int count) {
  const QString line = dataLine();
  QStringList result;
  int pos = 0;
  for (int i = 0; i < count; ++i) result << (i == 0 ? shell::GetFirstWord(line, pos) : shell::GetNextWord(line, pos));
  return result;
}

// --- Values read as numbers

namespace {

// A text read as a number: 0 when blank, the value of a plain number,
// nothing for any other text.
std::optional<double> plainValue(const QString& text) {
  if (platform::trimBlanks(text).isEmpty()) return 0.0;
  return platform::fileNumber(text);
}

std::optional<double> wholeValue(const QString& text) {
  const std::optional<double> value = plainValue(text);
  if (value && *value != platform::roundHalfEven(*value)) return std::nullopt;
  return value;
}

}  // namespace

double InputDataReader::wholeNumber(const QString& text, const QString& what) {
  const std::optional<double> value = wholeValue(text);
  if (!value) {
    throw Rejected(platform::joinLines({QStringLiteral("Invalid Value for ") + what,
                                        QStringLiteral("\"%1\" at Line %2 is Not a Whole Number")
                                            .arg(platform::trimBlanks(text))
                                            .arg(line_)}));
  }
  return *value;
}

int InputDataReader::whole(const QString& text, const QString& what) {
  return platform::toInt16(wholeNumber(text, what));
}

QString InputDataReader::numberText(const QString& word, const QString& pattern) {
  const std::optional<double> value = plainValue(word);
  if (!value) return word;
  return pattern.isEmpty() ? platform::generalNumber(*value) : platform::formatNumber(*value, pattern);
}

std::optional<double> InputDataReader::switchValue(const QString& text) { return wholeValue(text); }

// --- Header

void InputDataReader::readHeader() {
  const QString first = file_.readLine();
  const std::optional<double> version = tervaneVersion(first);
  QString description = first;
  if (version) {
    // "1.3.1" reads as 1.3: the layout number is the leading number.
    layout_ = *version;
    if (layout_ < 1.4) {
      app_.services().msgBox(platform::joinLines({QStringLiteral("Input File is from a Previous Version"),
                                                  QStringLiteral("Please Check Data for Completeness and Accuracy")}),
                             platform::mb::Information);
    }
    description = file_.readLine();
  }
  const QString noneSelected = QStringLiteral("None Selected");
  platform::TextBox& model = *in_.txtModel;
  if (description.trimmed().toUpper() == QStringLiteral("# STYR ENDYR RECYR DEPYR")) {
    if (model.Text().isEmpty()) model.setText(noneSelected);
    return;
  }
  // A description the control file put into the window stays.
  const QString text = description.mid(20).trimmed();
  if (text.isEmpty() && model.Text().isEmpty()) model.setText(noneSelected);
  if (!text.isEmpty() && (model.Text().isEmpty() || model.Text() == noneSelected)) model.setText(text);
}

// --- Dimensions (the window's handlers are quiet: InputLoading is set)

void InputDataReader::readDimensions() {
  const QStringList years = words(4);
  const int first = whole(years[0], QStringLiteral("Start Year"));
  if (first < s_.YearListMin) {
    s_.YearListMin = first;
    inputeditor::FillYearAndAgeCombos(app_);
  }
  // A first year after the last one offered is selected once the last
  // year below has widened the range.
  if (first <= s_.YearListMax) in_.cmbNFYear->setListIndex(first - s_.YearListMin);
  s_.FirstYear = first;

  const QString endYear = QStringLiteral("End Year");
  const int last = whole(years[1], endYear);
  if (last <= first) throw Rejected(QStringLiteral("Invalid Value for ") + endYear);
  if (last > s_.YearListMax) {
    s_.YearListMax = last;
    inputeditor::FillYearAndAgeCombos(app_);
    in_.cmbNFYear->setListIndex(first - s_.YearListMin);
  }
  in_.cmbNXYear->setListIndex(last - s_.YearListMin);
  s_.FirstYear = first;
  s_.LastYear = last;
  s_.NumYears = last - first + 1;

  const QString recruitmentYear = QStringLiteral("Recruitment Year");
  const double recruitment = wholeNumber(years[2], recruitmentYear);
  if (recruitment < first || recruitment > last) throw Rejected(QStringLiteral("Invalid Value for ") + recruitmentYear);
  inputeditor::FillRecRefPeriodCombos(app_);
  in_.cmbRecYr->setListIndex(static_cast<int>(recruitment) - first);
  const QString referenceYear = QStringLiteral("Reference Year");
  const double reference = wholeNumber(years[3], referenceYear);
  if (reference < first || reference > last) throw Rejected(QStringLiteral("Invalid Value for ") + referenceYear);
  in_.cmbRefYr->setListIndex(static_cast<int>(reference) - first);

  const int ages = readCount(s_.MaxAges, *in_.cmbNAges, QStringLiteral("Number of Ages"),
                             QStringLiteral("Invalid Value for Number of Ages"));
  s_.NumAges = ages;
  s_.NumSurveys = readCount(s_.MaxSurveys, *in_.cmbNIndex, QStringLiteral("Number of Surveys"),
                            QStringLiteral("Number of Surveys Must be 1 or More"));

  const QString periodsName = QStringLiteral("Number of Fishery Selectivity Periods");
  const int periods = whole(dataLine(), periodsName);
  if (periods < 1 || periods > s_.NumYears) throw Rejected(QStringLiteral("Invalid Value for ") + periodsName);
  in_.cmbSelPer->setListIndex(periods - 1);
  s_.NumSelPeriods = periods;
  // The lists' refills chose for themselves; the file's choices hold.
  s_.FirstYear = first;
  s_.LastYear = last;
  s_.NumYears = last - first + 1;
  s_.NumAges = ages;
}

// A number of ages or surveys: at least 1; beyond the list's range it
// widens the range for this session.
int InputDataReader::readCount(int& maximum, platform::ComboBox& list, const QString& what, const QString& reason) {
  const int count = whole(dataLine(), what);
  if (count < 1) throw Rejected(reason);
  if (count > maximum) {
    maximum = count;
    inputeditor::FillYearAndAgeCombos(app_);
  }
  list.setListIndex(count - 1);
  return count;
}

// The case takes the dimensions just read: a new survey store, every grid
// of both windows shaped for it; then the window's handlers wake up.
void InputDataReader::commitDimensions() {
  in_.sizeCaseToChoices();
  s_.InputLoading = false;
}

// --- The survey header: the one comment line the reader looks for, the
// only place where the survey titles are kept.

void InputDataReader::readSurveyHeader() {
  QString header;
  for (;;) {
    if (file_.atEnd()) throw NoSurveyHeader();
    header = file_.readLine();
    const QString upper = header.toUpper();
    if (upper.contains(QStringLiteral("NUMBER OF YEARS OF")) && upper.contains(QStringLiteral("SURVEY DATA"))) break;
  }
  // "(title 1,title 2,...,title n)"; a title missing its delimiter keeps
  // its default, and so do the ones after it. The last title ends at the
  // line's last ")", so that a title may hold one.
  qsizetype open = header.indexOf(u'(');
  if (open >= 0) {
    QString rest = header.mid(open + 1);
    const QStringList spelt = titlesSpeltOut(rest);
    for (int k = 1; k <= s_.CaseNumSurveys; ++k) {
      if (!spelt.isEmpty()) {
        s_.SurveyTitle[k] = spelt[k - 1].trimmed();
        continue;
      }
      const qsizetype end = k < s_.CaseNumSurveys ? rest.indexOf(u',') : rest.lastIndexOf(u')');
      if (end < 0) break;
      s_.SurveyTitle[k] = rest.left(end).trimmed();
      rest = rest.mid(end + 1);
    }
  }
  inputeditor::RefreshSurveyDisplay(app_);
}

// Titles that hold a comma make the header's list ambiguous. The lines
// "# Ages in <title> SURVEY index (1..nages)" (this program's files) or
// "# Ages in <title> Index" (the converter's) spell each title out; they are
// taken only when they are one per survey and, joined with commas, give the
// header's list exactly. Otherwise nothing: the header alone decides.
QStringList InputDataReader::titlesSpeltOut(const QString& list) const {
  const int surveys = s_.CaseNumSurveys;
  if (list.count(u',') <= surveys - 1) return {};
  const QString prefix = QStringLiteral("# Ages in ");
  QStringList titles;
  for (const QString& line : file_.lines()) {
    if (!line.startsWith(prefix)) continue;
    for (const QString& suffix : {QStringLiteral(" SURVEY index (1..nages)"), QStringLiteral(" Index")}) {
      if (line.endsWith(suffix)) {
        titles << line.mid(prefix.size(), line.size() - prefix.size() - suffix.size());
        break;
      }
    }
  }
  if (titles.size() != surveys) return {};
  const QString joined = titles.join(u',');
  if (!list.startsWith(joined) || list.mid(joined.size()).trimmed() != QLatin1String(")")) return {};
  return titles;
}

// --- The end: the case is loaded

void InputDataReader::finish() {
  if (pastEnd_) platform::raiseError(platform::err::InputPastEndOfFile);
  s_.DataFileLoaded = true;
  inputeditor::showFileName(in_.lblFile(1), s_.DataFileName);
  // The year grids count as condensed.
  for (int i = 0; i <= 1; ++i) {
    in_.cmdExpandGrd(i).setEnabled(true);
    in_.cmdCondenseGrd(i).setEnabled(false);
  }
  in_.cmdBrowse1->setEnabled(true);
  in_.cmdBrowse2->setEnabled(true);
  shell::MainCommands& commands = app_.commands();
  commands.enable(shell::CommandGroup::DataSave, true);
  if (s_.ParamFileLoaded) {
    commands.enable(shell::CommandGroup::CaseSaves, true);
    commands.enable(shell::CommandGroup::ParameterSave, true);
    app_.services().doEvents();
    commands.enable(shell::CommandGroup::PlotInput, true);
    if (s_.ParamFileLoaded) commands.enable(shell::CommandGroup::Run, true);
    // The whole case is in the windows: the input charts show it.
    inputcharts::PlotAllInputData(app_);
  }
  commands.enable(shell::CommandGroup::FileViewer, true);
  commands.enable(shell::CommandGroup::WindowList, true);
  app_.showWindow(in_);
  in_.SSTab1->setTab(0);
  s_.ResultsLoaded = s_.StdDevAvailable = s_.ParEstimatesAvailable = false;
  s_.InputLoading = false;
}

}  // namespace detail

namespace {

// The case the input-data window was sized for when a read began: its
// dimensions and the choices of the lists that show them.
struct SizedCase {
  int firstYear, lastYear, numYears, ages, surveys, periods, firstRecDevYear;
  int recruitmentEntry, referenceEntry;
  int caseFirstYear, caseLastYear, caseNumYears, caseAges, caseSurveys, casePeriods, caseFirstRecDevYear;
};

// Nothing while the window is not loaded: the read's load of it sizes the
// case it starts from.
std::optional<SizedCase> holdSizedCase(shell::App& app) {
  const inputeditor::FrmInput* in = app.find<inputeditor::FrmInput>();
  if (!in) return std::nullopt;
  const shell::CaseState& s = app.state;
  return SizedCase{s.FirstYear,
                   s.LastYear,
                   s.NumYears,
                   s.NumAges,
                   s.NumSurveys,
                   s.NumSelPeriods,
                   s.FirstRecDevYear,
                   in->cmbRecYr->ListIndex(),
                   in->cmbRefYr->ListIndex(),
                   s.CaseFirstYear,
                   s.CaseLastYear,
                   s.CaseNumYears,
                   s.CaseNumAges,
                   s.CaseNumSurveys,
                   s.CaseNumSelPeriods,
                   s.CaseFirstRecDevYear};
}

// A file refused before its dimensions were taken leaves the window with
// its grids, survey store and parameter window shaped for the case before,
// the lists half set to the file's dimensions and no case sized: the lists
// and the case are given back the dimensions they were sized for, so that
// the window stays the case it shows, as its reset or its load left it.
// Runs while InputLoading is set: the lists' handlers stay quiet. A range
// the file widened stays widened.
void restoreSizedCase(shell::App& app, const std::optional<SizedCase>& sized) {
  shell::CaseState& s = app.state;
  if (s.CaseNumYears > 0 || !sized || sized->caseNumYears <= 0) return;
  const SizedCase& held = *sized;
  inputeditor::FrmInput& in = app.get<inputeditor::FrmInput>();
  s.FirstYear = held.firstYear;
  s.LastYear = held.lastYear;
  s.NumYears = held.numYears;
  in.cmbNFYear->setListIndex(s.FirstYear - s.YearListMin);
  in.cmbNXYear->setListIndex(s.LastYear - s.YearListMin);
  inputeditor::FillRecRefPeriodCombos(app);
  in.cmbRecYr->setListIndex(held.recruitmentEntry);
  in.cmbRefYr->setListIndex(held.referenceEntry);
  in.cmbSelPer->setListIndex(held.periods - 1);
  in.cmbNAges->setListIndex(held.ages - 1);
  in.cmbNIndex->setListIndex(held.surveys - 1);
  s.NumAges = held.ages;
  s.NumSurveys = held.surveys;
  s.NumSelPeriods = held.periods;
  s.FirstRecDevYear = held.firstRecDevYear;
  s.CaseFirstYear = held.caseFirstYear;
  s.CaseLastYear = held.caseLastYear;
  s.CaseNumYears = held.caseNumYears;
  s.CaseNumAges = held.caseAges;
  s.CaseNumSurveys = held.caseSurveys;
  s.CaseNumSelPeriods = held.casePeriods;
  s.CaseFirstRecDevYear = held.caseFirstRecDevYear;
}

}  // namespace

void ReadInputDataFile(shell::App& app) {
  const InputDataFileRead read(app);
  shell::CaseState& s = app.state;
  platform::Services& services = app.services();
  const std::optional<SizedCase> sized = holdSizedCase(app);
  s.DataFileLoaded = false;
  s.InputLoading = true;
  s.CaseFirstYear = s.CaseLastYear = s.CaseNumYears = s.CaseNumAges = 0;
  s.CaseFirstRecDevYear = s.CaseNumSelPeriods = s.CaseNumSurveys = 0;
  if (!platform::fileExists(s.DataFileName)) {
    s.InputLoading = false;
    return;
  }
  services.doEvents();
  try {
    detail::InputDataReader(app, s.DataFileName).read();
  } catch (const detail::Rejected& rejected) {
    s.InputValid = false;
    services.msgBox(platform::joinLines({QStringLiteral("Error Reading Input File"), rejected.reason}),
                    platform::mb::Exclamation);
  } catch (const detail::NoSurveyHeader&) {
    services.msgBox(platform::joinLines({QStringLiteral("Error Reading Input File"),
                                         QStringLiteral("Unable to Retrieve Number of Years of Survey Data")}),
                    platform::mb::Exclamation);
  } catch (...) {
    platform::reportTrappedError(services, {QStringLiteral("Error Reading Input Data File")});
  }
  restoreSizedCase(app, sized);
  s.InputLoading = false;
}

}  // namespace casefiles
