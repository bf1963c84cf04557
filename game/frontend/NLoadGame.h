#pragma once
// The eleven level starts a run can resume from: slot 1 is the first level, slots 2 to 11 the
// save files the level ends write. Hovering a slot describes it; a click chooses its level.
#include "engine/ui/NInterface.h"
#include "game/frontend/SaveSlotReader.h"

constexpr int kSaveSlots = 11;

class CNLoadGame : public CNInterface {
 public:
  HRESULT Init() override;
  HRESULT Update(float dt) override;
  void SetActive(bool active) override;
  // Enables the slots whose file exists, with the enabled or greyed font.
  void RefreshSaveSlots();

  const SaveSlot& Slot(int index) const { return slots_[index]; }

 private:
  void ReadSlots();
  void ShowDescription(bool shown);

  SaveSlot slots_[kSaveSlots];
};

// The description of a saved run, "#" between paragraphs.
std::string DescribeSlot(const SaveSlot& slot);
