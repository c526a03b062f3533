// Running a program as a child process and collecting what it writes to standard error; its
// standard output is discarded. No shell is involved, so arguments reach the child unchanged.
#pragma once

#include <string>
#include <vector>

namespace bench {

// Runs `program` with `args` (not including the program itself) in this process's environment.
// Returns false with `*error` when it could not be started; otherwise `*exitCode` is its status.
bool runCollectingStderr(const std::string& program, const std::vector<std::string>& args, std::string* stderrText,
                         int* exitCode, std::string* error);

// This executable's own path (argv0 when the system cannot tell).
std::string executablePath(const std::string& argv0);

}  // namespace bench
