/*
 * Steps a sprite through its frame windows and keeps one of them visible at a time. Update chooses
 * the frame, hides the slots and shows the chosen window with the stored angle and colour;
 * positions and effects then go to that window. Slots are filled one by one: SetWindow stores into
 * the slot of the current frame.
 */
#include "game/world/NSprite2D.h"

#include "engine/ui/NWindow.h"
#include "game/world/BattleSeam.h"
#include "platform/random/Random.h"

void CNSprite2D::SetFrameTime(float seconds) {
  animated = true;
  frameTime = seconds;
}

void CNSprite2D::SetFrameCount(int n) {
  frameSlots.assign(static_cast<std::size_t>(n > 0 ? n : 0), nullptr);
  frame = n > 0 ? platform::Rand() % n : 0;
}

void CNSprite2D::SetWindow(CNWindow* window) {
  if (animated && frame >= 0 && static_cast<std::size_t>(frame) < frameSlots.size()) frameSlots[frame] = window;
  currentWindow = window;
}

CNWindow* CNSprite2D::GetCurrentWindow() const {
  if (!animated) return currentWindow;
  if (frame < 0 || static_cast<std::size_t>(frame) >= frameSlots.size()) return nullptr;
  return frameSlots[frame];
}

void CNSprite2D::SetPosition(const Vector2& centre) {
  if (currentWindow == nullptr) return;
  const int x = static_cast<int>(centre.x - static_cast<float>(currentWindow->GetWidth()) * 0.5f);
  const int y = static_cast<int>(centre.y - static_cast<float>(currentWindow->GetHeight()) * 0.5f);
  currentWindow->SetPosition(x, y);
}

void CNSprite2D::SetColor(std::uint32_t argb) {
  colour = argb;
  if (CNWindow* window = GetCurrentWindow()) window->colour = argb;
}

void CNSprite2D::Show(CNWindow* window) const {
  window->SetVisible(true);
  window->rotation = angle;
  window->colour = colour;
}

void CNSprite2D::Update(float dt) {
  if (!animated) {
    if (currentWindow != nullptr) Show(currentWindow);
    return;
  }
  // A finished run hides its last window and stays idle until Restart.
  if (playOnce && !playing) {
    if (currentWindow != nullptr) currentWindow->SetVisible(false);
    return;
  }
  const auto slots = static_cast<std::int32_t>(frameSlots.size());
  // Loaders keep frame times above 0; the guard keeps a sprite set up by hand from spinning.
  if (slots > 0 && frameTime > 0.0f) {
    // One long update may skip several frames: with frameTime 0.1 and timer 0.25 the frame
    // advances by 2 and about 0.05 stays. A play-once run that passes its end stays on the last
    // slot however often the loop repeats.
    while (timer >= frameTime) {
      timer -= frameTime;
      if (++frame >= slots) {
        frame = 0;
        if (playOnce) {
          playing = false;
          frame = slots - 1;
        }
      }
    }
  }
  for (CNWindow* window : frameSlots) {
    if (window != nullptr) window->SetVisible(false);
  }
  currentWindow = GetCurrentWindow();
  if (currentWindow != nullptr) Show(currentWindow);
  // Added after showing, so a restarted sprite shows its first frame before any time counts.
  timer += dt;
}

void CNSprite2D::Release() {
  if (!animated) {
    if (currentWindow != nullptr) Battle().DeleteWindow(currentWindow);
  } else {
    for (CNWindow*& window : frameSlots) {
      if (window != nullptr) Battle().DeleteWindow(window);
      // Nulling the slot is what makes a second Release harmless.
      window = nullptr;
    }
  }
  currentWindow = nullptr;
}

void CNSprite2D::PushEffect(const std::string& name) {
  if (currentWindow != nullptr) currentWindow->PushEffect(name);
}

void CNSprite2D::PopEffect() {
  if (currentWindow != nullptr) currentWindow->PopEffect();
}

void CNSprite2D::Restart() {
  frame = 0;
  timer = 0.0f;
  playOnce = true;
  playing = true;
}
