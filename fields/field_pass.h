// What every analysis pass is written with: the pass core's vocabulary (the pass interface, the
// frame, its sizes and fields, the scopes, the sampler and target tables, texture units) and the
// GL kit's uniform setters, named once here for the whole fields layer.
#pragma once

#include "gl_kit/uniforms.h"
#include "pass_core/frame_pass.h"
#include "pass_core/kept_uniform.h"
#include "pass_core/pass_scope.h"
#include "pass_core/ping_pong.h"
#include "pass_core/sampler_table.h"
#include "pass_core/target_table.h"
#include "pass_core/texture_units.h"

namespace fields {

using gl_kit::SetUniform;
using gl_kit::SetUniformInt;
using pass_core::ClearTarget;
using pass_core::Field;
using pass_core::FieldUse;
using pass_core::FrameContext;
using pass_core::FrameworkParam;
using pass_core::FramePass;
using pass_core::KeptUniform;
using pass_core::PassBuilder;
using pass_core::PingPong;
using pass_core::ProgramScope;
using pass_core::Size;
using pass_core::TargetScope;
using pass_core::TargetTable;
using pass_core::TextureUnits;
using pass_core::kUnitSourceA;
using pass_core::kUnitSourceB;
using pass_core::kUnitSourceC;
using pass_core::kUnitSourceD;
using pass_core::kUnitSourceE;

}  // namespace fields
