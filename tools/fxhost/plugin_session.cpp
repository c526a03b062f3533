/*
 * Holds what a tool needs to run one plugin: the library, the GL context and the host that drives
 * it. open() makes a context itself, openIn() takes one from the caller; both load the library and
 * initialise the plugin before they hand out a session. After that the order is start(), the
 * caller's work, then stop() or finish(), and reportErrors() prints what the host has collected.
 */
#include "tools/fxhost/plugin_session.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace fxhost {
namespace {

void printPluginLog(char* message) { std::fprintf(stderr, "plugin: %s\n", message ? message : ""); }

}  // namespace

bool PluginSession::loadLibrary(const std::string& path, std::string* error) {
  library_ = PluginLibrary::load(path, error);
  if (!library_) return false;
  // Set before the plugin is initialised, so messages from its initialisation are already printed.
  if (auto setLog = library_->setLogCallback()) setLog(printPluginLog);
  return true;
}

bool PluginSession::initialise(const std::string& path, const EntryWrapper& wrap, std::string* error) {
  // A wrapper may put its own function in front of the plugin's entry point; the host then calls
  // what the wrapper returned.
  const ffgl_kit::PlugMainFn plugMain = wrap ? wrap(library_->plugMain()) : library_->plugMain();
  host_ = std::make_unique<PluginHost>(plugMain, library_->parameterDescription());
  if (host_->initialise()) return true;
  *error = "the plugin failed to initialise: " + path;
  return false;
}

std::unique_ptr<PluginSession> PluginSession::open(const std::string& path, bool requireGL, std::string* error,
                                                   const EntryWrapper& wrap) {
  std::unique_ptr<PluginSession> session(new PluginSession);
  if (!session->loadLibrary(path, error)) return nullptr;

  std::string glError;
  session->context_ = GLContext::create(&glError);
  if (!session->context_) {
    if (requireGL) {
      *error = "no OpenGL context: " + glError;
      return nullptr;
    }
    std::fprintf(stderr, "warning: no OpenGL context (%s); querying the plugin without one\n", glError.c_str());
  }
  // The move must be written out: the conditional is not a plain return of a local, and a
  // unique_ptr cannot be copied.
  return session->initialise(path, wrap, error) ? std::move(session) : nullptr;
}

std::unique_ptr<PluginSession> PluginSession::openIn(std::unique_ptr<GLContext> context,
                                                     const std::string& path, std::string* error) {
  std::unique_ptr<PluginSession> session(new PluginSession);
  session->context_ = std::move(context);
  if (!session->loadLibrary(path, error)) return nullptr;
  return session->initialise(path, {}, error) ? std::move(session) : nullptr;
}

bool PluginSession::start(uint32_t width, uint32_t height, const std::string& hostName, std::string* error) {
  // The steps run in this order, and the first failure ends them. If connect() or the host
  // information fails, the instance still exists, and stop() can end it.
  if (!host_->instantiate(width, height)) {
    *error = "instantiate failed (" + std::to_string(width) + "x" + std::to_string(height) + ")";
    return false;
  }
  if (!host_->connect()) {
    *error = "connect failed";
    return false;
  }
  if (!host_->setHostInfo(hostName.c_str(), "1.0")) {
    *error = "the plugin refused the host information";
    return false;
  }
  return true;
}

void PluginSession::stop() {
  // Without an instance there is nothing to end, so stop() may be called twice or after a failed
  // start.
  if (!host_->instance()) return;
  host_->disconnect();
  host_->deinstantiate();
}

void PluginSession::finish() {
  // The instance has to go before the plugin as a whole is de-initialised.
  stop();
  host_->deinitialise();
}

// Prints equal errors once, in order of first appearance, with their number. For the errors A, B,
// A it prints "A (2 times)" and "B" and returns 2, the distinct errors rather than all three.
int PluginSession::reportErrors() const {
  std::vector<std::pair<std::string, int>> distinct;
  for (const std::string& e : host_->errors()) {
    bool seen = false;
    for (auto& entry : distinct)
      if (entry.first == e) {
        ++entry.second;
        seen = true;
        break;
      }
    if (!seen) distinct.emplace_back(e, 1);
  }
  for (const auto& entry : distinct) {
    if (entry.second == 1) std::fprintf(stderr, "error: %s\n", entry.first.c_str());
    else std::fprintf(stderr, "error: %s (%d times)\n", entry.first.c_str(), entry.second);
  }
  return static_cast<int>(distinct.size());
}

}  // namespace fxhost
