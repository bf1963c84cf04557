#pragma once
// The high-score screen: the ten best runs from "Data\records.dat", and the name entry of a new
// high score typed into its row.
#include <vector>

#include "engine/ui/NInterface.h"
#include "game/frontend/RecordsFile.h"

class CNCredits : public CNInterface {
 public:
  HRESULT Init() override;
  HRESULT Update(float dt) override;

  // Inserts the record and starts the name entry on its row; that row's index, or the number of
  // records when none matches.
  int AddRecord(const std::string& name, int score);
  // Writes the file from BestLevel, HelpShownCounts and the first 10 records.
  void SaveRecords();
  void FillRecordsTable();
  // The lowest score of the table; 0 for an empty table.
  int GetLastScore() const;

  const std::vector<Record>& Records() const { return records_; }
  int EditRow() const { return editRow_; }
  const std::string& TypedName() const { return typedName_; }

 private:
  void ReadTable();
  void SortRecords();
  // While a name is typed the buttons take no mouse and the hint asks for the name.
  void ShowNameEntry(bool typing);
  // Applies the frame's typed characters; true when the entry ended.
  bool ReadTypedKeys();

  float caretTimer_ = 0.0f;
  int editRow_ = -1;
  std::vector<Record> records_;
  std::string typedName_;
  std::string shownRow_;  // the edited row's text as last set
};
