#include "output_file.h"

#include <cstdio>
#include <sstream>

#include "textio/text_file.h"

OutputStatus write_output_file(const std::string& path, const std::function<void(std::ostream&)>& body) {
  std::ostringstream os;
  body(os);
  OutputStatus status = OutputStatus::written;
  if (os.fail()) {
    status = OutputStatus::not_written;
  } else {
    try {
      textio::writeFileAtomically(path, os.view());
    } catch (const textio::FileError& e) {
      status = e.step() == textio::FileError::Step::Create ? OutputStatus::not_opened : OutputStatus::not_written;
    }
  }
  if (status != OutputStatus::written) std::remove(path.c_str());
  return status;
}
