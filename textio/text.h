#pragma once

#include <string>
#include <string_view>
#include <vector>

// Text as the suite's files hold it: bytes decoded to UTF-8, split into lines
// at any of the line ends a file moved between Windows and Linux may carry.
namespace textio {

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates,
// nothing past U+10FFFF).
bool isValidUtf8(std::string_view bytes);

// The text of a file's bytes, as UTF-8: valid UTF-8 stays as it is (a leading
// byte-order mark dropped); anything else is taken as Latin-1 and converted.
std::string decodeText(std::string bytes);

// Where lines end. Any: at LF, CR LF or a lone CR. CrOnly: at CR LF or a lone
// CR; a lone LF stays inside its line. AnyStrayLf: as Any, except that an LF
// right before a CR LF or a lone CR ends the same line as they do (a line a
// Windows editor left with a stray LF at its end is one line, not a line and
// an empty one): the desktop program's reading of its case and result files.
enum class LineBreaks { Any, CrOnly, AnyStrayLf };

// The lines of a text, without their line ends. A last line without a line
// end counts; a line end after the last line adds no empty line.
std::vector<std::string> splitLines(std::string_view text, LineBreaks breaks = LineBreaks::Any);

// Whether the text holds a line end character, LF or CR. A file name that
// holds one cannot stand on a line of a file (a case's control file names
// its files one a line): the line would end inside the name, and the file
// would read back naming another file.
bool holdsLineBreak(std::string_view text);

// The folder part of a path, up to and including its last "/"; "" for a
// bare file name.
std::string folderOf(std::string_view path);

}  // namespace textio
