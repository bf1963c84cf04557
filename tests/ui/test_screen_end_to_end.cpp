// A screen built from the widget layout over the game's interface art, driven by injected system events through the
// real pump, input, screen and renderer, checked on the drawn frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/app/NApp.h"
#include "engine/core/AppState.h"
#include "engine/core/Config.h"
#include "engine/core/NCommandManager.h"
#include "engine/core/StringTable.h"
#include "engine/render/NGraphics.h"
#include "engine/ui/NButton.h"
#include "engine/ui/NFont.h"
#include "engine/ui/NInput.h"
#include "engine/ui/NInterface.h"
#include "engine/ui/NTextBox.h"
#include "platform/gpu/FramePng.h"
#include "platform/system/Window.h"
#include "tests/support/TestWindow.h"
#include "tools/harness/EventInjector.h"
#include "tools/harness/GameFolder.h"
#include "tools/harness/RunEnvironment.h"
#include "tools/testdata/WidgetLayout.h"

namespace {
constexpr int Width = 640;
constexpr int Height = 480;

// The widget layout with a one-line name entry fed by the typed characters.
class EntryScreen : public CNInterface {
 public:
  HRESULT Init() override {
    LoadLayout("uitest.int");
    SetState("normal");
    return S_OK;
  }
  HRESULT Update(float dt) override {
    if (std::vector<Command>* keys = CommandManager.Get("interface")) {
      for (const Command& key : *keys) Type(std::atoi(key.parameter.c_str()));
    }
    return CNInterface::Update(dt);
  }
  std::string name;
  std::string accepted;

 private:
  void Type(int code) {
    if (code == 8 && !name.empty()) name.pop_back();
    if (code == 13) accepted = name;
    if (code == 27) name.clear();
    if (code >= 32 && code <= 255) name += static_cast<char>(code);
    if (auto* entry = dynamic_cast<CNTextBox*>(FindWindow("entry"))) entry->SetText("Name: " + name);
  }
};

struct Rgb {
  int r, g, b;
};

class ScreenEndToEnd : public testing::Test {
 protected:
  void SetUp() override {
    Config.BitsPerPixel = 32;
    Config.Mouse = 0.0f;
    StringTable["uitest_caption"] = "Skyvarre";
    StringTable["uitest_body"] = "Hover the button, press it and type a name. Text is wrapped to the box#and "
                                 "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0!";  // "Привет, мир!" in Windows-1251
    StringTable["uitest_ok"] = "OK";
    StringTable["uitest_entry"] = "Name: ";
    testdata::WriteWidgetLayout(folder_.Path());
    window_ = CreateTestWindow("ScreenTest", Width, Height, &CNApp::WindowProc);
    ASSERT_NE(window_, nullptr);
    ASSERT_EQ(Graphics.Init(window_), S_OK);
    ASSERT_EQ(input_.Init(nullptr, window_), S_OK);
    AppActive = 1;
    screen_.Init();
    screen_.SetActive(true);
  }

  void TearDown() override {
    screen_.DeleteWindows();
    input_.Release();
    Graphics.Release();
  }

  void Inject(harness::ScriptEvent::Kind kind, const std::string& name, int x = 0, int y = 0) {
    harness::ScriptEvent event;
    event.kind = kind;
    event.name = name;
    event.x = x;
    event.y = y;
    injector_.Inject(event);
  }

  // One frame in the order of the game's: messages, input, the screen, drawing, ageing.
  std::vector<std::string> Frame() {
    CommandManager.Update();
    MSG message;
    while (platform::PeekMessage(message)) platform::DispatchMessage(message);
    AppActive = 1;
    EXPECT_EQ(input_.Update(), S_OK);
    EXPECT_EQ(screen_.Update(1.0f / 60.0f), S_OK);
    EXPECT_EQ(Graphics.Render(), S_OK);
    Graphics.GetDevice()->ReadBackBuffer(&frame_);
    std::vector<std::string> posts;
    if (std::vector<Command>* entries = CommandManager.Get("window")) {
      for (const Command& c : *entries) posts.push_back(c.command + " " + c.parameter);
    }
    return posts;
  }

  Rgb Pixel(int x, int y) const {
    const std::uint32_t p = frame_[static_cast<std::size_t>(y) * Width + x];
    return Rgb{static_cast<int>(p >> 16 & 0xFF), static_cast<int>(p >> 8 & 0xFF), static_cast<int>(p & 0xFF)};
  }
  // Pixels bright enough to be glyph ink inside a rectangle.
  int InkIn(int left, int top, int right, int bottom) const {
    int ink = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        const Rgb p = Pixel(x, y);
        if (p.r > 150 && p.g > 150 && p.b > 150) ++ink;
      }
    }
    return ink;
  }
  CNWindow* Find(const char* name) { return screen_.FindWindow(name); }

  harness::GameFolder folder_{SKYVARRE_GAME_DATA_DIR};
  harness::RunEnvironment environment_{folder_.Path()};
  HWND window_ = nullptr;
  CNInput input_;
  EntryScreen screen_;
  harness::EventInjector injector_;
  std::vector<std::uint32_t> frame_;
};
using Posts = std::vector<std::string>;
using Kind = harness::ScriptEvent::Kind;
}  // namespace

