// Helper programs on Windows: CreateProcessW with the command line quoted the way the C runtime
// splits it again, one inherited pipe, and the child's error stream in a temporary file that
// goes when it is closed, so it can neither block on a full pipe nor mix its messages into ours.
#include <windows.h>

#include "tools/fxhost/child_process.h"
#include "tools/fxhost/utf16_windows.h"

namespace fxhost {
namespace {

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
    line.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  line.append(2 * backslashes, L'\\');
  line += L'"';
}

// An inheritable temporary file, removed once the last handle to it closes.
HANDLE temporaryFile(SECURITY_ATTRIBUTES* inherit) {
  wchar_t folder[MAX_PATH + 1], name[MAX_PATH + 1];
  if (!GetTempPathW(MAX_PATH + 1, folder) || !GetTempFileNameW(folder, L"fxh", 0, name)) return INVALID_HANDLE_VALUE;
  return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}

class WindowsProcess : public ChildProcess {
 public:
  WindowsProcess(std::string name, PROCESS_INFORMATION process, HANDLE pipe, HANDLE errors)
      : ChildProcess(std::move(name)), process_(process), pipe_(pipe), errors_(errors) {}
  ~WindowsProcess() override {
    if (process_.hProcess) stop();
    CloseHandle(errors_);
  }

  bool write(const void* data, size_t size) override {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
      DWORD written = 0;
      const DWORD chunk = size > 0x10000000 ? 0x10000000 : static_cast<DWORD>(size);
      if (!WriteFile(pipe_, bytes, chunk, &written, nullptr) || written == 0) return false;
      bytes += written;
      size -= written;
    }
    return true;
  }

  size_t read(void* data, size_t size) override {
    char* bytes = static_cast<char*>(data);
    size_t got = 0;
    while (got < size) {
      DWORD n = 0;
      const DWORD chunk = size - got > 0x10000000 ? 0x10000000 : static_cast<DWORD>(size - got);
      if (!ReadFile(pipe_, bytes + got, chunk, &n, nullptr) || n == 0) break;
      got += n;
    }
    return got;
  }

  int wait(std::string* errorText) override {
    closePipe();
    const DWORD status = reap();
    errorText->clear();
    char buffer[4096];
    DWORD n = 0;
    SetFilePointer(errors_, 0, nullptr, FILE_BEGIN);
    while (ReadFile(errors_, buffer, sizeof buffer, &n, nullptr) && n > 0) errorText->append(buffer, n);
    return static_cast<int>(status);
  }

  void stop() override {
    closePipe();
    if (!process_.hProcess) return;
    TerminateProcess(process_.hProcess, 1);
    reap();
  }

 private:
  void closePipe() {
    if (pipe_) CloseHandle(pipe_);
    pipe_ = nullptr;
  }
  DWORD reap() {
    DWORD status = 1;
    WaitForSingleObject(process_.hProcess, INFINITE);
    GetExitCodeProcess(process_.hProcess, &status);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
    process_ = {};
    return status;
  }

  PROCESS_INFORMATION process_;
  HANDLE pipe_;
  HANDLE errors_;
};

}  // namespace

std::unique_ptr<ChildProcess> ChildProcess::start(const std::vector<std::string>& argv, PipeTo pipeTo,
                                                  const std::string& missing, std::string* error) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) {
    *error = "cannot make a pipe";
    return nullptr;
  }
  const bool feed = pipeTo == PipeTo::kInput;
  HANDLE childEnd = feed ? readEnd : writeEnd, ourEnd = feed ? writeEnd : readEnd;
  SetHandleInformation(ourEnd, HANDLE_FLAG_INHERIT, 0);
  HANDLE errors = temporaryFile(&inherit);
  HANDLE nothing = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                               OPEN_EXISTING, 0, nullptr);

  std::wstring line;
  for (const std::string& word : argv) {
    if (!line.empty()) line += L' ';
    appendQuoted(line, widenUtf8(word));
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = feed ? childEnd : nothing;
  startup.hStdOutput = feed ? nothing : childEnd;
  startup.hStdError = errors;
  PROCESS_INFORMATION process{};
  // No application name: CreateProcessW then looks the program up as a command line does.
  const BOOL started = errors != INVALID_HANDLE_VALUE &&
                       CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
  const DWORD why = GetLastError();
  CloseHandle(childEnd);
  if (nothing != INVALID_HANDLE_VALUE) CloseHandle(nothing);
  if (!started) {
    CloseHandle(ourEnd);
    if (errors != INVALID_HANDLE_VALUE) CloseHandle(errors);
    *error = why == ERROR_FILE_NOT_FOUND && !missing.empty()
                 ? argv[0] + " not found: " + missing
                 : "cannot run " + argv[0] + " (error " + std::to_string(why) + ")";
    return nullptr;
  }
  return std::make_unique<WindowsProcess>(argv[0], process, ourEnd, errors);
}

}  // namespace fxhost
