#pragma once
// The text of a window effect file ("Data/Effects/*.fx"): one pass over the texture "tex0" that
// culls nothing (window quads wind counter-clockwise on the screen), leaves depth alone, and
// modulates colour and alpha by the vertex colour, with its own blending and filter.
#include <string>

namespace datagen {

constexpr const char* kAlphaBlend = "AlphaBlendEnable = True;\n    SrcBlend = SrcAlpha;\n    DestBlend = InvSrcAlpha;";
constexpr const char* kAdditive = "AlphaBlendEnable = True;\n    SrcBlend = SrcAlpha;\n    DestBlend = One;";
constexpr const char* kPremultiplied = "AlphaBlendEnable = True;\n    SrcBlend = One;\n    DestBlend = InvSrcAlpha;";
constexpr const char* kOpaque = "AlphaBlendEnable = False;";

struct WindowLook {
  const char* purpose;   // the file's opening comment
  const char* blending;  // the blend states of the pass
  const char* filter;    // Point or Linear
};

std::string WindowEffectText(const WindowLook& look);

}  // namespace datagen
