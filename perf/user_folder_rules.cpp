// The user folder rules of every platform, as pure functions of an environment, plus the checks
// that keep a folder name from outside from pointing anywhere unexpected.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "perf/user_folders.h"

namespace perf {

namespace {

bool IsSeparator(char c, bool windows) { return c == '/' || (windows && c == '\\'); }

// True when some path component is exactly "..".
bool HasParentComponent(const char* path, bool windows) {
  const char* component = path;
  for (const char* p = path;; ++p) {
    if (*p == '\0' || IsSeparator(*p, windows)) {
      if (p - component == 2 && component[0] == '.' && component[1] == '.') return true;
      if (*p == '\0') return false;
      component = p + 1;
    }
  }
}

bool Concatenate(char* out, size_t size, const char* a, const char* b) {
  const size_t lengthA = std::strlen(a), lengthB = std::strlen(b);
  if (lengthA + lengthB + 1 > size) return false;
  std::memcpy(out, a, lengthA);
  std::memcpy(out + lengthA, b, lengthB + 1);
  return true;
}

const char* NonEmpty(const char* value) { return value && value[0] ? value : nullptr; }

// Reads XDG_DOCUMENTS_DIR from a user-dirs file: lines of the form NAME="value", where the value
// is an absolute path or starts with $HOME. Writes the expanded path into `out`.
bool ReadUserDirsDocuments(const char* file, const char* home, char* out, size_t size) {
  std::FILE* stream = std::fopen(file, "r");
  if (!stream) return false;
  static const char kKey[] = "XDG_DOCUMENTS_DIR=\"";
  char line[UserFolderList::kMaxPathBytes + 64];
  bool found = false;
  while (!found && std::fgets(line, sizeof line, stream)) {
    const size_t length = std::strlen(line);
    if (length > 0 && line[length - 1] != '\n' && !std::feof(stream)) {
      // Longer than any folder we could use: skip the rest of the line.
      int c;
      while ((c = std::fgetc(stream)) != EOF && c != '\n') {
      }
      continue;
    }
    const char* p = line;
    while (*p == ' ' || *p == '\t') ++p;
    if (std::strncmp(p, kKey, sizeof kKey - 1) != 0) continue;
    p += sizeof kKey - 1;
    // The value is shell-quoted: a backslash escapes the next character, a quote ends it.
    char value[sizeof line];
    size_t n = 0;
    bool closed = false;
    for (; *p && *p != '\n'; ++p) {
      if (*p == '"') {
        closed = true;
        break;
      }
      if (*p == '\\' && p[1]) ++p;
      value[n++] = *p;
    }
    value[n] = '\0';
    if (!closed) continue;
    if (std::strncmp(value, "$HOME", 5) == 0 && (value[5] == '\0' || value[5] == '/')) {
      found = home && Concatenate(out, size, home, value + 5);
    } else if (value[0] == '/') {
      found = Concatenate(out, size, value, "");
    }
  }
  std::fclose(stream);
  return found;
}

}  // namespace

bool UserFolderList::Append(const char* base, const char* suffix, char separator) {
  if (count >= kMaxFolders || !base) return false;
  const bool windows = separator == '\\';
  if (!(windows ? IsSafeWindowsFolder(base) : IsSafePosixFolder(base))) return false;
  char* out = folders[count];
  if (std::strlen(base) + std::strlen(suffix) + kLongestFileName + 1 > kMaxPathBytes) return false;
  Concatenate(out, kMaxPathBytes, base, suffix);
  ++count;
  return true;
}

const char* ProcessEnvironment::Get(const char* name) const { return std::getenv(name); }

bool IsSafePosixFolder(const char* path) {
  return path && path[0] == '/' && !HasParentComponent(path, false);
}

bool IsSafeWindowsFolder(const char* path) {
  if (!path) return false;
  const bool drive = ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) &&
                     path[1] == ':' && IsSeparator(path[2], true);
  const bool share = IsSeparator(path[0], true) && IsSeparator(path[1], true) && path[2] != '\0';
  if (!drive && !share) return false;
  // A colon after the drive would name an alternate data stream of some file.
  if (std::strchr(path + 2, ':')) return false;
  return !HasParentComponent(path, true);
}

void AddWindowsFolders(const char* documents, const Environment& environment, UserFolderList& list) {
  if (NonEmpty(documents)) list.Append(documents, "\\RuvoFX\\", '\\');
  for (const char* name : {"OneDrive", "USERPROFILE", "PUBLIC"}) {
    const char* value = environment.Get(name);
    if (value) list.Append(value, "\\Documents\\RuvoFX\\", '\\');
  }
}

void AddXdgFolders(const Environment& environment, UserFolderList& list) {
  const char* home = NonEmpty(environment.Get("HOME"));
  if (home && !IsSafePosixFolder(home)) home = nullptr;
  const char* documents = NonEmpty(environment.Get("XDG_DOCUMENTS_DIR"));
  if (documents && list.Append(documents, "/RuvoFX/", '/')) return;

  char file[UserFolderList::kMaxPathBytes];
  char fromFile[UserFolderList::kMaxPathBytes];
  const char* configHome = NonEmpty(environment.Get("XDG_CONFIG_HOME"));
  // A relative XDG_CONFIG_HOME is invalid and ignored, as the base directory rules say.
  const bool haveFile = configHome && configHome[0] == '/'
                            ? Concatenate(file, sizeof file, configHome, "/user-dirs.dirs")
                            : home && Concatenate(file, sizeof file, home, "/.config/user-dirs.dirs");
  if (haveFile && ReadUserDirsDocuments(file, home, fromFile, sizeof fromFile) &&
      list.Append(fromFile, "/RuvoFX/", '/'))
    return;
  if (home) list.Append(home, "/Documents/RuvoFX/", '/');
}

void AddMacFolders(const Environment& environment, UserFolderList& list) {
  const char* home = NonEmpty(environment.Get("HOME"));
  if (home) list.Append(home, "/Documents/RuvoFX/", '/');
}

}  // namespace perf
