#include "reading.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include <sys/stat.h>

#include "fw_base.h"

namespace fw {

Reader::~Reader() {
  if (f_) std::fclose(f_);
}

bool Reader::open(const std::string& path) {
  if (f_) std::fclose(f_);
  path_ = path;
  line_ = tokLine_ = 1;
  f_ = std::fopen(path.c_str(), "rb");
  // A folder opens on Linux but reads as nothing: it is no file to read.
  struct stat st;
  if (f_ && fstat(fileno(f_), &st) == 0 && S_ISDIR(st.st_mode)) {
    std::fclose(f_);
    f_ = nullptr;
  }
  // A byte-order mark that a Windows editor wrote before the first line is
  // no part of the first value.
  if (f_) {
    unsigned char head[3] = {0, 0, 0};
    const bool bom = std::fread(head, 1, 3, f_) == 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF;
    if (!bom) std::rewind(f_);
  }
  return f_ != nullptr;
}

bool Reader::next() {
  tok_.clear();
  int c;
  for (;;) {
    c = std::fgetc(f_);
    if (c == EOF) return false;
    if (c == '#') {
      while (c != EOF && c != '\n' && c != '\r') c = std::fgetc(f_);
      if (c == EOF) return false;
    }
    if (c == '\n') {
      ++line_;
      continue;
    }
    if (c == '\r') {
      // CR LF or a lone CR ends one line.
      const int d = std::fgetc(f_);
      if (d != '\n' && d != EOF) std::ungetc(d, f_);
      ++line_;
      continue;
    }
    if (std::isspace(c)) continue;
    break;
  }
  tokLine_ = line_;
  while (c != EOF && !std::isspace(c) && c != '#') {
    tok_.push_back(char(c));
    c = std::fgetc(f_);
  }
  if (c != EOF) std::ungetc(c, f_);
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
  if (!next()) {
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
