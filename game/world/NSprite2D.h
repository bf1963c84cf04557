#pragma once
// The one picture type of the game world: shows one window at a time, a single one or one per
// animation frame. The windows belong to the battle screen, which clones them from its templates
// the first time the sprite is drawn; a sprite only points at them. Copies share the windows (the
// explosion and wreck pools copy their entries), so the destructor never deletes a window: an
// owner that discards a sprite calls Release first, and Release may run any number of times.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Vector.h"

class CNWindow;

class CNSprite2D {
 public:
  CNSprite2D() = default;
  virtual ~CNSprite2D() = default;
  CNSprite2D(const CNSprite2D&) = default;
  CNSprite2D& operator=(const CNSprite2D&) = default;

  // Marks the sprite animated.
  void SetFrameTime(float seconds);
  // n null slots, starting on a random one so that animations of one kind run out of step.
  void SetFrameCount(int n);
  void SetWindow(CNWindow* window);
  CNWindow* GetCurrentWindow() const;
  // Centres the current window on the point (truncated toward zero).
  void SetPosition(const Vector2& centre);
  void SetAngle(float radians) { angle = radians; }  // applied at the next Update
  void SetColor(std::uint32_t argb);
  void Update(float dt);
  // Deletes every window through the battle screen; the slots stay, all null.
  void Release();
  void PushEffect(const std::string& name);
  void PopEffect();
  // Starts a play-once run from the first frame.
  void Restart();

  CNWindow* currentWindow = nullptr;
  bool animated = false;
  std::vector<CNWindow*> frameSlots;
  std::int32_t frame = 0;
  float timer = 0.0f;
  float frameTime = 0.0f;
  bool playOnce = false;
  bool playing = false;
  float angle = 0.0f;
  std::uint32_t colour = 0xFFFFFFFFu;

 private:
  void Show(CNWindow* window) const;
};
