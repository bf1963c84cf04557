/*
 * Loads the wave table and the spline paths its waves follow. Waves hold plain pointers into
 * WaveSplines, so both containers are emptied together before a reload, and pointers taken from
 * them earlier must not be used afterwards.
 */
#include "game/world/WaveTypes.h"

#include "engine/core/NSpline.h"
#include "game/world/TableReader.h"

namespace {
constexpr std::int32_t kMaxWaveTypes = 4096;

// A spline name is a file of the "Splines" folder: a name that would lead elsewhere is refused.
bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos;
}

CNSpline* LoadWaveSpline(TableReader& table, std::int32_t id, const std::string& name) {
  // The spline is stored before its name is checked, so a refused or unreadable one still yields a
  // non-null, owned object. Its address stays valid as the vector grows, because the vector moves
  // just the owning pointers.
  CNSpline* spline = WaveSplines.emplace_back(std::make_unique<CNSpline>()).get();
  if (!IsPlainFileName(name)) {
    table.Warn("wave %d names the spline \"%s\", which is not a file name; its ships stay where they appear\n", id,
               name.c_str());
  } else if (!spline->Load(name)) {
    table.Warn("wave %d: the spline \"%s\" cannot be read; its ships stay where they appear\n", id, name.c_str());
  }
  return spline;
}
}  // namespace

void ClearWaveTypes() {
  WaveSplines.clear();
  WaveTypes.clear();
}

void LoadWaveTypes(const std::string& fileName) {
  ClearWaveTypes();
  TableReader table(fileName);
  if (!table.IsLoaded()) return;
  const std::int32_t count = table.ReadCount("wave count", kMaxWaveTypes);
  for (std::int32_t i = 0; i < count && !table.HasEnded(); ++i) {
    WaveType wave;
    wave.id = table.ReadInt();
    wave.movementMode = table.ReadInt();
    const std::string splineName = table.ReadString();
    wave.acceleration = table.ReadFloat();
    wave.screenFraction = table.ReadFloat();
    wave.min = table.ReadPair();
    wave.max = table.ReadPair();
    wave.fixedPosition = table.ReadInt();
    if (table.HasEnded()) {
      table.WarnEndedInside("wave", wave.id);
      break;
    }
    // Loaded after the end check, so a cut record leaves no unused spline behind. The name "none"
    // keeps the pointer null.
    if (splineName != "none") wave.spline = LoadWaveSpline(table, wave.id, splineName);
    // A repeated id replaces the earlier wave, whose spline stays in WaveSplines until the next
    // clear.
    WaveTypes[wave.id] = wave;
  }
}
