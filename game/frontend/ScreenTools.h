#pragma once
// What every front-end screen does the same way: read the frame's window events and released keys,
// and reach its windows by name without trusting the layout.
#include <string>

#include "engine/core/BusNames.h"
#include "engine/core/NCommandManager.h"
#include "engine/ui/NInterface.h"

namespace frontend {

// The screen's mouse position as the position text "x,y" of a screen change.
std::string PositionText(const CNInterface& screen);

// Null-safe changes of a named window: a missing one is reported and left out.
void ShowWindow(const CNInterface& screen, const std::string& name, bool visible);
void EnableWindow(const CNInterface& screen, const std::string& name, bool enabled);
void SetWindowText(const CNInterface& screen, const std::string& name, const std::string& text);

// The frame's entries of a channel, or null.
const std::vector<Command>* Entries(const std::string& channel);

// Calls handle(command, windowName) for every "window" entry of this frame, in posting order.
template <class Handler>
void ForEachWindowEvent(Handler handle) {
  const std::vector<Command>* entries = Entries(bus::kWindowChannel);
  if (entries == nullptr) return;
  // Handlers post to other channels only, so the walk sees a stable list.
  for (const Command& entry : *entries) handle(entry.command, entry.parameter);
}

// How many "keyboard" entries of this frame release the action.
int ReleasesOf(const std::string& action);

// Runs the base update; a failure is reported under source and returned.
[[nodiscard]] HRESULT UpdateScreen(CNInterface& screen, float dt, const char* source);

// The update of a screen that only reacts to its windows: nothing while it is inactive, else the
// base update and then handle(command, windowName) for each "window" entry of the frame.
template <class Handler>
[[nodiscard]] HRESULT UpdateAndReadWindows(CNInterface& screen, float dt, const char* source, Handler handle) {
  if (!screen.IsActive()) return S_OK;
  const HRESULT hr = UpdateScreen(screen, dt, source);
  if (FAILED(hr)) return hr;
  ForEachWindowEvent(handle);
  return S_OK;
}

// "prefix%d" read from name, e.g. 5 from "save5"; 0 when name is not of that form.
int NumberAfter(const std::string& name, const char* prefix);

// Whether a file (or folder) matches the search pattern.
bool FileExists(const char* pattern);

}  // namespace frontend
