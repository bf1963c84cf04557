// The battle's sprites in one texture, "battle.tga" (premultiplied, drawn with "sprite.fx"), and
// the template windows of "ships.int" at every screen size: "ship<type>", "engine<type>_<frame>",
// "shield<kind>_<frame>" and "bullet<weapon>", one for every record of the world's tables. The
// templates are hidden and have no position: the battle screen clones them for what it draws.
#include <set>
#include <string>

#include "tools/datagen/Module.h"
#include "tools/datagen/TextureAtlas.h"
#include "tools/datagen/art/GlowArt.h"
#include "tools/datagen/art/ShipDesigns.h"
#include "tools/datagen/world/WorldTables.h"

namespace {
using namespace datagen;

constexpr const char* kTexture = "battle.tga";
constexpr int kShieldKinds = 4, kShieldFrames = 6;

struct Template {
  std::string name;
  const char* effect;
};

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
      AddPicture(atlas, templates, "engine" + std::to_string(flame.id) + "_" + std::to_string(f),
                 FlamePicture(flame.look, f, flame.frames));
    }
  }
  for (int kind = 0; kind < kShieldKinds; ++kind) {
    for (int f = 0; f < kShieldFrames; ++f) {
      // Shields fade by their colour's alpha, which "glow.fx" honours.
      AddPicture(atlas, templates, "shield" + std::to_string(kind) + "_" + std::to_string(f), ShieldPicture(kind, f),
                 "glow.fx");
    }
  }
  for (const WeaponRecord& weapon : Weapons()) {
    if (weapon.launched == -1) AddPicture(atlas, templates, "bullet" + std::to_string(weapon.id), BulletPicture(weapon.bullet));
  }
}

std::string ShipsLayout(const TextureAtlas& atlas, const std::vector<Template>& templates) {
  std::string text;
  for (const Template& t : templates) {
    text += "[window]\nname = " + t.name + "\n" + LayoutTexels(atlas, t.name) + "effect = " + t.effect +
            "\ntexture1 = " + kTexture + "\nvisible = false\nactive = false\n[/window]\n";
  }
  return text;
}

void WriteBattleSprites(Output& out) {
  TextureAtlas atlas;
  std::vector<Template> templates;
  AddWorldSprites(atlas, templates);
  atlas.Pack();
  atlas.Write(out, kTexture);
  const std::string layout = ShipsLayout(atlas, templates);
  for (const ScreenSize& size : ScreenSizes()) out.WriteText(LayoutFolder(size) + "ships.int", layout);
}

}  // namespace

DATAGEN_MODULE("battle-sprites", WriteBattleSprites, "art/BattleSprites.cpp", "art/GlowArt.cpp", "art/GlowArt.h",
               "art/Layer.cpp", "art/Layer.h", "art/Shapes.cpp", "art/Shapes.h", "art/ShipPainter.cpp",
               "art/ShipPainter.h", "art/ShipDesigns.cpp", "art/ShipDesigns.h", "TextureAtlas.cpp", "TextureAtlas.h",
               "RgbaImage.cpp", "world/WorldTables.h", "world/Weapons.cpp", "world/Ships.cpp", "world/Waves.cpp");
