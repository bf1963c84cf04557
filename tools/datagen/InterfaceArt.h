#pragma once
// The look of the interface: translucent dark panels with thin cyan edges, buttons with normal,
// lit and pressed looks, and the pointer. Screens draw their art of any size with these.
#include "tools/datagen/RgbaImage.h"

namespace datagen {

enum class ButtonLook { Normal, Lit, Pressed };

void DrawPanel(RgbaImage& image, int x, int y, int width, int height);
void DrawButton(RgbaImage& image, int x, int y, int width, int height, ButtonLook look);
// A pointer arrow whose tip is the top-left texel.
void DrawPointer(RgbaImage& image);

// A texture of the three looks of one button stacked top to bottom (normal at y 0, lit at
// height, pressed at 2 x height), in a texture of the given size.
RgbaImage ButtonTexture(int textureWidth, int textureHeight, int width, int height);

}  // namespace datagen
