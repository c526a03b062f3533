// The user folder list on macOS: ~/Documents/RuvoFX/.
#include "perf/user_folders.h"

namespace perf {

const UserFolderList& UserFolders() {
  static UserFolderList list;
  if (list.count == 0) AddMacFolders(ProcessEnvironment(), list);
  return list;
}

}  // namespace perf
