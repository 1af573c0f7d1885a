// The command line, the program name and the open input files of a run.
#pragma once

#include "adstring.h"
#include "reading.h"

class ad_comm {
 public:
  // Takes the command line: the program name (file name of the executable,
  // lower case, without folder and extension), the input data file (after
  // -ind, else <program>.dat) and the parameter input file (after -ainp, else
  // <program>.pin when it exists). Deletes the program's own .std and .cor.
  ad_comm(int argc, char* argv[]);
  virtual ~ad_comm();
  // A copy (for a model copied to another thread) shares the open files and
  // leaves them to the original.
  ad_comm(const ad_comm&) : copy_(true) {}
  ad_comm& operator=(const ad_comm&) = delete;

  // The framework's own first virtual operation; empty.
  virtual void allocate() {}

  static int argc;
  static char** argv;
  static fw::Reader* global_datafile;
  static fw::Reader* global_parfile;  // not open when there is no parameter file

 private:
  bool copy_ = false;
};

// The program name shared by all of the framework's outputs.
extern adstring adprogram_name;

// Position of `option` among argv[1..argc-1], or -1.
int option_match(int argc, char* argv[], const char* option);
