// Helper programs on POSIX systems: posix_spawnp with an argument array (no shell), one pipe, and the
// child's error stream kept in an unlinked temporary file so it can neither block on a full pipe
// nor mix its messages into ours.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "tools/fxhost/child_process.h"

// POSIX leaves this declaration to the program; passing it on gives the child our environment.
extern char** environ;

namespace fxhost {
namespace {

// All of a file from its start.
std::string wholeFile(int fd) {
  std::string text;
  char buffer[4096];
  // The child's writes moved the offset, which its duplicated descriptor shares with ours, so
  // reading has to go back to the start.
  if (lseek(fd, 0, SEEK_SET) != 0) return text;
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  return text;
}

// Owns the child, our end of the pipe and the error file. `pid_` and `pipe_` turn to -1 once
// reaped or closed, so destruction after wait() only closes the error file.
class PosixProcess : public ChildProcess {
 public:
  PosixProcess(std::string name, pid_t pid, int pipe, int errors)
      : ChildProcess(std::move(name)), pid_(pid), pipe_(pipe), errors_(errors) {}
  ~PosixProcess() override {
    if (pid_ > 0) stop();
    if (errors_ >= 0) close(errors_);
  }

  bool write(const void* data, size_t size) override {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
      // A pipe may take only part of the data, so the loop carries on from what was accepted.
      const ssize_t n = ::write(pipe_, bytes, size);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      bytes += n;
      size -= static_cast<size_t>(n);
    }
    return true;
  }

  size_t read(void* data, size_t size) override {
    char* bytes = static_cast<char*>(data);
    size_t got = 0;
    while (got < size) {
      const ssize_t n = ::read(pipe_, bytes + got, size - got);
      if (n < 0 && errno == EINTR) continue;
      // 0 means every write end is closed; the caller sees it as a short count.
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    return got;
  }

  int wait(std::string* errorText) override {
    // Must come before reaping: a child reading its input to the end exits only after this close,
    // and waitpid would otherwise block.
    closePipe();
    const int status = reap();
    *errorText = wholeFile(errors_);
    // Exit status 3 returns 3, while death by SIGKILL returns -9.
    return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
  }

  void stop() override {
    closePipe();
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      reap();
    }
  }

 private:
  void closePipe() {
    if (pipe_ >= 0) close(pipe_);
    pipe_ = -1;
  }
  int reap() {
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // The system may reuse a reaped pid, so forgetting it keeps stop() from signalling another
    // process.
    pid_ = -1;
    return status;
  }

  pid_t pid_;
  int pipe_;
  int errors_;
};

}  // namespace

std::unique_ptr<ChildProcess> ChildProcess::start(const std::vector<std::string>& argv, PipeTo pipeTo,
                                                  const std::string& missing, std::string* error) {
  // A child that dies while we write must be an error we report, not a signal that ends us.
  signal(SIGPIPE, SIG_IGN);

  const char* tmp = std::getenv("TMPDIR");
  std::string errorsName = std::string(tmp && *tmp ? tmp : "/tmp") + "/ruvofx-stderr-XXXXXX";
  // mkostemp writes the chosen name over the X's, hence the writable string.
  const int errors = mkostemp(&errorsName[0], O_CLOEXEC);
  if (errors < 0) {
    *error = std::string("cannot make a temporary file: ") + std::strerror(errno);
    return nullptr;
  }
  // The nameless file lasts until the last descriptor to it closes, so no exit path has to delete
  // it.
  unlink(errorsName.c_str());
  int ends[2];
  // Close-on-exec keeps our end out of the child, which would otherwise hold its own input open
  // and never see it end. The dup2 copies below lack the flag and survive.
  if (pipe2(ends, O_CLOEXEC) != 0) {
    *error = std::string("cannot make a pipe: ") + std::strerror(errno);
    close(errors);
    return nullptr;
  }
  const bool feed = pipeTo == PipeTo::kInput;
  const int childEnd = feed ? ends[0] : ends[1], ourEnd = feed ? ends[1] : ends[0];

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, childEnd, feed ? STDIN_FILENO : STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, feed ? STDOUT_FILENO : STDIN_FILENO, "/dev/null",
                                   feed ? O_WRONLY : O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, errors, STDERR_FILENO);

  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  // posix_spawnp needs a null-terminated array; the pointers borrow from `argv`, which outlives
  // the call.
  args.push_back(nullptr);
  pid_t pid = 0;
  // The error number is the return value, not errno.
  const int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While we held a write end ourselves, read() would never reach the end of the child's output.
  close(childEnd);
  if (failed != 0) {
    close(ourEnd);
    close(errors);
    *error = failed == ENOENT && !missing.empty() ? argv[0] + " not found: " + missing
                                                  : "cannot run " + argv[0] + ": " + std::strerror(failed);
    return nullptr;
  }
  return std::make_unique<PosixProcess>(argv[0], pid, ourEnd, errors);
}

}  // namespace fxhost
