/*
 * Feeds effect source text to ParseEffect and checks the description it builds. Two kinds of
 * trouble are kept apart: broken syntax makes the whole parse fail with a message naming a line,
 * while an unsupported state or value only marks its technique invalid and lets the parse succeed.
 * A table covers both kinds, a second test looks inside the assignments of one pass, and the last
 * one checks that oversized input is refused.
 */
#include <gtest/gtest.h>

#include "platform/gpu/EffectDescription.h"
#include "platform/gpu/GpuTypes.h"

namespace {

using gpu::EffectAssignment;

// One source text with its expected result. The vectors valid and passes run in parallel with one
// entry per technique, and they are read only when parses is true.
struct Case {
  const char* what;
  const char* text;
  bool parses;
  std::vector<bool> valid;    // per technique
  std::vector<int> passes;    // per technique
  std::vector<std::string> textures;
};

TEST(EffectParser, ReadsTechniquesPassesAndTextures) {
  const Case cases[] = {
      {"one technique, one pass", "texture tex0; technique T { pass P { CullMode = None; } }", true, {true}, {1},
       {"tex0"}},
      {"names are optional, comments skipped",
       "// line\n/* block\n */ texture a; texture b;\ntechnique { pass { } pass { ZEnable = false; } }", true, {true},
       {2}, {"a", "b"}},
      {"unknown state makes only its technique invalid",
       "technique A { pass { FogEnable = True; } } technique B { pass { CullMode = CW; } }", true, {false, true},
       {1, 1}, {}},
      {"shader assignment is not supported",
       "technique A { pass { VertexShader = compile vs_2_0 main(); } }", true, {false}, {0}, {}},
      {"unknown value", "technique A { pass { SrcBlend = Sometimes; } }", true, {false}, {0}, {}},
      {"stage beyond the second", "technique A { pass { ColorOp[2] = Modulate; } }", true, {false}, {0}, {}},
      {"texture of an undeclared parameter", "technique A { pass { Texture[0] = <tex9>; } }", true, {false}, {0}, {}},
      {"numbers for numeric states", "technique A { pass { AlphaRef = 0x80; TextureFactor = 4294967295; } }", true,
       {true}, {1}, {}},
      {"a number where a name belongs", "technique A { pass { CullMode = 1; } }", true, {false}, {0}, {}},
      {"missing semicolon", "technique A { pass { CullMode = None } }", false, {}, {}, {}},
      {"unclosed technique", "technique A { pass { }", false, {}, {}, {}},
      {"unclosed comment", "/* texture tex0;", false, {}, {}, {}},
      {"stray text", "hello", false, {}, {}, {}},
      {"stray character", "texture tex0; @", false, {}, {}, {}},
      {"empty file", "", true, {}, {}, {}},
  };
  for (const Case& c : cases) {
    gpu::EffectDescription effect;
    std::string error;
    ASSERT_EQ(gpu::ParseEffect(c.text, &effect, &error), c.parses) << c.what << ": " << error;
    // A failed parse is checked for its message alone, since the description has no defined
    // content to compare.
    if (!c.parses) {
      EXPECT_NE(error.find("line "), std::string::npos) << c.what;
      continue;
    }
    // This has to be fatal, because the loop below indexes the techniques by the expected count.
    ASSERT_EQ(effect.techniques.size(), c.valid.size()) << c.what;
    for (std::size_t t = 0; t < c.valid.size(); ++t) {
      EXPECT_EQ(effect.techniques[t].valid, c.valid[t]) << c.what << " technique " << t;
      // The pass count of an invalid technique is not compared, so the 0 or 1 listed for one in
      // the table has no effect.
      if (c.valid[t]) {
        EXPECT_EQ(effect.techniques[t].passes.size(), static_cast<std::size_t>(c.passes[t])) << c.what;
      }
    }
    EXPECT_EQ(effect.textures, c.textures) << c.what;
  }
}

// The source mixes spellings such as colorop, ADD and TRUE on purpose: state and value names match
// without regard to case.
TEST(EffectParser, AssignmentsCarryTheirTargetIndexAndValue) {
  gpu::EffectDescription effect;
  std::string error;
  ASSERT_TRUE(gpu::ParseEffect("texture t0; texture t1;\n"
                               "technique X { pass { Texture[1] = <t1>; colorop[1] = ADD; MinFilter[1] = Point;\n"
                               "  AlphaBlendEnable = TRUE; DestBlend = InvSrcAlpha; } }",
                               &effect, &error))
      << error;
  const auto& a = effect.techniques[0].passes[0].assignments;
  ASSERT_EQ(a.size(), 5u);
  EXPECT_EQ(a[0].target, EffectAssignment::Target::Texture);
  EXPECT_EQ(a[0].index, 1);
  // For a texture the value is the position of the parameter among the declared textures. Here
  // <t1> is the second declaration, so the value is 1, while the index above comes from the
  // brackets.
  EXPECT_EQ(a[0].value, 1u);
  EXPECT_EQ(a[1].target, EffectAssignment::Target::Stage);
  EXPECT_EQ(a[1].state, static_cast<int>(gpu::StageState::ColorOp));
  EXPECT_EQ(a[1].index, 1);
  EXPECT_EQ(a[1].value, gpu::top::Add);
  EXPECT_EQ(a[2].target, EffectAssignment::Target::Sampler);
  EXPECT_EQ(a[2].value, gpu::filter::Point);
  // A boolean is stored as a number, so TRUE becomes 1.
  EXPECT_EQ(a[3].value, 1u);
  EXPECT_EQ(a[4].value, gpu::blend::InvSrcAlpha);
}

// Each input is far larger than a real effect needs. The first is well formed and fails only for
// its 1000 assignments in one pass.
TEST(EffectParser, HostileSizesAreRefusedNotGrown) {
  std::string many = "technique T { pass {";
  for (int i = 0; i < 1000; ++i) many += " CullMode = None;";
  many += " } }";
  gpu::EffectDescription effect;
  std::string error;
  EXPECT_FALSE(gpu::ParseEffect(many, &effect, &error));
  std::string textures;
  // The number makes each name distinct, so it is the count of textures that is refused and not a
  // repeated name.
  for (int i = 0; i < 100; ++i) textures += "texture t" + std::to_string(i) + ";";
  EXPECT_FALSE(gpu::ParseEffect(textures, &effect, &error));
  EXPECT_FALSE(gpu::ParseEffect(std::string(100000, '{'), &effect, &error));
}

}  // namespace
