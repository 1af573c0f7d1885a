#pragma once

#include <optional>
#include <string>
#include <string_view>

// Reading and writing the tools' text files.
namespace tools {

// The whole file as UTF-8 text (textio::readTextFile); nothing when the file
// cannot be opened or read (a missing file, a folder, a read error).
std::optional<std::string> readTextFile(const std::string& path);

enum class SaveResult {
  Saved,
  CannotCreate,  // the file could not be created or put in place
  CannotWrite,   // writing failed after the file was created
};

// Writes the file through the suite's atomic writer
// (textio::writeFileAtomically): the target is either replaced whole or left
// as it was, and no temporary file stays behind.
SaveResult saveTextFile(const std::string& path, std::string_view text);

// Builds the text of a file whose lines end in CR LF, with printf-style
// formats.
class CrLfText {
 public:
  // One whole line: the text and a line end.
  void line(std::string_view text);
  // Appends text to the current line as it stands.
  void put(std::string_view text);
  // Appends the text n times (a list of fixed entries).
  void repeat(std::string_view text, long long n);
  // Appends one formatted value of a value list. A value that filled its field
  // to the last column is parted from the next one by a blank, so wide values
  // never run together.
  void value(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Ends the current line.
  void endLine();

  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace tools
