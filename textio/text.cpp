/*
 * Turns a file's bytes into UTF-8 text, cuts text into lines and takes the folder part of a path.
 * decodeText either keeps a valid buffer, minus a leading byte-order mark, or re-encodes each byte
 * as Latin-1; splitLines scans once, ending lines at CR and, by LineBreaks, at LF.
 */
#include "textio/text.h"

namespace textio {

bool isValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t more = 0;
    unsigned min = 0;
    unsigned code = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      more = 1, min = 0x80, code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      more = 2, min = 0x800, code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      more = 3, min = 0x10000, code = c & 0x07;
    } else {
      return false;
    }
    // Fewer than more+1 bytes left, counting the lead byte, means a cut sequence.
    if (s.size() - i <= more) return false;
    for (std::size_t k = 1; k <= more; ++k) {
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      code = (code << 6) | (d & 0x3F);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += more + 1;
  }
  return true;
}

std::string decodeText(std::string bytes) {
  if (isValidUtf8(bytes)) {
    // The mark is dropped only on the UTF-8 path; an invalid file that starts with those bytes has
    // them re-encoded as Latin-1 instead.
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
    return bytes;
  }
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 8);
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      text.push_back(ch);
    } else {
      // Bytes 0x80 to 0xFF become two bytes with lead C2 or C3: 0xF1 gives 0xC0|3 = C3 and
      // 0x80|0x31 = B1.
      text.push_back(static_cast<char>(0xC0 | (c >> 6)));
      text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return text;
}

std::vector<std::string> splitLines(std::string_view text, LineBreaks breaks) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  const std::size_t size = text.size();
  for (std::size_t i = 0; i < size; ++i) {
    const char c = text[i];
    if (c == '\r') {
      lines.emplace_back(text.substr(start, i - start));
      if (i + 1 < size && text[i + 1] == '\n') ++i;
      start = i + 1;
    } else if (c == '\n' && breaks != LineBreaks::CrOnly) {
      lines.emplace_back(text.substr(start, i - start));
      // Here the CR right after an LF, and an LF right after that CR, are consumed, so all of them
      // end one line.
      if (breaks == LineBreaks::AnyStrayLf && i + 1 < size && text[i + 1] == '\r') {
        ++i;  // the CR that follows ends the same line
        if (i + 1 < size && text[i + 1] == '\n') ++i;
      }
      start = i + 1;
    }
  }
  // Text after the last line end makes one more line; a trailing line end adds none.
  if (start < size) lines.emplace_back(text.substr(start));
  return lines;
}

bool holdsLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

std::string folderOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

}  // namespace textio
