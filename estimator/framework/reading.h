// Free-format reading of the input data and parameter input files: numbers
// separated by blanks, tabs or line ends; everything from "#" to the end of
// its line is skipped. Every failure names the item, the element, the line
// and the file, and ends the run with status 1. A line or a file far longer
// than any case's is such a failure too, so that a file that never ends
// (a device, a pipe that keeps writing) ends the run instead of filling the
// memory or reading for ever.
#pragma once

#include <cstdio>
#include <string>

namespace fw {

// Element position inside an item, for messages: up to three indices.
struct Pos {
  int n = 0;
  int i[3] = {0, 0, 0};
  static Pos none() { return {}; }
  static Pos at(int a) { return {1, {a, 0, 0}}; }
  static Pos at(int a, int b) { return {2, {a, b, 0}}; }
  static Pos at(int a, int b, int c) { return {3, {a, b, c}}; }
};

class Reader {
 public:
  // kind: "data item" or "parameter", used in messages.
  explicit Reader(const char* kind) : kind_(kind) {}
  ~Reader();
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  bool open(const std::string& path);
  bool isOpen() const { return f_ != nullptr; }
  const std::string& path() const { return path_; }
  // The reaction to reading from a file that could not be opened.
  void setMissingMessage(std::string message) { missing_ = std::move(message); }

  double readDouble(const char* item, Pos pos);
  int readInt(const char* item, Pos pos);

 private:
  // The next value's text; ends the run when there is none.
  const char* token(const char* item, Pos pos);
  // Next token into tok_; false at the end of the file. Ends the run, as a
  // reading failure of `item`, on a line or a file beyond its bound.
  bool next(const char* item, Pos pos);
  // The next character of the file, counted against the bounds; EOF at its
  // end. `unget` gives back the last one read.
  int get(const char* item, Pos pos);
  void unget(int c);
  // Whether a number read from tok_ ended at `end`, the end of the token (a
  // NUL byte inside a token ends the conversion, not the token).
  bool whole(const char* end) const { return end == tok_.data() + tok_.size(); }
  [[noreturn]] void error(const char* item, Pos pos, const std::string& why);

  const char* kind_;
  std::FILE* f_ = nullptr;
  std::string path_;
  std::string tok_;
  std::string missing_;
  int line_ = 1;
  int tokLine_ = 1;
  long long lineChars_ = 0;  // characters of the current line so far
  long long fileChars_ = 0;  // characters read from the file so far
  bool tooLarge_ = false;    // a regular file larger than the bound
};

}  // namespace fw
