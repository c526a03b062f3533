/*
 * Builds the warning from the live value of one option parameter. Each test that fails returns "",
 * which means there is nothing to say.
 */
#include "tools/ruvofx/input_hints.h"

#include <cmath>

#include "tools/fxhost/setting_ramps.h"

namespace ruvofx {

std::string opaqueInputHint(const std::vector<fxhost::ParameterInfo>& parameters, fxhost::PluginHost& host) {
  const fxhost::ParameterInfo* mask = fxhost::findParameter("Mask_Source", parameters);
  if (!mask || mask->type != ffgl_kit::kParamOption) return "";
  // The host hands option values over as numbers, so the value is rounded to an index and checked
  // against the list.
  const long index = std::lround(host.parameter(mask->index));
  if (index < 0 || index >= static_cast<long>(mask->options.size())) return "";
  const std::string& current = mask->options[static_cast<size_t>(index)];
  // A match at position 0 only, so "Alpha" must begin the text.
  if (current.rfind("Alpha", 0) != 0) return "";
  std::string other;  // the key that finds a body in an opaque picture
  for (const std::string& option : mask->options)
    if (other.empty() && option.rfind("Alpha", 0) != 0) other = option;
  return "the input is opaque, so with " + mask->displayName + " \"" + current +
         "\" all of it is the body: no flames, only the palette's tint" +
         (other.empty() ? "" : "; give --set \"" + mask->displayName + "=" + other + "\"") +
         " or an input keyed on transparency";
}

}  // namespace ruvofx
