// The user folder list on Windows: Documents as the shell knows it, then the Documents folders
// under OneDrive, USERPROFILE and PUBLIC, each + "RuvoFX\". shell32 is looked up at run time, so
// the plugin loads even where it is missing.
#include <windows.h>

#include "perf/user_folders.h"

namespace perf {

namespace {

constexpr int kPersonalFolder = 5;  // CSIDL_PERSONAL: the user's Documents
using GetFolderPath = HRESULT(WINAPI*)(HWND, int, HANDLE, DWORD, LPWSTR);

// The Documents folder in UTF-8 into `out`, or false.
bool ShellDocuments(char* out, int size) {
  HMODULE shell = LoadLibraryA("shell32.dll");
  if (!shell) return false;
  const auto getFolderPath = reinterpret_cast<GetFolderPath>(
      reinterpret_cast<void*>(GetProcAddress(shell, "SHGetFolderPathW")));
  wchar_t path[MAX_PATH] = {};
  const bool found = getFolderPath && getFolderPath(nullptr, kPersonalFolder, nullptr, 0, path) == S_OK &&
                     WideCharToMultiByte(CP_UTF8, 0, path, -1, out, size, nullptr, nullptr) > 0;
  // shell32 stays loaded: the process has it loaded already in practice, and the lookup is once.
  return found;
}

}  // namespace

const UserFolderList& UserFolders() {
  static UserFolderList list;
  static bool documentsTried = false;
  static char documents[UserFolderList::kMaxPathBytes] = {};
  if (list.count == 0) {
    if (!documentsTried) {
      documentsTried = true;
      if (!ShellDocuments(documents, static_cast<int>(sizeof documents))) documents[0] = '\0';
    }
    AddWindowsFolders(documents, ProcessEnvironment(), list);
  }
  return list;
}

}  // namespace perf
