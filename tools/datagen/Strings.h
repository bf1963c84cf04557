#pragma once
// The display texts of "Data\zevlin.str", for art that carries a text of its own.
namespace datagen {

// The text of key; throws when the table holds no such key.
const char* DisplayText(const char* key);

}  // namespace datagen
