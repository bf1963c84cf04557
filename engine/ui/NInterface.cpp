/*
 * Routes the frame's mouse commands to a screen's windows and updates them together with the
 * current cursor window. A move decides which window is hovered, and presses and releases then go
 * to that window whatever coordinates they carry. hovered_ and currentCursor_ are plain pointers
 * to windows owned elsewhere, so code that removes or replaces windows must reset them first.
 * Hiding, locking or deactivating the screen drops the hovered window.
 */
#include "engine/ui/NInterface.h"

#include <algorithm>

#include "engine/core/BusNames.h"
#include "engine/core/NCommandManager.h"
#include "engine/core/NLoader.h"
#include "engine/core/Trace.h"
#include "engine/ui/CommandNumbers.h"
#include "engine/ui/NWindow.h"

CNInterface::~CNInterface() { DeleteWindows(); }

HRESULT CNInterface::Update(float dt) {
  if (!inputLocked_) ReadMouseCommands();
  // The loop walks the vector itself, so a window's Update must not add windows to this screen or
  // remove them.
  for (const std::unique_ptr<CNWindow>& window : windows_) {
    const HRESULT hr = window->Update(dt);
    if (FAILED(hr)) return ReportError(hr, "NINTERFACE");
  }
  if (currentCursor_ != nullptr) {
    const HRESULT hr = currentCursor_->Update(dt);
    if (FAILED(hr)) return ReportError(hr, "NINTERFACE");
  }
  return S_OK;
}

void CNInterface::ReadMouseCommands() {
  std::vector<Command>* commands = CommandManager.Get(bus::kMouseChannel);
  if (commands == nullptr) return;
  for (const Command& entry : *commands) {
    int values[3];
    if (entry.command == bus::kMove) {
      if (ReadCommandNumbers(entry.parameter, values, 2) >= 2) OnMouseMove(values[0], values[1]);
    } else if (entry.command == bus::kButtonUp) {
      if (ReadCommandNumbers(entry.parameter, values, 3) >= 3) OnMouseUp(values[0], values[1], values[2]);
    } else if (entry.command == bus::kButtonDown) {
      if (ReadCommandNumbers(entry.parameter, values, 3) >= 3) OnMouseDown(values[0], values[1], values[2]);
    }
  }
}

void CNInterface::OnMouseMove(int x, int y) {
  if (state_ == "hidden") return;
  mouseX_ = x;
  mouseY_ = y;
  if (currentCursor_ != nullptr) currentCursor_->SetPosition(x, y);
  CNWindow* hit = nullptr;
  // Windows later in the list are drawn over earlier ones, so the search runs backwards and the
  // topmost window that accepts the point wins.
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
    CNWindow* window = it->get();
    if (window->IsEnabled() && window->IsVisible() && window->OnMouseOver(x, y, &hit)) break;
  }
  if (hovered_ != nullptr && hovered_ != hit) hovered_->OnMouseOut(-1000, -1000);
  hovered_ = hit;
}

void CNInterface::OnMouseDown(int button, int /*x*/, int /*y*/) {
  if (state_ == "hidden") return;
  if (hovered_ != nullptr && hovered_->IsEnabled()) hovered_->OnMouseDown(button);
}

void CNInterface::OnMouseUp(int button, int /*x*/, int /*y*/) {
  // The hidden state needs no test here: SetState clears hovered_ on entering it and OnMouseMove
  // sets none while it lasts.
  if (hovered_ != nullptr && hovered_->IsEnabled()) hovered_->OnMouseUp(button);
}

void CNInterface::ForgetHovered() {
  // Calls into the window, so it must still exist; code that deletes windows sets hovered_ to null
  // directly instead.
  if (hovered_ != nullptr) hovered_->OnOut(0, 0);
  hovered_ = nullptr;
}

void CNInterface::SetActive(bool active) {
  active_ = active;
  SetInputLocked(!active);
  if (!active) ForgetHovered();
}

