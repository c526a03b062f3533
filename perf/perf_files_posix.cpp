// File operations of the performance monitor on POSIX systems: paths are bytes, used as given.
#include <sys/stat.h>

#include <cstdio>
#include <ctime>

#include "perf/perf_files.h"

namespace perf {

bool FileExists(const char* path) {
  struct stat status;
  return path[0] != '\0' && stat(path, &status) == 0;
}

bool AppendToFile(const char* path, const char* data, size_t length) {
  std::FILE* file = std::fopen(path, "ab");
  if (!file) return false;
  const bool written = std::fwrite(data, 1, length, file) == length;
  return std::fclose(file) == 0 && written;
}

void FormatLocalTime(char* out, size_t size) {
  const std::time_t now = std::time(nullptr);
  std::tm local;
  if (!localtime_r(&now, &local) || std::strftime(out, size, "%Y-%m-%d %H:%M:%S", &local) == 0) out[0] = '\0';
}

}  // namespace perf
