/*
 * Runs effects built from source text on a test device and checks what their techniques and passes
 * do to it. The tests that need a loaded effect get it from Make, which also selects a technique,
 * and then call Begin, BeginPass, EndPass and End in that nesting. Outcomes are mostly read back
 * from the shared device_, so the checks are on the state the device really holds. The last test
 * calls Effect::Create directly because it expects loading to fail.
 */
#include <string_view>

#include "platform/gpu/Effect.h"
#include "tests/platform/GpuDevice.h"

namespace {

using namespace gpu;

// The span only views the text, so the text has to outlive it. The length comes from size(), so no
// terminator is included.
std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

class EffectTest : public GpuDeviceTest {
 protected:
  // Passing -1 starts the search before the first technique, so the first valid one is selected
  // even when invalid ones come ahead of it.
  std::unique_ptr<Effect> Make(std::string_view text) {
    std::unique_ptr<Effect> effect;
    std::string errors;
    EXPECT_EQ(Effect::Create(device_.get(), Bytes(text), &effect, &errors), S_OK) << errors;
    if (effect) {
      EXPECT_EQ(effect->SetTechnique(effect->FindNextValidTechnique(-1)), S_OK);
    }
    return effect;
  }
};

TEST_F(EffectTest, BeginSavesAndEndRestoresWhatTheTechniqueChanges) {
  auto effect = Make(
      "texture tex0; technique T { pass { CullMode = None; Texture[0] = <tex0>; MinFilter[0] = Linear; } "
      "pass { AlphaBlendEnable = True; } }");
  std::unique_ptr<Texture> texture;
  ASSERT_EQ(device_->CreateTexture(2, 2, Format::A8R8G8B8, &texture), S_OK);
  unsigned passes = 0;
  ASSERT_EQ(effect->Begin(&passes), S_OK);
  EXPECT_EQ(passes, 2u);
  ASSERT_EQ(effect->SetTexture("tex0", texture.get()), S_OK);
  ASSERT_EQ(effect->BeginPass(0), S_OK);
  EXPECT_EQ(device_->GetRenderState(RenderState::CullMode), cull::None);
  EXPECT_EQ(device_->GetTexture(0), texture.get());
  EXPECT_EQ(device_->GetSamplerState(0, SamplerState::MinFilter), filter::Linear);
  ASSERT_EQ(effect->EndPass(), S_OK);
  ASSERT_EQ(effect->BeginPass(1), S_OK);
  // Passes accumulate: the first pass's states hold in the second.
  EXPECT_EQ(device_->GetRenderState(RenderState::CullMode), cull::None);
  EXPECT_EQ(device_->GetRenderState(RenderState::AlphaBlendEnable), 1u);
  ASSERT_EQ(effect->EndPass(), S_OK);
  ASSERT_EQ(effect->End(), S_OK);
  // Nothing else in this test sets these states, so the values expected here are the ones the
  // device held before Begin. They come back at End, not at EndPass.
  EXPECT_EQ(device_->GetRenderState(RenderState::CullMode), cull::CCW);
  EXPECT_EQ(device_->GetRenderState(RenderState::AlphaBlendEnable), 0u);
  EXPECT_EQ(device_->GetSamplerState(0, SamplerState::MinFilter), filter::Point);
  EXPECT_EQ(device_->GetTexture(0), nullptr);
}

TEST_F(EffectTest, TextureParametersAreResolvedWhenAPassBegins) {
  auto effect = Make("texture tex0; texture tex1; technique T { pass { Texture[0] = <tex0>; Texture[1] = <tex1>; } }");
  std::unique_ptr<Texture> a, b;
  ASSERT_EQ(device_->CreateTexture(1, 1, Format::A8R8G8B8, &a), S_OK);
  ASSERT_EQ(device_->CreateTexture(1, 1, Format::A8R8G8B8, &b), S_OK);
  unsigned passes = 0;
  ASSERT_EQ(effect->Begin(&passes), S_OK);
  // One parameter is set by handle and the other by name, both after Begin, and the pass must pick
  // up both.
  ASSERT_EQ(effect->SetTexture(effect->GetParameterByName("tex1"), b.get()), S_OK);
  ASSERT_EQ(effect->SetTexture("tex0", a.get()), S_OK);
  // Setting a parameter does not touch the device. Stage 0 stays empty until BeginPass looks the
  // parameter up.
  EXPECT_EQ(device_->GetTexture(0), nullptr);
  ASSERT_EQ(effect->BeginPass(0), S_OK);
  EXPECT_EQ(device_->GetTexture(0), a.get());
  EXPECT_EQ(device_->GetTexture(1), b.get());
  EXPECT_EQ(effect->EndPass(), S_OK);
  EXPECT_EQ(effect->End(), S_OK);
}

TEST_F(EffectTest, ParametersAndTechniquesAreFoundByName) {
  // Fog is not an accepted state, so Bad is invalid, yet the file loads because Good is valid.
  // Handles count declarations from 0, which makes tex2 handle 1 whatever its name says.
  auto effect = Make("texture tex0; texture tex2; technique Bad { pass { Fog = 1; } } technique Good { pass { } }");
  EXPECT_EQ(effect->GetParameterByName("tex0"), 0);
  EXPECT_EQ(effect->GetParameterByName("tex1"), -1);
  EXPECT_EQ(effect->GetParameterByName("tex2"), 1);
  EXPECT_EQ(effect->FindNextValidTechnique(-1), 1);
  // The search begins after the index given, so starting from 1 does not find technique 1 again.
  EXPECT_EQ(effect->FindNextValidTechnique(1), -1);
  EXPECT_LT(effect->SetTexture("tex1", nullptr), 0);
}

TEST_F(EffectTest, CallsOutOfOrderFail) {
  auto effect = Make("technique T { pass { } }");
  // Make has already selected the technique, so the missing Begin is the only reason for these two
  // calls to fail.
  EXPECT_LT(effect->BeginPass(0), 0);
  EXPECT_LT(effect->End(), 0);
  unsigned passes = 0;
  ASSERT_EQ(effect->Begin(&passes), S_OK);
  // A refused Begin or BeginPass must leave the open Begin as it was, which is why End still
  // succeeds below. Pass 1 is refused because the only pass has index 0.
  EXPECT_LT(effect->Begin(&passes), 0);
  EXPECT_LT(effect->BeginPass(1), 0);
  EXPECT_EQ(effect->End(), S_OK);
}

TEST_F(EffectTest, AFileWithoutAValidTechniqueDoesNotLoad) {
  // The three texts fail for different reasons: no technique at all, a sole technique that is
  // invalid, and a syntax error from the missing semicolon.
  for (std::string_view text : {"texture tex0;", "technique T { pass { PixelShader = compile ps_2_0 p(); } }",
                                "technique T { pass { CullMode = None } }"}) {
    std::unique_ptr<Effect> effect;
    std::string errors;
    EXPECT_LT(Effect::Create(device_.get(), Bytes(text), &effect, &errors), 0) << text;
    EXPECT_EQ(effect, nullptr);
    EXPECT_FALSE(errors.empty());
  }
}

}  // namespace
