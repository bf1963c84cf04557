/*
 * Reads the table of scenery strips and scrolls a set's strips sideways. LoadBackLayers fills the
 * shared LayerSets and has to run before a CNBackLayers is built, because the constructor copies
 * the speeds and looks up the windows once. Update then moves each strip's stored offset and
 * places its two windows side by side. The windows belong to the interface passed in, so a set
 * must not be used after that interface is gone.
 */
#include "game/battle/NBackLayers.h"

#include <algorithm>

#include "engine/core/Trace.h"
#include "engine/render/NGraphics.h"
#include "engine/render/NTextureManager.h"
#include "engine/ui/NInterface.h"
#include "engine/ui/NWindow.h"
#include "game/battle/TableBounds.h"
#include "game/world/TableReader.h"

std::map<std::int32_t, std::vector<LayerDesc>> LayerSets;

namespace {
// A strip moves at most this fast, so one wrap per step always suffices (steps are at most 0.1 s).
constexpr float kFastestLayer = 10000.0f;
constexpr std::int32_t kMostSets = 256;
constexpr std::int32_t kMostLayers = 64;

// The strip's texture is loaded now, with the level, so that it shows at once when its set does.
CNWindow* FindLayerWindow(CNInterface* owner, const std::string& name) {
  CNWindow* window = owner->FindWindow(name);
  if (window == nullptr) {
    TraceSink("backs.int has no layer window \"%s\"; that strip is not drawn\n", name.c_str());
    return nullptr;
  }
  window->SetVisible(true);
  if (CNTextureManager* textures = Graphics.GetTextureManager()) (void)textures->GetTexture(window->GetTextureName(0));
  return window;
}

void Show(CNWindow* window, bool visible) {
  if (window != nullptr) window->SetVisible(visible);
}

void Place(CNWindow* window, int x) {
  if (window != nullptr) window->SetPosition(x, window->GetY());
}
}  // namespace

void LoadBackLayers(const std::string& file) {
  LayerSets.clear();
  TableReader table(file);
  if (!table.IsLoaded()) return;
  const std::int32_t sets = table.ReadCount("layer sets", kMostSets);
  for (std::int32_t s = 0; s < sets && !table.HasEnded(); ++s) {
    const std::int32_t id = table.ReadInt();
    std::vector<LayerDesc> layers(static_cast<std::size_t>(table.ReadCount("layers of a set", kMostLayers)));
    for (LayerDesc& layer : layers) {
      layer.windowName = table.ReadString();
      layer.speed = ReadBoundedFloat(table, "layer speed", 0.0f, kFastestLayer);
    }
    // A set cut off by the end of the file is dropped; the ones before it stay.
    if (table.HasEnded()) {
      table.WarnEndedInside("layer set", id);
      break;
    }
    LayerSets[id] = std::move(layers);
  }
}

CNBackLayers::CNBackLayers(int setId, CNInterface* owner) : owner_(owner) {
  if (LayerSets.empty() || owner_ == nullptr) return;
  // An unknown id adds an empty entry to the map here and gives a set without strips.
  for (const LayerDesc& layer : LayerSets[setId]) {
    fastestSpeed_ = std::max(fastestSpeed_, layer.speed);
    LayerPair pair;
    pair.first = FindLayerWindow(owner_, layer.windowName);
    pair.second = FindLayerWindow(owner_, layer.windowName + "_1");
    pair.speed = layer.speed;
    layers_.push_back(pair);
  }
}

void CNBackLayers::SetVisible(bool visible) {
  for (const LayerPair& layer : layers_) {
    Show(layer.first, visible);
    Show(layer.second, visible);
  }
  visible_ = visible;
}

// Changes the stored offsets only; the windows follow at the next Update of a visible set.
void CNBackLayers::SetOffset(int x) {
  for (LayerPair& layer : layers_) layer.offset = static_cast<float>(x);
}

void CNBackLayers::Update(float dt) {
  if (!visible_) return;
  for (LayerPair& layer : layers_) {
    layer.offset -= layer.speed * dt;
    while (layer.offset <= -1024.0f) layer.offset += 2048.0f;
    // The copy stands 1023 to the other side: with the strip at 200 it is at -823, at -300 it is
    // at 723. A wrap from -1030 to 1018 puts the copy at -5, so the pair seems to move on
    // unbroken.
    const int x = static_cast<int>(layer.offset);
    Place(layer.first, x);
    Place(layer.second, x > 0 ? x - 1023 : x + 1023);
  }
}
