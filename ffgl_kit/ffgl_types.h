// The binary interface between an FFGL 2.x host and a plugin: result codes, function codes and
// the structures the host passes by pointer. Layouts are fixed for 64-bit targets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace ffgl_kit {

// The result of every kit-driven operation: kSuccess or kFailure.
using FFResult = uint32_t;

// The 8-byte value every entry-point call takes and returns.
union Mixed {
  // Shares its bytes with the pointer, and also carries floats as bits.
  uint32_t UIntValue;
  void* PointerValue;
};
// Stops a 32-bit build, where the pointer and so the union would have 4 bytes.
static_assert(sizeof(Mixed) == 8, "FFGL values are 8 bytes on 64-bit hosts");

constexpr uint32_t kSuccess = 0;
// All bits set: not null when read as a pointer and a NaN when read as a float.
constexpr uint32_t kFailure = 0xFFFFFFFFu;
constexpr uint32_t kTrue = 1;
constexpr uint32_t kFalse = 0;

constexpr uint32_t kTypeEffect = 0;
constexpr uint32_t kTypeSource = 1;
constexpr uint32_t kTypeMixer = 2;

// Capabilities (function codes 10 and 49).
constexpr uint32_t kCapSetTime = 5;
constexpr uint32_t kCapMinInputFrames = 10;
constexpr uint32_t kCapMaxInputFrames = 11;
constexpr uint32_t kCapTopLeftTextureOrientation = 16;

// Parameter types.
constexpr uint32_t kParamBoolean = 0;
constexpr uint32_t kParamEvent = 1;
constexpr uint32_t kParamStandard = 10;
constexpr uint32_t kParamOption = 11;
constexpr uint32_t kParamText = 100;

constexpr uint32_t kInputNotInUse = 0;
constexpr uint32_t kInputInUse = 1;
constexpr uint32_t kParamUsageStandard = 0;

// Function codes.
enum FunctionCode : uint32_t {
  // Hosts send these numbers, so a name may change but a value may not. A number not listed here
  // ends in a default branch of the dispatcher and fails.
  kGetInfo = 0,
  kDeinitialise = 2,
  kGetNumParameters = 4,
  kGetParameterName = 5,
  kGetParameterDefault = 6,
  kGetParameterDisplay = 7,
  kSetParameter = 8,
  kGetParameter = 9,
  kGetPluginCaps = 10,
  kGetExtendedInfo = 13,
  kGetParameterType = 15,
  kGetInputStatus = 16,
  kProcessOpenGL = 17,
  kInstantiateGL = 18,
  kDeinstantiateGL = 19,
  kSetTime = 20,
  kConnect = 21,
  kDisconnect = 22,
  kResize = 23,
  kGetNumElements = 31,
  kGetParameterUsage = 32,
  kGetPluginShortName = 33,
  kInitialise = 34,
  kGetElementName = 35,
  kGetElementValue = 36,
  kSetElementValue = 37,
  kSetBeatInfo = 38,
  kSetHostInfo = 39,
  kSetSampleRate = 40,
  kGetRange = 41,
  kGetThumbnail = 42,
  kGetNumFileExtensions = 43,
  kGetFileExtension = 44,
  kGetParameterVisibility = 45,
  kGetParameterEvents = 46,
  kGetNumSeparators = 47,
  kGetSeparator = 48,
  kEnablePluginCap = 49,
  kGetParameterGroup = 50,
  kGetParameterDisplayName = 51,
};

// The texts lie inside the struct, not behind pointers: 4 + 4 + 4 + 16 + 4 = 32 bytes without
// padding.
struct PluginInfo {
  uint32_t apiMajor;
  uint32_t apiMinor;
  char uniqueId[4];
  char name[16];
  uint32_t type;
};

// Four bytes of padding after extendedDataSize align the last pointer, which makes 40 bytes.
struct ExtendedInfo {
  uint32_t versionMajor;
  uint32_t versionMinor;
  const char* description;
  const char* about;
  uint32_t extendedDataSize;
  void* extendedData;
};

// The union needs 8-byte alignment, so value starts at offset 8, after four bytes of padding.
struct SetParameterStruct {
  uint32_t index;
  Mixed value;
};

struct BeatInfo {
  float bpm;
  float barPhase;
};

struct HostInfo {
  const char* name;
  const char* version;
};

// The host fills in index; the plugin writes min and max.
struct GetRangeStruct {
  uint32_t index;
  float min;
  float max;
};

// The buffer belongs to the host, and maxToWrite is its room in bytes. Padding after index and at
// the end brings the size to 24.
struct GetStringStruct {
  uint32_t index;
  char* buffer;
  uint32_t maxToWrite;
};

struct Thumbnail {
  uint32_t width;
  uint32_t height;
  void* rgbaPixels;
};