TEST_F(ScreenEndToEnd, ALayoutsAndItsFontsPicturesLoadWhenTheScreenFirstDrawsThem) {
  const auto* caption = dynamic_cast<CNTextBox*>(Find("caption"));
  ASSERT_NE(caption, nullptr);
  ASSERT_NE(caption->GetCurrentFont(), nullptr);
  const std::string pictures[] = {Find("back")->GetTextureName(0), caption->GetCurrentFont()->GetTextureName(0)};
  for (const std::string& picture : pictures) {
    ASSERT_FALSE(picture.empty());
    EXPECT_EQ(Graphics.GetTextureManager()->GetImageInfo(picture).width, 0) << picture;
  }
  Frame();
  for (const std::string& picture : pictures) {
    EXPECT_GT(Graphics.GetTextureManager()->GetImageInfo(picture).width, 0) << picture;
  }
  // Drawn in the same frame: the panel's middle is not the cleared black, the caption has ink.
  const Rgb p = Pixel(Width / 2, 60);
  EXPECT_GT(p.r + p.g + p.b, 0);
  EXPECT_GT(InkIn(0, 0, Width, Height / 2), 0);
}

TEST_F(ScreenEndToEnd, HoverPressTypeAndDraw) {
  ASSERT_NE(Find("ok"), nullptr);
  auto* button = dynamic_cast<CNButton*>(Find("ok"));
  ASSERT_NE(button, nullptr);
  Frame();
  const Rgb normalFill = Pixel(212, 350);

  // The pointer over the button: hover look and "mouse_over".
  Inject(Kind::MouseMove, "", 214, 337);
  EXPECT_EQ(Frame(), Posts{"mouse_over ok"});
  EXPECT_EQ(button->GetLook(), CNButton::Lit);
  const Rgb litFill = Pixel(212, 350);
  EXPECT_GT(litFill.g, normalFill.g + 20);
  EXPECT_GT(litFill.b, normalFill.b + 20);

  // The cursor's tip is at the pointer: pale arrow ink just inside it, none left of it.
  const Rgb tip = Pixel(214 + 2, 337 + 6);
  EXPECT_GT(tip.r, 170);
  EXPECT_GT(tip.b, 200);
  const Rgb leftOfTip = Pixel(214 - 3, 337 + 6);
  EXPECT_LT(leftOfTip.r, 100);

  // Press and release.
  Inject(Kind::MouseDown, "left");
  EXPECT_EQ(Frame(), Posts{"mouse_down ok"});
  EXPECT_EQ(button->GetLook(), CNButton::Pressed);
  Inject(Kind::MouseUp, "left");
  EXPECT_EQ(Frame(), Posts{"mouse_up ok"});
  EXPECT_EQ(button->GetLook(), CNButton::Lit);

  // Typing: ASCII, Cyrillic as Windows-1251 bytes, Backspace, Enter and Esc.
  Inject(Kind::Text, "Ada \xD0\x96\xD0\xB8\xD0\xBC");  // "Ada Жим" in UTF-8
  Frame();
  EXPECT_EQ(screen_.name, "Ada \xC6\xE8\xEC");
  Inject(Kind::KeyDown, "Backspace");
  Inject(Kind::KeyUp, "Backspace");
  Inject(Kind::KeyDown, "Return");
  Inject(Kind::KeyUp, "Return");
  Frame();
  EXPECT_EQ(screen_.accepted, "Ada \xC6\xE8");
  Inject(Kind::MouseMove, "", 600, 440);
  Frame();

  // Text where it belongs: the caption, the body, the button label and the typed name have ink;
  // the empty right part of the entry line has none.
  EXPECT_GT(InkIn(80, 52, 560, 96), 200);
  EXPECT_GT(InkIn(88, 104, 552, 150), 200);
  EXPECT_GT(InkIn(290, 328, 350, 358), 40);
  const int nameInk = InkIn(88, 250, 260, 280);
  EXPECT_GT(nameInk, 150);
  EXPECT_EQ(InkIn(300, 250, 552, 280), 0);
  const std::filesystem::path output = std::filesystem::path(SKYVARRE_GAME_DATA_DIR) / ".." / "test-output";
  std::filesystem::create_directories(output);
  EXPECT_TRUE(gpu::SaveFramePng((output / "ui_screen.png").string(), frame_, Width, Height));

  Inject(Kind::KeyDown, "Escape");
  Frame();
  EXPECT_EQ(screen_.name, "");
  Frame();
  EXPECT_LT(InkIn(88, 250, 260, 280), nameInk);
}
