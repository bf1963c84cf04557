// CNLoader::LoadObject: object description files of Data\Objects. The first line names the kind
// ("particles", "empty" or a mesh file); sections give each node its textures, effect and flags,
// or each particle system its parameters; "[sprite]" and "[autosprite2]" entries add sprites.
#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/NFileReader.h"
#include "engine/core/NLoader.h"
#include "engine/core/NParser.h"
#include "engine/core/NStringSplitter.h"
#include "engine/core/TextHelpers.h"
#include "engine/core/Trace.h"
#include "engine/render/NGameObject.h"
#include "engine/render/NParticleSystem.h"
#include "engine/render/NSprite.h"

namespace {

using Section = std::map<std::string, std::string>;

// Values far beyond any scene still leave room for sums and products of a few of them.
constexpr float kLargestCoordinate = 1e6f;

// Infinities and NaN become 0, not the limit; finite values are held within plus or minus 1e6. The
// finite test has to come first, because std::clamp would let NaN through.
float SoundFloat(float value) {
  return std::isfinite(value) ? std::clamp(value, -kLargestCoordinate, kLargestCoordinate) : 0.0f;
}

float Number(const std::string& text) { return SoundFloat(TextToFloat(text)); }

std::vector<std::string> Split(const std::string& text, const char* delimiter, bool quotes) {
  CNStringSplitter splitter(text, delimiter, quotes);
  std::vector<std::string> tokens;
  std::string token;
  while (splitter.GetNext(token)) tokens.push_back(token);
  return tokens;
}

// Three numbers separated by single spaces; missing ones read as 0.
Vector3 Triple(const std::string& text) {
  const std::vector<std::string> tokens = Split(text, " ", false);
  float values[3] = {};
  for (std::size_t i = 0; i < 3 && i < tokens.size(); ++i) values[i] = Number(tokens[i]);
  return {values[0], values[1], values[2]};
}

// Null means the key is absent, so callers can tell it from a key with an empty value. The pointer
// looks into the section and lasts no longer than that entry.
const std::string* Find(const Section& section, const char* key) {
  const auto found = section.find(key);
  return found != section.end() ? &found->second : nullptr;
}

// The particle keys of one section, each absurd value brought back into a range the system can run.
ParticleSettings ReadParticleSettings(const Section& section) {
  // Starts from the defaults in ParticleSettings; the helpers below write a field only when its
  // key is present, so an absent key keeps its default.
  ParticleSettings s;
  auto vector = [&section](const char* key, Vector3* out) {
    if (const std::string* value = Find(section, key)) *out = Triple(*value);
  };
  auto integer = [&section](const char* key, int* out, int low, int high) {
    if (const std::string* value = Find(section, key)) *out = std::clamp(TextToInt(*value), low, high);
  };
  auto real = [&section](const char* key, float* out, float low, float high) {
    if (const std::string* value = Find(section, key)) *out = std::clamp(Number(*value), low, high);
  };
  vector("position", &s.position);
  vector("velocity", &s.velocity);
  vector("emitdir", &s.emitDirection);
  vector("wind", &s.wind);
  vector("gravity", &s.gravity);
  real("scale", &s.scale, -1e4f, 1e4f);
  integer("persecond", &s.perSecond, 0, 100000);
  real("timetolive", &s.timeToLive, 0.001f, 3600.0f);
  // Any cone draws its polar angle safely; the system raises a narrow one to 2 degrees.
  if (const std::string* value = Find(section, "coneangle")) s.coneAngle = TextToInt(*value);
  integer("frames", &s.frames, 1, 256);
  integer("types", &s.types, 1, 256);
  if (const std::string* value = Find(section, "color")) s.colour = static_cast<std::uint32_t>(TextToInt(*value));
  // -1 alone emits for ever; any other count below 1 emits nothing.
  auto count = [&section](const char* key, int* out) {
    if (const std::string* value = Find(section, key)) {
      // -5 gives 0, -1 stays -1, 50 stays 50, and anything above 1073741824 is cut to that.
      const int read = TextToInt(*value);
      *out = read < -1 ? 0 : std::min(read, 1 << 30);
    }
  };
  count("emitcount", &s.emitCount);
  count("particlestoemit", &s.particlesToEmit);
  integer("tail", &s.tail, 0, 64);
  return s;
}

// The next line of a sprite entry ("" at the end of the file).
std::string EntryLine(CNParser& parser) {
  std::string line;
  (void)parser.GetLine(line);
  return line;
}

}  // namespace

