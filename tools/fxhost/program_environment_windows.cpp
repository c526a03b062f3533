#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>

#include "tools/fxhost/program_environment.h"
#include "tools/fxhost/utf16_windows.h"

namespace fxhost {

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
  for (int i = 0; i < count; ++i) args.push_back(narrowUtf16(wide[i]));
  LocalFree(wide);
  return args;
}

bool setEnvironment(const char* name, const char* value) { return _putenv_s(name, value) == 0; }

std::string executablePath(const std::string& argv0) {
  wchar_t path[32768];
  const DWORD length = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(sizeof path / sizeof path[0]));
  if (length == 0 || length >= sizeof path / sizeof path[0]) return argv0;
  return narrowUtf16(path);
}

}  // namespace fxhost
