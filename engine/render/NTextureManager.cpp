/*
 * Turns texture names into GPU textures on first use and hands out raw pointers, while ownership
 * stays in two maps, one for flat pictures and one for cubes. A request looks in its map first; a
 * miss reads the file, and only a success is stored, so a name that failed is tried again at the
 * next request. Flat pictures pass through LoadTexture, which decodes them before upload, while
 * cube files go to the device as raw bytes. The "video" entry can hold a pointer it does not own.
 */
#include "engine/render/NTextureManager.h"

#include <memory>
#include <span>
#include <vector>

#include "engine/core/NFileReader.h"
#include "engine/core/Trace.h"
#include "platform/files/InputFile.h"
#include "platform/files/MappedFile.h"
#include "platform/gpu/ImageDecode.h"

namespace {

constexpr const char* kVideo = "video";

bool LooseFileExists(const std::string& path) {
  platform::InputFile file;
  return file.Open(path) == platform::OpenStatus::Ok;
}

// The path with its last three characters replaced by "jpg" (a shorter path gets "jpg" appended).
std::string JpgFallback(const std::string& path) {
  if (path.size() < 3) return path + "jpg";
  return path.substr(0, path.size() - 3) + "jpg";
}

// A loose file is mapped, not read: a large picture's pixels go from the system's copy of the file
// to the driver's with no copy of their own between, and the pages the driver has taken leave the
// process at once. One in an archive is read.
bool LoadTexture(gpu::Device* device, const std::string& path, std::unique_ptr<gpu::Texture>* texture,
                 gpu::ImageInfo* info) {
  // Both sources are declared before bytes, because bytes only views the one that opened and must
  // stay readable until the upload is done.
  platform::MappedFile mapped;
  CNFileReader reader(path, false);
  std::span<const std::uint8_t> bytes;
  if (mapped.Open(path) == platform::OpenStatus::Ok) {
    bytes = mapped.Bytes();
  } else if (SUCCEEDED(reader.Load())) {
    bytes = std::span(reader.GetData(), reader.GetSize());
  } else {
    return false;
  }
  gpu::DecodedImage image;
  const auto release = [&mapped](std::span<const std::uint8_t> read) { mapped.Release(read); };
  if (!gpu::DecodeImageForUpload(bytes, &image) || FAILED(device->CreateTextureFromImage(image, texture, release))) {
    return false;
  }
  *info = {image.width, image.height};
  return true;
}

}  // namespace

// The "video" entry exists from the start, so the destructor's count includes it: with nothing
// loaded it reports 1.
CNTextureManager::CNTextureManager(gpu::Device* device) : device_(device) { textures_[kVideo]; }

CNTextureManager::~CNTextureManager() {
  TraceSink("%d textures found in memory\n", static_cast<int>(textures_.size()));
  textures_.clear();
  TraceSink("textures unloaded from memory successfully\n");
  if (!cubeTextures_.empty()) {
    TraceSink("%d cube textures found in memory\n", static_cast<int>(cubeTextures_.size()));
    cubeTextures_.clear();
    TraceSink("cube textures unloaded from memory successfully\n");
  }
}

gpu::Texture* CNTextureManager::GetTexture(const std::string& name) {
  const auto found = textures_.find(name);
  // An entry with a null texture, such as "video" before one is set, counts as a miss.
  if (found != textures_.end() && found->second.texture) return found->second.texture;
  std::string path = "Data\\Textures\\" + name;
  if (!LooseFileExists(path)) path = JpgFallback(path);
  std::unique_ptr<gpu::Texture> texture;
  gpu::ImageInfo info;
  if (!LoadTexture(device_, path, &texture, &info)) {
    TraceSink("can't load \"%s\" texture\n", path.c_str());
    return nullptr;
  }
  // Stored under the requested name, not the fallback path: "wall.dds" found as "wall.jpg" is
  // cached as "wall.dds".
  Entry& entry = textures_[name];
  entry.owned = std::move(texture);
  entry.texture = entry.owned.get();
  entry.info = info;
  return entry.texture;
}

gpu::Texture* CNTextureManager::GetCubeTexture(const std::string& name) {
  const auto found = cubeTextures_.find(name);
  if (found != cubeTextures_.end()) return found->second.get();
  const std::string path = "Data\\Textures\\" + name;
  std::vector<std::uint8_t> bytes;
  std::unique_ptr<gpu::Texture> texture;
  if (platform::ReadWholeFile(path, bytes) != platform::OpenStatus::Ok ||
      FAILED(device_->CreateCubeTextureFromFileInMemory(bytes, &texture))) {
    TraceSink("can't load \"%s\" texture\n", path.c_str());
    return nullptr;
  }
  return (cubeTextures_[name] = std::move(texture)).get();
}

void CNTextureManager::SetVideoTexture(gpu::Texture* texture) {
  Entry& entry = textures_[kVideo];
  entry.owned.reset();
  entry.texture = texture;
  entry.info = {};
}

// Looks up without loading or adding an entry, so a file's size is known only after GetTexture has
// succeeded.
gpu::ImageInfo CNTextureManager::GetImageInfo(const std::string& name) const {
  const auto found = textures_.find(name);
  return found != textures_.end() ? found->second.info : gpu::ImageInfo{};
}
