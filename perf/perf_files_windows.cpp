// File operations of the performance monitor on Windows. Paths arrive as UTF-8 (from the shell's
// Documents folder) or in the ANSI code page (environment values through getenv), so each is
// converted to UTF-16 as UTF-8 first and, when its bytes are not valid UTF-8, from the ANSI page.
#include <sys/stat.h>
#include <windows.h>

#include <cstdio>
#include <ctime>

#include "perf/perf_files.h"
#include "perf/user_folders.h"

namespace perf {

namespace {

// UTF-8 never needs more UTF-16 units than it has bytes, so a path that fits the folder list
// fits this buffer.
struct WidePath {
  wchar_t text[UserFolderList::kMaxPathBytes];
  bool valid = false;
};

WidePath Widen(const char* path) {
  WidePath wide;
  const int capacity = static_cast<int>(UserFolderList::kMaxPathBytes);
  if (path[0] == '\0') {
    wide.text[0] = L'\0';
    wide.valid = true;
    return wide;
  }
  int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, wide.text, capacity);
  if (units == 0 && GetLastError() == ERROR_NO_UNICODE_TRANSLATION)
    units = MultiByteToWideChar(CP_ACP, 0, path, -1, wide.text, capacity);
  wide.valid = units > 0;
  return wide;
}

}  // namespace

bool FileExists(const char* path) {
  const WidePath wide = Widen(path);
  struct _stat64 status;
  return wide.valid && wide.text[0] != L'\0' && _wstat64(wide.text, &status) == 0;
}

bool AppendToFile(const char* path, const char* data, size_t length) {
  const WidePath wide = Widen(path);
  if (!wide.valid) return false;
  std::FILE* file = _wfopen(wide.text, L"ab");
  if (!file) return false;
  const bool written = std::fwrite(data, 1, length, file) == length;
  return std::fclose(file) == 0 && written;
}

void FormatLocalTime(char* out, size_t size) {
  const __time64_t now = _time64(nullptr);
  std::tm local;
  if (_localtime64_s(&local, &now) != 0 || std::strftime(out, size, "%Y-%m-%d %H:%M:%S", &local) == 0)
    out[0] = '\0';
}

}  // namespace perf
