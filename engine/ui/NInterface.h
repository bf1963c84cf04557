#pragma once
// The base of every screen: windows drawn in list order and offered the mouse from the last, cursor
// windows by name, a state that picks the cursor ("hidden": none, mouse muted), and the active and
// input-locked flags the screen manager switches.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/NGameEntity.h"

class CNWindow;

class CNInterface : public CNGameEntity {
 public:
  CNInterface() = default;
  ~CNInterface() override;
  CNInterface(const CNInterface&) = delete;
  CNInterface& operator=(const CNInterface&) = delete;

  [[nodiscard]] HRESULT Init() override { return S_OK; }
  // Reads the frame's "mouse" commands unless input is locked, then updates the windows and the
  // current cursor; the first failure is reported and returned.
  [[nodiscard]] HRESULT Update(float dt) override;
  virtual void SetActive(bool active);
  virtual void SetInputLocked(bool locked);

  void SetState(const std::string& name);
  const std::string& GetState() const { return state_; }
  // The first window of that exact name; cursors are not searched.
  CNWindow* FindWindow(const std::string& name) const;
  // The named window as the kind a screen works with, or null with a message when the layout has
  // no such window or one of another kind; the screen then leaves out what it would do with it.
  template <class Kind>
  Kind* FindWindowAs(const std::string& name) const {
    auto* window = dynamic_cast<Kind*>(FindWindow(name));
    if (window == nullptr) ReportMissingWindow(name);
    return window;
  }
  // Replaces target's window list with this one's and merges the cursors into it; this interface
  // then no longer owns them.
  void MoveWindowsTo(CNInterface* target);
  // Enters the cursor unless its name is taken; a cursor not entered is deleted.
  void AddCursor(CNWindow* cursor);
  void AddWindow(CNWindow* window) { windows_.push_back(window); }
  void DeleteWindows();
  void DeleteWindow(CNWindow* window);
  void GetMousePosition(int* x, int* y) const;
  void SetMousePosition(int x, int y);
  void OnMouseMove(int x, int y);
  void OnMouseDown(int button, int x, int y);
  void OnMouseUp(int button, int x, int y);

  const std::vector<CNWindow*>& GetWindows() const { return windows_; }
  const std::map<std::string, CNWindow*>& GetCursors() const { return cursors_; }
  CNWindow* GetCurrentCursor() const { return currentCursor_; }
  CNWindow* GetHoveredWindow() const { return hovered_; }
  bool IsActive() const { return active_ != 0; }
  bool IsInputLocked() const { return inputLocked_ != 0; }

 protected:
  std::vector<CNWindow*> windows_;
  CNWindow* hovered_ = nullptr;
  int mouseX_ = 0;
  int mouseY_ = 0;
  std::map<std::string, CNWindow*> cursors_;
  CNWindow* currentCursor_ = nullptr;
  std::string state_ = "hidden";
  std::uint8_t keepWindows_ = 0;
  std::uint8_t active_ = 0;
  std::uint8_t inputLocked_ = 1;

 private:
  void ReadMouseCommands();
  static void ReportMissingWindow(const std::string& name);
  void ForgetHovered();
};
