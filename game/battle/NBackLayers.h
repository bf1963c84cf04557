#pragma once
// Parallax scenery: numbered sets of horizontal strips from "layers.txt", each strip a window of
// "backs.int" and its copy "<name>_1", scrolled left endlessly at the strip's own speed.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CNInterface;
class CNWindow;

struct LayerDesc {
  std::string windowName;
  float speed = 0.0f;  // pixels per second to the left
};

// The layer sets of "layers.txt" by set id, each in file order.
extern std::map<std::int32_t, std::vector<LayerDesc>> LayerSets;

// Empties LayerSets and reads them from "Data\<file>"; a later set of the same id replaces an
// earlier one. A missing file leaves no sets.
void LoadBackLayers(const std::string& file);

struct LayerPair {
  CNWindow* first = nullptr;   // the window named like the layer; not owned
  CNWindow* second = nullptr;  // its copy "<name>_1"; not owned
  float speed = 0.0f;
  float offset = 0.0f;  // x of the first window
};

class CNBackLayers {
 public:
  // The layers of LayerSets[setId] over the owner's windows, shown; the set itself starts
  // invisible until SetVisible.
  CNBackLayers(int setId, CNInterface* owner);
  virtual ~CNBackLayers() = default;

  void SetVisible(bool visible);
  void SetOffset(int x);
  // Scrolls a visible set; the strips repeat every 2048 pixels.
  void Update(float dt);

  bool IsVisible() const { return visible_ != 0; }
  float GetSwitchPoint() const { return switchPoint_; }
  void SetSwitchPoint(float fraction) { switchPoint_ = fraction; }
  bool IsSwitchedOn() const { return switchedOn_ != 0; }
  void SetSwitchedOn(bool on) { switchedOn_ = on; }
  float GetFastestSpeed() const { return fastestSpeed_; }
  const std::vector<LayerPair>& GetLayers() const { return layers_; }

 private:
  CNInterface* owner_;
  std::vector<LayerPair> layers_;
  std::uint8_t visible_ = 0;
  float switchPoint_ = 0.0f;
  std::uint8_t switchedOn_ = 0;
  float fastestSpeed_ = 0.0f;
};
