// A helper program run beside the tool with one pipe to it: its standard input to feed it, or its
// standard output to read from it. It is started from an argument list, never through a shell,
// so no word of a file name can change what the program is asked to do.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace ruvofx {

class ChildProcess {
 public:
  enum class PipeTo { kInput, kOutput };  // which of the child's streams we hold

  // argv[0] is looked up on PATH. Null with the reason in `error`; a program that is not there
  // says so in a message naming `package`, the Debian package to install.
  static std::unique_ptr<ChildProcess> start(const std::vector<std::string>& argv, PipeTo pipe,
                                             const std::string& package, std::string* error);
  virtual ~ChildProcess() = default;

  // Feeds the child's input; false once it has stopped reading.
  virtual bool write(const void* data, size_t size) = 0;
  // Reads from the child's output until `size` bytes came or it ended; returns the count.
  virtual size_t read(void* data, size_t size) = 0;
  // Closes our end, waits for the child and returns true when it exited with status 0; else
  // `error` gets the line of its error stream that says why.
  virtual bool finish(std::string* error) = 0;
  // Ends the child at once (a render that failed half-way).
  virtual void stop() = 0;
};

}  // namespace ruvofx
