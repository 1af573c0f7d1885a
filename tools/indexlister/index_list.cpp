#include "tools/indexlister/index_list.h"

#include "tools/common/text.h"
#include "tools/common/textfile.h"

namespace tools {

namespace {

// The name left-aligned in a field of width characters; a longer name is
// kept whole. Characters, not bytes: a letter beyond ASCII takes one column
// though its UTF-8 form takes two or more bytes. The list shows a name up to
// a NUL byte, as "%s" does.
std::string nameField(const std::string& name, std::size_t width) {
  const std::string shown = name.substr(0, name.find('\0'));
  std::size_t characters = 0;
  for (const char c : shown) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
  }
  return characters < width ? shown + std::string(width - characters, ' ') : shown;
}

}  // namespace

IndexScan ScanSurveyIndices(const std::vector<std::string>& lines) {
  std::vector<SurveyIndexInfo> records;
  bool complete = false;
  std::size_t i = 0;
  while (i < lines.size()) {
    const std::string keyword = upperCopy(lines[i++]);
    if (startsWith(keyword, "MODEL ID")) {
      // The model description is free text, never a keyword line: one that
      // begins "Parametric ..." or "Survey index ..." opens no section.
      if (i < lines.size()) ++i;
    } else if (startsWith(keyword, "PARAM")) {
      // A new count: records of an earlier SURVEY INDEX section no longer fit.
      complete = false;
      long long count = 0;
      if (i < lines.size()) {
        const auto words = tokens(lines[i++]);
        if (words.size() >= 3) count = leadingInteger(words[2]);
      }
      if (count < 0 || count > kMaxCount) count = 0;
      records.assign(static_cast<std::size_t>(count), SurveyIndexInfo{});
    } else if (startsWith(keyword, "SURVEY INDEX")) {
      std::array<std::string_view, 4> header;
      std::size_t read = 0;
      for (; read < header.size() && i < lines.size(); ++read) header[read] = lines[i++];
      complete = read == header.size() &&
                 parseSurveyIndexHeader(header, records).status == HeaderResult::Complete;
    }
  }
  IndexScan scan;
  if (complete) scan.indices = std::move(records);
  return scan;
}

std::string WriteSurveyIndexList(const IndexScan& scan) {
  CrLfText list;
  if (scan.indices.empty()) {
    list.line("*** Index Data is Unavailable ***");
    return list.text();
  }
  list.value("%-d", static_cast<int>(scan.indices.size()));
  list.endLine();
  int k = 0;
  for (const SurveyIndexInfo& index : scan.indices) {
    list.value("%4d   %s %3d %3d %3d %3d", ++k, nameField(index.name, 16).c_str(), index.firstAge,
               index.lastAge, index.startOfYear ? 0 : 1, index.inNumbers ? 0 : 1);
    list.endLine();
  }
  return list.text();
}

}  // namespace tools