// Takes the line after the header as two half sizes, a missing one being 0. Hands the sprite's
// name back through section, so LoadObject stores the key lines that follow under it.
void CNLoader::ReadSprite(CNParser& parser, std::vector<std::unique_ptr<CN3DObject>>& sprites, std::string& section) {
  const std::vector<std::string> tokens = Split(EntryLine(parser), " ", false);
  const float halfWidth = tokens.size() > 0 ? Number(tokens[0]) : 0.0f;
  const float halfHeight = tokens.size() > 1 ? Number(tokens[1]) : 0.0f;
  auto sprite = std::make_unique<CNSprite>(halfWidth, halfHeight);
  // The list size before the push sets the names apart: the first sprite ends in 0, the second in
  // 1, counted across both sprite kinds.
  sprite->SetName(sprite->GetName() + std::to_string(sprites.size()));
  section = sprite->GetName();
  sprites.push_back(std::move(sprite));
}

void CNLoader::ReadAutoSprite(CNParser& parser, std::vector<std::unique_ptr<CN3DObject>>& sprites,
                              std::string& section) {
  // Three separate statements fix the reading order of the lines: first point, second point, half
  // width. As arguments of one call they could be evaluated in any order.
  const Vector3 a = Triple(EntryLine(parser));
  const Vector3 b = Triple(EntryLine(parser));
  const float halfWidth = Number(EntryLine(parser));
  auto sprite = std::make_unique<CNAutoSprite2>(a, b, halfWidth);
  sprite->SetName(sprite->GetName() + std::to_string(sprites.size()));
  section = sprite->GetName();
  sprites.push_back(std::move(sprite));
}

// Gathers all sections first, then builds the object, then applies the sections to its nodes,
// because a section may name a node that exists only once the mesh is loaded. On failure out stays
// null.
HRESULT CNLoader::LoadObject(const std::string& fileName, std::unique_ptr<CNGameObject>* out) {
  out->reset();
  CNFileReader reader("Data\\Objects\\" + fileName, false);
  std::string kind;
  ObjectSections sections;
  std::vector<std::unique_ptr<CN3DObject>> sprites;
  std::set<std::string> spriteSections;
  if (SUCCEEDED(reader.Load())) {
    CNParser parser(reinterpret_cast<const char*>(reader.GetData()), reader.GetSize());
    std::string line;
    const bool first = parser.GetLine(line);
    std::vector<std::string> pair = Split(line, "=", true);
    // Only the key is lowercased here; the kind keeps its case, so "Object=Empty" passes the check
    // but is loaded as a mesh named "Empty".
    if (first && parser.IsValueLine() && pair.size() >= 2) ToLower(pair[0]);
    if (!first || !parser.IsValueLine() || pair.size() < 2 || pair[0] != "object" || pair[1].empty()) {
      TraceSink("undefined mesh in file - %s\n", fileName.c_str());
      return E_FAIL;
    }
    kind = pair[1];
    std::string current;
    while (parser.GetLine(line)) {
      if (!parser.IsValueLine()) {
        if (line == "sprite") {
          ReadSprite(parser, sprites, current);
          spriteSections.insert(current);
        } else if (line == "autosprite2") {
          ReadAutoSprite(parser, sprites, current);
          spriteSections.insert(current);
        } else {
          current = line;
          ToLower(current);
        }
        // Creates the section even when no keys follow, so a bare header in a "particles" file
        // still yields a system with default settings. A repeated header adds to the existing
        // section.
        sections[current];
        continue;
      }
      std::vector<std::string> keyValue = Split(line, "=", true);
      if (keyValue.empty()) continue;
      if (keyValue.size() < 2) keyValue.emplace_back();
      ToLower(keyValue[0]);
      // Values are lower case from here on, which the comparison with "cube" in ApplyObjectTypes
      // relies on.
      ToLower(keyValue[1]);
      sections[current][keyValue[0]] = keyValue[1];
    }
  } else {
    // Loading goes on with an empty kind, so LoadMesh is called with an empty name and a null
    // result from it leads to E_FAIL.
    TraceSink("can't open \"%s\" object file\n", fileName.c_str());
  }

  std::unique_ptr<CNGameObject> object;
  if (kind == "particles") {
    object = std::make_unique<CNGameObject>("particles");
    for (const auto& [name, section] : sections) {
      // Sprites are not added to a particles object; their sections must be passed over or they
      // would become particle systems.
      if (spriteSections.contains(name)) continue;
      const ParticleSettings settings = ReadParticleSettings(section);
      auto system = std::make_unique<CNParticleSystem>(name, settings);
      system->SetBox(CNOBB({settings.position.x, settings.position.y, settings.position.z, 1}, {0, 0, 0, 1}));
      object->AddObject(std::move(system));
    }
  } else {
    object = kind == "empty" ? std::make_unique<CNGameObject>("empty") : LoadMesh(kind);
    if (object) {
      for (auto& sprite : sprites) object->AddObject(std::move(sprite));
    }
  }
  if (!object) {
    TraceSink("can't load mesh file - %s\n", kind.c_str());
    return E_FAIL;
  }
  for (const auto& [name, part] : object->GetParts()) ApplyObjectTypes(fileName, part.get(), sections);
  *out = std::move(object);
  return S_OK;
}

