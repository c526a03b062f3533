// One run of a plugin as a host sees it: the library loaded, our GL context current, the plugin
// initialised; an instance started and stopped in host order; and at the end the plugin shut
// down. Every tool opens plugins through here, so they all meet a plugin the same way.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "tools/fxhost/gl_context.h"
#include "tools/fxhost/plugin_host.h"
#include "tools/fxhost/plugin_library.h"

namespace fxhost {

class PluginSession {
 public:
  // Puts something between the host and the library's plugMain, such as a counter of what each
  // call does; empty, the host calls plugMain itself.
  using EntryWrapper = std::function<ffgl_kit::PlugMainFn(ffgl_kit::PlugMainFn)>;

  // Null with the reason in `error`. Without `requireGL`, a missing GL context is only a warning:
  // the global queries do not need one.
  static std::unique_ptr<PluginSession> open(const std::string& path, bool requireGL, std::string* error,
                                             const EntryWrapper& wrap = {});
  // The same in a context already made (a window's, see GLContext::adoptCurrent).
  static std::unique_ptr<PluginSession> openIn(std::unique_ptr<GLContext> context, const std::string& path,
                                               std::string* error);

  PluginHost& host() { return *host_; }
  bool hasGL() const { return context_ != nullptr; }
  std::string glDescription() const { return context_ ? context_->description() : "none"; }

  // Instantiates at the given size, then connects and introduces the host by `hostName`, as
  // hosts do.
  bool start(uint32_t width, uint32_t height, const std::string& hostName, std::string* error);
  // Disconnects and de-instantiates a started instance; the plugin stays initialised.
  void stop();
  // Stops the instance, then de-initialises the plugin.
  void finish();

  // Prints the host's error reports to stderr, each distinct one once with its count, and
  // returns how many distinct ones there were.
  int reportErrors() const;

 private:
  PluginSession() = default;
  bool loadLibrary(const std::string& path, std::string* error);
  bool initialise(const std::string& path, const EntryWrapper& wrap, std::string* error);
  std::unique_ptr<GLContext> context_;  // outlives the library: its unload may still touch GL
  std::unique_ptr<PluginLibrary> library_;
  std::unique_ptr<PluginHost> host_;
};

}  // namespace fxhost
