// The tool's commands. Each takes the words after its name and returns the exit status:
// 0 success, 1 a failure while running, 2 a bad command line.
#pragma once

#include <string>
#include <vector>

namespace ruvofx {

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

int runInfo(const std::vector<std::string>& args);
int runRender(const std::vector<std::string>& args);
// Helpers for checking renders: the built-in input frames themselves, and a comparison of two
// renders.
int runDemo(const std::vector<std::string>& args);
int runCompare(const std::vector<std::string>& args);
// One moment under every option of an option parameter, as one picture.
int runSheet(const std::vector<std::string>& args);

// "error: <message>" on stderr.
void printError(const std::string& message);

}  // namespace ruvofx
