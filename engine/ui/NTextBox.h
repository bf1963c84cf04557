#pragma once
// Shows a text broken into lines that fit the box, in up to three fonts (normal, lit under the
// pointer, pressed), optionally centred and revealed letter by letter. "#" breaks paragraphs. The
// box itself is never drawn: each frame it prints its lines into its current font.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/NWindow.h"

class CNFont;

class CNTextBox : public CNWindow {
 public:
  CNTextBox(const std::string& name, int width, int height, const std::string& normalFont,
            const std::string& pressedFont, const std::string& litFont, int lineSpacing, bool centred,
            bool typing, float speed);
  ~CNTextBox() override;

  // Loads the fonts "<name>.fnt" with their textures "<name>.tga".
  [[nodiscard]] HRESULT Init() override;
  HRESULT SetText(const std::string& text);
  void AddParagraph(const std::string& paragraph);
  HRESULT Update(float dt) override;
  void SelectFont();
  void ReleaseFonts();
  void OnOver(int x, int y) override;
  void OnOut(int x, int y) override;
  void OnDown(int button) override;
  void OnUp(int button) override;

  CNFont* GetCurrentFont() const { return currentFont_; }
  const std::vector<std::string>& GetLines() const { return lines_; }
  // The height a line takes, its font's cell and the spacing; lines below the box are not printed.
  int GetLineHeight() const;
  int GetTotal() const { return total_; }
  int GetState() const { return state_; }

 private:
  int Measure(const std::string& text) const;
  int CentringOffset(const std::string& line) const;
  void PrintLine(const std::string& line, int lineY);
  void PrintTyping(int lineHeight);
  void PrintAll(int lineHeight);

  CNFont* currentFont_ = nullptr;  // one of the three below
  std::unique_ptr<CNFont> pressedFont_;
  std::unique_ptr<CNFont> litFont_;
  std::string normalName_;
  std::string litName_;
  std::string pressedName_;
  std::vector<std::string> lines_;
  int lineSpacing_;
  bool centred_;
  bool typing_;
  float revealed_ = 0.0f;
  int total_ = 0;
  int state_ = 0;
  float speed_;
  std::unique_ptr<CNFont> normalFont_;
  std::string typedLine_;  // the line being revealed, kept to print without allocating
};
