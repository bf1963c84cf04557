/*
 * Wraps a string into lines once and prints them again each frame into a font, which does the
 * drawing. Init loads the fonts, SetText splits and wraps the text with the current font's widths,
 * and Update prints the lines that fit the height. The mouse hooks set state_, from which
 * SelectFont picks the current font. Init therefore has to come before SetText, and a later font
 * change keeps the line breaks already made.
 */
#include "engine/ui/NTextBox.h"

#include <algorithm>
#include <cmath>

#include "engine/core/NLoader.h"
#include "engine/core/NStringSplitter.h"
#include "engine/core/TextHelpers.h"
#include "engine/core/Trace.h"
#include "engine/ui/InitFailures.h"
#include "engine/ui/NFont.h"
#include "engine/ui/WidgetSounds.h"

namespace {
// One base name serves both files: "title" loads title.fnt with title.tga. The result is null when
// the font cannot be loaded.
std::unique_ptr<CNFont> LoadNamedFont(const std::string& name) {
  CNLoader loader;
  return loader.LoadFont(name + ".fnt", name + ".tga", "font.fx", 0);
}

// A speed from a layout may be anything; a reveal only ever moves forward.
float RevealSpeed(float speed) { return std::isfinite(speed) && speed > 0.0f ? speed : 0.0f; }
}  // namespace

CNTextBox::CNTextBox(const std::string& name, int width, int height, const std::string& normalFont,
                     const std::string& pressedFont, const std::string& litFont, int lineSpacing, bool centred,
                     bool typing, float speed)
    : CNWindow(name),
      normalName_(normalFont),
      litName_(litFont),
      pressedName_(pressedFont),
      lineSpacing_(lineSpacing),
      centred_(centred),
      typing_(typing),
      speed_(RevealSpeed(speed)) {
  width_ = width;
  height_ = height;
  LoadWidgetSounds(*this);
}

CNTextBox::~CNTextBox() { ReleaseFonts(); }

// Clears currentFont_ along with the fonts, since it points into one of them; Update and Measure
// check it for null. The lines go too, so the text has to be set again after a new Init.
void CNTextBox::ReleaseFonts() {
  lines_.clear();
  currentFont_ = nullptr;
  normalFont_.reset();
  litFont_.reset();
  pressedFont_.reset();
}

HRESULT CNTextBox::Init() {
  normalFont_ = LoadNamedFont(normalName_);
  currentFont_ = normalFont_.get();
  if (!litName_.empty()) litFont_ = LoadNamedFont(litName_);
  if (!pressedName_.empty()) pressedFont_ = LoadNamedFont(pressedName_);
  return TakeWidgetInitFailure() ? E_FAIL : S_OK;
}

// Cuts off the fraction, so 12.9 becomes 12. Without a font, or with a width that is not finite,
// the result is 0.
int CNTextBox::Measure(const std::string& text) const {
  if (currentFont_ == nullptr) return 0;
  // Truncated like the widths the wrapping compares; absurd font files cannot overflow it.
  const float width = currentFont_->MeasureText(text);
  return std::isfinite(width) ? static_cast<int>(std::clamp(width, -1.0e9f, 1.0e9f)) : 0;
}

HRESULT CNTextBox::SetText(const std::string& text) {
  lines_.clear();
  revealed_ = 0.0f;
  total_ = 0;
  CNStringSplitter paragraphs(text, "#", false);
  std::string paragraph;
  while (paragraphs.GetNext(paragraph)) AddParagraph(paragraph);
  return S_OK;
}

// Greedy wrapping. In a box 100 wide with a space of 5, words of 40, 40 and 30 take the line to
// 45, then 90; 90 + 30 reaches 100, so the third word starts a new line at 35.
void CNTextBox::AddParagraph(const std::string& paragraph) {
  std::string trimmed = paragraph;
  Trim(trimmed);
  // A blank paragraph keeps its place as an empty line and adds nothing to total_.
  if (trimmed.empty()) {
    lines_.emplace_back();
    return;
  }
  const int space = Measure(" ");
  CNStringSplitter words(paragraph, " ", false);
  std::string word, line;
  int lineWidth = 0;
  auto finishLine = [this, &line] {
    // Trimmed before counting, so total_ stays the sum of the stored line lengths that PrintTyping
    // walks through.
    Trim(line);
    total_ += static_cast<int>(line.size());
    lines_.push_back(line);
  };
  while (words.GetNext(word)) {
    const int wordWidth = Measure(word);
    if (lineWidth + wordWidth >= width_) {
      finishLine();
      line = word + " ";
      lineWidth = space + wordWidth;
    } else {
      line += word + " ";
      lineWidth += wordWidth + space;
    }
  }
  finishLine();
}

