/*
 * Answers the tool's few system questions with POSIX calls and turns signals into a note that can
 * be polled. catchInterruptions() installs the handler, interruptionRequested() reads the note,
 * and endInterrupted() ends the process by the signal noted last.
 */
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>


#include "tools/ruvofx/platform.h"

namespace ruvofx {
namespace {

// volatile sig_atomic_t is what a signal handler may write while the interrupted code reads it.
volatile sig_atomic_t interruptingSignal = 0;

void noteInterruption(int signal) { interruptingSignal = signal; }

}  // namespace

bool errorsGoToTerminal() { return isatty(STDERR_FILENO) == 1; }

void catchInterruptions() {
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction current;
    if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
    struct sigaction noting = {};
    noting.sa_handler = noteInterruption;
    sigemptyset(&noting.sa_mask);
    // Reads and writes carry on where they were; the render looks for the note between frames.
    noting.sa_flags = SA_RESTART;
    sigaction(signal, &noting, nullptr);
  }
}

bool interruptionRequested() { return interruptingSignal != 0; }

// The default action must be back before raise(), or the signal would only be noted again. The
// fallback status follows the shell's convention: SIGINT, 2, gives 130.
void endInterrupted() {
  const int signal = interruptingSignal != 0 ? interruptingSignal : SIGTERM;
  struct sigaction ending = {};
  ending.sa_handler = SIG_DFL;
  sigemptyset(&ending.sa_mask);
  sigaction(signal, &ending, nullptr);
  raise(signal);
  _exit(128 + signal);  // only if the signal did not end the process
}

bool sameFile(const std::string& a, const std::string& b) {
  struct stat first, second;
  // File numbers repeat across file systems, so the device must match too.
  return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

std::unique_ptr<fxhost::ChildProcess> startFfmpeg(const std::vector<std::string>& argv,
                                                  fxhost::ChildProcess::PipeTo pipe, std::string* error) {
  return fxhost::ChildProcess::start(argv, pipe, "video files need it (on Debian: apt-get install ffmpeg)", error);
}

unsigned long processId() { return static_cast<unsigned long>(getpid()); }

}  // namespace ruvofx
