// The user folder list on macOS: ~/Documents/RuvoFX/.
#include "framework/perf/user_folders.h"

namespace fx {

const UserFolderList& UserFolders() {
  static UserFolderList list;
  if (list.count == 0) AddMacFolders(ProcessEnvironment(), list);
  return list;
}

}  // namespace fx
