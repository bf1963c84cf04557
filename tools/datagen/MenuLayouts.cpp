// The front end's layouts in Data/Interface/<W>x<H>/ for every supported screen size: each screen
// is composed on a 640 x 480 plan centred on the screen over the full-screen backdrop, so the
// texts keep the size their fonts were drawn for. The names and kinds are those the screens ask
// for; the button labels are text boxes that take no mouse, laid over their buttons.
#include <cstdio>
#include <string>

#include "tools/datagen/MenuArt.h"
#include "tools/datagen/Module.h"
#include "tools/datagen/ScreenSizes.h"

namespace {
constexpr int kLabelLine = 27;  // a line of "derby": its cell height and the line spacing

class Layout {
 public:
  // The offsets centre the plan: 800 x 600 puts its corner at 80, 60, and 1024 x 768 at 192, 144.
  Layout(int width, int height) : width_(width), height_(height), x0_((width - 640) / 2), y0_((height - 480) / 2) {}

  // A window covering the whole screen (a window covers its size less one pixel).
  Layout& FullScreen(const char* name, const char* texture, const char* effect, const char* extra = "") {
    // The extra pixel follows from the window rule above: 640 x 480 is written as 641 x 481. The
    // texel size equals the window size, for one texel per pixel. Position is 0, 0 and not At(),
    // since this covers the screen and not the plan. Text in extra must end with a newline because
    // another line follows it directly.
    text_ += "[window]\nname = " + std::string(name) + "\nwidth = " + Number(width_ + 1) + "\nheight = " +
             Number(height_ + 1) + "\ntx = 0\nty = 0\ntwidth = " + Number(width_ + 1) + "\ntheight = " +
             Number(height_ + 1) + "\nx = 0\ny = 0\neffect = " + effect + "\ntexture1 = " + texture + "\n" + extra +
             "active = false\n[/window]\n";
    return *this;
  }
  Layout& Backdrop() { return FullScreen("back", "menu_back.jpg", "opaque.fx"); }

  // A picture of the menu atlas at x, y of the plan.
  Layout& Picture(const std::string& name, const std::string& picture, int x, int y, const char* extra = "") {
    text_ += "[window]\nname = " + name + "\n" + datagen::LayoutTexels(datagen::MenuAtlas(), picture) + At(x, y) +
             "effect = window.fx\ntexture1 = " + datagen::MenuAtlasFile + "\n" + extra + "[/window]\n";
    return *this;
  }
  Layout& Panel(const std::string& name, int width, int height, int x, int y) {
    // The size selects the picture and is not a scale: it must be one of kMenuPanels, since the
    // atlas holds panels of those sizes alone.
    return Picture(name, "panel_" + Number(width) + "x" + Number(height), x, y, "active = false\n");
  }

  // A button of the given looks ("button", "small", "step") with its label centred on it.
  Layout& Button(const std::string& name, const char* looks, int x, int y, const char* label, const char* extra = "") {
    const std::string look = looks;
    const datagen::TexelRect& rect = datagen::MenuAtlas().Rect(look);
    ButtonWindow(name, look, x, y, extra);
    if (label != nullptr) {
      Text(name + "_label", x, y + (rect.height - kLabelLine + 2) / 2, rect.width, kLabelLine, "derby", label, true,
           std::string(extra) + "active = false\n");
    }
    return *this;
  }

  Layout& ButtonWindow(const std::string& name, const std::string& look, int x, int y, const char* extra) {
    text_ += "[button]\nname = " + name + "\n" +
             datagen::ButtonTexels(datagen::MenuAtlas(), look, look + "_lit", look + "_pressed") + At(x, y) +
             "effect = window.fx\ntexture1 = " + datagen::MenuAtlasFile + "\n" + extra + "[/button]\n";
    return *this;
  }

  Layout& Text(const std::string& name, int x, int y, int width, int height, const char* font, const char* key,
               bool centred, const std::string& extra = "", const char* lit = nullptr) {
    text_ += "[textbox]\nname = " + name + "\nwidth = " + Number(width) + "\nheight = " + Number(height) +
             "\nnormal = " + font + "\ntexture1 = " + datagen::MenuAtlasFile + "\n" +
             (lit != nullptr ? std::string("lit = ") + lit + "\n" : "") +
             "linespace = 2\ncentered = " + (centred ? "1" : "0") + "\n" + At(x, y) +
             (*key != '\0' ? std::string("text = ") + key + "\n" : "") + extra + "[/textbox]\n";
    return *this;
  }
  // A toggle: a button whose label is painted on its looks, so that showing or hiding the one
  // window shows or hides the label with it; centred in width at x, y.
  Layout& Toggle(const std::string& name, int x, int y, int width, const char* key, const char* extra = "") {
    return ButtonWindow(name, key, x + (width - datagen::MenuAtlas().Rect(key).width) / 2, y, extra);
  }
  Layout& Caption(const char* key, int y) { return Text("caption", 60, y, 520, 40, "title", key, true, "active = false\n"); }

