/*
 * Puts the whole state block back to a new device's values in one pass: render states, then
 * stages, samplers and texture bindings, then the transforms and the lighting. The two generation
 * counters are the exception: they move forward instead of starting over, so whoever compares them
 * sees the reset as a change.
 */
#include "platform/gpu/DeviceStates.h"

namespace gpu {

void DeviceStates::SetDefaults(bool depthBuffer) {
  auto set = [this](RenderState s, std::uint32_t v) { render[static_cast<int>(s)] = v; };
  set(RenderState::ZEnable, depthBuffer ? 1 : 0);
  set(RenderState::ZWriteEnable, 1);
  set(RenderState::ZFunc, cmp::LessEqual);
  set(RenderState::AlphaBlendEnable, 0);
  set(RenderState::SrcBlend, blend::One);
  set(RenderState::DestBlend, blend::Zero);
  set(RenderState::BlendOp, blendop::Add);
  set(RenderState::AlphaTestEnable, 0);
  set(RenderState::AlphaRef, 0);
  set(RenderState::AlphaFunc, cmp::Always);
  set(RenderState::CullMode, cull::CCW);
  set(RenderState::Lighting, 1);
  set(RenderState::TextureFactor, 0xFFFFFFFFu);
  set(RenderState::DitherEnable, 0);
  set(RenderState::Clipping, 1);
  set(RenderState::Ambient, 0);
  set(RenderState::DiffuseMaterialSource, mcs::Color1);
  set(RenderState::SpecularMaterialSource, mcs::Color2);
  set(RenderState::AmbientMaterialSource, mcs::Material);
  // Stage 0 alone is active, multiplying the texture with the current colour and taking alpha from
  // the texture. Each stage reads the coordinate set of its own number.
  for (int i = 0; i < kStageCount; ++i) {
    auto& st = stage[i];
    st[static_cast<int>(StageState::ColorOp)] = i == 0 ? top::Modulate : top::Disable;
    st[static_cast<int>(StageState::ColorArg1)] = ta::Texture;
    st[static_cast<int>(StageState::ColorArg2)] = ta::Current;
    st[static_cast<int>(StageState::AlphaOp)] = i == 0 ? top::SelectArg1 : top::Disable;
    st[static_cast<int>(StageState::AlphaArg1)] = ta::Texture;
    st[static_cast<int>(StageState::AlphaArg2)] = ta::Current;
    st[static_cast<int>(StageState::TexCoordIndex)] = static_cast<std::uint32_t>(i);
    auto& sa = sampler[i];
    sa[static_cast<int>(SamplerState::MagFilter)] = filter::Point;
    sa[static_cast<int>(SamplerState::MinFilter)] = filter::Point;
    sa[static_cast<int>(SamplerState::MipFilter)] = filter::None;
    sa[static_cast<int>(SamplerState::AddressU)] = address::Wrap;
    sa[static_cast<int>(SamplerState::AddressV)] = address::Wrap;
    textures[i] = nullptr;
  }
  world = view = projection = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // Assigning a fresh LightingStates would also put its counter back to 1, which could equal a
  // value already uploaded and hide the reset. Carried over, a counter at 7 becomes 8.
  const std::uint64_t lightingGeneration = lighting.generation;
  lighting = LightingStates{};
  lighting.generation = lightingGeneration + 1;
  ++generation;
}

}  // namespace gpu
