// Drives a loaded FFGL 2.x effect plugin exactly as a host does, and checks the GL default-state
// contract and glGetError around every call into the plugin. A violation is recorded as an error
// naming the call and the state item; errors() collects them all. The broken state is then put
// back, so each leak is reported once, at the call that caused it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ffgl_kit/ffgl_types.h"
#include "tools/fxhost/host_leftovers.h"
#include "tools/fxhost/plugin_library.h"
#include "tools/fxhost/state_contract.h"

namespace fxhost {

struct ParameterInfo {
  uint32_t index = 0;
  std::string name;
  std::string displayName;
  uint32_t type = 0;  // ffgl_kit::kParamStandard, ffgl_kit::kParamOption, ...
  float defaultValue = 0;
  float minimum = 0;
  float maximum = 1;
  std::vector<std::string> options;  // option texts, empty for a range parameter
  std::string description;           // what it does, when the plugin says; else empty
};

struct PluginIdentity {
  std::string id;    // four characters
  std::string name;  // at most 16
  uint32_t type = 0;
  uint32_t apiMajor = 0, apiMinor = 0;
  uint32_t versionMajor = 0, versionMinor = 0;
  std::string description, about;
};

class PluginHost {
 public:
  // `describe` is the plugin's RuvoFXParameterDescription, where it has one.
  explicit PluginHost(ffgl_kit::PlugMainFn plugMain, ffgl_kit::ParameterDescriptionFn describe = nullptr)
      : plugMain_(plugMain), describe_(describe) {}

  // Raw call with the contract check around it; `what` names the call in error reports.
  ffgl_kit::Mixed call(uint32_t code, ffgl_kit::Mixed input, void* instance, const char* what);

  // On from the start. Off, calls go straight to the plugin: for timing, where the checks' own GL
  // queries would be counted as the plugin's time.
  void checkCalls(bool on) { checking_ = on; }

  // Global queries (no GL needed).
  bool initialise();  // code 34
  void deinitialise();  // code 2
  bool identity(PluginIdentity* out);
  uint32_t capability(uint32_t code);
  std::vector<ParameterInfo> parameters();

  // Instance life cycle; a GL context must be current.
  bool instantiate(uint32_t width, uint32_t height);
  bool deinstantiate();
  void* instance() const { return instance_; }
  bool connect();     // code 21
  bool disconnect();  // code 22

  bool setTime(double seconds);
  bool setBeat(float bpm, float barPhase);
  bool setHostInfo(const char* name, const char* version);
  bool resize(uint32_t width, uint32_t height);
  bool setParameter(uint32_t index, float value);
  float parameter(uint32_t index);
  // What the plugin shows for the parameter's current value (code 7); "" when it answers nothing.
  std::string parameterDisplay(uint32_t index);

  // One frame: input texture (content size w × h inside hardware hw × hh) into the framebuffer
  // `hostFbo`, which is bound as draw and read framebuffer with viewport (0, 0, vw, vh) around the call.
  // The chosen leftovers are set just before the call, checked just after it (a piece the plugin
  // changed is an error) and taken back.
  bool processFrame(uint32_t texture, uint32_t w, uint32_t h, uint32_t hw, uint32_t hh,
                    uint32_t hostFbo, uint32_t vw, uint32_t vh);

  // GL state this host leaves set around every process call; none unless chosen.
  HostLeftovers& leftovers() { return leftovers_; }

  const std::vector<std::string>& errors() const { return errors_; }
  void clearErrors() { errors_.clear(); }

 private:
  ffgl_kit::PlugMainFn plugMain_;
  ffgl_kit::ParameterDescriptionFn describe_;
  void* instance_ = nullptr;
  bool checking_ = true;
  std::vector<std::string> errors_;
  HostLeftovers leftovers_;

  void record(const char* when, const char* what, const std::string& lines);
  void checkAndRepair(const char* when, const char* what, const HostBindings& host);
  bool succeeded(uint32_t code, ffgl_kit::Mixed input, const char* what);
};

}  // namespace fxhost
