// The effect files ("Data/Effects/*.fx"): the fixed-function passes every window is drawn with.
// Window effects set everything they rely on: culling off (window quads wind counter-clockwise on
// the screen), colour and alpha modulated by the vertex colour, and the texture parameter "tex0".
#include <string>

#include "tools/datagen/Module.h"

namespace {

struct Look {
  const char* file;
  const char* purpose;
  const char* blending;  // the blend states of the pass
  const char* filter;    // Point or Linear
};

constexpr const char* kAlphaBlend = "AlphaBlendEnable = True;\n    SrcBlend = SrcAlpha;\n    DestBlend = InvSrcAlpha;";
constexpr const char* kAdditive = "AlphaBlendEnable = True;\n    SrcBlend = SrcAlpha;\n    DestBlend = One;";
constexpr const char* kPremultiplied = "AlphaBlendEnable = True;\n    SrcBlend = One;\n    DestBlend = InvSrcAlpha;";
constexpr const char* kOpaque = "AlphaBlendEnable = False;";

constexpr Look kLooks[] = {
    {"window.fx", "Translucent window: texture times vertex colour, blended over the frame.", kAlphaBlend, "Linear"},
    {"glow.fx", "Glow (bullets, flames, shields, explosions): added to the frame by its alpha.", kAdditive, "Linear"},
    {"opaque.fx", "Opaque background: replaces the frame.", kOpaque, "Linear"},
    {"sprite.fx", "Battle sprites in premultiplied alpha: hulls blend over the frame, glows add to it.", kPremultiplied,
     "Linear"},
    {"font.fx", "Text: blended, sampled texel for texel so glyphs stay crisp.", kAlphaBlend, "Point"},
    {"interface_.fx", "Hit highlight: the sprite lights up additively.", kAdditive, "Linear"},
    {"test_blend.fx", "Tests: blended, point sampled.", kAlphaBlend, "Point"},
    {"test_add.fx", "Tests: additive, point sampled.", kAdditive, "Point"},
    {"test_opaque.fx", "Tests: opaque, point sampled.", kOpaque, "Point"},
};

std::string EffectText(const Look& look) {
  std::string text = "/*\n";
  text += look.purpose;
  text += "\n*/\ntexture tex0;\n\ntechnique Main\n{\n  pass P0\n  {\n    Texture[0] = <tex0>;\n";
  text += "    CullMode = None;\n    ZEnable = False;\n    ZWriteEnable = False;\n    AlphaTestEnable = False;\n    ";
  text += look.blending;
  text += "\n    ColorOp[0] = Modulate;\n    ColorArg1[0] = Texture;\n    ColorArg2[0] = Diffuse;\n";
  text += "    AlphaOp[0] = Modulate;\n    AlphaArg1[0] = Texture;\n    AlphaArg2[0] = Diffuse;\n";
  text += "    ColorOp[1] = Disable;\n    AlphaOp[1] = Disable;\n";
  const std::string filter = look.filter;
  text += "    MinFilter[0] = " + filter + ";\n    MagFilter[0] = " + filter + ";\n    MipFilter[0] = None;\n";
  text += "    AddressU[0] = Clamp;\n    AddressV[0] = Clamp;\n  }\n}\n";
  return text;
}

void WriteEffects(datagen::Output& out) {
  for (const Look& look : kLooks) out.WriteText(std::string("Data/Effects/") + look.file, EffectText(look));
}

}  // namespace

DATAGEN_MODULE("effects", WriteEffects, "Effects.cpp");
