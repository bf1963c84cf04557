/*
 * Keeps a score table in memory and mirrors it to the records file and to the windows of the
 * layout. Init loads, sorts and shows it. AddRecord puts a new run in place and sets editRow_,
 * which turns Update into a name editor for that row until Enter or Escape ends it. The name is
 * then stored and the file written, together with BestLevel and HelpShownCounts, which travel in
 * the same file.
 */
#include "game/frontend/NCredits.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/core/NCommandManager.h"
#include "engine/core/StringTable.h"
#include "engine/core/TextHelpers.h"
#include "game/frontend/ScreenTools.h"
#include "game/world/GameBusNames.h"
#include "game/world/WorldState.h"

namespace {
constexpr unsigned char kBackspace = 8;
constexpr unsigned char kEnter = 13;
constexpr unsigned char kEscape = 27;

std::string RowName(const char* prefix, int row) {
  char name[16];
  std::snprintf(name, sizeof name, "%s%d", prefix, row);
  return name;
}

// Row 3 with the name "Ann" and the caret "_" gives "03. Ann_"; longer text is cut at 63
// characters.
void FormatRow(char (&text)[64], int row, const std::string& name, const char* caret) {
  std::snprintf(text, sizeof text, "%02d. %s%s", row, name.c_str(), caret);
}

// This copy is sized by the global array and the one in SaveRecords by the array in RecordsData,
// so the two must stay equally large.
void TakeFileValues(const RecordsData& data) {
  BestLevel = data.bestLevel;
  std::memcpy(HelpShownCounts, data.helpShownCounts, sizeof HelpShownCounts);
}
}  // namespace

HRESULT CNCredits::Init() {
  LoadLayout("credits.int");
  SetState("normal");
  ReadTable();
  SortRecords();
  FillRecordsTable();
  return S_OK;
}

// When the file cannot be read, the defaults are written and read back through the same path. If
// that fails too, the table and the globals are left as they were.
void CNCredits::ReadTable() {
  RecordsData data;
  if (!ReadRecordsFile(data)) {
    WriteRecordsFile(DefaultRecords(StringTable["player"]));
    if (!ReadRecordsFile(data)) return;
  }
  TakeFileValues(data);
  records_ = std::move(data.records);
}

void CNCredits::SortRecords() {
  std::sort(records_.begin(), records_.end(), [](const Record& a, const Record& b) { return a.score > b.score; });
}

int CNCredits::GetLastScore() const { return records_.empty() ? 0 : records_.back().score; }

// The sort moves the new record, so its row is looked up again by name and score, the first match
// winning. A score below those of a full table sorts last and is dropped by pop_back, so no name
// entry starts for it.
int CNCredits::AddRecord(const std::string& name, int score) {
  records_.push_back({name, score});
  SortRecords();
  if (records_.size() > kRecordsShown) records_.pop_back();
  editRow_ = -1;
  for (std::size_t i = 0; i < records_.size(); ++i) {
    if (records_[i].name != name || records_[i].score != score) continue;
    editRow_ = static_cast<int>(i);
    typedName_.clear();
    shownRow_.clear();
    ShowNameEntry(true);
    break;
  }
  FillRecordsTable();
  return editRow_ >= 0 ? editRow_ : static_cast<int>(records_.size());
}

void CNCredits::ShowNameEntry(bool typing) {
  SetState(typing ? "hidden" : "normal");
  frontend::ShowWindow(*this, "hint", typing);
}

void CNCredits::SaveRecords() {
  RecordsData data;
  data.bestLevel = BestLevel;
  std::memcpy(data.helpShownCounts, HelpShownCounts, sizeof data.helpShownCounts);
  data.records = records_;
  WriteRecordsFile(data);
}

void CNCredits::FillRecordsTable() {
  const int rows = std::min<int>(kRecordsShown, static_cast<int>(records_.size()));
  for (int i = 1; i <= rows; ++i) {
    const Record& record = records_[i - 1];
    char text[64];
    FormatRow(text, i, record.name, "");
    frontend::SetWindowText(*this, RowName("save", i), text);
    char score[16];
    // Pads to five digits, so 420 shows as "00420"; larger scores print in full.
    std::snprintf(score, sizeof score, "%05d", static_cast<int>(record.score));
    frontend::SetWindowText(*this, RowName("rec", i), score);
  }
}

bool CNCredits::ReadTypedKeys() {
  const std::vector<Command>* entries = frontend::Entries(bus::kInterfaceChannel);
  if (entries == nullptr) return false;
  bool ended = false;
  for (const Command& entry : *entries) {
    if (entry.command != bus::kKey) continue;
    const auto code = static_cast<unsigned char>(TextToInt(entry.parameter) & 0xFF);
    if (code == kBackspace) {
      // pop_back on an empty string is undefined, so a backspace with nothing typed is passed
      // over.
      if (!typedName_.empty()) typedName_.pop_back();
    } else if (code == kEnter || code == kEscape) {
      ended = true;
    } else if (code >= 0x20 && typedName_.size() < kLongestName) {
      // Control characters have no glyph in the fonts.
      typedName_.push_back(static_cast<char>(code));
    }
  }
  return ended;
}

HRESULT CNCredits::Update(float dt) {
  if (!IsActive()) return S_OK;
  if (editRow_ != -1) {
    caretTimer_ += dt;
    if (caretTimer_ > 1.0f) caretTimer_ = 0.0f;
    const bool ended = ReadTypedKeys();
    // The caret shows while the timer is below 0.5 of its one-second cycle. The frame that ends
    // the entry leaves it out, because that text stays in the row.
    const char* caret = caretTimer_ < 0.5f && !ended ? "_" : "";
    char text[64];
    FormatRow(text, editRow_ + 1, typedName_, caret);
    // The row is set again only when it changed, so a frame of waiting allocates nothing.
    if (shownRow_ != text) {
      shownRow_ = text;
      frontend::SetWindowText(*this, RowName("save", editRow_ + 1), shownRow_);
    }
    if (ended) {
      // The name has to be in records_ before SaveRecords, which writes the file from there.
      records_[editRow_].name = typedName_;
      editRow_ = -1;
      SaveRecords();
      ShowNameEntry(false);
    }
  }
  const HRESULT hr = frontend::UpdateScreen(*this, dt, "NCredits");
  if (FAILED(hr)) return hr;
  frontend::ForEachWindowEvent([this](const std::string& command, const std::string& window) {
    if (command == bus::kMouseUp && window == "menu") {
      CommandManager.Post(bus::kChangeInterfaceChannel, bus::kMainMenuScreen, frontend::PositionText(*this), 0);
    }
  });
  return S_OK;
}
