// Game objects on screen: each sprite gets a clone of its template window the first time a slot
// needs one, and is placed on its object every frame.
#include <algorithm>
#include <string_view>

#include "engine/core/Trace.h"
#include "engine/render/NGraphics.h"
#include "engine/ui/NWindow.h"
#include "game/battle/Bonuses.h"
#include "game/battle/NShipRenderer.h"
#include "game/battle/TemplateFrame.h"
#include "game/battle/TemplateNames.h"
#include "game/world/Bullets.h"
#include "game/world/NShip.h"
#include "game/world/NWeapon.h"

namespace {
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kHitTint = 0xFFFF8080u;

Vector2 Offset(const Vector2& position, float dx, float dy) { return Vector2{position.x + dx, position.y + dy}; }
}  // namespace

// Leaves a sprite that already has a current window alone, so the drawing methods can call this
// every frame. When the template is missing the sprite stays without a window, which later steps
// must allow for, as HighlightSprite does.
void CNShipRenderer::EnsureSpriteWindow(CNSprite2D& sprite, const char* pattern, int a, int b, int argumentCount) {
  if (sprite.GetCurrentWindow() != nullptr) return;
  char name[kTemplateNameSize];
  FormatTemplateName(name, pattern, a, b, argumentCount);
  const auto found = Templates.find(std::string_view(name));
  if (found == Templates.end()) {
    TraceSink("ships.int has no template window \"%s\"; that sprite is not drawn\n", name);
    return;
  }
  CNWindow* clone = AddWindow(TakeClone(found->second));
  sprite.SetWindow(clone);
  // A spare was hidden by DeleteWindow and may still carry the tint and effect of its last sprite,
  // so all three are set back here.
  clone->SetVisible(true);
  clone->colour = kWhite;
  clone->PopEffect();
}

// Takes the spare given back last, and makes a clone only when the template has none waiting.
std::unique_ptr<CNWindow> CNShipRenderer::TakeClone(CNWindow* original) {
  std::vector<std::unique_ptr<CNWindow>>& spares = SpareClones[original];
  if (spares.empty()) return MakeClone(original);
  std::unique_ptr<CNWindow> clone = std::move(spares.back());
  spares.pop_back();
  // A spare keeps the angle its last sprite gave it.
  clone->rotation = 0.0f;
  return clone;
}

// The entry is keyed by the clone's address and stays while the clone moves between the window
// list and the spares; DeleteWindow finds the template through it.
std::unique_ptr<CNWindow> CNShipRenderer::MakeClone(CNWindow* original) {
  std::unique_ptr<CNWindow> clone = original->Clone();
  CloneTemplates.emplace(clone.get(), original);
  return clone;
}

// Windows that MakeClone did not make go the base class's way.
void CNShipRenderer::DeleteWindow(CNWindow* window) {
  const auto clone = CloneTemplates.find(window);
  if (clone == CloneTemplates.end()) {
    CNInterface::DeleteWindow(window);
    return;
  }
  std::unique_ptr<CNWindow> spare = TakeWindow(window);
  // Without ownership there is nothing to store, so a clone already among the spares is not added
  // twice.
  if (spare == nullptr) return;
  Graphics.RemoveWindow(window);
  window->SetVisible(false);
  SpareClones[clone->second].push_back(std::move(spare));
}

void CNShipRenderer::EnsureShipWindow(CNShip* ship) { EnsureSpriteWindow(*ship, kShipTemplate, ship->type, 0, 1); }

void CNShipRenderer::EnsureEngineWindow(EffectSprite& sprite) {
  EnsureSpriteWindow(sprite.sprite, kEngineTemplate, sprite.type, TemplateFrame(sprite.sprite), 2);
}

// The body's window is ensured first, because the highlight in PlaceShipBody skips a sprite that
// has none. Without a shield the work ends after the weapons.
void CNShipRenderer::DrawShip(CNShip* ship, float dt) {
  EnsureShipWindow(ship);
  PlaceShipBody(ship);
  DrawShipEngines(ship, dt);
  DrawShipWeapons(ship, dt);
  if (ship->shieldKind == kNoShield) return;
  CNSprite2D& shield = ship->shieldSprite;
  EnsureSpriteWindow(shield, kShieldTemplate, ship->shieldKind, TemplateFrame(shield), 2);
  shield.SetPosition(ship->position);
}

void CNShipRenderer::PlaceShipBody(CNShip* ship) {
  ship->SetPosition(ship->position);
  HighlightSprite(ship, *ship);
}

void CNShipRenderer::DrawShipEngines(CNShip* ship, float dt) {
  for (EffectSprite& engine : ship->engines) {
    // The sprite advances first, so that the window ensured next is the one for its new frame.
    engine.sprite.Update(dt);
    EnsureEngineWindow(engine);
    PlaceAtShipOffset(ship, engine);
    HighlightSprite(ship, engine.sprite);
  }
}

void CNShipRenderer::PlaceAtShipOffset(CNShip* ship, EffectSprite& sprite) {
  sprite.sprite.SetPosition(Offset(ship->position, sprite.x, sprite.y));
}

void CNShipRenderer::DrawShipWeapons(CNShip* ship, float dt) {
  for (WeaponMount& mount : ship->weapons) {
    EffectSprite& muzzle = mount.weapon->muzzle;
    muzzle.sprite.Update(dt);
    // A flash that plays once and has ended needs neither window nor position.
    if (muzzle.sprite.playOnce && !muzzle.sprite.playing) continue;
    EnsureSpriteWindow(muzzle.sprite, kEngineTemplate, muzzle.type, TemplateFrame(muzzle.sprite), 2);
    // Both offsets count: ship x 100, mount 20 and muzzle 5 put the flash at 125.
    muzzle.sprite.SetPosition(Offset(ship->position, mount.offset.x + muzzle.x, mount.offset.y + muzzle.y));
  }
}

// The ship's blink flag also governs its engine sprites, so hull and engines change together.
// Colour and effect are set as a pair and undone as a pair.
void CNShipRenderer::HighlightSprite(CNShip* ship, CNSprite2D& sprite) {
  CNWindow* window = sprite.GetCurrentWindow();
  if (window == nullptr) return;
  if (ship->blinkOn) {
    sprite.SetColor(kHitTint);
    window->PushEffect("interface_.fx");
  } else {
    sprite.SetColor(kWhite);
    window->PopEffect();
  }
}

void CNShipRenderer::DrawBonuses() {
  for (Bonus& bonus : Bonuses) {
    EnsureSpriteWindow(*bonus.sprite, kBonusTemplate, bonus.kind, TemplateFrame(*bonus.sprite), 2);
    bonus.sprite->SetPosition(bonus.position);
  }
}

void CNShipRenderer::DrawBullets(std::vector<Bullet>& bullets) {
  for (Bullet& bullet : bullets) {
    if (bullet.sprite == nullptr) continue;
    // The pattern has one number, so the 0 is not used.
    EnsureSpriteWindow(*bullet.sprite, kBulletTemplate, bullet.weaponType, 0, 1);
    bullet.sprite->SetPosition(bullet.position);
  }
}
