#include "tools/fxhost/child_process.h"

namespace fxhost {
namespace {

// The line of the child's error stream that best says what went wrong: the first one that is
// not tagged "[component @ address]" (those are details leading up to it), else the last line.
std::string summary(const std::string& text) {
  std::string last;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.empty()) continue;
    if (line[0] != '[') return line;
    last = line;
  }
  return last;
}

}  // namespace

bool ChildProcess::finish(std::string* error) {
  std::string errorText;
  const int status = wait(&errorText);
  if (status == 0) return true;
  std::string said = summary(errorText);
  if (said.empty())
    said = status < 0 ? "killed by signal " + std::to_string(-status) : "exit status " + std::to_string(status);
  *error = name_ + " failed: " + said;
  return false;
}

bool runCollectingErrors(const std::vector<std::string>& argv, std::string* errorText, int* exitCode,
                         std::string* error) {
  std::unique_ptr<ChildProcess> child = ChildProcess::start(argv, ChildProcess::PipeTo::kOutput, "", error);
  if (!child) return false;
  char dropped[4096];
  while (child->read(dropped, sizeof dropped) == sizeof dropped) {
  }
  const int status = child->wait(errorText);
  *exitCode = status < 0 ? 128 - status : status;  // as a shell gives it
  return true;
}

}  // namespace fxhost
