#include "reading.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include <sys/stat.h>
#include <unistd.h>

#include "fw_base.h"
#include "textio/text_file.h"

namespace fw {

Reader::~Reader() {
  if (f_) std::fclose(f_);
}

bool Reader::open(const std::string& path) {
  if (f_) std::fclose(f_);
  path_ = path;
  line_ = tokLine_ = 1;
  lineChars_ = fileChars_ = 0;
  tooLarge_ = false;
  // The path's links are followed only where the suite's writer would
  // follow them: a file that may not be opened so is one it cannot open.
  try {
    const int fd = textio::openToRead(path);
    f_ = ::fdopen(fd, "rb");
    if (!f_) ::close(fd);
  } catch (const textio::FileError&) {
    f_ = nullptr;
  }
  // A folder opens on Linux but reads as nothing: it is no file to read.
  struct stat st;
  if (f_ && fstat(fileno(f_), &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      std::fclose(f_);
      f_ = nullptr;
    } else {
      // Known at once for a file on disk; the count while reading finds it
      // for a device or a pipe.
      tooLarge_ = S_ISREG(st.st_mode) && st.st_size > textio::LargestFile;
    }
  }
  // A byte-order mark that a Windows editor wrote before the first line is
  // no part of the first value. The bytes looked at are given back, not
  // rewound to: a pipe cannot be rewound.
  if (f_) {
    int head[3] = {EOF, EOF, EOF};
    int n = 0;
    const unsigned char bom[3] = {0xEF, 0xBB, 0xBF};
    while (n < 3 && (head[n] = std::fgetc(f_)) == bom[n]) ++n;
    if (n < 3) {
      for (int i = n; i >= 0; --i) {
        if (head[i] != EOF) std::ungetc(head[i], f_);
      }
    }
  }
  return f_ != nullptr;
}

int Reader::get(const char* item, Pos pos) {
  const int c = std::fgetc(f_);
  if (c == EOF) return c;
  const bool lineEnd = c == '\n' || c == '\r';
  lineChars_ = lineEnd ? 0 : lineChars_ + 1;
  if (++fileChars_ > textio::LargestFile || lineChars_ > textio::LongestLine) {
    tokLine_ = line_;
    error(item, pos, fileChars_ > textio::LargestFile ? textio::FileTooLarge : textio::LineTooLong);
  }
  return c;
}

void Reader::unget(int c) {
  std::ungetc(c, f_);
  --fileChars_;
  if (lineChars_ > 0) --lineChars_;
}

bool Reader::next(const char* item, Pos pos) {
  tok_.clear();
  int c;
  for (;;) {
    c = get(item, pos);
    if (c == EOF) return false;
    if (c == '#') {
      while (c != EOF && c != '\n' && c != '\r') c = get(item, pos);
      if (c == EOF) return false;
    }
    if (c == '\n') {
      ++line_;
      continue;
    }
    if (c == '\r') {
      // CR LF or a lone CR ends one line.
      const int d = get(item, pos);
      if (d != '\n' && d != EOF) unget(d);
      ++line_;
      continue;
    }
    if (std::isspace(c)) continue;
    break;
  }
  tokLine_ = line_;
  while (c != EOF && !std::isspace(c) && c != '#') {
    tok_.push_back(char(c));
    c = get(item, pos);
  }
  if (c != EOF) unget(c);
  return true;
}

void Reader::error(const char* item, Pos pos, const std::string& why) {
  std::string where = std::string(kind_) + " " + (item ? item : "?");
  if (pos.n > 0) {
    where += "(";
    for (int k = 0; k < pos.n; ++k) where += (k ? "," : "") + std::to_string(pos.i[k]);
    where += ")";
  }
  fail("Error reading " + where + " from file " + path_ + " at line " + std::to_string(tokLine_) + ": " + why);
}

const char* Reader::token(const char* item, Pos pos) {
  if (!f_) {
    std::cout.flush();
    std::cerr << missing_ << std::flush;
    ad_exit(1);
  }
  if (tooLarge_) error(item, pos, textio::FileTooLarge);
  if (!next(item, pos)) {
    tokLine_ = line_;
    error(item, pos, "the file ends before this value");
  }
  errno = 0;
  return tok_.c_str();
}

double Reader::readDouble(const char* item, Pos pos) {
  const char* s = token(item, pos);
  char* end = nullptr;
  const double x = std::strtod(s, &end);
  if (end == s || !whole(end) || !std::isfinite(x)) error(item, pos, "\"" + tok_ + "\" is not a number");
  return x;
}

int Reader::readInt(const char* item, Pos pos) {
  const char* s = token(item, pos);
  char* end = nullptr;
  const long x = std::strtol(s, &end, 10);
  if (end == s || !whole(end)) error(item, pos, "\"" + tok_ + "\" is not a whole number");
  if (errno == ERANGE || x > 2147483647L || x < -2147483647L - 1) error(item, pos, "\"" + tok_ + "\" is too large");
  return int(x);
}

}  // namespace fw