int CNTextBox::CentringOffset(const std::string& line) const {
  return centred_ ? (width_ - Measure(line)) / 2 : 0;
}

void CNTextBox::PrintLine(const std::string& line, int lineY) {
  const HRESULT hr = currentFont_->Print(static_cast<float>(x_ + CentringOffset(line)),
                                         static_cast<float>(y_ + lineY), line);
  if (FAILED(hr)) TraceSink("can't print text\n");
}

// With lines "abcd" and "efg" and revealed_ at 5.5, the first is printed whole and the second as
// "e_", since 5 - 4 leaves one character.
void CNTextBox::PrintTyping(int lineHeight) {
  int lineY = 0;
  int printed = 0;
  for (const std::string& line : lines_) {
    if (lineY + lineHeight > height_) return;
    const auto length = static_cast<int>(line.size());
    if (revealed_ - static_cast<float>(printed) >= static_cast<float>(length)) {
      PrintLine(line, lineY);
      printed += length;
      lineY += lineHeight;
      continue;
    }
    const int shown = std::clamp(static_cast<int>(revealed_) - printed, 0, length);
    typedLine_.assign(line, 0, static_cast<std::size_t>(shown));
    typedLine_ += '_';
    // Centred on the whole line, so the text does not shift while it is typed.
    const HRESULT hr = currentFont_->Print(static_cast<float>(x_ + CentringOffset(line)),
                                           static_cast<float>(y_ + lineY), typedLine_);
    if (FAILED(hr)) TraceSink("can't print text\n");
    return;
  }
}

void CNTextBox::PrintAll(int lineHeight) {
  int lineY = 0;
  for (const std::string& line : lines_) {
    if (lineY + lineHeight > height_) return;
    PrintLine(line, lineY);
    lineY += lineHeight;
  }
}

int CNTextBox::GetLineHeight() const {
  if (currentFont_ == nullptr) return lineSpacing_;
  return static_cast<int>(std::clamp(currentFont_->GetCellHeight(), 0.0f, 1.0e6f)) + lineSpacing_;
}

HRESULT CNTextBox::Update(float dt) {
  if (!visible_ || currentFont_ == nullptr) return S_OK;
  // The font collects what is printed, so last frame's text must go first. The counts are
  // refreshed after printing and before the font's own Update, which works from them.
  currentFont_->ClearText();
  const int lineHeight = GetLineHeight();
  if (typing_ && revealed_ < static_cast<float>(total_)) {
    // Speed 20 and a dt of 0.1 reveal 2 more characters. Once total_ is reached, the next frame
    // takes the PrintAll branch.
    revealed_ = std::min(revealed_ + speed_ * dt, static_cast<float>(total_) + 1.0f);
    PrintTyping(lineHeight);
  } else {
    PrintAll(lineHeight);
  }
  currentFont_->UpdateCounts();
  return currentFont_->Update(dt);
}

// A lit or pressed font that is null falls back to the normal one, whatever state_ says.
void CNTextBox::SelectFont() {
  if (state_ == 1 && litFont_ != nullptr) {
    currentFont_ = litFont_.get();
  } else if (state_ == 2 && pressedFont_ != nullptr) {
    currentFont_ = pressedFont_.get();
  } else {
    currentFont_ = normalFont_.get();
  }
}

void CNTextBox::OnOver(int, int) {
  if (!litName_.empty()) {
    // The sound belongs to the change of state, so repeated calls while the box is lit stay
    // silent.
    if (state_ != 1) PlayWidgetSound(*this, "over");
    state_ = 1;
  } else {
    state_ = 0;
  }
  SelectFont();
}

void CNTextBox::OnOut(int, int) {
  state_ = 0;
  SelectFont();
}

void CNTextBox::OnDown(int) {
  // Pressed look if a pressed font is named, else the lit one, else normal.
  state_ = !pressedName_.empty() ? 2 : !litName_.empty() ? 1 : 0;
  SelectFont();
}

void CNTextBox::OnUp(int) {
  if (!litName_.empty()) {
    state_ = 1;
    PlayWidgetSound(*this, "click");
  } else {
    state_ = 0;
  }
  SelectFont();
}
