// What the internal passes share from the framework object: its programs, its quad and its
// field targets. Handed to each pass module by reference for the frame.
#pragma once

#include "framework/field_targets.h"
#include "framework/frame_context.h"
#include "framework/internal_programs.h"
#include "framework/pass_scope.h"
#include "framework/texture_units.h"
#include "kit/screen_quad.h"

namespace fx {

struct PassServices {
  const InternalPrograms& programs;
  const ffglex::ScreenQuad& quad;
  FieldTargets& fields;
};

}  // namespace fx
