// Prints the plugin's user folder list as Windows builds it, one folder a line, each followed by
// a tab and "marker" when a perf_on file is there. The wine check runs it under controlled
// environment values (the Windows build has no test suite of its own).
#include <cstdio>
#include <cstring>

#include "perf/perf_files.h"
#include "perf/user_folders.h"

int main() {
  const perf::UserFolderList& list = perf::UserFolders();
  for (int i = 0; i < list.count; ++i) {
    char marker[perf::UserFolderList::kMaxPathBytes + 8];
    std::snprintf(marker, sizeof marker, "%sperf_on", list.folders[i]);
    std::printf("%s\t%s\n", list.folders[i], perf::FileExists(marker) ? "marker" : "-");
  }
  return 0;
}
