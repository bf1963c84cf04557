#include "engine/render/NTextureManager.h"

#include <span>
#include <vector>

#include "engine/core/NFileReader.h"
#include "engine/core/Trace.h"
#include "platform/files/InputFile.h"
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

// The file's bytes are gone when this returns, before the driver takes its copy of the pixels: a
// large picture is never held three times at once.
bool Decode(const std::string& path, gpu::DecodedImage* image) {
  CNFileReader reader(path, false);
  return SUCCEEDED(reader.Load()) && gpu::DecodeImage(std::span(reader.GetData(), reader.GetSize()), image);
}

}  // namespace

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
  if (found != textures_.end() && found->second.texture) return found->second.texture;
  std::string path = "Data\\Textures\\" + name;
  if (!LooseFileExists(path)) path = JpgFallback(path);
  gpu::DecodedImage image;
  std::unique_ptr<gpu::Texture> texture;
  if (!Decode(path, &image) || FAILED(device_->CreateTextureFromImage(image, &texture))) {
    TraceSink("can't load \"%s\" texture\n", path.c_str());
    return nullptr;
  }
  Entry& entry = textures_[name];
  entry.owned = std::move(texture);
  entry.texture = entry.owned.get();
  entry.info = {image.width, image.height};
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

gpu::ImageInfo CNTextureManager::GetImageInfo(const std::string& name) const {
  const auto found = textures_.find(name);
  return found != textures_.end() ? found->second.info : gpu::ImageInfo{};
}
