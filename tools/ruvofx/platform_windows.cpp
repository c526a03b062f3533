#include <io.h>
#include <windows.h>

#include <cstdio>

#include "tools/fxhost/utf16_windows.h"
#include "tools/ruvofx/platform.h"

namespace ruvofx {
namespace {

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

std::unique_ptr<fxhost::ChildProcess> startFfmpeg(const std::vector<std::string>& argv, fxhost::ChildProcess::PipeTo,
                                                  std::string* error) {
  *error = "video files need " + (argv.empty() ? std::string("ffmpeg") : argv[0]) +
           ", which the Windows build of ruvofx does not run; read and write PNG frames instead";
  return nullptr;
}

unsigned long processId() { return GetCurrentProcessId(); }

}  // namespace ruvofx
