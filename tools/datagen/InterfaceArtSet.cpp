// The shared interface art, "Data/Textures/interface.tga" (all drawn with the "window.fx" effect).
#include "tools/datagen/InterfaceArt.h"
#include "tools/datagen/Module.h"

namespace {
void WriteInterfaceArt(datagen::Output& out) {
  datagen::InterfaceAtlas().Write(out, datagen::InterfaceAtlasFile);
}
}  // namespace

DATAGEN_MODULE("interface_art", WriteInterfaceArt, "InterfaceArtSet.cpp", DATAGEN_INTERFACE_ATLAS_SOURCES);
