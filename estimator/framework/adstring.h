// The framework's string: what model code uses for file names, as in
//   ofstream report((char*)(adprogram_name + initial_params::get_reportfile_name()));
#pragma once

#include <iosfwd>
#include <string>

class adstring {
 public:
  adstring() = default;
  // A null pointer gives the empty string, so constructing from a null C string never passes null
  // to std::string.
  adstring(const char* s) : s_(s ? s : "") {}  // NOLINT
  adstring(std::string s) : s_(std::move(s)) {}  // NOLINT

  operator char*() const { return const_cast<char*>(s_.c_str()); }  // NOLINT
  const char* c_str() const { return s_.c_str(); }
  const std::string& str() const { return s_; }
  // The length converted to int, which is the index type the other containers in this framework
  // use.
  int size() const { return int(s_.size()); }
  // Characters counted from 1.
  char operator()(int i) const { return s_.at(std::size_t(i - 1)); }

  // Appends in place and returns this object, so appends can be chained, as in s += a += b.
  adstring& operator+=(const adstring& o) {
    s_ += o.s_;
    return *this;
  }
  // Each concatenation builds a new adstring and leaves both operands as they were; the char*
  // overloads let a string literal stand on either side of +.
  friend adstring operator+(const adstring& a, const adstring& b) { return adstring(a.s_ + b.s_); }
  friend adstring operator+(const adstring& a, const char* b) { return adstring(a.s_ + b); }
  friend adstring operator+(const char* a, const adstring& b) { return adstring(a + b.s_); }
  friend bool operator==(const adstring& a, const adstring& b) { return a.s_ == b.s_; }

 private:
  std::string s_;
};

std::ostream& operator<<(std::ostream& os, const adstring& s);