  // A window that only takes the mouse: no effect, so it is never drawn.
  Layout& Area(const char* name, int x, int y, int width, int height) {
    text_ += "[window]\nname = " + std::string(name) + "\nwidth = " + Number(width) + "\nheight = " +
             Number(height) + "\n" + At(x, y) + "texture1 = " + datagen::MenuAtlasFile + "\nvisible = false\n[/window]\n";
    return *this;
  }
  // Appends the text unchanged, so the caller supplies complete sections, closing tag and newline
  // included, and adds the plan's offset through At().
  Layout& Raw(const std::string& text) {
    text_ += text;
    return *this;
  }

  Layout& Cursor() {
    text_ += "[cursor]\nname = normal\n" + datagen::LayoutTexels(datagen::MenuAtlas(), "cursor") +
             "effect = window.fx\ntexture1 = " + datagen::MenuAtlasFile + "\n[/cursor]\n";
    return *this;
  }

  // Turns plan coordinates into screen coordinates. Positions on the plan must pass through here,
  // or they would be right at 640 x 480 alone.
  std::string At(int x, int y) const { return "x = " + Number(x0_ + x) + "\ny = " + Number(y0_ + y) + "\n"; }
  const std::string& Text() const { return text_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  static std::string Number(int value) { return std::to_string(value); }

 private:
  // The screen size in pixels, then the pixel at which the plan's top-left corner lies.
  int width_, height_, x0_, y0_;
  std::string text_;
};

std::string Fade(Layout l) {
  // Text() refers to a string inside l; the return by value copies it before l is destroyed.
  return l.FullScreen("fade", "black.tga", "window.fx", "vertexeffect = movingtex\n").Text();
}

std::string Splash(Layout l) { return l.FullScreen("splash", "black.tga", "opaque.fx").Text(); }

std::string Main(Layout l) {
  l.Backdrop().Panel("panel", 300, 340, 170, 118);
  // The two logo pictures share one rectangle and logo_a starts hidden. Neither is active: the
  // "logo" area added below covers the same rectangle and takes the mouse for both.
  l.Raw("[window]\nname = logo_na\nwidth = 320\nheight = 90\ntx = 0\nty = 0\ntwidth = 320\ntheight = 90\n" +
        l.At(160, 18) + "effect = window.fx\ntexture1 = ..\\..\\fsdata\\logo_na.png\nactive = false\n[/window]\n");
  l.Raw("[window]\nname = logo_a\nwidth = 320\nheight = 90\ntx = 0\nty = 0\ntwidth = 320\ntheight = 90\n" +
        l.At(160, 18) + "effect = window.fx\ntexture1 = ..\\..\\fsdata\\logo_a.png\nvisible = false\nactive = false\n"
        "[/window]\n");
  // Each pair is the button's name, by which the screen finds it, and the key of its label.
  const char* buttons[][2] = {{"new_game", "menu_new_game"}, {"load_game", "menu_load_game"},
                              {"options", "menu_options"},   {"authors", "menu_authors"},
                              {"credits", "menu_credits"},   {"exit", "menu_exit"}};
  // Six buttons, 52 apart, run from 138 to 438 in a panel from 118 to 458, leaving 20 above and
  // below. Another entry needs a taller panel or a smaller step.
  int y = 138;
  for (const auto& [name, label] : buttons) {
    l.Button(name, "button", 200, y, label);
    y += 52;
  }
  l.Area("logo", 160, 18, 320, 90);
  l.Text("hint", 20, 460, 600, 20, "small", "menu_hint", true, "active = false\n");
  return l.Cursor().Text();
}

std::string Select(Layout l) {
  l.Backdrop().Panel("panel", 420, 300, 110, 96).Caption("select_caption", 106);
  const char* buttons[][2] = {{"novice", "select_novice"},
                              {"experienced", "select_experienced"},
                              {"professional", "select_professional"},
                              {"superman", "select_superman"}};
  // Four buttons 46 apart end at 332, which leaves 12 before the back button at 344.
  int y = 154;
  for (const auto& [name, label] : buttons) {
    l.Button(name, "button", 200, y, label);
    y += 46;
  }
  l.Button("menu", "small", 260, 344, "menu_back");
  return l.Cursor().Text();
}

std::string Options(Layout l) {
  l.Backdrop().Panel("panel", 520, 380, 60, 40).Caption("options_caption", 56);
  const char* sliders[][4] = {{"sound", "ss", "options_sound", ""},
                              {"music", "m", "options_music", ""},
                              {"blur", "b", "options_mouse", ""}};
  int y = 112;
  for (const auto& slider : sliders) {
    const std::string name = slider[0];
    l.Text(name + "_title", 90, y + 4, 190, 28, "derby", slider[2], false, "active = false\n");
    l.Button("min_" + name, "step", 290, y, "options_minus");
    l.Picture(name + "_lights", "lights_off", 332, y + 8, "active = false\n");
    for (int i = 1; i <= 6; ++i) {
      l.Picture(std::string(slider[1]) + Layout::Number(i), "light", 332 + (i - 1) * datagen::kLightPitch + 1,
                y + 8, "active = false\n");
    }
    l.Button("max_" + name, "step", 492, y, "options_plus");
    y += 50;
  }
  l.Text("options3_1", 90, 270, 460, 28, "derby", "options_controls", true, "active = false\n");
  l.Text("options3_2", 90, 270, 460, 60, "text", "options_controls_locked", true, "active = false\nvisible = false\n");
  l.Toggle("invert_y", 80, 313, 240, "options_one_player");
  l.Toggle("invert_y2", 80, 313, 240, "options_two_players", "visible = false\n");
  l.Toggle("control", 320, 313, 240, "options_mouse_p1");
  l.Toggle("control2", 320, 313, 240, "options_mouse_p2", "visible = false\n");
  l.Button("menu", "small", 260, 368, "menu_back");
  return l.Cursor().Text();
}

std::string Load(Layout l) {
  l.Backdrop().Panel("panel", 560, 420, 40, 20).Caption("load_caption", 32);
  for (int n = 1; n <= 11; ++n) {
    // The longest key, "load_slot11", takes 12 bytes with its terminator.
    char key[16];
    std::snprintf(key, sizeof key, "load_slot%d", n);
    // The slots stay active and have a lit font, so they can be clicked. Eleven rows of 28 run
    // from 76 to 384, above the button at 400.
    l.Text("save" + Layout::Number(n), 70, 76 + (n - 1) * 28, 200, 28, "derby", key, false, "", "derby_lit");
  }
  l.Panel("help", 300, 360, 300, 70);
  // Starts hidden and without a text, inside the help panel with 16 to spare on the left and
  // right.
  l.Text("text", 316, 86, 268, 330, "text", "", false, "active = false\nvisible = false\n");
  l.Button("menu", "small", 110, 400, "menu_back");
  return l.Cursor().Text();
}

std::string Credits(Layout l) {
  l.Backdrop().Panel("panel", 520, 380, 60, 40).Caption("credits_caption", 52);
  // The rows are filled by the screen; their keys are empty. A row's name column holds "10. ",
  // the longest name (16 "W", some 370 pixels of "derby") and the caret on one line: the box
  // shows no second line.
  for (int row = 1; row <= 10; ++row) {
    const int y = 100 + (row - 1) * 26;
    l.Text("save" + Layout::Number(row), 72, y, 424, 28, "derby", "", false, "active = false\n");
    l.Text("rec" + Layout::Number(row), 498, y, 80, 28, "derby", "", false, "active = false\n");
  }
  l.Text("hint", 60, 362, 520, 20, "small", "credits_hint", true, "active = false\nvisible = false\n");
  l.Button("menu", "small", 260, 384, "menu_back");
  return l.Cursor().Text();
}

std::string Upgrade(Layout l) {
  l.Backdrop().Panel("panel", 560, 420, 40, 20).Caption("shop_caption", 32);
  l.Text("coins_title", 90, 80, 300, 28, "derby", "shop_coins", false, "active = false\n");
  l.Picture("coins_icon", "coin", 400, 82, "active = false\n");
  l.Text("coins", 426, 80, 100, 28, "derby", "", false, "active = false\n");
  const char* items[][5] = {{"1", "lives", "shop_lives", "lives_coin", ""},
                            {"2", "drones", "shop_drones", "drones_coin", ""},
                            {"3", "sticks", "shop_sticks", "sticks_coin", ""}};
  int y = 126;
  for (const auto& item : items) {
    const std::string kind = item[1];
    l.Text(kind + "_title", 90, y + 4, 200, 28, "derby", item[2], false, "active = false\n");
    l.Text(kind + "_count", 290, y + 4, 50, 28, "derby", "", false, "active = false\n");
    l.Picture(item[3], "coin", 346, y + 6, "active = false\n");
    l.Text(kind + "_price", 372, y + 4, 70, 28, "derby", "", false, "active = false\n");
    l.Toggle(std::string("buy") + item[0], 446, y + 1, 90, "shop_buy");
    l.Picture(std::string("cross") + item[0], "cross", 540, y + 4, "active = false\nvisible = false\n");
    y += 46;
  }
  l.Panel("help", 460, 120, 90, 270);
  l.Text("helpers", 104, 278, 200, 28, "derby", "shop_helpers", false, "active = false\n");
  l.Text("text", 104, 304, 432, 80, "text", "", false, "active = false\n");
  l.Toggle("control", 396, 276, 140, "shop_hints_on", "visible = false\n");
  l.Toggle("control2", 396, 276, 140, "shop_hints_off");
  l.Button("menu", "small", 260, 398, "shop_continue");
  return l.Cursor().Text();
}

std::string Sure(Layout l) {
  // No backdrop is written for this screen, so outside the panel the layout itself covers nothing.
  l.Panel("panel", 380, 200, 130, 140).Caption("sure_caption", 160);
  l.Button("yes", "small", 160, 220, "sure_yes");
  l.Button("no", "small", 360, 220, "sure_no");
  l.Button("options", "button", 200, 276, "menu_options");
  return l.Cursor().Text();
}

// The videos are 640 x 480: the player's texture is 1024 x 512 with the frame at its top-left. The
// frame is stretched over the whole screen (every size is 4:3, so its aspect holds): the texture
// size given is the one whose frame-sized corner spans the screen, rounded up so that no texel
// beyond the frame shows. The caption stays at the foot of the screen.
std::string Video(Layout l) {
  constexpr int kFrameWidth = 640, kFrameHeight = 480, kTextureWidth = 1024, kTextureHeight = 512;
  const int stretchedWidth = (l.Width() * kTextureWidth + kFrameWidth - 1) / kFrameWidth;
  const int stretchedHeight = (l.Height() * kTextureHeight + kFrameHeight - 1) / kFrameHeight;
  l.FullScreen("back", "black.tga", "opaque.fx");
  l.Raw("[window]\nname = video\nwidth = " + Layout::Number(l.Width()) + "\nheight = " + Layout::Number(l.Height()) +
        "\ntx = 0\nty = 0\ntwidth = " + Layout::Number(stretchedWidth) + "\ntheight = " +
        Layout::Number(stretchedHeight) + "\nx = 0\ny = 0\neffect = opaque.fx\ntexture1 = video\nactive = false\n[/window]\n");
  return l.Text("text", 40, 410 + (l.Height() - 480) / 2, 560, 60, "caption", "", true, "active = false\n").Text();
}

std::string Authors(Layout l) {
  l.Backdrop().Panel("panel", 520, 380, 60, 30).Caption("authors_caption", 44);
  // 24 inside the panel on both sides; it ends at 346, clear of the button at 364.
  l.Text("about_text", 84, 96, 472, 250, "text", "authors_text", true, "active = false\n");
  l.Button("menu", "small", 260, 364, "menu_back");
  return l.Cursor().Text();
}

std::string Loading(Layout l) {
  // Wide enough for the longest sector name on one line: the box prints only the lines it holds.
  l.Backdrop().Panel("panel", 560, 120, 40, 180);
  l.Text("text", 50, 204, 540, 40, "title", "", true, "active = false\n");
  return l.Text("hint", 50, 252, 540, 20, "small", "loading_hint", true, "active = false\n").Text();
}

void WriteMenuLayouts(datagen::Output& out) {
  using Maker = std::string (*)(Layout);
  const std::pair<const char*, Maker> files[] = {
      {"fade2.int", Fade},       {"splash.int", Splash}, {"main.int", Main},     {"select.int", Select},
      {"options.int", Options},  {"load.int", Load},     {"credits.int", Credits}, {"upgrade.int", Upgrade},
      {"sure.int", Sure},        {"video.int", Video},   {"authors.int", Authors}, {"loading.int", Loading}};
  for (const datagen::ScreenSize& size : datagen::kScreenSizes) {
    for (const auto& [file, make] : files) out.WriteText(datagen::LayoutFolder(size) + file, make(Layout(size.width, size.height)));
  }
}
}  // namespace

// The layouts contain texel positions taken from the menu atlas, so the art's sources are listed
// here as well: when the art changes, the positions have to be written again.
DATAGEN_MODULE("menu_layouts", WriteMenuLayouts, "MenuLayouts.cpp", DATAGEN_MENU_ART_SOURCES);
