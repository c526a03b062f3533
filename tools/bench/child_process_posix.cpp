// Child processes on POSIX systems: posix_spawn with standard error on a pipe.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "tools/bench/child_process.h"

// POSIX leaves this declaration to the program; it is handed to posix_spawn so that the child gets
// the current environment.
extern char** environ;

namespace bench {

bool runCollectingStderr(const std::string& program, const std::vector<std::string>& args, std::string* stderrText,
                         int* exitCode, std::string* error) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) {
    *error = std::string("pipe: ") + std::strerror(errno);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child carries out these actions in the order they are added, so the pipe must be
  // duplicated onto standard error before its original descriptors are closed.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);

  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  // argv points into the strings of words, so words must be complete before the pointers are taken
  // and must stay unchanged until the spawn.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(&word[0]);
  argv.push_back(nullptr);

  pid_t child = 0;
  // posix_spawn returns the error number itself, which is why strerror gets spawned and not errno.
  // The program is taken as a path, without a PATH search.
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent still held this write end, read would not report end of file and the loop
  // below would hang.
  close(pipeEnds[1]);
  if (spawned != 0) {
    close(pipeEnds[0]);
    *error = "cannot start " + program + ": " + std::strerror(spawned);
    return false;
  }
  char buffer[4096];
  for (;;) {
    // The pipe is drained before the wait: a child blocked on a full pipe would not exit.
    const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
    if (got > 0) {
      stderrText->append(buffer, static_cast<size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      break;
    }
  }
  close(pipeEnds[0]);
  // A normal exit passes its status on; death by a signal becomes 128 plus its number, so signal 9
  // gives 137.
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  return true;
}

std::string executablePath(const std::string& argv0) {
  char path[PATH_MAX];
  // readlink adds no terminator, so the string is built from the returned length. Without a /proc
  // entry it fails and argv0 is used.
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return argv0;
  return std::string(path, static_cast<size_t>(length));
}

}  // namespace bench
