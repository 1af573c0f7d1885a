/*
 * Reads and writes the settings file that holds the year-list range, the age and survey limits,
 * the viewer program and the exit prompt. ReadSettingsFile scans the file for the three section
 * headers and reads the lines after each one, through readYearsLine, readCountLine or directly.
 * WriteSettingsFile rebuilds all eight lines from the case state. Both find the file through
 * settingsFilePath. The exit prompt goes in through SetPromptSaveOnExit and comes out from the
 * main window's check mark, so the two stay in step.
 */
#include "desktop/app/settings.h"

#include <optional>

#include <QDir>
#include <QFileInfo>

#include "desktop/app/app.h"
#include "desktop/app/utils.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/runtime_error.h"
#include "platform/services.h"

namespace shell {

namespace {

const QString SettingsFileName = QStringLiteral("TERVANE.CFG");
const QString RangesHeader = QStringLiteral("[General Parameter Ranges]");
const QString ViewerHeader = QStringLiteral("[File Viewer]");
const QString ExitHeader = QStringLiteral("[Save on Exit]");
const QString NoViewer = QStringLiteral("None Selected");

bool isWritableFolder(const QString& folder) {
  const QFileInfo info(folder);
  return info.isDir() && info.isWritable();
}

// A setting's number: the word's leading numeric part as a 16-bit whole
// number; nothing when it does not fit.
std::optional<int> settingNumber(const QString& word) {
  // A RuntimeError from either conversion becomes no value, so one bad word leaves only its own
  // setting unchanged.
  try {
    return platform::toInt16(platform::leadingNumber(word));
  } catch (const platform::RuntimeError&) {
    return std::nullopt;
  }
}

// "Years: <first> <last>": the key is not looked at.
void readYearsLine(App& app, const QString& line) {
  int cursor = 0;
  // Skips the key word. For "Years: 1950 0", first is 1950 and last is 0, so the last year becomes
  // the current year and follows it.
  GetFirstWord(line, cursor);
  const auto first = settingNumber(GetNextWord(line, cursor));
  const auto last = settingNumber(GetNextWord(line, cursor));
  if (!first || !last) return;
  const bool followsCurrent = *last == 0;
  const int lastYear = followsCurrent ? CurrentYear(app) : *last;
  // A first year not below the last leaves all three year settings as they were. "Years: 2030
  // 2020" is one such line.
  if (*first >= lastYear) return;
  app.state.YearListMin = *first;
  app.state.YearListMax = lastYear;
  app.state.YearListMaxIsCurrent = followsCurrent;
}

// "Ages: <count>" or "Surveys: <count>".
void readCountLine(const QString& line, int& count) {
  int cursor = 0;
  GetFirstWord(line, cursor);
  const auto value = settingNumber(GetNextWord(line, cursor));
  if (value && *value >= 1) count = *value;
}

}  // namespace

QString settingsFilePath(const App& app) {
  const QString programFolder = app.services().programFolder();
  const QString folder = isWritableFolder(programFolder) ? programFolder : app.services().userConfigFolder();
  return folder + u'/' + SettingsFileName;
}

QString defaultCaseFolder(const App& app) {
  const QString programFolder = app.services().programFolder();
  return isWritableFolder(programFolder) ? programFolder : QDir::homePath();
}

void ReadSettingsFile(App& app) {
  CaseState& s = app.state;
  // The viewer is cleared before the file is looked for, so a missing file, or one without a
  // viewer section, leaves no viewer set.
  s.ViewerProgram.clear();
  const QString path = settingsFilePath(app);
  if (!platform::fileExists(path)) return;
  try {
    platform::TextFileReader file(path, platform::LineBreaks::AnyStrayLf);
    while (!file.atEnd()) {
      const QString line = file.readLine();
      if (line == RangesHeader) {
        // Each atEnd check stops the read when the file ends inside a section, keeping what was
        // read before.
        if (file.atEnd()) break;
        readYearsLine(app, file.readLine());
        if (file.atEnd()) break;
        readCountLine(file.readLine(), s.MaxAges);
        if (file.atEnd()) break;
        readCountLine(file.readLine(), s.MaxSurveys);
      } else if (line == ViewerHeader) {
        if (file.atEnd()) break;
        const QString viewer = file.readLine();
        if (platform::fileExists(viewer)) s.ViewerProgram = viewer;
      } else if (line == ExitHeader) {
        if (file.atEnd()) break;
        SetPromptSaveOnExit(app, file.readLine() == QStringLiteral("T"));
      }
    }
  } catch (const platform::RuntimeError&) {
    // An unreadable settings file leaves what was read so far.
  }
}

void WriteSettingsFile(App& app) {
  const CaseState& s = app.state;
  // With no main window loaded, the no-op commands report false, so "F" is written.
  const bool prompt = app.commands().exitPromptChecked();
  const bool viewerSet = !s.ViewerProgram.isEmpty() && platform::fileExists(s.ViewerProgram);
  try {
    // A last year that follows the current year is written as 0, so the next read makes it follow
    // again.
    platform::writeTextFile(
        settingsFilePath(app),
        {RangesHeader,
         QStringLiteral("Years: %1 %2").arg(s.YearListMin).arg(s.YearListMaxIsCurrent ? 0 : s.YearListMax),
         QStringLiteral("Ages: %1").arg(s.MaxAges), QStringLiteral("Surveys: %1").arg(s.MaxSurveys), ViewerHeader,
         viewerSet ? s.ViewerProgram : NoViewer, ExitHeader, prompt ? QStringLiteral("T") : QStringLiteral("F")});
  } catch (const platform::RuntimeError&) {
    // The old file stays whole; the settings in memory stay in effect.
  }
}

void SetPromptSaveOnExit(App& app, bool on) {
  app.state.PromptSaveOnExit = on;
  app.commands().setExitPromptChecked(on);
}

}  // namespace shell
