#include "tools/common/textfile.h"

#include "tools/common/text.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <random>

namespace vpatools {

std::optional<std::string> readTextFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return std::nullopt;
  return decodeText(std::move(bytes));
}

namespace {

// Creates a file of a fresh name beside the target; "x" refuses a name that
// exists, so nothing already there is followed or overwritten.
std::FILE* createTemporary(const std::string& path, std::string& temporary) {
  std::random_device seed;
  std::mt19937 generator(seed());
  for (int attempt = 0; attempt < 16; ++attempt) {
    temporary = path + ".tmp" + std::to_string(generator() % 1000000000u);
    if (std::FILE* file = std::fopen(temporary.c_str(), "wbx")) return file;
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
}

}  // namespace

SaveResult saveTextFile(const std::string& path, std::string_view text) {
  std::string temporary;
  std::FILE* file = createTemporary(path, temporary);
  if (!file) return SaveResult::CannotCreate;
  bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  written = std::fflush(file) == 0 && written;
  written = std::ferror(file) == 0 && written;
  written = std::fclose(file) == 0 && written;
  std::error_code ignored;
  if (!written) {
    std::filesystem::remove(temporary, ignored);
    return SaveResult::CannotWrite;
  }
  std::error_code renamed;
  std::filesystem::rename(temporary, path, renamed);
  if (renamed) {
    std::filesystem::remove(temporary, ignored);
    return SaveResult::CannotCreate;
  }
  return SaveResult::Saved;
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
  if (!text_.empty() && text_.back() != ' ' && text_.back() != '\n') text_.push_back(' ');
  std::va_list args;
  va_start(args, format);
  std::va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  if (length > 0) {
    const std::size_t at = text_.size();
    text_.resize(at + static_cast<std::size_t>(length) + 1);
    std::vsnprintf(text_.data() + at, static_cast<std::size_t>(length) + 1, format, again);
    text_.resize(at + static_cast<std::size_t>(length));
  }
  va_end(again);
}

void CrLfText::endLine() { text_.append("\r\n"); }

}  // namespace vpatools
