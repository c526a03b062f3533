/*
 * Debug builds turn a nonzero GL name left at destruction into one diagnostics message.
 */
#include "gl_kit/gl_object_check.h"

#include <string>

#include "gl_kit/diagnostics.h"

namespace gl_kit {

#ifndef NDEBUG
void ReportIfStillHeld(const char* kind, GLuint name) {
  if (name != 0) Report(std::string(kind) + " destroyed while still holding GL object " + std::to_string(name));
}
#endif

}  // namespace gl_kit
