/*
 * Loads a plugin with dlopen and looks up its exports with dlsym. The library object takes the
 * handle before the lookups, so a failure after that point closes it through the destructor. The
 * function pointers are good only while the object lives.
 */
#include <dlfcn.h>
#include <sys/stat.h>

#include "tools/fxhost/plugin_library.h"

namespace fxhost {

PluginLibrary::~PluginLibrary() {
  if (handle_) dlclose(handle_);
}

std::unique_ptr<PluginLibrary> PluginLibrary::load(const std::string& path, std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return nullptr;
  };
  struct stat info;
  // stat follows symbolic links, so a link to a regular file is accepted; a directory is refused.
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return fail("no such file: " + path);

  // dlopen searches the library path for a bare name; a plugin is always meant by its path.
  std::string openPath = path.find('/') == std::string::npos ? "./" + path : path;
  // RTLD_NOW makes an unresolved symbol fail here instead of in the middle of a later call;
  // RTLD_LOCAL keeps the plugin's symbols from serving libraries loaded afterwards.
  void* handle = dlopen(openPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    return fail("cannot load plugin: " + std::string(why ? why : path));
  }
  std::unique_ptr<PluginLibrary> library(new PluginLibrary);
  library->handle_ = handle;
  library->plugMain_ = reinterpret_cast<ffgl_kit::PlugMainFn>(dlsym(handle, "plugMain"));
  library->setLogCallback_ = reinterpret_cast<ffgl_kit::SetLogCallbackFn>(dlsym(handle, "SetLogCallback"));
  library->parameterDescription_ =
      reinterpret_cast<ffgl_kit::ParameterDescriptionFn>(dlsym(handle, "RuvoFXParameterDescription"));
  if (!library->plugMain_) return fail("not an FFGL plugin: " + path + " has no plugMain");
  return library;
}

}  // namespace fxhost
