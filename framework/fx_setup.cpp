// FXBase construction-time work: the service switches, the framework parameters and the
// assembly of the program texts.
#include <algorithm>

#include "fields/body_inertia.h"
#include "fields/mask_field.h"
#include "fields/mask_prefilter.h"
#include "fields/motion_field.h"
#include "fields/physics_field.h"
#include "fields/soft_mask_windows.h"
#include "fields/stabilisation_chain.h"
#include "framework/framework_parameters.h"
#include "framework/fx_base.h"
#include "framework/shader_assembly.h"

namespace framework {

void FXBase::EnablePre(float scale, float pixelBudget, int fixedWidth, int fixedHeight) {
  memory_.preOn = true;
  memory_.preScale = scale;
  memory_.prePixelBudget = pixelBudget;
  memory_.preFixedWidth = fixedWidth;
  memory_.preFixedHeight = fixedHeight;
}

void FXBase::EnableState(float scale, int iterations) {
  memory_.stateOn = true;
  memory_.stateScale = scale;
  memory_.stateIterations = std::max(1, iterations);
}

void FXBase::EnableHistory(int count, float scale, float interval) {
  memory_.historyCount = std::clamp(count, 0, 4);
  memory_.historyScale = scale;
  memory_.historyInterval = interval;
}

FXBase::FXBase()
    : pastFrames_(memory_, *this),
      prePass_(memory_, *this, preText_),
      statePass_(memory_, *this, stateText_),
      mainPass_(*this, beatClock_) {}

void FXBase::SetupFX(const std::string& shaderText, bool make3D, int autoMaterialIndex, int scopeKind) {
  DeclareFrameworkParameters(make3D, autoMaterialIndex, scopeKind);
  for (const FrameworkParamDescriptor& descriptor : kFrameworkParams)
    params_[static_cast<size_t>(descriptor.id)] = FindParam(descriptor.name).get();

  // The table passes keep references to their texts, so these are in place before the list.
  tableTexts_.clear();
  for (const EffectTable& table : tables_)
    tableTexts_.push_back(AssembleTableProgram(shaderText, table.fill, LibraryPieces()));
  BuildPassList(shaderText);

  AssemblySwitches switches;
  switches.make3D = make3DOn_;
  switches.motionReveal = motionRevealOn_;
  switches.preOn = memory_.preOn;
  switches.stateOn = memory_.stateOn;
  AssembledPrograms programs = AssemblePrograms(shaderText, switches, LibraryPieces());
  const int fullVariant = (make3DOn_ ? 1 : 0) | (motionRevealOn_ ? 2 : 0);
  std::string variantTexts[MainPass::kVariants];
  for (int variant = 0; variant < MainPass::kVariants; ++variant) {
    // Only variants that drop blocks the effect asked for; the others are never chosen.
    if ((variant & ~fullVariant) != 0 || variant == fullVariant) continue;
    AssemblySwitches reduced = switches;
    reduced.make3D = (variant & 1) != 0;
    reduced.motionReveal = (variant & 2) != 0;
    reduced.preOn = reduced.stateOn = false;
    variantTexts[variant] = AssemblePrograms(shaderText, reduced, LibraryPieces()).main;
  }
  variantTexts[fullVariant] = programs.main;
  mainPass_.SetVariants(variantTexts, make3DOn_, motionRevealOn_);
  SetFragmentShader(std::move(programs.main));
  preText_ = std::move(programs.pre);
  stateText_ = std::move(programs.state);
}

void FXBase::BuildPassList(const std::string& shaderText) {
  // The analysis passes in the frame's order, one line each; a pass must come after those that
  // publish the fields it reads.
  frameworkPasses_.clear();
  AddAnalysisPass<fields::StabilisationChain>()->SetMotionRevealOn(motionRevealOn_);
  AddAnalysisPass<fields::MaskPrefilterPass>();
  AddAnalysisPass<fields::MaskFieldPass>();
  if (motionFieldOn_) AddAnalysisPass<fields::MotionFieldPass>();
  AddAnalysisPass<fields::PhysicsFieldPass>();
  // Only the output stage's own inertia reads the body's displacement.
  if (UsesGenericInertia(shaderText)) AddAnalysisPass<fields::BodyInertiaPass>();
  if (UsesSoftMaskWindows(shaderText)) AddAnalysisPass<fields::SoftMaskWindowsPass>();

  // The stabilisation is timed on its own, the analysis fields after it together.
  const std::optional<perf::PassSlot> analysisSlots[] = {perf::PassSlot::Stab, perf::PassSlot::Fields};
  stages_.clear();
  for (auto& pass : frameworkPasses_) {
    const size_t i = stages_.size();
    stages_.push_back({pass.get(), i < 2 ? analysisSlots[i] : std::nullopt, true});
  }
  for (auto& pass : effectPasses_) stages_.push_back({pass.get(), std::nullopt, true});
  // Frame memory's services, each timed on its own, then the passes that end at the host.
  stages_.push_back({&pastFrames_, perf::PassSlot::Hist, true});
  stages_.push_back({&prePass_, perf::PassSlot::Pre, true});
  stages_.push_back({&statePass_, perf::PassSlot::State, true});
  tablePasses_.clear();
  for (size_t i = 0; i < tables_.size(); ++i) {
    tablePasses_.push_back(std::make_unique<EffectTablePass>(tables_[i], *this, tableTexts_[i]));
    stages_.push_back({tablePasses_.back().get(), perf::PassSlot::Table, true});
  }
  stages_.push_back({&mainPass_, perf::PassSlot::Main, false});
  stages_.push_back({&blit_, perf::PassSlot::Blit, false});
  stages_.push_back({&debris_, perf::PassSlot::Debris, false});
  debris_.SetAutoMaterialRow(autoMaterialIndex_);

  // The host hands over the frame input; every other field must come from a pass before its
  // reader. An effect program reads whatever field with a sampler the passes before it publish.
  std::vector<pass_core::FramePass*> passes;
  pass_core::FieldSet published = {pass_core::kFrameInput};
  for (const Stage& stage : stages_) {
    if (auto* effectProgramPass = dynamic_cast<EffectProgramPass*>(stage.pass)) {
      pass_core::FieldSet sampled;
      for (pass_core::Field field : published)
        if (field->sampler) sampled.Add(field);
      effectProgramPass->SetReadableFields(sampled);
    }
    passes.push_back(stage.pass);
    published |= stage.pass->Fields().writes;
  }
  // Every field effect programs read gets its texture unit here, once the list is in order.
  passOrderProblem_.clear();
  pass_core::TextureUnitAllocator units;
  if (pass_core::CheckFieldOrder(passes, {pass_core::kFrameInput}, &passOrderProblem_))
    pass_core::AssignFieldUnits(passes, units, &passOrderProblem_);
  fieldUnits_ = units.Assigned();
}

std::vector<const pass_core::FramePass*> FXBase::Passes() const {
  std::vector<const pass_core::FramePass*> passes;
  for (const Stage& stage : stages_) passes.push_back(stage.pass);
  return passes;
}

void FXBase::DeclareFrameworkParameters(bool make3D, int autoMaterialIndex, int scopeKind) {
  autoMaterialIndex_ = std::clamp(autoMaterialIndex, 0, 9);

  // An effect that declares Motion_Sens itself runs its own motion logic.
  const bool effectOwnsMotion = FindParam(Describe(FrameworkParam::MotionSens).name) != nullptr;
  motionFieldOn_ = !effectOwnsMotion;
  motionRevealOn_ = !effectOwnsMotion;
  make3DOn_ = make3D;

  for (const FrameworkParamDescriptor& descriptor : kFrameworkParams) {
    if (descriptor.condition == ParamCondition::MotionIsTheFrameworks && effectOwnsMotion) continue;
    if (descriptor.condition == ParamCondition::Make3D && !make3D) continue;
    float value = descriptor.defaultValue;
    if (scopeKind == kScopeLumaKey) value = descriptor.lumaKeyDefault;
    if (scopeKind == kScopeFullFrame) value = descriptor.fullFrameDefault;
    if (descriptor.kind == ParamKind::Range) {
      AddParam(ffgl_kit::ParamRange::Create(descriptor.name, value, {descriptor.minimum, descriptor.maximum},
                                          descriptor.description));
    } else {
      ffgl_kit::ParamOption::Options options;
      for (int i = 0; i < descriptor.optionCount; ++i) options.push_back({descriptor.options[i]});
      AddParam(ffgl_kit::ParamOption::Create(descriptor.name, std::move(options), static_cast<uint32_t>(value),
                                           descriptor.description));
    }
  }

  // Hosts show the display name; programs and lookups keep the underscored name.
  for (const auto& param : GetParams()) {
    std::string displayName = param->GetName();
    std::replace(displayName.begin(), displayName.end(), '_', ' ');
    param->SetDisplayName(displayName);
  }
}

float FXBase::ParamValue(pass_core::FrameworkParam id) const {
  const ffgl_kit::Param* param = params_[static_cast<size_t>(id)];
  return param ? param->GetValue() : pass_core::DefaultOf(id);
}

}  // namespace framework
