// The user folder list on Linux and other XDG desktops: the documents folder + "RuvoFX/".
#include "perf/user_folders.h"

namespace perf {

const UserFolderList& UserFolders() {
  static UserFolderList list;
  if (list.count == 0) AddXdgFolders(ProcessEnvironment(), list);
  return list;
}

}  // namespace perf
