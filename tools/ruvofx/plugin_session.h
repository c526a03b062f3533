// One run of a plugin as a host sees it: the library loaded, our GL context current, the plugin
// initialised; and at the end the instance and the plugin shut down in host order.
#pragma once

#include <memory>
#include <string>

#include "tools/fxhost/gl_context.h"
#include "tools/fxhost/plugin_host.h"
#include "tools/fxhost/plugin_library.h"

namespace ruvofx {

class PluginSession {
 public:
  // Null with the reason in `error`. Without `requireGL`, a missing GL context is only a warning:
  // the global queries do not need one.
  static std::unique_ptr<PluginSession> open(const std::string& path, bool requireGL, std::string* error);
  // The same in a context already made (a window's, see GLContext::adoptCurrent).
  static std::unique_ptr<PluginSession> openIn(std::unique_ptr<fxhost::GLContext> context, const std::string& path,
                                               std::string* error);

  fxhost::PluginHost& host() { return *host_; }
  bool hasGL() const { return context_ != nullptr; }
  std::string glDescription() const { return context_ ? context_->description() : "none"; }

  // Instantiates at the given size, then connects and introduces the host, as hosts do.
  bool start(uint32_t width, uint32_t height, std::string* error);
  // Disconnects and de-instantiates a started instance, then de-initialises the plugin.
  void finish();

  // Prints the host's error reports to stderr, each distinct one once with its count, and
  // returns how many distinct ones there were.
  int reportErrors() const;

 private:
  PluginSession() = default;
  bool loadLibrary(const std::string& path, std::string* error);
  bool initialise(const std::string& path, std::string* error);
  std::unique_ptr<fxhost::GLContext> context_;  // outlives the library: its unload may still touch GL
  std::unique_ptr<fxhost::PluginLibrary> library_;
  std::unique_ptr<fxhost::PluginHost> host_;
};

}  // namespace ruvofx
