/*
 * Parses the text form of an input script into events sorted by frame. ParseInputScript skips
 * blank lines and # comments and hands the others to ParseLine, which checks the words and fills
 * one event. The first faulty line ends the parse, and its number goes into the error text.
 */
#include "tools/harness/InputScript.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <string_view>

namespace harness {
namespace {
// These lists refuse misspelt names here, since the injector would quietly take them for the left
// button or for a window close.
constexpr std::array<std::string_view, 3> kButtons = {"left", "right", "middle"};
constexpr std::array<std::string_view, 5> kWindowEvents = {"focus-lost", "focus-gained", "minimize", "restore",
                                                           "close"};

template <std::size_t N>
bool OneOf(const std::string& word, const std::array<std::string_view, N>& words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

// Parses one non-empty line; returns the fault, or "" when it is good.
std::string ParseLine(const std::string& line, ScriptEvent& event) {
  std::istringstream in(line);
  std::string verb;
  std::string what;
  // A word that is no number fails the read, and "-1" reads well but is refused by the second
  // test.
  if (!(in >> event.frame) || event.frame < 0) return "expected a frame number";
  if (!(in >> verb)) return "expected an action after the frame";
  if (verb == "key") {
    in >> what >> event.name;
    // Failed reads need no check of their own: a missing word leaves its string empty, which fails
    // this test or the key lookup below.
    if (what != "down" && what != "up") return "expected 'key down <name>' or 'key up <name>'";
    // Key names are the ones SDL knows, checked now so a typo stops the parse instead of sending
    // an unknown key later.
    if (SDL_GetScancodeFromName(event.name.c_str()) == SDL_SCANCODE_UNKNOWN) return "unknown key '" + event.name + "'";
    event.kind = what == "down" ? ScriptEvent::Kind::KeyDown : ScriptEvent::Kind::KeyUp;
  } else if (verb == "mouse") {
    in >> what;
    if (what == "move") {
      if (!(in >> event.x >> event.y)) return "expected 'mouse move <x> <y>'";
      event.kind = ScriptEvent::Kind::MouseMove;
    } else if (what == "down" || what == "up") {
      in >> event.name;
      if (!OneOf(event.name, kButtons)) return "expected a button: left, right or middle";
      event.kind = what == "down" ? ScriptEvent::Kind::MouseDown : ScriptEvent::Kind::MouseUp;
    } else {
      return "expected 'mouse move', 'mouse down' or 'mouse up'";
    }
  } else if (verb == "wheel") {
    if (!(in >> event.y)) return "expected 'wheel <notches>'";
    event.kind = ScriptEvent::Kind::Wheel;
  } else if (verb == "text") {
    // Takes the rest of the line, with inner and trailing spaces kept and the blanks before the
    // first character dropped.
    std::getline(in >> std::ws, event.name);
    if (event.name.empty()) return "expected 'text <characters>'";
    event.kind = ScriptEvent::Kind::Text;
  } else if (verb == "window") {
    in >> event.name;
    if (!OneOf(event.name, kWindowEvents)) return "expected a window event: focus-lost, focus-gained, minimize, restore or close";
    event.kind = ScriptEvent::Kind::Window;
  } else {
    return "unknown action '" + verb + "'";
  }
  std::string rest;
  // Leftover words are a fault, so "5 mouse move 10 20 30" gives "unexpected '30'". Text is exempt
  // because it has already taken the whole line.
  if (event.kind != ScriptEvent::Kind::Text && in >> rest) return "unexpected '" + rest + "'";
  return "";
}
}  // namespace

std::optional<InputScript> ParseInputScript(const std::string& text, std::string& error) {
  InputScript script;
  std::istringstream lines(text);
  std::string line;
  // The count includes skipped lines, so the number in an error matches the file.
  for (int number = 1; std::getline(lines, line); ++number) {
    // getline leaves the carriage return of a Windows line ending, which would otherwise end up in
    // a text event.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    // A fresh event per line keeps values of an earlier line from leaking in.
    ScriptEvent event;
    const std::string fault = ParseLine(line, event);
    if (!fault.empty()) {
      error = "line " + std::to_string(number) + ": " + fault;
      return std::nullopt;
    }
    script.push_back(event);
  }
  // The sort must be stable: a key down and its key up in the same frame have to stay in file
  // order.
  std::stable_sort(script.begin(), script.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  return script;
}
}  // namespace harness
