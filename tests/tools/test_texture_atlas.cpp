// The data set's atlas packer: every picture lands whole, apart from the others, with its rim
// repeated into its border, in the smallest power-of-two texture; layouts written from it draw
// exactly the picture's texels.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/NLoader.h"
#include "engine/ui/NButton.h"
#include "engine/ui/NInterface.h"
#include "tests/support/TempFolder.h"
#include "tools/datagen/TextureAtlas.h"

namespace {
using datagen::Rgba;
using datagen::RgbaImage;
using datagen::TexelRect;
using datagen::TextureAtlas;

// The size is the picture's own, without the border the atlas adds.
struct Picture {
  std::string name;
  int width;
  int height;
};

// Texels that differ across pictures and positions, so a misplaced copy shows.
Rgba TexelOf(int picture, int x, int y) {
  // The casts wrap values to a byte. Picture 1 at (2, 3) gives red 39, green 16, blue 1 and alpha
  // 254; alpha is the same all over a picture and so tells which one a texel came from.
  return Rgba{static_cast<std::uint8_t>(picture * 37 + x), static_cast<std::uint8_t>(y * 5 + picture),
              static_cast<std::uint8_t>(x ^ y), static_cast<std::uint8_t>(255 - picture)};
}

RgbaImage Pattern(int picture, int width, int height) {
  RgbaImage image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.At(x, y) = TexelOf(picture, x, y);
  }
  return image;
}

bool Same(Rgba a, Rgba b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// A power of two has a single bit set, which n - 1 clears: 64 & 63 is 0, but 96 & 95 is 64. Zero
// would pass that test too, so it is ruled out first.
bool PowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// The rectangle with its one-texel border.
TexelRect Cell(const TexelRect& r) { return TexelRect{r.x - 1, r.y - 1, r.width + 2, r.height + 2}; }

bool Overlap(const TexelRect& a, const TexelRect& b) {
  // The comparisons are strict, so cells that only touch do not overlap: one from 0 with width 32
  // and one starting at 32 are apart.
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TextureAtlas Packed(const std::vector<Picture>& pictures) {
  TextureAtlas atlas;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    // The place in the list is the picture's number in TexelOf, so a check must use the same index
    // to know the expected texels.
    atlas.Add(pictures[i].name, Pattern(static_cast<int>(i), pictures[i].width, pictures[i].height));
  }
  // Rect throws until the atlas is packed, so callers get it ready to query.
  atlas.Pack();
  return atlas;
}
}  // namespace

