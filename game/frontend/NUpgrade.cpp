#include "game/frontend/NUpgrade.h"

#include <cstdio>

#include "engine/core/Config.h"
#include "engine/core/NCommandManager.h"
#include "engine/core/StringTable.h"
#include "game/frontend/RunValues.h"
#include "game/frontend/ScreenTools.h"
#include "game/frontend/ShownLimits.h"
#include "game/world/GameBusNames.h"
#include "game/world/WorldState.h"

namespace {
constexpr int kShopHelpPage = 15;
constexpr std::int32_t kNoCap = -1;

// value and cost point at world-state globals, so a purchase takes effect at once and a price is
// read afresh at each use.
struct Item {
  const char* buy;
  const char* cross;
  const char* price;
  const char* coin;  // null: the item has no coin window
  const char* count;
  std::int32_t* value;
  std::int32_t* cost;
  std::int32_t cap;
};

const Item kItems[] = {
    {"buy1", "cross1", "lives_price", "lives_coin", "lives_count", &MaxLives, &LivesPrice, kLivesCap},
    {"buy2", "cross2", "drones_price", "drones_coin", "drones_count", &MaxDrones, &DronesPrice, kDronesCap},
    {"buy3", "cross3", "sticks_price", nullptr, "sticks_count", &MaxHeldCorpses, &HeldCorpsesPrice, kNoCap},
};

bool AtCap(const Item& item) { return item.cap != kNoCap && *item.value >= item.cap; }

std::string Formatted(const char* format, int value) {
  // Even "help" followed by the longest int fits with its terminator: 4 + 11 + 1 = 16.
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}
}  // namespace

HRESULT CNUpgrade::Init() {
  LoadLayout("upgrade.int");
  SetState("normal");
  return S_OK;
}

void CNUpgrade::SetActive(bool active) {
  CNInterface::SetActive(active);
  if (!active) return;
  // After a level end whose save failed, the run goes on with what the level ended with.
  SaveSlot slot = StartSlot();
  if (CurrentLevel > 0) {
    const SaveSlot* unsaved = UnsavedSlot(CurrentLevel + 1);
    if (unsaved != nullptr) {
      slot = *unsaved;
    } else {
      ReadSaveSlot(CurrentLevel + 1, slot);
    }
  }
  ApplySlot(slot);
  RefreshShop();
  ShowHelp(Config.Helpers != 0 && HelpShownCounts[kShopHelpPage] == 0 ? kShopHelpPage : -1);
}

void CNUpgrade::RefreshShop() {
  frontend::SetWindowText(*this, "coins", Formatted("%05d", Coins));
  for (const Item& item : kItems) {
    frontend::SetWindowText(*this, item.count, Formatted("%02d", *item.value));
    frontend::SetWindowText(*this, item.price, Formatted("%04d", *item.cost));
    // An item at its cap loses its button, price and coin windows and shows no cross. One that is
    // only too dear keeps them, with the button disabled and the cross shown.
    const bool offered = !AtCap(item);
    const bool affordable = Coins >= *item.cost;
    frontend::ShowWindow(*this, item.buy, offered);
    frontend::ShowWindow(*this, item.price, offered);
    if (item.coin != nullptr) frontend::ShowWindow(*this, item.coin, offered);
    frontend::EnableWindow(*this, item.buy, offered && affordable);
    frontend::ShowWindow(*this, item.cross, offered && !affordable);
  }
}

void CNUpgrade::ShowHelpersToggle() {
  frontend::ShowWindow(*this, "control2", Config.Helpers != 0);
  frontend::ShowWindow(*this, "control", Config.Helpers == 0);
}

void CNUpgrade::ShowHelp(int page) {
  if (page < 0 || page >= kHelpPages) {
    for (const char* name : {"help", "text", "control", "control2", "helpers"})
      frontend::ShowWindow(*this, name, false);
    return;
  }
  // SetActive asks for a count of 0, so after this it no longer opens the shop page by itself.
  ++HelpShownCounts[page];
  for (const char* name : {"helpers", "help", "text"}) frontend::ShowWindow(*this, name, true);
  ShowHelpersToggle();
  frontend::SetWindowText(*this, "text", StringTable[Formatted("help%d", page)]);
}

HRESULT CNUpgrade::Update(float dt) {
  return frontend::UpdateAndReadWindows(*this, dt, "NUpgrade",
                                        [this](const std::string& command, const std::string& window) {
                                          if (command == bus::kMouseUp) OnRelease(window);
                                        });
}

void CNUpgrade::OnRelease(const std::string& window) {
  for (const Item& item : kItems) {
    if (window != item.buy) continue;
    // Checked again here: two buttons released in one frame post two clicks before the
    // refresh after the first can disable the button.
    if (AtCap(item) || Coins < *item.cost) return;
    *item.value += 1;
    Coins -= *item.cost;
    RefreshShop();
    return;
  }
  if (window == "control" || window == "control2") {
    Config.Helpers = Config.Helpers != 0 ? 0 : 1;
    ShowHelpersToggle();
  } else if (window == "menu") {
    CommandManager.Post(bus::kChangeInterfaceChannel, bus::kLoadingScreen, "0,0", 0);
  }
}
