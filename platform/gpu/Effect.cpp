/*
 * Runs a parsed effect on the device: a technique is a list of passes, and a pass is a list of
 * state and texture assignments. SetTechnique must come first, as it collects the slots the
 * technique touches. Begin then records what the device holds in those slots, BeginPass writes one
 * pass's assignments, and End puts the recorded values back. The calls return E_FAIL when made out
 * of this order.
 */
#include "platform/gpu/Effect.h"

#include "platform/gpu/Device.h"

namespace gpu {

namespace {
// The value is left out on purpose: two assignments giving one state different values still share
// a slot.
bool SameSlot(const EffectAssignment& a, const EffectAssignment& b) {
  return a.target == b.target && a.state == b.state && a.index == b.index;
}
}  // namespace

HRESULT Effect::Create(Device* device, std::span<const std::uint8_t> text, std::unique_ptr<Effect>* effect,
                       std::string* errors) {
  EffectDescription description;
  const std::string_view source(reinterpret_cast<const char*>(text.data()), text.size());
  if (!ParseEffect(source, &description, errors)) return E_FAIL;
  std::unique_ptr<Effect> created(new Effect(device, std::move(description)));
  // An effect that parses but has no usable technique is refused too; on either failure *effect
  // keeps what it held.
  if (created->FindNextValidTechnique(-1) < 0) {
    *errors = "no valid technique";
    return E_FAIL;
  }
  *effect = std::move(created);
  return S_OK;
}

// The parameter count is read from description_ after the move, so description_ must be declared
// before parameters_ in the class.
Effect::Effect(Device* device, EffectDescription description)
    : device_(device), description_(std::move(description)), parameters_(description_.textures.size(), nullptr) {}

int Effect::GetParameterByName(std::string_view name) const {
  for (std::size_t i = 0; i < description_.textures.size(); ++i) {
    if (description_.textures[i] == name) return static_cast<int>(i);
  }
  return -1;
}

// Start with -1 and pass each result back in to go on. With only techniques 1 and 2 valid, -1
// gives 1, 1 gives 2, and 2 gives -1.
int Effect::FindNextValidTechnique(int previous) const {
  for (int i = previous + 1; i < static_cast<int>(description_.techniques.size()); ++i) {
    if (description_.techniques[i].valid) return i;
  }
  return -1;
}

HRESULT Effect::SetTechnique(int technique) {
  // Refused between Begin and End, because rebuilding saved_ there would lose the values End has
  // to restore.
  if (begun_ || technique < 0 || technique >= static_cast<int>(description_.techniques.size())) return E_FAIL;
  technique_ = technique;
  saved_.clear();
  for (const EffectPass& pass : description_.techniques[technique].passes) {
    for (const EffectAssignment& a : pass.assignments) {
      bool known = false;
      for (const SavedState& s : saved_) known = known || SameSlot(s.key, a);
      // The copied value only fills the entry until Save overwrites it. One entry per slot is
      // enough even when several passes set it, since saving happens once, before the first pass.
      if (!known) saved_.push_back({a, nullptr});
    }
  }
  return S_OK;
}

void Effect::Save() {
  for (SavedState& s : saved_) {
    switch (s.key.target) {
      case EffectAssignment::Target::Render:
        s.key.value = device_->GetRenderState(static_cast<RenderState>(s.key.state));
        break;
      case EffectAssignment::Target::Stage:
        s.key.value = device_->GetTextureStageState(s.key.index, static_cast<StageState>(s.key.state));
        break;
      case EffectAssignment::Target::Sampler:
        s.key.value = device_->GetSamplerState(s.key.index, static_cast<SamplerState>(s.key.state));
        break;
      case EffectAssignment::Target::Texture:
        // Only the pointer is kept, so a texture bound at Begin must outlive the matching End.
        s.texture = device_->GetTexture(s.key.index);
        break;
    }
  }
}

void Effect::Restore() {
  for (const SavedState& s : saved_) {
    switch (s.key.target) {
      case EffectAssignment::Target::Render:
        device_->SetRenderState(static_cast<RenderState>(s.key.state), s.key.value);
        break;
      case EffectAssignment::Target::Stage:
        device_->SetTextureStageState(s.key.index, static_cast<StageState>(s.key.state), s.key.value);
        break;
      case EffectAssignment::Target::Sampler:
        device_->SetSamplerState(s.key.index, static_cast<SamplerState>(s.key.state), s.key.value);
        break;
      case EffectAssignment::Target::Texture:
        device_->SetTexture(s.key.index, s.texture);
        break;
    }
  }
}

HRESULT Effect::Begin(unsigned* passes) {
  if (begun_ || technique_ < 0) return E_FAIL;
  Save();
  begun_ = true;
  *passes = static_cast<unsigned>(description_.techniques[technique_].passes.size());
  return S_OK;
}

HRESULT Effect::BeginPass(unsigned pass) {
  // Passes cannot nest: EndPass has to come before the next BeginPass.
  if (!begun_ || inPass_ || pass >= description_.techniques[technique_].passes.size()) return E_FAIL;
  inPass_ = true;
  for (const EffectAssignment& a : description_.techniques[technique_].passes[pass].assignments) {
    switch (a.target) {
      case EffectAssignment::Target::Render:
        device_->SetRenderState(static_cast<RenderState>(a.state), a.value);
        break;
      case EffectAssignment::Target::Stage:
        device_->SetTextureStageState(a.index, static_cast<StageState>(a.state), a.value);
        break;
      case EffectAssignment::Target::Sampler:
        device_->SetSamplerState(a.index, static_cast<SamplerState>(a.state), a.value);
        break;
      case EffectAssignment::Target::Texture:
        // For textures the value is an index into parameters_, looked up now, so a later
        // SetTexture shows only from the next BeginPass.
        device_->SetTexture(a.index, parameters_[a.value]);
        break;
    }
  }
  return S_OK;
}

// Leaves the device as the pass set it: states that the next pass does not assign carry over into
// it until End.
HRESULT Effect::EndPass() {
  if (!inPass_) return E_FAIL;
  inPass_ = false;
  return S_OK;
}

// Also closes a pass that is still open.
HRESULT Effect::End() {
  if (!begun_) return E_FAIL;
  Restore();
  begun_ = false;
  inPass_ = false;
  return S_OK;
}

HRESULT Effect::SetTexture(int parameter, Texture* texture) {
  if (parameter < 0 || parameter >= static_cast<int>(parameters_.size())) return E_FAIL;
  parameters_[parameter] = texture;
  return S_OK;
}

HRESULT Effect::SetTexture(std::string_view parameter, Texture* texture) {
  // An unknown name becomes -1, which the index overload turns into E_FAIL.
  return SetTexture(GetParameterByName(parameter), texture);
}

}  // namespace gpu
