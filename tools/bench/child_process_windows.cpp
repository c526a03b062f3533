// Child processes on Windows: CreateProcessW with standard error on an inherited pipe and the
// command line quoted the way the C runtime splits it again.
#include <windows.h>

#include "tools/bench/child_process.h"

namespace bench {

namespace {

// The first call measures and the second converts. The length is passed explicitly, so no
// terminator is counted; empty text returns early because the API rejects a length of zero.
std::wstring widen(const std::string& text) {
  if (text.empty()) return std::wstring();
  const int units = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &wide[0], units);
  return wide;
}

std::string narrow(const wchar_t* text) {
  // With -1 as length the count includes the terminator: "abc" gives 4 and is cut to 3 below. A
  // count of 1 is an empty string and 0 a failure.
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (bytes <= 1) return std::string();
  std::string out(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, &out[0], bytes, nullptr, nullptr);
  out.resize(static_cast<size_t>(bytes - 1));
  return out;
}

// One argument quoted for CommandLineToArgvW and the C runtime: backslashes are literal except
// before a quote, where they are doubled.
void appendQuoted(std::wstring& line, const std::wstring& word) {
  line += L'"';
  size_t backslashes = 0;
  for (wchar_t c : word) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // A run of n backslashes before a quote becomes 2n + 1, the last one escaping the quote: one
    // backslash and a quote come out as three backslashes and a quote. Before other characters the
    // run is kept as it is.
    line.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  // Backslashes at the end stand before the closing quote, so they are doubled or they would
  // escape it.
  line.append(2 * backslashes, L'\\');
  line += L'"';
}

}  // namespace

bool runCollectingStderr(const std::string& program, const std::vector<std::string>& args, std::string* stderrText,
                         int* exitCode, std::string* error) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) {
    *error = "cannot make a pipe";
    return false;
  }
  // CreatePipe made both ends inheritable, but the child needs only the write end.
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  HANDLE discard = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);

  std::wstring line;
  appendQuoted(line, widen(program));
  for (const std::string& arg : args) {
    line += L' ';
    appendQuoted(line, widen(arg));
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = discard;
  startup.hStdError = writeEnd;
  PROCESS_INFORMATION process{};
  const std::wstring wideProgram = widen(program);
  // CreateProcessW may write into the command line, so it gets the mutable buffer. Inheritance
  // must be TRUE for the child to receive the pipe and NUL handles.
  const BOOL started = CreateProcessW(wideProgram.c_str(), &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                      &startup, &process);
  // The parent's copy has to go, or ReadFile would keep waiting after the child has exited.
  CloseHandle(writeEnd);
  if (discard != INVALID_HANDLE_VALUE) CloseHandle(discard);
  if (!started) {
    CloseHandle(readEnd);
    *error = "cannot start " + program + " (error " + std::to_string(GetLastError()) + ")";
    return false;
  }
  // ReadFile fails once the write ends are closed and the pipe is empty, which ends the loop.
  // Reading comes before waiting, so a child with much to write cannot stall on a full pipe.
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0) stderrText->append(buffer, got);
  CloseHandle(readEnd);
  WaitForSingleObject(process.hProcess, INFINITE);
  // Starts as 1 so that a failed query does not look like success.
  DWORD status = 1;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  *exitCode = static_cast<int>(status);
  return true;
}

std::string executablePath(const std::string& argv0) {
  wchar_t path[32768];
  const DWORD length = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(sizeof path / sizeof path[0]));
  // A length equal to the buffer's size in characters means the path was cut off, so it is treated
  // like a failure.
  if (length == 0 || length >= sizeof path / sizeof path[0]) return argv0;
  return narrow(path);
}

}  // namespace bench
