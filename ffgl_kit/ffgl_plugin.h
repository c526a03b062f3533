// One plugin instance as the host addresses it: the host's viewport, clocks and connection state,
// and the three GL entry points the dispatcher forwards to.
#pragma once

#include <cmath>
#include <string>

#include "ffgl_kit/plugin_manager.h"

namespace ffgl_kit {

class CFFGLPlugin : public CFFGLPluginManager {
 public:
  // GL life cycle, called with the host's context current.
  virtual FFResult InitGL(const Viewport& viewport) = 0;
  virtual FFResult ProcessOpenGL(const ProcessOpenGLStruct& frame) = 0;
  virtual FFResult DeInitGL() = 0;

  // Host state the dispatcher stores.
  // A time that is not finite would poison every clock fed from it: the host clock stands still.
  virtual void SetTime(double seconds) {
    if (std::isfinite(seconds)) hostTime_ = seconds;
  }
  void SetBeatInfo(float bpm, float barPhase) {
    bpm_ = bpm;
    barPhase_ = barPhase;
  }
  void SetHostInfo(const char* name, const char* version);
  void SetSampleRate(uint32_t rate) { sampleRate_ = rate; }
  void Resize(const Viewport& viewport) { viewport_ = viewport; }
  virtual void Connect() { connected_ = true; }
  virtual void Disconnect() { connected_ = false; }

  // Input 0 is in use; any index beyond the plugin's inputs answers failure.
  uint32_t GetInputStatus(uint32_t index) const;
  // The current value printed with "%f", cut to 16 characters; null for a bad index.
  const char* GetParameterDisplay(uint32_t index);

  const Viewport& GetViewport() const { return viewport_; }
  double GetHostTime() const { return hostTime_; }
  float GetBpm() const { return bpm_; }
  float GetBarPhase() const { return barPhase_; }
  bool IsConnected() const { return connected_; }

 protected:
  CFFGLPlugin() = default;
  void SetViewport(const Viewport& viewport) { viewport_ = viewport; }

 private:
  Viewport viewport_{0, 0, 0, 0};
  double hostTime_ = 0.0;
  float bpm_ = 120.0f;
  float barPhase_ = 0.0f;
  bool connected_ = false;
  uint32_t sampleRate_ = 0;
  std::string hostName_;
  std::string hostVersion_;
  char displayText_[17] = {};
};

}  // namespace ffgl_kit