TEST(TextureAtlas, EveryPictureLandsWholeApartAndBordered) {
  struct Case {
    const char* what;
    std::vector<Picture> pictures;
    int width, height;  // the smallest power-of-two texture that holds them
  };
  // Sizes follow from the two texels of border on each axis: 30 x 14 needs 32 x 16, while 31
  // becomes 33 and forces 64. Among the interface's sizes "wide" takes 514 x 258, too much for 512
  // x 256, hence 1024 x 512. In the last case the bar's 202 and the pole's 102 set 256 x 128.
  const Case cases[] = {
      {"one picture with its border fills the texture", {{"a", 30, 14}}, 32, 16},
      {"one picture just too big for 32", {{"a", 31, 14}}, 64, 16},
      {"equal squares in a grid", {{"a", 14, 14}, {"b", 14, 14}, {"c", 14, 14}, {"d", 14, 14}}, 32, 32},
      {"the interface's sizes",
       {{"cursor", 32, 32}, {"large", 240, 40}, {"large_lit", 240, 40}, {"large_pressed", 240, 40},
        {"small", 120, 32}, {"small_lit", 120, 32}, {"small_pressed", 120, 32}, {"panel", 256, 256},
        {"wide", 512, 256}},
       1024, 512},
      {"thin and tall mixed", {{"bar", 200, 3}, {"pole", 3, 100}, {"dot", 1, 1}, {"box", 60, 60}}, 256, 128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TextureAtlas atlas = Packed(c.pictures);
    EXPECT_EQ(atlas.Width(), c.width);
    EXPECT_EQ(atlas.Height(), c.height);
    ASSERT_TRUE(PowerOfTwo(atlas.Width()) && PowerOfTwo(atlas.Height()));
    ASSERT_EQ(atlas.Texture().Width(), atlas.Width());
    ASSERT_EQ(atlas.Texture().Height(), atlas.Height());
    for (std::size_t i = 0; i < c.pictures.size(); ++i) {
      const Picture& p = c.pictures[i];
      SCOPED_TRACE(p.name);
      const TexelRect& r = atlas.Rect(p.name);
      ASSERT_EQ(r.width, p.width);
      ASSERT_EQ(r.height, p.height);
      const TexelRect cell = Cell(r);
      ASSERT_GE(cell.x, 0);
      ASSERT_GE(cell.y, 0);
      ASSERT_LE(cell.x + cell.width, atlas.Width());
      ASSERT_LE(cell.y + cell.height, atlas.Height());
      // Looking only at earlier pictures covers each pair once. Whole cells are compared, so no
      // border may lie in another picture's border either.
      for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(cell, Cell(atlas.Rect(c.pictures[j].name))));
      int wrong = 0;
      // The loops run one texel past each side to take in the border. There the clamp picks the
      // nearest rim texel, so (-1, -1) expects the picture's corner (0, 0). Mismatches are counted
      // to give one failure per picture instead of one per texel.
      for (int y = -1; y <= p.height; ++y) {
        for (int x = -1; x <= p.width; ++x) {
          const Rgba expected = TexelOf(static_cast<int>(i), std::clamp(x, 0, p.width - 1), std::clamp(y, 0, p.height - 1));
          if (!Same(atlas.Texture().At(r.x + x, r.y + y), expected)) ++wrong;
        }
      }
      EXPECT_EQ(wrong, 0);
    }
  }
}

TEST(TextureAtlas, TheOrderOfAddingChangesNothing) {
  // "c" and "d" have the same size, so a packer that settled ties by order of arrival would swap
  // them between the two atlases.
  const std::vector<Picture> pictures = {{"a", 40, 10}, {"b", 10, 40}, {"c", 20, 20}, {"d", 20, 20}, {"e", 7, 3}};
  TextureAtlas forward, backward;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    forward.Add(pictures[i].name, Pattern(static_cast<int>(i), pictures[i].width, pictures[i].height));
  }
  // The index is tested before it is lowered, so the body sees 4 down to 0 and the unsigned value
  // never wraps inside it.
  for (std::size_t i = pictures.size(); i-- > 0;) {
    // The number given to Pattern is still the list index, so each name has the same texels in
    // both atlases.
    backward.Add(pictures[i].name, Pattern(static_cast<int>(i), pictures[i].width, pictures[i].height));
  }
  forward.Pack();
  backward.Pack();
  ASSERT_EQ(forward.Width(), backward.Width());
  ASSERT_EQ(forward.Height(), backward.Height());
  for (const Picture& p : pictures) {
    EXPECT_EQ(forward.Rect(p.name).x, backward.Rect(p.name).x) << p.name;
    EXPECT_EQ(forward.Rect(p.name).y, backward.Rect(p.name).y) << p.name;
  }
  // Equal places are not enough: the encoded files must match byte for byte, borders and unused
  // space included.
  EXPECT_EQ(datagen::EncodeTga(forward.Texture()), datagen::EncodeTga(backward.Texture()));
}

