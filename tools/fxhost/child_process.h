// A program run beside the tool with one pipe to it: its standard input to feed it, or its
// standard output to read from it. Its error stream is kept apart, for the reason it gives when
// it fails. It is started from an argument list, never through a shell, so no word of a file name
// can change what the program is asked to do. Every tool starts its helper programs here.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace fxhost {

class ChildProcess {
 public:
  enum class PipeTo { kInput, kOutput };  // which of the child's streams we hold

  // argv[0] is looked up on PATH. Null with the reason in `error`; for a program that is not
  // there the reason is `missing` (what needs it and where to get it), where one is given.
  static std::unique_ptr<ChildProcess> start(const std::vector<std::string>& argv, PipeTo pipe,
                                             const std::string& missing, std::string* error);
  virtual ~ChildProcess() = default;

  // Feeds the child's input; false once it has stopped reading.
  virtual bool write(const void* data, size_t size) = 0;
  // Reads from the child's output until `size` bytes came or it ended; returns the count.
  virtual size_t read(void* data, size_t size) = 0;
  // Closes our end and waits for the child: its exit status, or minus the signal that ended it;
  // `errorText` gets all it wrote to its error stream.
  virtual int wait(std::string* errorText) = 0;
  // Ends the child at once (a render that failed half-way).
  virtual void stop() = 0;

  // wait(), and true when the child exited with status 0; else `error` gets the line of its error
  // stream that says why, after the program's name.
  bool finish(std::string* error);

 protected:
  explicit ChildProcess(std::string name) : name_(std::move(name)) {}

 private:
  std::string name_;
};

// Runs `argv` to its end, its output read and dropped; `exitCode` gets its status and `errorText`
// all it wrote to its error stream. False with the reason when it could not be started.
bool runCollectingErrors(const std::vector<std::string>& argv, std::string* errorText, int* exitCode,
                         std::string* error);

}  // namespace fxhost
