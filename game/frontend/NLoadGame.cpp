#include "game/frontend/NLoadGame.h"

#include <cstdio>

#include "engine/core/NCommandManager.h"
#include "engine/core/StringTable.h"
#include "engine/ui/NFont.h"
#include "engine/ui/NTextBox.h"
#include "game/frontend/RunValues.h"
#include "game/frontend/ScreenTools.h"
#include "game/world/GameBusNames.h"
#include "game/world/WorldState.h"

namespace {
struct Armament {
  int shipForm;
  int forward;  // guns of the first line
  int side;     // guns of the second line, 0 for none
};

// A form missing here, such as 1 to 5, gets no gun lines in DescribeSlot. List a form once only:
// the loop there does not stop at a match.
constexpr Armament kArmaments[] = {{0, 1, 0},  {6, 1, 1},  {7, 2, 0},  {8, 3, 0}, {9, 2, 1},
                                   {10, 3, 1}, {11, 1, 3}, {12, 2, 3}, {13, 3, 3}};

std::string Number(int value) {
  char text[16];
  std::snprintf(text, sizeof text, " %d", value);
  return text;
}

// Form 9 has 2 and 1 guns, so its first line uses "bullets" and its second "bullet"; a count of 0
// is put in words without a number.
std::string GunCount(int count) {
  if (count == 0) return " " + StringTable["no_bullets"];
  return Number(count) + " " + StringTable[count == 1 ? "bullet" : "bullets"];
}

std::string SlotName(int n) {
  char name[16];
  std::snprintf(name, sizeof name, "save%d", n);
  return name;
}
}  // namespace

std::string DescribeSlot(const SaveSlot& slot) {
  std::string text = StringTable["about"] + "##" + StringTable["about1"] + Number(slot.coins) + "#" +
                     StringTable["about2"] + Number(slot.player1Lives) + "#";
  for (const Armament& armament : kArmaments) {
    if (armament.shipForm != slot.player1ShipForm) continue;
    text += "#" + StringTable["about6"] + GunCount(armament.forward) + "#" + StringTable["about7"] +
            GunCount(armament.side);
  }
  text += "##" + StringTable["about3"] + Number(slot.maxLives) + "#" + StringTable["about4"] + Number(slot.maxDrones) +
          "#" + StringTable["about5"] + Number(slot.maxHeldCorpses);
  return text;
}

HRESULT CNLoadGame::Init() {
  LoadLayout("load.int");
  SetState("normal");
  RefreshSaveSlots();
  return S_OK;
}

void CNLoadGame::RefreshSaveSlots() {
  for (int n = 1; n <= kSaveSlots; ++n) {
    const bool enabled = n == 1 || SaveSlotExists(n);
    CNTextBox* box = FindWindowAs<CNTextBox>(SlotName(n));
    if (box == nullptr) continue;
    box->SetEnabled(enabled);
    if (CNFont* font = box->GetCurrentFont()) font->NameTexture(enabled ? "derby.tga" : "derby3.tga", 0);
  }
}

void CNLoadGame::ReadSlots() {
  slots_[0] = StartSlot();
  // Slots count from 1 and the array from 0: save5 is read into slots_[4].
  for (int i = 1; i < kSaveSlots; ++i) ReadSaveSlot(i + 1, slots_[i]);
}

void CNLoadGame::ShowDescription(bool shown) {
  frontend::ShowWindow(*this, "help", shown);
  frontend::ShowWindow(*this, "text", shown);
}

void CNLoadGame::SetActive(bool active) {
  CNInterface::SetActive(active);
  // Hidden on showing as well as on hiding, so no text from an earlier hover remains.
  ShowDescription(false);
  // The slots are shown only while the screen is; hiding it reads nothing.
  if (active) ReadSlots();
}

HRESULT CNLoadGame::Update(float dt) {
  return frontend::UpdateAndReadWindows(
      *this, dt, "NLoadGame", [this](const std::string& command, const std::string& window) {
        const int n = frontend::NumberAfter(window, "save");
        const bool slot = n >= 1 && n <= kSaveSlots;
        if (command == bus::kMouseUp && window == "menu") {
          CommandManager.Post(bus::kReturnInterfaceChannel, "", frontend::PositionText(*this), 0);
        } else if (command == bus::kMouseUp && slot) {
          CurrentLevel = n - 1;
          CommandManager.Post(bus::kChangeInterfaceChannel, bus::kSelectLevelScreen, frontend::PositionText(*this), 0);
        } else if (command == bus::kMouseOver && slot && n != 1) {
          frontend::SetWindowText(*this, "text", DescribeSlot(slots_[n - 1]));
          ShowDescription(true);
        } else if (command == bus::kMouseOut) {
          ShowDescription(false);
        }
      });
}
