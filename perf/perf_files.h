// The few file operations the performance monitor makes, on paths given in the system's own
// encoding (UTF-8, with a fallback to the ANSI code page on Windows).
#pragma once

#include <cstddef>

namespace perf {

// Whether a file status query on `path` succeeds.
bool FileExists(const char* path);

// Appends `length` bytes to `path` in binary mode; false when the file cannot be opened.
bool AppendToFile(const char* path, const char* data, size_t length);

// The current local time as "YYYY-MM-DD HH:MM:SS" (empty when the system cannot tell).
void FormatLocalTime(char* out, size_t size);

}  // namespace perf
