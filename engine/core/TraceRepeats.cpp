/*
 * Remembers the most recent different messages in fixed slots and finds a repeat by comparing
 * text. A new message takes the slot left unused the longest, after that slot's total has been
 * reported.
 */
#include "engine/core/TraceRepeats.h"

#include <algorithm>
#include <cstring>

namespace {
bool IsMilestone(std::uint64_t count) {
  while (count >= 10 && count % 10 == 0) count /= 10;
  return count == 1;
}
}  // namespace

void TraceRepeats::Close(Slot& slot, Report report) {
  // A message seen 13 times was last reported at 10, so its total is still due; one seen once or
  // exactly 10 times needs none.
  if (slot.count > slot.reported) report(std::string_view(slot.text.data(), slot.length), slot.count, true);
  slot = Slot{};
}

bool TraceRepeats::Note(std::string_view text, Report report) {
  // Cut to fit a slot, so messages that agree in their first kMaxText characters count as one.
  text = text.substr(0, kMaxText);
  ++clock_;
  for (Slot& slot : slots_) {
    if (slot.count != 0 && std::string_view(slot.text.data(), slot.length) == text) {
      slot.lastUse = clock_;
      if (IsMilestone(++slot.count)) {
        report(text, slot.count, false);
        slot.reported = slot.count;
      }
      return false;
    }
  }
  // Unused slots have lastUse 0 and are taken first.
  Slot& oldest = *std::min_element(slots_.begin(), slots_.end(),
                                   [](const Slot& a, const Slot& b) { return a.lastUse < b.lastUse; });
  Close(oldest, report);
  std::memcpy(oldest.text.data(), text.data(), text.size());
  oldest.length = text.size();
  oldest.count = 1;
  oldest.lastUse = clock_;
  return true;
}

void TraceRepeats::Flush(Report report) {
  for (Slot& slot : slots_) Close(slot, report);
}