struct Viewport {
  uint32_t x;
  uint32_t y;
  uint32_t width;
  uint32_t height;
};

// The picture may fill only part of the texture: a width of 1920 in a hardware width of 2048 ends
// at texture coordinate 0.9375.
struct TextureInfo {
  uint32_t width;
  uint32_t height;
  uint32_t hardwareWidth;
  uint32_t hardwareHeight;
  uint32_t handle;
};

// inputTextures points to an array of pointers, one for each input, not to an array of structs.
// Padding after the count puts hostFbo at offset 16.
struct ProcessOpenGLStruct {
  uint32_t numInputTextures;
  TextureInfo** inputTextures;
  uint32_t hostFbo;
};

// Names one element of an option parameter: index picks the parameter, element the entry within
// it.
struct ElementQuery {
  uint32_t index;
  uint32_t element;
};

struct SetElementValueStruct {
  uint32_t index;
  uint32_t element;
  Mixed value;
};

struct SeparatorQuery {
  uint32_t index;
  uint32_t separator;
};

struct FileExtensionQuery {
  uint32_t index;
  uint32_t extension;
};

struct ParamEvent {
  uint32_t index;
  uint64_t flags;
};

// The plugin answers by writing numEvents into the host's struct.
struct GetParamEventsStruct {
  uint32_t numEvents;
  ParamEvent* events;
};

// Host and plugin are built separately and agree only on byte offsets, so a field that is added,
// resized or moved should fail here at compile time.
static_assert(sizeof(PluginInfo) == 32, "plugin information layout");
static_assert(sizeof(ExtendedInfo) == 40, "extended information layout");
static_assert(sizeof(SetParameterStruct) == 16 && offsetof(SetParameterStruct, value) == 8, "set parameter layout");
static_assert(sizeof(BeatInfo) == 8, "beat information layout");
static_assert(sizeof(HostInfo) == 16, "host information layout");
static_assert(sizeof(GetRangeStruct) == 12, "range layout");
static_assert(sizeof(GetStringStruct) == 24 && offsetof(GetStringStruct, maxToWrite) == 16, "get string layout");
static_assert(sizeof(Thumbnail) == 16, "thumbnail layout");
static_assert(sizeof(Viewport) == 16, "viewport layout");
static_assert(sizeof(TextureInfo) == 20, "texture layout");
static_assert(sizeof(ProcessOpenGLStruct) == 24 && offsetof(ProcessOpenGLStruct, hostFbo) == 16, "process layout");
static_assert(sizeof(ElementQuery) == 8, "element query layout");
static_assert(sizeof(SetElementValueStruct) == 16 && offsetof(SetElementValueStruct, value) == 8, "set element layout");
static_assert(sizeof(ParamEvent) == 16, "parameter event layout");
static_assert(sizeof(GetParamEventsStruct) == 16, "parameter events layout");

// A u32 answer with the upper bytes zeroed, so a host reading the pointer member sees no garbage.
inline Mixed fromUInt(uint32_t value) {
  Mixed m;
  // Clears all eight bytes first; done after the next line, it would wipe the value.
  m.PointerValue = nullptr;
  m.UIntValue = value;
  return m;
}

inline Mixed fromPointer(const void* pointer) {
  Mixed m;
  // The union has only a plain void pointer, so const is dropped here, even for data the host
  // should just read.
  m.PointerValue = const_cast<void*>(pointer);
  return m;
}

// Floats travel as their bit pattern.
inline Mixed fromFloat(float value) {
  // Copies the bits instead of converting the number: 1.0f travels as 0x3F800000, while a
  // conversion would turn 0.85f into 0.
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return fromUInt(bits);
}

// Undoes fromFloat, reading only the four bytes of UIntValue.
inline float toFloat(Mixed m) {
  float value;
  std::memcpy(&value, &m.UIntValue, sizeof value);
  return value;
}

#if defined(_WIN32)
#define FFGL_CALL __stdcall
// C linkage keeps the exported names free of C++ mangling, so a host can look up plugMain by its
// name.
#define FFGL_EXPORT extern "C" __declspec(dllexport)
#else
#define FFGL_CALL
// Default visibility keeps the function exported even if the library is built with hidden symbols.
#define FFGL_EXPORT extern "C" __attribute__((visibility("default")))
#endif

using PlugMainFn = Mixed(FFGL_CALL*)(uint32_t functionCode, Mixed input, void* instance);
using LogFn = void (*)(char* message);
using SetLogCallbackFn = void(FFGL_CALL*)(LogFn log);
// Our own export beside FFGL's (RuvoFXParameterDescription): a parameter's one-line description.
using ParameterDescriptionFn = const char*(FFGL_CALL*)(uint32_t index);

}  // namespace ffgl_kit