// Matches a node to the section of its lowercased name, then does the same for its children. A
// node without a section gets the empty one: the missing texture and effect are traced, its flags
// stay as they were, and its children are still visited.
void CNLoader::ApplyObjectTypes(const std::string& fileName, CN3DObject* node, const ObjectSections& sections) {
  std::string key = node->GetName();
  ToLower(key);
  static const Section kEmpty;
  const auto found = sections.find(key);
  const Section& section = found != sections.end() ? found->second : kEmpty;
  static const char* const kTextureKeys[3] = {"texturefile1", "texturefile2", "texturefile3"};
  for (std::size_t index = 0; index < 3; ++index) {
    const std::string* value = Find(section, kTextureKeys[index]);
    if (!value) {
      if (index == 0) TraceSink("error in %s!!!\n", fileName.c_str());
      continue;
    }
    // "wall.dds,cube" gives the name "wall.dds" and type 1; "wall.dds" alone gives type 0.
    const std::vector<std::string> parts = Split(*value, ",", true);
    node->SetTextureName(parts.empty() ? std::string() : parts[0], index);
    node->SetTextureType(index, parts.size() > 1 && parts[1] == "cube" ? 1 : 0);
  }
  if (const std::string* value = Find(section, "effectfile")) {
    node->SetEffectName(*value);
  } else {
    TraceSink("error in %s!!!\n", fileName.c_str());
  }
  // Any positive type is transparent, while collision needs exactly 1: "2" turns it off. Without
  // the key the flag is left alone.
  if (const std::string* value = Find(section, "type")) node->SetTransparent(TextToInt(*value) > 0);
  if (const std::string* value = Find(section, "collision")) node->SetCollision(TextToInt(*value) == 1);
  if (const std::string* value = Find(section, "vertexeffect")) {
    // "movingtex 1,2" gives the name "movingtex" and the parameters "1" and "2". Words after the
    // second are dropped, so the parameter list cannot contain plain spaces.
    const std::vector<std::string> words = Split(*value, " ", true);
    const std::vector<std::string> parameters =
        words.size() > 1 ? Split(words[1], ",", false) : std::vector<std::string>{};
    node->SetVertexEffect(CreateVertexEffect(words.empty() ? std::string() : words[0], parameters));
  }
  for (const auto& child : node->GetChildren()) ApplyObjectTypes(fileName, child.get(), sections);
}
