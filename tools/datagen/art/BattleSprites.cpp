// The battle's sprites in one texture, "battle.tga" (premultiplied, drawn with "sprite.fx"), and
// the template windows of "ships.int" at every screen size: "ship<type>", "engine<type>_<frame>",
// "shield<kind>_<frame>", "bullet<weapon>", "bonus<kind>_<frame>", "boom<type>_<frame>",
// "corpse<type>_<frame>", "grav" and "grav_2", one for every record of the tables. The templates
// are hidden and have no position: the battle screen clones them for what it draws.
#include <cmath>
#include <string>

#include "tools/datagen/Module.h"
#include "tools/datagen/TextureAtlas.h"
#include "tools/datagen/ScreenSizes.h"
#include "tools/datagen/art/EffectArt.h"
#include "tools/datagen/art/GlowArt.h"
#include "tools/datagen/art/ShipDesigns.h"
#include "tools/datagen/world/BattleTables.h"
#include "tools/datagen/world/WorldTables.h"

namespace {
using namespace datagen;

constexpr const char* kTexture = "battle.tga";
// Exclusive ends of the shield loops below, giving "shield0_0" to "shield3_5"; they have to agree
// with the kinds and frames that ShieldPicture draws.
constexpr int kShieldKinds = 4, kShieldFrames = 6;

// One window to write. The name is also the picture's key in the atlas; effect is a borrowed
// pointer, here to string literals, which live as long as the program.
struct Template {
  std::string name;
  const char* effect;
};

// Framed("boom", 3, 0) gives "boom3_0".
std::string Framed(const char* stem, int number, int frame) {
  return stem + std::to_string(number) + "_" + std::to_string(frame);
}

// Adds to the atlas and the list together, so that ShipsLayout finds a rectangle for every
// template. A name may come up only once, because the atlas wants unique names.
void AddPicture(TextureAtlas& atlas, std::vector<Template>& templates, const std::string& name, const Layer& picture,
                const char* effect = "sprite.fx") {
  atlas.Add(name, picture.ToImage());
  templates.push_back({name, effect});
}

void AddWorldSprites(TextureAtlas& atlas, std::vector<Template>& templates) {
  for (const ShipRecord& ship : Ships()) {
    PaintOptions options;
    options.faceLeft = FacesLeft(ship.type);
    options.seed = ship.type;
    AddPicture(atlas, templates, "ship" + std::to_string(ship.type), PaintShip(DesignFor(ship.type), options));
  }
  for (const FlameKind& flame : FlameKinds()) {
    for (int f = 0; f < flame.frames; ++f) {
      AddPicture(atlas, templates, Framed("engine", flame.id, f), FlamePicture(flame.look, f, flame.frames));
    }
  }
  for (int kind = 0; kind < kShieldKinds; ++kind) {
    for (int f = 0; f < kShieldFrames; ++f) {
      // Shields fade by their colour's alpha, which "glow.fx" honours.
      AddPicture(atlas, templates, Framed("shield", kind, f), ShieldPicture(kind, f), "glow.fx");
    }
  }
  for (const WeaponRecord& weapon : Weapons()) {
    // A weapon with any other value here gets no "bullet" window.
    if (weapon.launched == -1)
      AddPicture(atlas, templates, "bullet" + std::to_string(weapon.id), BulletPicture(weapon.bullet));
  }
}

// A wreck tumbles: each frame shows the broken ship turned a step further.
Layer WreckPicture(const CorpseRecord& corpse, int frame) {
  // Coins leave before lookOfShip is read: they have frames of their own and no ship behind them.
  if (corpse.type == kCoinCorpse) return CoinPicture(frame, corpse.frames);
  ShipDesign design = DesignFor(corpse.lookOfShip);
  // A square as wide as the ship's diagonal holds it at any angle and gives all frames of a wreck
  // one size. A 60 x 80 ship has a diagonal of 100, so its frames are 102 x 102.
  const int side = int(std::hypot(design.width, design.height)) + 2;
  design.width = design.height = side;
  PaintOptions options;
  options.faceLeft = FacesLeft(corpse.lookOfShip);
  // The frames share one full turn: with 8 of them each step is 45 degrees, and the step after the
  // last would be frame 0 again, so the tumbling loops without a jump. The product is a float
  // before the division, so no fraction is lost.
  options.angle = 6.2831853f * frame / corpse.frames;
  options.wrecked = true;
  options.burning = corpse.burning;
  // Taken from the type and not from the frame, so that all frames of a wreck are painted with the
  // same seed.
  options.seed = corpse.type * 13 + 5;
  return PaintShip(design, options);
}

void AddBattleSprites(TextureAtlas& atlas, std::vector<Template>& templates) {
  for (const BonusRecord& bonus : Bonuses()) {
    for (int f = 0; f < bonus.frames; ++f) {
      AddPicture(atlas, templates, Framed("bonus", bonus.kind, f), BonusPicture(bonus.look, f, bonus.frames));
    }
  }
  for (const BoomRecord& boom : Booms()) {
    for (int f = 0; f < boom.frames; ++f)
      AddPicture(atlas, templates, Framed("boom", boom.type, f), BoomPicture(boom, f));
  }
  for (const CorpseRecord& corpse : Corpses()) {
    for (int f = 0; f < corpse.frames; ++f) {
      AddPicture(atlas, templates, Framed("corpse", corpse.type, f), WreckPicture(corpse, f));
    }
  }
  AddPicture(atlas, templates, "grav", BeamPicture(1));
  AddPicture(atlas, templates, "grav_2", BeamPicture(2));
}

// Needs the packed atlas, because LayoutTexels reads where each picture landed. The "effect" key
// follows its text directly, so that text has to end with a line break.
std::string ShipsLayout(const TextureAtlas& atlas, const std::vector<Template>& templates) {
  std::string text;
  for (const Template& t : templates) {
    text += "[window]\nname = " + t.name + "\n" + LayoutTexels(atlas, t.name) + "effect = " + t.effect +
            "\ntexture1 = " + kTexture + "\nvisible = false\nactive = false\n[/window]\n";
  }
  return text;
}

// The order is fixed: both Add functions fill the atlas, Pack places the pictures, and only then
// can the texture and the layout be written.
void WriteBattleSprites(Output& out) {
  TextureAtlas atlas;
  std::vector<Template> templates;
  AddWorldSprites(atlas, templates);
  AddBattleSprites(atlas, templates);
  atlas.Pack();
  atlas.Write(out, kTexture);
  // Nothing in the templates depends on the screen, so one text serves every size.
  const std::string layout = ShipsLayout(atlas, templates);
  for (const ScreenSize& size : kScreenSizes) out.WriteText(LayoutFolder(size) + "ships.int", layout);
}

}  // namespace

DATAGEN_MODULE("battle-sprites", WriteBattleSprites, "art/BattleSprites.cpp", "art/GlowArt.cpp", "art/GlowArt.h",
               "art/Layer.cpp", "art/Layer.h", "art/Shapes.cpp", "art/Shapes.h", "art/ShipPainter.cpp",
               "art/ShipPainter.h", "art/ShipDesigns.cpp", "art/ShipDesigns.h", "TextureAtlas.cpp", "TextureAtlas.h",
               "art/EffectArt.cpp", "art/EffectArt.h", "RgbaImage.cpp", "RgbaImage.h", "world/WorldTables.h",
               "world/Weapons.cpp", "world/Ships.cpp", "world/BattleTables.h",
               "world/BattleTables.cpp");
