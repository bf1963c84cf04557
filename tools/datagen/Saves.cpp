// The folder "Data\Saves", where the game writes its save slots. Datagen never writes a save.
#include "tools/datagen/Module.h"

namespace {
void MakeSavesFolder(datagen::Output& out) { out.MakeFolder("Data/Saves"); }
}  // namespace

DATAGEN_MODULE("saves", MakeSavesFolder, "Saves.cpp");
