// libFuzzer target: arbitrary bytes as a case file, read as every reader of
// the desktop program reads one: data lines through ReadDataLine, each cut
// into words by GetFirstWord and GetNextWord, each word taken as a number
// and as a 16-bit whole number. The bytes go through a file, since lines
// come from a path. Besides a crash, a finding is a data line that still
// holds a TAB, a double quote or a "#", or words that are not the line's
// blank-separated words in order.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "desktop/app/utils.h"
#include "desktop/testing/fuzz_app.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/runtime_error.h"

namespace {

[[noreturn]] void finding(const char* what, const QString& line) {
  std::fprintf(stderr, "%s: \"%s\"\n", what, qPrintable(line));
  __builtin_trap();
}

QStringList words(const QString& line) {
  QStringList taken;
  int cursor = 0;
  const QString first = shell::GetFirstWord(line, cursor);
  if (first.isEmpty()) return taken;
  taken << first;
  while (cursor != 0) {
    const int before = cursor;
    const QString next = shell::GetNextWord(line, cursor);
    if (next.isEmpty()) {
      if (cursor != before) finding("the cursor moved past the last word", line);
      break;
    }
    if (cursor != 0 && cursor <= before) finding("the cursor went back", line);
    taken << next;
  }
  return taken;
}

void takeNumbers(const QStringList& words) {
  for (const QString& word : words) {
    try {
      platform::toInt16(platform::leadingNumber(word));
    } catch (const platform::RuntimeError&) {
      // Beyond 16 bits: the readers' own checks name it.
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static QTemporaryDir folder;
  if (!folder.isValid()) std::abort();
  const QString path = folder.path() + QStringLiteral("/case.dat");
  desktop::testing::writeInput(path, data, size);

  platform::TextFileReader file(path, platform::LineBreaks::AnyStrayLf);
  while (!file.atEnd()) {
    const QString line = shell::ReadDataLine(file);
    if (line.contains(u'\t') || line.contains(u'"') || line.contains(u'#')) finding("a data line kept", line);
    const QStringList taken = words(line);
    if (taken != line.split(u' ', Qt::SkipEmptyParts)) finding("the words differ from the line's", line);
    takeNumbers(taken);
  }
  // Past the end a data line is empty.
  if (!shell::ReadDataLine(file).isEmpty()) finding("a data line past the end", QString());
  return 0;
}
