// The user folders the performance monitor looks in for its "perf_on" marker and writes perf.log
// to: an ordered list of folder paths (UTF-8 where the system gives UTF-8, each ending in a path
// separator), built once per process from the platform's own rule. Folders are never created.
#pragma once

#include <cstddef>

namespace perf {

// Fixed storage, so building and reading the list never touches the heap.
struct UserFolderList {
  static constexpr int kMaxFolders = 4;
  static constexpr size_t kMaxPathBytes = 1024;
  // Every path built inside a folder must fit as well; the longest file name placed there.
  static constexpr size_t kLongestFileName = sizeof("perf.log") - 1;

  char folders[kMaxFolders][kMaxPathBytes] = {};
  int count = 0;

  // Appends `base` + `suffix` when `base` is a safe folder name and the result leaves room for a
  // file name; otherwise leaves the list as it is. Returns whether it appended.
  bool Append(const char* base, const char* suffix, char separator);
};

// Where the rules read environment variables from: the process, or a table in the tests.
class Environment {
 public:
  virtual ~Environment() = default;
  virtual const char* Get(const char* name) const = 0;  // null when absent
};

class ProcessEnvironment : public Environment {
 public:
  const char* Get(const char* name) const override;
};

// A folder name from outside is used only when it is absolute and has no ".." component, so a
// crafted value cannot point the log anywhere but into a folder the value names plainly.
bool IsSafePosixFolder(const char* path);
bool IsSafeWindowsFolder(const char* path);

// The platform rules, written against an Environment so every platform's rule can be tested on
// any platform.
// Windows: Documents (from the shell, may be null) + "\RuvoFX\", then OneDrive, USERPROFILE and
// PUBLIC, each + "\Documents\RuvoFX\".
void AddWindowsFolders(const char* documents, const Environment& environment, UserFolderList& list);
// Linux: the XDG documents folder + "/RuvoFX/": XDG_DOCUMENTS_DIR from the environment, else from
// the user-dirs file ($XDG_CONFIG_HOME or ~/.config, then user-dirs.dirs), else $HOME/Documents.
void AddXdgFolders(const Environment& environment, UserFolderList& list);
// macOS: $HOME/Documents/RuvoFX/.
void AddMacFolders(const Environment& environment, UserFolderList& list);

// The process's list, built on first use by this platform's rule; an empty list is built again
// at the next request, since the environment may have changed.
const UserFolderList& UserFolders();

}  // namespace perf
