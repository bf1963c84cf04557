#pragma once
// The base of every screen: windows drawn in list order and offered the mouse from the last, cursor
// windows by name, a state that picks the cursor ("hidden": none, mouse muted), and the active and
// input-locked flags the screen manager switches.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/NGameEntity.h"
#include "engine/ui/NWindow.h"

class CNInterface : public CNGameEntity {
 public:
  using WindowList = std::vector<std::unique_ptr<CNWindow>>;
  using CursorMap = std::map<std::string, std::unique_ptr<CNWindow>>;

  CNInterface() = default;
  ~CNInterface() override;
  CNInterface(const CNInterface&) = delete;
  CNInterface& operator=(const CNInterface&) = delete;

  [[nodiscard]] HRESULT Init() override { return S_OK; }
  // Reads the frame's "mouse" commands unless input is locked, then updates the windows and the
  // current cursor; the first failure is reported and returned.
  HRESULT Update(float dt) override;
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
  // Builds the screen from a layout file of the screen size's folder: its windows replace the
  // screen's and its cursors join them. The one way every screen loads its layout. The pictures
  // load when the screen first draws them, so a screen not yet shown costs no texture memory.
  void LoadLayout(const std::string& file);
  // Replaces target's window list with this one's and merges the cursors into it (one of a name
  // already there replaces it); this interface is left with neither.
  void MoveWindowsTo(CNInterface* target);
  // Enters the cursor unless its name is taken; a cursor not entered is deleted.
  void AddCursor(std::unique_ptr<CNWindow> cursor);
  // Appends the window to the list, which owns it from now on.
  CNWindow* AddWindow(std::unique_ptr<CNWindow> window);
  void DeleteWindows();
  void DeleteWindow(CNWindow* window);
  // Takes the window out of the list without deleting it; null when it is not listed.
  std::unique_ptr<CNWindow> TakeWindow(CNWindow* window);
  void GetMousePosition(int* x, int* y) const;
  void SetMousePosition(int x, int y);
  void OnMouseMove(int x, int y);
  void OnMouseDown(int button, int x, int y);
  void OnMouseUp(int button, int x, int y);

  const WindowList& GetWindows() const { return windows_; }
  const CursorMap& GetCursors() const { return cursors_; }
  CNWindow* GetCurrentCursor() const { return currentCursor_; }
  CNWindow* GetHoveredWindow() const { return hovered_; }
  bool IsActive() const { return active_ != 0; }
  bool IsInputLocked() const { return inputLocked_ != 0; }

 protected:
  WindowList windows_;
  CNWindow* hovered_ = nullptr;
  int mouseX_ = 0;
  int mouseY_ = 0;
  CursorMap cursors_;
  CNWindow* currentCursor_ = nullptr;
  std::string state_ = "hidden";
  std::uint8_t active_ = 0;
  std::uint8_t inputLocked_ = 1;

 private:
  void ReadMouseCommands();
  static void ReportMissingWindow(const std::string& name);
  void ForgetHovered();
  WindowList::iterator Listed(const CNWindow* window);
};
