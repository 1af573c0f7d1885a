/*
 * Wraps the suite's textio file calls so that failures become return values rather than
 * exceptions. It also builds CR LF text whose value lists keep their entries apart.
 */
#include "tools/common/textfile.h"

#include <cstdarg>
#include <cstdio>

#include "textio/text_file.h"

namespace tools {

std::optional<std::string> readTextFile(const std::string& path) {
  try {
    return textio::readTextFile(path);
  } catch (const textio::FileError&) {
    return std::nullopt;
  }
}

SaveResult saveTextFile(const std::string& path, std::string_view text) {
  try {
    textio::writeFileAtomically(path, text);
    return SaveResult::Saved;
  } catch (const textio::FileError& e) {
    // A failure at the write step is CannotWrite; a failure at any other step is CannotCreate.
    return e.step() == textio::FileError::Step::Write ? SaveResult::CannotWrite : SaveResult::CannotCreate;
  }
}

void CrLfText::line(std::string_view text) {
  text_.append(text);
  endLine();
}

void CrLfText::put(std::string_view text) { text_.append(text); }

void CrLfText::repeat(std::string_view text, long long n) {
  for (long long i = 0; i < n; ++i) text_.append(text);
}

void CrLfText::value(const char* format, ...) {
  // A blank is added unless the text is empty or ends in a blank or line end, so a field padded
  // with leading blanks gets no extra one.
  if (!text_.empty() && text_.back() != ' ' && text_.back() != '\n') text_.push_back(' ');
  std::va_list args;
  va_start(args, format);
  std::va_list again;
  // The copy is needed because the sizing call consumes args; the second call formats from again.
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  if (length > 0) {
    const std::size_t at = text_.size();
    // One extra byte holds the NUL that vsnprintf writes, then it is cut off; a zero or negative
    // length appends nothing.
    text_.resize(at + static_cast<std::size_t>(length) + 1);
    std::vsnprintf(text_.data() + at, static_cast<std::size_t>(length) + 1, format, again);
    text_.resize(at + static_cast<std::size_t>(length));
  }
  va_end(again);
}

void CrLfText::endLine() { text_.append("\r\n"); }

}  // namespace tools
