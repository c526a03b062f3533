// The few things the tool needs from the operating system beyond standard C++ and what the host
// library gives every tool (program_environment.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tools/fxhost/child_process.h"

namespace ruvofx {

// True when standard error goes to a terminal (a person watching), not a file or pipe.
bool errorsGoToTerminal();

// From here on an interruption (SIGINT, SIGTERM or SIGHUP; on Windows Ctrl-C, Ctrl-Break or the
// console closing) is only noted, so a render can stop between frames and remove its unfinished
// clip. A signal that was ignored when the tool started (a background job of a script) stays so.
void catchInterruptions();
// True once an interruption has been noted.
bool interruptionRequested();
// Ends the tool as the interruption asked: by that same signal, so a calling shell sees it and
// stops as well.
[[noreturn]] void endInterrupted();

// ffmpeg or ffprobe (argv[0]) started through the host library. The Windows build runs neither:
// it reads and writes PNG files only, and says so.
std::unique_ptr<fxhost::ChildProcess> startFfmpeg(const std::vector<std::string>& argv,
                                                  fxhost::ChildProcess::PipeTo pipe, std::string* error);

// This process's number, which no other running process has.
unsigned long processId();

// True when both paths exist and are one file or folder by the file system's identity (device and
// file number), which also catches hard links and paths that differ in spelling only.
bool sameFile(const std::string& a, const std::string& b);

}  // namespace ruvofx
