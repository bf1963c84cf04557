#pragma once
// Recognises messages that came recently, so the diagnostics print each once and then counts.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

class TraceRepeats {
 public:
  static constexpr std::size_t kSlots = 8;
  static constexpr std::size_t kMaxText = 512;

  // Receives each summary line's parts: the message and how often it came.
  using Report = void (*)(std::string_view text, std::uint64_t count, bool total);

  // True when the message is new and should be printed in full.
  bool Note(std::string_view text, Report report);
  void Flush(Report report);

 private:
  struct Slot {
    std::array<char, kMaxText> text{};
    std::size_t length = 0;
    std::uint64_t count = 0;    // 0: slot unused
    std::uint64_t reported = 1;  // the count last printed
    std::uint64_t lastUse = 0;
  };
  static void Close(Slot& slot, Report report);

  std::array<Slot, kSlots> slots_{};
  std::uint64_t clock_ = 0;
};
