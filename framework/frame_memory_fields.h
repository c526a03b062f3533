// The images frame memory's passes publish for the effect programs (main and state), each read
// through its own sampler on its own texture unit, with the numbers that describe it.
#pragma once

#include "pass_core/frame_fields.h"

namespace framework {

// The effect's pre-pass at its reduced size; effect programs get its texel size as `preTexel`.
inline constexpr pass_core::FieldInfo kPreImageInfo{"the pre-pass image", "preTex"};
inline constexpr pass_core::Field kPreImage = &kPreImageInfo;

// The state written last; values[0] is this frame's state time step (`stateDt`).
inline constexpr pass_core::FieldInfo kStateImageInfo{"the state image", "stateTex"};
inline constexpr pass_core::Field kStateImage = &kStateImageInfo;

// Past frames, newest first; values[0] is the frame's age in seconds (`echoAge`), values[1] the
// number of past frames kept (`echoCount`). With fewer than four, the last ones repeat the oldest.
constexpr int kMaxPastFrames = 4;
inline constexpr pass_core::FieldInfo kPastFrameInfos[kMaxPastFrames] = {{"the newest past frame", "echoTex0"},
                                                                        {"the second past frame", "echoTex1"},
                                                                        {"the third past frame", "echoTex2"},
                                                                        {"the oldest past frame", "echoTex3"}};
inline constexpr pass_core::Field kPastFrames[kMaxPastFrames] = {&kPastFrameInfos[0], &kPastFrameInfos[1],
                                                                 &kPastFrameInfos[2], &kPastFrameInfos[3]};

}  // namespace framework
