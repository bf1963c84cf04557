// The effect files ("Data/Effects/*.fx"): the fixed-function passes every window is drawn with.
#include <string>

#include "tools/datagen/Module.h"
#include "tools/datagen/WindowEffect.h"

namespace {
using datagen::WindowLook;

// One effect file: the name it gets under Data/Effects and the look its text is generated from.
struct EffectFile {
  const char* file;
  WindowLook look;
};

// Each row becomes one .fx file. Layouts refer to the file name in their "effect =" lines
// (MenuLayouts.cpp writes window.fx and opaque.fx there), so renaming a row means changing those
// lines too.
constexpr EffectFile kEffects[] = {
    {"window.fx", {"Translucent window: texture times vertex colour, blended over the frame.", datagen::kAlphaBlend, "Linear"}},
    {"glow.fx", {"Glow (bullets, flames, shields, explosions): added to the frame by its alpha.", datagen::kAdditive, "Linear"}},
    {"opaque.fx", {"Opaque background: replaces the frame.", datagen::kOpaque, "Linear"}},
    {"sprite.fx",
     {"Battle sprites in premultiplied alpha: hulls blend over the frame, glows add to it.", datagen::kPremultiplied,
      "Linear"}},
    {"font.fx", {"Text: blended, sampled texel for texel so glyphs stay crisp.", datagen::kAlphaBlend, "Point"}},
    {"interface_.fx", {"Hit highlight: the sprite lights up additively.", datagen::kAdditive, "Linear"}},
};

void WriteEffects(datagen::Output& out) {
  for (const EffectFile& effect : kEffects) {
    out.WriteText(std::string("Data/Effects/") + effect.file, datagen::WindowEffectText(effect.look));
  }
}

}  // namespace

// WindowEffect.h needs no entry here: ModuleSources reaches it through this source's includes,
// along with a WindowEffect.cpp beside it if there is one.
DATAGEN_MODULE("effects", WriteEffects, "Effects.cpp");
