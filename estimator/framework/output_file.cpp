#include "output_file.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>

OutputStatus write_output_file(const std::string& path, const std::function<void(std::ostream&)>& body) {
  const std::string tmp = path + ".tmp" + std::to_string(::getpid());
  OutputStatus status = OutputStatus::written;
  {
    std::ofstream os(tmp, std::ios::binary | std::ios::trunc);
    if (!os) {
      status = OutputStatus::not_opened;
    } else {
      body(os);
      os.close();
      if (os.fail()) status = OutputStatus::not_written;
    }
  }
  if (status == OutputStatus::written && std::rename(tmp.c_str(), path.c_str()) != 0)
    status = OutputStatus::not_written;
  if (status != OutputStatus::written) {
    std::remove(tmp.c_str());
    std::remove(path.c_str());
  }
  return status;
}