void CNInterface::SetInputLocked(bool locked) {
  inputLocked_ = locked;
  if (locked) ForgetHovered();
}

void CNInterface::SetState(const std::string& name) {
  state_ = name;
  if (name == "hidden") {
    currentCursor_ = nullptr;
    // No stale click: a release while hidden would otherwise reach the window hovered before.
    ForgetHovered();
    return;
  }
  const auto found = cursors_.find(name);
  // A name without a cursor changes the state but keeps the cursor shown so far, which is none
  // after "hidden".
  if (found != cursors_.end()) currentCursor_ = found->second.get();
}

CNWindow* CNInterface::FindWindow(const std::string& name) const {
  for (const std::unique_ptr<CNWindow>& window : windows_) {
    if (window->GetName() == name) return window.get();
  }
  return nullptr;
}

void CNInterface::ReportMissingWindow(const std::string& name) {
  TraceSink("the screen has no window \"%s\" of the kind it needs\n", name.c_str());
}

void CNInterface::LoadLayout(const std::string& file) {
  CNLoader(LayoutTextures::OnDemand).LoadInterface(file)->MoveWindowsTo(this);
}

// The target must be another interface: given itself, the clear below would empty its own list.
void CNInterface::MoveWindowsTo(CNInterface* target) {
  // The windows replaced go; the new ones were never under the target's pointer.
  target->hovered_ = nullptr;
  target->windows_ = std::move(windows_);
  windows_.clear();
  for (auto& [name, cursor] : cursors_) {
    std::unique_ptr<CNWindow>& entry = target->cursors_[name];
    // Must come before the entry is replaced, which deletes the old cursor. A target showing its
    // old "arrow" then shows the new "arrow".
    if (entry != nullptr && target->currentCursor_ == entry.get()) target->currentCursor_ = cursor.get();
    entry = std::move(cursor);
  }
  cursors_.clear();
  hovered_ = nullptr;
  currentCursor_ = nullptr;
}

void CNInterface::AddCursor(std::unique_ptr<CNWindow> cursor) {
  const std::string name = cursor->GetName();
  // When the name is taken, try_emplace leaves cursor unmoved, and the parameter deletes it on
  // return.
  cursors_.try_emplace(name, std::move(cursor));
}

CNWindow* CNInterface::AddWindow(std::unique_ptr<CNWindow> window) {
  // The returned pointer stays valid as the list grows, since only the owning pointers move; it
  // ends when the window is deleted.
  return windows_.emplace_back(std::move(window)).get();
}

void CNInterface::DeleteWindows() {
  hovered_ = nullptr;
  currentCursor_ = nullptr;
  windows_.clear();
  cursors_.clear();
}

CNInterface::WindowList::iterator CNInterface::Listed(const CNWindow* window) {
  return std::find_if(windows_.begin(), windows_.end(),
                      [window](const std::unique_ptr<CNWindow>& listed) { return listed.get() == window; });
}

// The window has left the list before its destructor runs; for an unlisted window the reset does
// nothing.
void CNInterface::DeleteWindow(CNWindow* window) { TakeWindow(window).reset(); }

std::unique_ptr<CNWindow> CNInterface::TakeWindow(CNWindow* window) {
  const auto found = Listed(window);
  if (found == windows_.end()) return nullptr;
  if (hovered_ == window) hovered_ = nullptr;
  // Moved out before the erase, which would otherwise delete the window. It gets no call telling
  // it that the pointer left.
  std::unique_ptr<CNWindow> taken = std::move(*found);
  windows_.erase(found);
  return taken;
}

void CNInterface::GetMousePosition(int* x, int* y) const {
  *x = mouseX_;
  *y = mouseY_;
}

// Leaves hovered_ as it is; the next OnMouseMove finds the window under the new position.
void CNInterface::SetMousePosition(int x, int y) {
  mouseX_ = x;
  mouseY_ = y;
  if (currentCursor_ != nullptr) currentCursor_->SetPosition(x, y);
}
