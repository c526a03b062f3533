#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>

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

}  // namespace ruvofx