TEST(TextureAtlas, MisuseIsRefusedWithTheName) {
  TextureAtlas atlas;
  atlas.Add("ship", Pattern(0, 8, 8));
  // A name can be added once, even with a picture of another size.
  EXPECT_THROW(atlas.Add("ship", Pattern(1, 4, 4)), std::invalid_argument);
  EXPECT_THROW(atlas.Add("nothing", RgbaImage(0, 5)), std::invalid_argument);
  EXPECT_THROW(atlas.Rect("ship"), std::out_of_range);  // not packed yet
  atlas.Pack();
  // Packing closes the atlas: places are fixed by then, so a later picture is refused.
  EXPECT_THROW(atlas.Add("late", Pattern(2, 4, 4)), std::logic_error);
  EXPECT_THROW(atlas.Rect("boat"), std::out_of_range);

  TextureAtlas tooBig;
  tooBig.Add("a", Pattern(0, 64, 8));  // 66 wide with its border
  EXPECT_THROW(tooBig.Pack(64), std::runtime_error);
  TextureAtlas tooMany;
  for (int i = 0; i < 5; ++i) tooMany.Add(std::to_string(i), Pattern(i, 30, 30));  // 4 cells of 32 fill 64
  EXPECT_THROW(tooMany.Pack(64), std::runtime_error);
}

// The keys go through the engine's layout reader: each window's quad samples exactly its picture.
TEST(TextureAtlas, LayoutKeysDrawThePictures) {
  TextureAtlas atlas = Packed({{"panel", 100, 60}, {"b", 50, 20}, {"b_lit", 50, 20}, {"b_down", 50, 20}});
  TempFolder folder;
  // The loader is given only the file name and finds it under Data/Interface/640x480 of the
  // working folder, which is the TempFolder.
  folder.Write("Data/Interface/640x480/atlas.int",
               "[window]\nname = panel\n" + datagen::LayoutTexels(atlas, "panel") + "[/window]\n[button]\nname = b\n" +
                   datagen::ButtonTexels(atlas, "b", "b_lit", "b_down") + "[/button]\n");
  std::unique_ptr<CNInterface> screen(CNLoader().LoadInterface("atlas.int"));
  ASSERT_NE(screen, nullptr);
  // Vertices 0 and 2 are opposite corners of the quad. Multiplying u and v by the texture's size
  // turns them back into texels, which must fall on the picture's own edges: at x = 1, a panel 100
  // wide runs from 1 to 101, with no border drawn.
  auto expectSamples = [&](CNWindow* window, const TexelRect& r) {
    ASSERT_NE(window, nullptr);
    const ScreenVertex* v = window->GetVertices();
    EXPECT_EQ(window->GetWidth(), r.width);
    EXPECT_EQ(window->GetHeight(), r.height);
    EXPECT_FLOAT_EQ(v[0].u * atlas.Width(), static_cast<float>(r.x));
    EXPECT_FLOAT_EQ(v[0].v * atlas.Height(), static_cast<float>(r.y));
    EXPECT_FLOAT_EQ(v[2].u * atlas.Width(), static_cast<float>(r.x + r.width));
    EXPECT_FLOAT_EQ(v[2].v * atlas.Height(), static_cast<float>(r.y + r.height));
  };
  CNWindow* panel = screen->FindWindow("panel");
  ASSERT_NE(panel, nullptr);
  panel->SetPosition(0, 0);
  expectSamples(panel, atlas.Rect("panel"));
  auto* button = dynamic_cast<CNButton*>(screen->FindWindow("b"));
  ASSERT_NE(button, nullptr);
  button->SetPosition(0, 0);
  expectSamples(button, atlas.Rect("b"));
  // The button starts with its normal picture, shows the pressed one while down, and is left lit
  // on release, not back to normal.
  button->OnDown(0);
  expectSamples(button, atlas.Rect("b_down"));
  button->OnUp(0);
  expectSamples(button, atlas.Rect("b_lit"));

  // "panel" is in the atlas, so the name is not the trouble: its 100 x 60 differs from the
  // button's 50 x 20, and the three states must share one size.
  EXPECT_THROW(datagen::ButtonTexels(atlas, "b", "b_lit", "panel"), std::invalid_argument);
}
