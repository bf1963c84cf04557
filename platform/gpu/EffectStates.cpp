/*
 * Maps the words of an effect file to device states and values through two constant tables
 * searched from the top. A state name yields where it is set, its number and a ValueKind; the
 * parser then passes that kind back to look up the value's word, so one word can mean different
 * things for different states. A word that matches nothing gives nullopt, which the parser turns
 * into an invalid technique rather than a syntax error.
 */
#include "platform/gpu/EffectStates.h"

#include <strings.h>

#include <array>

#include "platform/gpu/GpuTypes.h"

namespace gpu {
namespace {

using Target = EffectAssignment::Target;

// FindState hands out info whole; name must be zero-terminated, as SameName measures its length.
struct NamedState {
  const char* name;
  StateInfo info;
};

// Narrows a state enum to the byte that EffectAssignment stores; a state number above 255 would
// wrap.
template <typename E>
constexpr std::uint8_t U8(E e) {
  return static_cast<std::uint8_t>(e);
}

// A state missing here makes each technique that sets it invalid. The Texture row's kind is not
// consulted, because the parser's Resolve handles the Texture target before it looks at kinds.
constexpr NamedState kStates[] = {
    {"AlphaBlendEnable", {Target::Render, U8(RenderState::AlphaBlendEnable), ValueKind::Bool}},
    {"SrcBlend", {Target::Render, U8(RenderState::SrcBlend), ValueKind::Blend}},
    {"DestBlend", {Target::Render, U8(RenderState::DestBlend), ValueKind::Blend}},
    {"BlendOp", {Target::Render, U8(RenderState::BlendOp), ValueKind::BlendOp}},
    {"AlphaTestEnable", {Target::Render, U8(RenderState::AlphaTestEnable), ValueKind::Bool}},
    {"AlphaRef", {Target::Render, U8(RenderState::AlphaRef), ValueKind::Number}},
    {"AlphaFunc", {Target::Render, U8(RenderState::AlphaFunc), ValueKind::Compare}},
    {"CullMode", {Target::Render, U8(RenderState::CullMode), ValueKind::Cull}},
    {"ZEnable", {Target::Render, U8(RenderState::ZEnable), ValueKind::Bool}},
    {"ZWriteEnable", {Target::Render, U8(RenderState::ZWriteEnable), ValueKind::Bool}},
    {"ZFunc", {Target::Render, U8(RenderState::ZFunc), ValueKind::Compare}},
    {"Lighting", {Target::Render, U8(RenderState::Lighting), ValueKind::Bool}},
    {"TextureFactor", {Target::Render, U8(RenderState::TextureFactor), ValueKind::Number}},
    {"DitherEnable", {Target::Render, U8(RenderState::DitherEnable), ValueKind::Bool}},
    {"ColorOp", {Target::Stage, U8(StageState::ColorOp), ValueKind::TextureOp}},
    {"ColorArg1", {Target::Stage, U8(StageState::ColorArg1), ValueKind::TextureArg}},
    {"ColorArg2", {Target::Stage, U8(StageState::ColorArg2), ValueKind::TextureArg}},
    {"AlphaOp", {Target::Stage, U8(StageState::AlphaOp), ValueKind::TextureOp}},
    {"AlphaArg1", {Target::Stage, U8(StageState::AlphaArg1), ValueKind::TextureArg}},
    {"AlphaArg2", {Target::Stage, U8(StageState::AlphaArg2), ValueKind::TextureArg}},
    {"TexCoordIndex", {Target::Stage, U8(StageState::TexCoordIndex), ValueKind::Number}},
    {"MinFilter", {Target::Sampler, U8(SamplerState::MinFilter), ValueKind::Filter}},
    {"MagFilter", {Target::Sampler, U8(SamplerState::MagFilter), ValueKind::Filter}},
    {"MipFilter", {Target::Sampler, U8(SamplerState::MipFilter), ValueKind::Filter}},
    {"AddressU", {Target::Sampler, U8(SamplerState::AddressU), ValueKind::Address}},
    {"AddressV", {Target::Sampler, U8(SamplerState::AddressV), ValueKind::Address}},
    {"Texture", {Target::Texture, 0, ValueKind::Number}},
};

// One word of one kind; kind and name together are the key, since names repeat across kinds.
struct NamedValue {
  ValueKind kind;
  const char* name;
  std::uint32_t value;
};

// Add stands for blendop::Add or top::Add, and None for cull::None or filter::None, depending on
// the kind asked for. ValueKind::Number has no rows, so a Number state takes digits only: AlphaRef
// = True finds nothing here.
constexpr NamedValue kValues[] = {
    {ValueKind::Bool, "True", 1},
    {ValueKind::Bool, "False", 0},
    {ValueKind::Blend, "Zero", blend::Zero},
    {ValueKind::Blend, "One", blend::One},
    {ValueKind::Blend, "SrcColor", blend::SrcColor},
    {ValueKind::Blend, "InvSrcColor", blend::InvSrcColor},
    {ValueKind::Blend, "SrcAlpha", blend::SrcAlpha},
    {ValueKind::Blend, "InvSrcAlpha", blend::InvSrcAlpha},
    {ValueKind::Blend, "DestAlpha", blend::DestAlpha},
    {ValueKind::Blend, "InvDestAlpha", blend::InvDestAlpha},
    {ValueKind::Blend, "DestColor", blend::DestColor},
    {ValueKind::Blend, "InvDestColor", blend::InvDestColor},
    {ValueKind::BlendOp, "Add", blendop::Add},
    {ValueKind::BlendOp, "Subtract", blendop::Subtract},
    {ValueKind::BlendOp, "RevSubtract", blendop::RevSubtract},
    {ValueKind::BlendOp, "Min", blendop::Min},
    {ValueKind::BlendOp, "Max", blendop::Max},
    {ValueKind::Compare, "Never", cmp::Never},
    {ValueKind::Compare, "Less", cmp::Less},
    {ValueKind::Compare, "Equal", cmp::Equal},
    {ValueKind::Compare, "LessEqual", cmp::LessEqual},
    {ValueKind::Compare, "Greater", cmp::Greater},
    {ValueKind::Compare, "NotEqual", cmp::NotEqual},
    {ValueKind::Compare, "GreaterEqual", cmp::GreaterEqual},
    {ValueKind::Compare, "Always", cmp::Always},
    {ValueKind::Cull, "None", cull::None},
    {ValueKind::Cull, "CW", cull::CW},
    {ValueKind::Cull, "CCW", cull::CCW},
    {ValueKind::TextureOp, "Disable", top::Disable},
    {ValueKind::TextureOp, "SelectArg1", top::SelectArg1},
    {ValueKind::TextureOp, "SelectArg2", top::SelectArg2},
    {ValueKind::TextureOp, "Modulate", top::Modulate},
    {ValueKind::TextureOp, "Modulate2x", top::Modulate2x},
    {ValueKind::TextureOp, "Modulate4x", top::Modulate4x},
    {ValueKind::TextureOp, "Add", top::Add},
    {ValueKind::TextureArg, "Diffuse", ta::Diffuse},
    {ValueKind::TextureArg, "Current", ta::Current},
    {ValueKind::TextureArg, "Texture", ta::Texture},
    {ValueKind::TextureArg, "TFactor", ta::TFactor},
    {ValueKind::Filter, "None", filter::None},
    {ValueKind::Filter, "Point", filter::Point},
    {ValueKind::Filter, "Linear", filter::Linear},
    {ValueKind::Address, "Wrap", address::Wrap},
    {ValueKind::Address, "Mirror", address::Mirror},
    {ValueKind::Address, "Clamp", address::Clamp},
};

// The lengths are compared first because a is a view that need not end in a zero, and because
// strncasecmp over a's length alone would take ZFun for ZFunc.
bool SameName(std::string_view a, const char* b) {
  const std::string_view bv(b);
  return a.size() == bv.size() && strncasecmp(a.data(), b, a.size()) == 0;
}

}  // namespace

// Looks at the name only; the bracketed index is checked by the parser.
std::optional<StateInfo> FindState(std::string_view name) {
  for (const auto& s : kStates) {
    if (SameName(name, s.name)) return s.info;
  }
  return std::nullopt;
}

// Both kind and name must match, so asking for Linear as a Cull value gives nullopt though Linear
// is a filter word.
std::optional<std::uint32_t> FindValue(ValueKind kind, std::string_view name) {
  for (const auto& v : kValues) {
    if (v.kind == kind && SameName(name, v.name)) return v.value;
  }
  return std::nullopt;
}

}  // namespace gpu
