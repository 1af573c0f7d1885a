#include "desktop/shell/input_file.h"

#include "platform/files.h"
#include "platform/runtime_error.h"

namespace shell {

InputFile::InputFile(const QString& path) {
  // Lines as a Windows reader sees them (ended by CR LF or a lone CR), each
  // then split at its lone LFs; an LF at the very end of such a line ends it
  // and adds no empty line.
  for (const QString& physical : platform::readTextLines(path, platform::LineBreaks::CrOnly)) {
    QStringList parts = physical.split(u'\n');
    if (parts.size() > 1 && parts.last().isEmpty()) parts.removeLast();
    lines_ << parts;
  }
}

QString InputFile::readLine() {
  if (atEnd()) platform::raiseError(platform::err::InputPastEndOfFile);
  return lines_[next_++];
}

QString ReadDataLine(InputFile& file) {
  try {
    while (!file.atEnd()) {
      QString line = file.readLine();
      if (line.startsWith(u'#')) continue;
      line.replace(u'\t', u' ').replace(u'"', u' ');
      const qsizetype comment = line.indexOf(u'#');
      return comment < 0 ? line : line.left(comment);
    }
  } catch (const platform::RuntimeError&) {
    // A reader's own checks report what is missing.
  }
  return QString();
}

}  // namespace shell
