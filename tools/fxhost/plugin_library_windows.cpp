/*
 * Loads a plugin with LoadLibraryW and finds its exports, turning Windows error codes into text
 * for the caller. The path is widened from UTF-8 first, so names outside the system code page
 * work. From the moment the library object holds the module, its destructor frees it, also when
 * load() gives up.
 */
#include <windows.h>

#include "tools/fxhost/plugin_library.h"
#include "tools/fxhost/utf16_windows.h"

namespace fxhost {
namespace {

std::string systemMessage(DWORD code) {
  char* text = nullptr;
  // With ALLOCATE_BUFFER the system allocates the text and writes its address through the cast
  // pointer, so LocalFree must release it. IGNORE_INSERTS leaves placeholders such as %1 alone, as
  // no arguments are given for them.
  FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                 nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message = text ? text : "";
  LocalFree(text);
  // System messages end in a line break, which would split the sentence built below.
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
    message.pop_back();
  return message + " (Windows error " + std::to_string(code) + ")";
}

template <typename Fn>
Fn exported(HMODULE module, const char* name) {
  // GetProcAddress answers a generic FARPROC; the detour through void* keeps -Wcast-function-type quiet.
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

PluginLibrary::~PluginLibrary() {
  if (handle_) FreeLibrary(static_cast<HMODULE>(handle_));
}

std::unique_ptr<PluginLibrary> PluginLibrary::load(const std::string& path, std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return nullptr;
  };
  std::wstring widePath = widenUtf8(path);
  DWORD attributes = GetFileAttributesW(widePath.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
    return fail("no such file: " + path);

  // No error dialog box for a file that is not a DLL: a test host runs unattended.
  UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  HMODULE module = LoadLibraryW(widePath.c_str());
  // Read before the error mode is put back, because another system call may overwrite the last
  // error.
  DWORD code = GetLastError();
  SetErrorMode(oldMode);
  if (!module) return fail("cannot load " + path + ": " + systemMessage(code));

  std::unique_ptr<PluginLibrary> library(new PluginLibrary);
  // Stored before the lookups, so the return for a missing plugMain also unloads the module.
  library->handle_ = module;
  library->plugMain_ = exported<ffgl_kit::PlugMainFn>(module, "plugMain");
  library->setLogCallback_ = exported<ffgl_kit::SetLogCallbackFn>(module, "SetLogCallback");
  library->parameterDescription_ = exported<ffgl_kit::ParameterDescriptionFn>(module, "RuvoFXParameterDescription");
  if (!library->plugMain_) return fail("not an FFGL plugin: " + path + " has no plugMain");
  return library;
}

}  // namespace fxhost
