// The Windows build reads and writes PNG files only: it starts no helper programs.
#include "tools/ruvofx/process.h"

namespace ruvofx {

std::unique_ptr<ChildProcess> ChildProcess::start(const std::vector<std::string>& argv, PipeTo, const std::string&,
                                                  std::string* error) {
  *error = "video files need " + (argv.empty() ? std::string("ffmpeg") : argv[0]) +
           ", which the Windows build of ruvofx does not run; read and write PNG frames instead";
  return nullptr;
}

}  // namespace ruvofx
