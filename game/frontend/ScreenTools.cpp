/*
 * Small helpers through which a screen reaches its windows by name, reads the frame's command
 * entries and takes numbers out of names. The window setters share one pattern: look the name up
 * as the needed type and do nothing when the lookup gives null.
 */
#include "game/frontend/ScreenTools.h"

#include <cstdio>
#include <cstring>

#include "engine/core/NFileSearcher.h"
#include "engine/core/Trace.h"
#include "engine/ui/NTextBox.h"
#include "engine/ui/NWindow.h"

namespace frontend {

std::string PositionText(const CNInterface& screen) {
  int x = 0, y = 0;
  screen.GetMousePosition(&x, &y);
  // Room for the longest case: two numbers of 11 characters, the comma and the end mark make 24.
  char text[32];
  std::snprintf(text, sizeof text, "%d,%d", x, y);
  return text;
}

void ShowWindow(const CNInterface& screen, const std::string& name, bool visible) {
  if (CNWindow* window = screen.FindWindowAs<CNWindow>(name)) window->SetVisible(visible);
}

void EnableWindow(const CNInterface& screen, const std::string& name, bool enabled) {
  if (CNWindow* window = screen.FindWindowAs<CNWindow>(name)) window->SetEnabled(enabled);
}

void SetWindowText(const CNInterface& screen, const std::string& name, const std::string& text) {
  if (CNTextBox* box = screen.FindWindowAs<CNTextBox>(name)) box->SetText(text);  // a box without font shows nothing
}

const std::vector<Command>* Entries(const std::string& channel) { return CommandManager.Get(channel); }

int ReleasesOf(const std::string& action) {
  const std::vector<Command>* entries = Entries(bus::kKeyboardChannel);
  if (entries == nullptr) return 0;
  int count = 0;
  for (const Command& entry : *entries) {
    if (entry.command == action && entry.parameter == bus::kKeyUp) ++count;
  }
  return count;
}

HRESULT UpdateScreen(CNInterface& screen, float dt, const char* source) {
  // The qualified name runs the base class's own update; a virtual call would re-enter a screen's
  // override that calls this helper.
  const HRESULT hr = screen.CNInterface::Update(dt);
  if (FAILED(hr)) (void)ReportError(hr, source);
  return hr;
}

int NumberAfter(const std::string& name, const char* prefix) {
  const std::size_t length = std::strlen(prefix);
  // At most four digits may follow the prefix, so the sum below cannot overflow. With prefix
  // "save", "save12" gives 12, while "save", "save1x" and "save12345" give 0, and so does "save0".
  if (name.compare(0, length, prefix) != 0 || name.size() == length || name.size() > length + 4) return 0;
  int number = 0;
  for (std::size_t i = length; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return 0;
    number = number * 10 + (name[i] - '0');
  }
  return number;
}

bool FileExists(const char* pattern) { return SUCCEEDED(CNFileSearcher(pattern).FindFirst()); }

}  // namespace frontend
