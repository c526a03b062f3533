#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>

#include "tools/fxhost/utf16_windows.h"
#include "tools/ruvofx/platform.h"

namespace ruvofx {
namespace {

std::string narrow(const wchar_t* wide) {
  int length = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return std::string();
  std::string utf8(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, &utf8[0], length, nullptr, nullptr);
  utf8.resize(static_cast<size_t>(length - 1));
  return utf8;
}

// The volume and file index that identify a file or folder; false when it cannot be opened.
bool fileIdentity(const std::string& path, BY_HANDLE_FILE_INFORMATION* info) {
  // Backup semantics let folders be opened too; no access is asked for, only the identity.
  const std::wstring widePath = fxhost::widenUtf8(path);
  HANDLE file = CreateFileW(widePath.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool known = GetFileInformationByHandle(file, info) != 0;
  CloseHandle(file);
  return known;
}

volatile LONG interrupted = 0;

BOOL WINAPI noteInterruption(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) return FALSE;
  interrupted = 1;
  return TRUE;
}

}  // namespace

std::vector<std::string> startUp(int argc, char** argv) {
  // Text mode would turn "\n" into "\r\n" and make JSON output differ from the Linux build's.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  SetConsoleOutputCP(CP_UTF8);

  // argv is in the ANSI code page; paths with other characters only survive in the wide form.
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!wide) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> args;
  for (int i = 0; i < count; ++i) args.push_back(narrow(wide[i]));
  LocalFree(wide);
  return args;
}

bool setEnvironment(const char* name, const char* value) { return _putenv_s(name, value) == 0; }

bool errorsGoToTerminal() { return _isatty(_fileno(stderr)) != 0; }

void catchInterruptions() { SetConsoleCtrlHandler(noteInterruption, TRUE); }

bool interruptionRequested() { return interrupted != 0; }

// The status Windows itself gives a console program ended by Ctrl-C.
void endInterrupted() { ExitProcess(STATUS_CONTROL_C_EXIT); }

bool sameFile(const std::string& a, const std::string& b) {
  BY_HANDLE_FILE_INFORMATION first, second;
  return fileIdentity(a, &first) && fileIdentity(b, &second) &&
         first.dwVolumeSerialNumber == second.dwVolumeSerialNumber && first.nFileIndexHigh == second.nFileIndexHigh &&
         first.nFileIndexLow == second.nFileIndexLow;
}

}  // namespace ruvofx
