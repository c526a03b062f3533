// libFuzzer target: the plugin's entry point driven in-process on a real GL context by call
// sequences read from the fuzzer's bytes, plausible ones and hostile ones alike. Any crash,
// sanitizer report, GL error the plugin leaves or break of the host's state contract is a finding
// (the target aborts with the contract report). Pointers are always valid memory: an entry point
// cannot tell a wild pointer from a good one, so handing it one proves nothing.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ffgl_kit/ffgl_types.h"
#include "gl_kit/gl.h"
#include "tools/fxhost/gl_context.h"
#include "tools/fxhost/plugin_host.h"

extern "C" ffgl_kit::Mixed FFGL_CALL plugMain(uint32_t functionCode, ffgl_kit::Mixed input, void* instance);

namespace {

// The fuzzer's bytes, read front to back; zeros once they run out.
class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  uint8_t u8() { return at_ < size_ ? data_[at_++] : 0; }
  uint16_t u16() { return static_cast<uint16_t>(u8() | (u8() << 8)); }
  uint32_t u32() { return static_cast<uint32_t>(u16()) | (static_cast<uint32_t>(u16()) << 16); }
  float f32() {
    const uint32_t bits = u32();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  double f64() {
    const uint64_t bits = static_cast<uint64_t>(u32()) | (static_cast<uint64_t>(u32()) << 32);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  // Mostly a plausible size, sometimes anything.
  uint32_t size() {
    const uint8_t kind = u8();
    if (kind < 200) return 1u + kind % 96u;
    if (kind < 250) return u16();
    return u32();
  }
  // A plugin viewport: mostly wide and low, as the analysis fields follow its aspect and a tall
  // one costs a software GL a second a frame; now and then any size at all.
  void viewport(ffgl_kit::Viewport* v) {
    const uint8_t kind = u8();
    v->x = kind & 1 ? u32() : 0;
    v->y = kind & 2 ? u32() : 0;
    v->width = size();
    v->height = kind < 224 ? 1u + u8() % 8u : size();
    if (kind < 224 && v->width < 32) v->width += 64;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// What the process keeps between inputs: one context and the host's textures and target.
struct World {
  std::unique_ptr<fxhost::GLContext> context;
  GLuint picture = 0;  // a 2D texture with content
  GLuint volume = 0;   // a 3D texture
  GLuint deleted = 0;  // a name that was a texture once
  GLuint framebuffer = 0, target = 0;
  GLint largest = 0;
  // An instance that lives as long as the process. Instantiation compiles every program, which
  // takes seconds on a software GL; most inputs drive this one and so reach many more calls.
  void* lasting = nullptr;
};

World& world() {
  static World w = [] {
    World made;
    std::string error;
    made.context = fxhost::GLContext::create(&error);
    if (!made.context) {
      std::fprintf(stderr, "entry fuzz: no GL context: %s\n", error.c_str());
      std::abort();
    }
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &made.largest);
    std::vector<uint8_t> texels(128 * 128 * 4);
    for (size_t i = 0; i < texels.size(); ++i) texels[i] = static_cast<uint8_t>((i * 37) ^ (i >> 9));
    for (size_t i = 3; i < texels.size(); i += 4)
      for (size_t c = 1; c < 4; ++c) texels[i - c] = std::min(texels[i - c], texels[i]);  // premultiplied
    glGenTextures(1, &made.picture);
    glBindTexture(GL_TEXTURE_2D, made.picture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 128, 128, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glGenTextures(1, &made.deleted);
    glBindTexture(GL_TEXTURE_2D, made.deleted);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &made.deleted);
    glGenTextures(1, &made.volume);
    glBindTexture(GL_TEXTURE_3D, made.volume);
    glBindTexture(GL_TEXTURE_3D, 0);
    glGenTextures(1, &made.target);
    glBindTexture(GL_TEXTURE_2D, made.target);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, 256, 256, 0, GL_RGBA, GL_FLOAT, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &made.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, made.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, made.target, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    setenv("FX_HOST_CLOCK", "1", 1);
    ffgl_kit::Viewport viewport{0, 0, 96, 4};
    made.lasting = plugMain(ffgl_kit::kInstantiateGL, ffgl_kit::fromPointer(&viewport), nullptr).PointerValue;
    return made;
  }();
  return w;
}

// Aborts with the host's report when a call broke the contract or left a GL error.
void requireClean(const fxhost::PluginHost& host) {
  if (host.errors().empty()) return;
  for (const std::string& e : host.errors()) std::fprintf(stderr, "entry fuzz: %s\n", e.c_str());
  std::abort();
}

enum Op : uint8_t {
  kOpInstantiate,
  kOpDeinstantiate,
  kOpProcess,
  kOpSetParameter,
  kOpSetTime,
  kOpResize,
  kOpQuery,
  kOpBeat,
  kOpConnect,
  kOpAnyCode,
  kOpCount
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  World& w = world();
  Bytes bytes(data, size);
  fxhost::PluginHost host(&plugMain);
  std::vector<void*> instances;
  alignas(16) uint8_t scratch[512] = {};  // zeroed memory for pointer inputs
  char text[64] = {};

  // The lasting instance, one made by this input, none, or a pointer that is no instance at all.
  auto pick = [&]() -> void* {
    const uint8_t which = bytes.u8();
    if (which < 8 && !instances.empty()) return instances[which % instances.size()];
    if (which < 12) return scratch;
    return which < 16 ? nullptr : w.lasting;
  };
  // What one input did to the lasting instance is undone, so each input starts alike: its
  // parameters back at their defaults, its size and time as at the start.
  const ffgl_kit::Viewport start{0, 0, 96, 4};
  host.call(ffgl_kit::kResize, ffgl_kit::fromPointer(&start), w.lasting, "resize");
  const double zero = 0.0;
  host.call(ffgl_kit::kSetTime, ffgl_kit::fromPointer(&zero), w.lasting, "set time");
  const uint32_t count = plugMain(ffgl_kit::kGetNumParameters, ffgl_kit::fromUInt(0), nullptr).UIntValue;
  for (uint32_t i = 0; i < count && i < 64; ++i) {
    ffgl_kit::SetParameterStruct reset{i, plugMain(ffgl_kit::kGetParameterDefault, ffgl_kit::fromUInt(i), nullptr)};
    host.call(ffgl_kit::kSetParameter, ffgl_kit::fromPointer(&reset), w.lasting, "set parameter");
  }

  host.call(ffgl_kit::kInitialise, ffgl_kit::fromUInt(0), nullptr, "initialise");
  for (int steps = 0; steps < 32 && !bytes.empty(); ++steps) {
    switch (bytes.u8() % kOpCount) {
      case kOpInstantiate: {
        if (instances.size() >= 2) break;
        ffgl_kit::Viewport viewport;
        bytes.viewport(&viewport);
        const ffgl_kit::Mixed made = host.call(ffgl_kit::kInstantiateGL, ffgl_kit::fromPointer(&viewport), nullptr, "instantiate");
        if (made.UIntValue != ffgl_kit::kFailure && made.PointerValue) instances.push_back(made.PointerValue);
        break;
      }
      case kOpDeinstantiate: {
        if (instances.empty()) break;
        const size_t which = bytes.u8() % instances.size();
        host.call(ffgl_kit::kDeinstantiateGL, ffgl_kit::fromUInt(0), instances[which], "de-instantiate");
        instances.erase(instances.begin() + static_cast<long>(which));
        break;
      }
      case kOpProcess: {
        const uint8_t kind = bytes.u8();
        const GLuint handles[] = {w.picture, w.picture, w.picture, w.volume, w.deleted, 0, 0xFFFFFFFFu, bytes.u32()};
        ffgl_kit::TextureInfo input{};
        input.handle = handles[kind % 8];
        input.hardwareWidth = (kind & 0x80) ? bytes.size() : 128;
        input.hardwareHeight = (kind & 0x80) ? bytes.size() : 128;
        input.width = (kind & 0x40) ? bytes.size() : input.hardwareWidth;
        input.height = (kind & 0x40) ? bytes.size() : input.hardwareHeight;
        if (input.width > input.hardwareWidth && !(kind & 0x20)) input.width = input.hardwareWidth;
        if (input.height > input.hardwareHeight && !(kind & 0x20)) input.height = input.hardwareHeight;
        ffgl_kit::TextureInfo* inputs[1] = {&input};
        const uint8_t shape = bytes.u8();
        ffgl_kit::ProcessOpenGLStruct frame{shape & 1 ? 0u : 1u, (shape & 2) ? nullptr : inputs,
                                        (shape & 4) ? 0u : w.framebuffer};
        // The GL viewport stays within the host's 256 × 256 target (a real host's window is no
        // larger than its framebuffer), mostly small: the effect's cost grows with it.
        glBindFramebuffer(GL_FRAMEBUFFER, frame.hostFbo);
        const bool large = bytes.u8() > 240;
        const int width = 1 + (large ? bytes.u8() : bytes.u8() % 64);
        const int height = 1 + (large ? bytes.u8() : bytes.u8() % 16);
        glViewport(0, 0, width, height);
        host.call(ffgl_kit::kProcessOpenGL, ffgl_kit::fromPointer(&frame), pick(), "process frame");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, 1, 1);
        break;
      }
      case kOpSetParameter: {
        ffgl_kit::SetParameterStruct set{bytes.u8() < 240 ? bytes.u8() % 24u : bytes.u32(), ffgl_kit::fromFloat(bytes.f32())};
        host.call(ffgl_kit::kSetParameter, ffgl_kit::fromPointer(&set), pick(), "set parameter");
        break;
      }
      case kOpSetTime: {
        const double seconds = bytes.u8() < 128 ? bytes.u16() / 60.0 : bytes.f64();
        host.call(ffgl_kit::kSetTime, ffgl_kit::fromPointer(&seconds), pick(), "set time");
        break;
      }
      case kOpResize: {
        ffgl_kit::Viewport viewport;
        bytes.viewport(&viewport);
        host.call(ffgl_kit::kResize, ffgl_kit::fromPointer(&viewport), pick(), "resize");
        break;
      }
      case kOpQuery: {
        // Queries whose answer is a pointer or a number; each reads at most the scratch memory.
        const uint32_t codes[] = {ffgl_kit::kGetParameterName, ffgl_kit::kGetParameterDefault, ffgl_kit::kGetParameterDisplay,
                                  ffgl_kit::kGetParameter,     ffgl_kit::kGetParameterType,    ffgl_kit::kGetNumElements,
                                  ffgl_kit::kGetInputStatus,   ffgl_kit::kGetPluginCaps,       ffgl_kit::kGetNumParameters};
        const uint32_t code = codes[bytes.u8() % 9];
        const uint32_t index = bytes.u8() < 200 ? bytes.u8() % 26u : bytes.u32();
        host.call(code, ffgl_kit::fromUInt(index), pick(), "query");
        auto* range = reinterpret_cast<ffgl_kit::GetRangeStruct*>(scratch);
        range->index = index;
        host.call(ffgl_kit::kGetRange, ffgl_kit::fromPointer(range), nullptr, "range");
        ffgl_kit::GetStringStruct name{index, text, static_cast<uint32_t>(bytes.u8() % sizeof text)};
        host.call(ffgl_kit::kGetParameterDisplayName, ffgl_kit::fromPointer(&name), pick(), "display name");
        ffgl_kit::ElementQuery element{index, bytes.u8()};
        host.call(ffgl_kit::kGetElementName, ffgl_kit::fromPointer(&element), nullptr, "element name");
        break;
      }
      case kOpBeat: {
        ffgl_kit::BeatInfo beat{bytes.f32(), bytes.f32()};
        host.call(ffgl_kit::kSetBeatInfo, ffgl_kit::fromPointer(&beat), pick(), "beat");
        break;
      }
      case kOpConnect:
        host.call(bytes.u8() & 1 ? ffgl_kit::kConnect : ffgl_kit::kDisconnect, ffgl_kit::fromUInt(0), pick(), "connect");
        break;
      case kOpAnyCode: {
        // Any code at all, with null or zeroed memory as its input.
        const uint32_t code = bytes.u8() < 250 ? bytes.u8() : bytes.u32();
        // The life cycle is kept to its own steps, so every instance made is given back.
        if (code == ffgl_kit::kDeinstantiateGL || code == ffgl_kit::kDeinitialise || code == ffgl_kit::kInstantiateGL) break;
        const ffgl_kit::Mixed input = bytes.u8() & 1 ? ffgl_kit::fromPointer(nullptr) : ffgl_kit::fromPointer(scratch);
        std::memset(scratch, 0, sizeof scratch);
        host.call(code, input, pick(), "any code");
        break;
      }
    }
    requireClean(host);
  }
  for (void* instance : instances) host.call(ffgl_kit::kDeinstantiateGL, ffgl_kit::fromUInt(0), instance, "de-instantiate");
  host.call(ffgl_kit::kDeinitialise, ffgl_kit::fromUInt(0), nullptr, "de-initialise");
  requireClean(host);
  return 0;
}
