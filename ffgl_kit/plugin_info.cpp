/*
 * Holds the library's single identity record and factory in file-level state. RegisterPlugin fills
 * them, and the getters hand out pointers to the same objects, so a later registration changes
 * what earlier callers see.
 */
#include "ffgl_kit/plugin_info.h"

#include <algorithm>
#include <cstring>

namespace ffgl_kit {
namespace {

PluginInfo info;
ExtendedInfo extendedInfo;
PluginFactory factory = nullptr;
bool registered = false;

// Copies at most `size` characters; the field is terminated only when the text is shorter.
void copyFixedField(char* field, size_t size, const char* text) {
  // Zeroing first pads short text with zeros and leaves the field empty for null text.
  std::memset(field, 0, size);
  if (text) std::memcpy(field, text, std::min(std::strlen(text), size));
}

}  // namespace

bool RegisterPlugin(const PluginRegistration& registration) {
  info.apiMajor = 2;
  info.apiMinor = 1;
  copyFixedField(info.uniqueId, sizeof info.uniqueId, registration.uniqueId);
  copyFixedField(info.name, sizeof info.name, registration.name);
  info.type = registration.type;
  extendedInfo.versionMajor = registration.versionMajor;
  extendedInfo.versionMinor = registration.versionMinor;
  extendedInfo.description = registration.description ? registration.description : "";
  extendedInfo.about = registration.about ? registration.about : "";
  extendedInfo.extendedDataSize = 0;
  extendedInfo.extendedData = nullptr;
  factory = registration.factory;
  // Set last, once both records are filled, because the two record getters answer null until then.
  registered = true;
  return true;
}

const PluginInfo* GetPluginInfo() { return registered ? &info : nullptr; }
const ExtendedInfo* GetExtendedInfo() { return registered ? &extendedInfo : nullptr; }
// Needs no flag, since the pointer itself is null before registration.
PluginFactory GetPluginFactory() { return factory; }

}  // namespace ffgl_kit
