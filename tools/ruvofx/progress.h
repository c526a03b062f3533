// A one-line progress bar on standard error for renders watched on a terminal: frames done,
// frames per second and the time left, redrawn in place.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

namespace ruvofx {

class Progress {
 public:
  // Draws nothing unless `shown` (standard error is a terminal and the user did not ask for quiet).
  Progress(int total, bool shown);
  // After frame `done` (counted from 1) is written.
  void update(int done);
  // Ends the line, so whatever is printed next starts on a fresh one.
  void end();

  // The line for `done` of `total` frames after `seconds`, without the leading carriage return.
  static std::string line(int done, int total, double seconds);

 private:
  int total_;
  bool shown_;
  size_t drawnLength_ = 0;  // 0: nothing on the line yet
  std::chrono::steady_clock::time_point start_;
};

}  // namespace ruvofx
