/*
 * Implements the blank-separated word tokenizer, the reading of data lines from case files, and
 * names built from the services clock or from a control file's path. GetFirstWord and GetNextWord
 * share one int cursor held by the caller. Both find a word's start with findNonBlank and cut it
 * out with wordFrom, which sets the cursor. ReadDataLine skips comment lines and passes the rest
 * through dataLineText.
 */
#include "desktop/app/utils.h"

#include <QDateTime>

#include "desktop/app/app.h"
#include "platform/runtime_error.h"
#include "platform/services.h"

namespace shell {

namespace {

constexpr QChar Blank = u' ';

// The 0-based position of the first character at or after `from` that is
// (or is not) a blank; -1 when there is none.
qsizetype findBlank(const QString& line, qsizetype from) { return line.indexOf(Blank, from); }

qsizetype findNonBlank(const QString& line, qsizetype from) {
  // A negative start is clamped to 0.
  for (qsizetype i = std::max<qsizetype>(from, 0); i < line.size(); ++i) {
    if (line[i] != Blank) return i;
  }
  return -1;
}

// The word that starts at `start`, moving the cursor past it.
QString wordFrom(const QString& line, qsizetype start, int& NextWordPos) {
  const qsizetype end = findBlank(line, start);
  // No blank follows, so the word runs to the end of the line and cursor 0 says that no word is
  // left.
  if (end < 0) {
    NextWordPos = 0;
    return line.mid(start);
  }
  // The 1-based position of the ending blank is the 0-based index just after it: in "a b" the
  // blank at index 1 gives cursor 2.
  NextWordPos = static_cast<int>(end + 1);
  return line.mid(start, end - start);
}

}  // namespace

QString GetFirstWord(const QString& line, int& NextWordPos) {
  NextWordPos = 0;
  const qsizetype start = findNonBlank(line, 0);
  if (start < 0) return QString();
  return wordFrom(line, start, NextWordPos);
}

QString GetNextWord(const QString& line, int& NextWordPos) {
  if (NextWordPos <= 0) return QString();
  // NextWordPos - 1 is the 0-based index of the blank that ended the last word; the search skips
  // it along with any blanks that follow. When only blanks remain, the cursor is left as it was.
  const qsizetype start = findNonBlank(line, NextWordPos - 1);
  if (start < 0) return QString();
  return wordFrom(line, start, NextWordPos);
}

QString ReadDataLine(platform::TextFileReader& file) {
  try {
    while (!file.atEnd()) {
      const QString line = file.readLine();
      // A comment line is skipped and the loop reads on, until a data line or the end of the file.
      if (!line.startsWith(u'#')) return dataLineText(line);
    }
  } catch (const platform::RuntimeError&) {
    // A reader's own checks report what is missing.
  }
  return QString();
}

QString dataLineText(const QString& line) {
  QString text = line;
  // TABs and quotes are replaced before the cut at "#", so "12\t# x" becomes "12 # x" and then "12
  // ".
  text.replace(u'\t', u' ').replace(u'"', u' ');
  const qsizetype comment = text.indexOf(u'#');
  return comment < 0 ? text : text.left(comment);
}

QString MakeTimeStampName(const App& app) {
  const QDateTime now = app.services().now();
  // The format gives two digits each for month, day, year, hour and minute.
  return QStringLiteral("TERVANE") + now.toString(QStringLiteral("MMddyyHHmm"));
}

int CurrentYear(const App& app) { return app.services().now().date().year(); }

QString caseRoot(const QString& controlFile) {
  const qsizetype nameStart = controlFile.lastIndexOf(u'/') + 1;
  const qsizetype dot = controlFile.lastIndexOf(u'.');
  // There is no dot within the file name itself: "/cases.2008/runlog" has its name start at 12 and
  // its dot at 6, so "." is appended.
  if (dot < nameStart) return controlFile + u'.';
  return controlFile.left(dot + 1);
}

QString logFilePath(const QString& controlFile) {
  // An empty control file gives "" instead of ".log".
  if (controlFile.isEmpty()) return QString();
  return caseRoot(controlFile) + QStringLiteral("log");
}

}  // namespace shell
