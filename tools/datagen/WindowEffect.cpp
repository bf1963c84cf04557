/*
 * Fills a fixed effect template with the purpose, blend states and filter of a WindowLook, each
 * inserted as it stands.
 */
#include "tools/datagen/WindowEffect.h"

namespace datagen {

std::string WindowEffectText(const WindowLook& look) {
  std::string text = "/*\n";
  text += look.purpose;
  text += "\n*/\ntexture tex0;\n\ntechnique Main\n{\n  pass P0\n  {\n    Texture[0] = <tex0>;\n";
  text += "    CullMode = None;\n    ZEnable = False;\n    ZWriteEnable = False;\n    AlphaTestEnable = False;\n    ";
  // Brings its own semicolons, whereas the filter is a bare word that gets them below.
  text += look.blending;
  text += "\n    ColorOp[0] = Modulate;\n    ColorArg1[0] = Texture;\n    ColorArg2[0] = Diffuse;\n";
  text += "    AlphaOp[0] = Modulate;\n    AlphaArg1[0] = Texture;\n    AlphaArg2[0] = Diffuse;\n";
  text += "    ColorOp[1] = Disable;\n    AlphaOp[1] = Disable;\n";
  const std::string filter = look.filter;
  text += "    MinFilter[0] = " + filter + ";\n    MagFilter[0] = " + filter + ";\n    MipFilter[0] = None;\n";
  text += "    AddressU[0] = Clamp;\n    AddressV[0] = Clamp;\n  }\n}\n";
  return text;
}

}  // namespace datagen
