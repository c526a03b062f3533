// The user folder list on Linux and other XDG desktops: the documents folder + "RuvoFX/".
#include "framework/perf/user_folders.h"

namespace fx {

const UserFolderList& UserFolders() {
  static UserFolderList list;
  if (list.count == 0) AddXdgFolders(ProcessEnvironment(), list);
  return list;
}

}  // namespace fx
