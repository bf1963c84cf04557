#pragma once
// The texture cache: every texture by file name, loaded once from "Data\Textures" and kept until exit.
#include <map>
#include <memory>
#include <string>

#include "platform/gpu/Device.h"

class CNTextureManager {
 public:
  explicit CNTextureManager(gpu::Device* device);
  virtual ~CNTextureManager();
  CNTextureManager(const CNTextureManager&) = delete;
  CNTextureManager& operator=(const CNTextureManager&) = delete;

  // The cached texture, else loaded (loose file, else the name ending in "jpg", loose or archived);
  // null when it cannot be loaded (nothing is cached then). The cache keeps ownership.
  gpu::Texture* GetTexture(const std::string& name);
  // The cached cube texture, else read from the loose DDS file (never from the archives, never
  // under a "jpg" name); null when it cannot be loaded.
  gpu::Texture* GetCubeTexture(const std::string& name);
  // The texture under "video" is borrowed from the video player.
  void SetVideoTexture(gpu::Texture* texture);
  // The source size of a texture this cache loaded (0 x 0 for "video" or an unknown name).
  gpu::ImageInfo GetImageInfo(const std::string& name) const;

 private:
  struct Entry {
    std::unique_ptr<gpu::Texture> owned;
    gpu::Texture* texture = nullptr;
    gpu::ImageInfo info;
  };
  std::map<std::string, Entry, std::less<>> textures_;
  std::map<std::string, std::unique_ptr<gpu::Texture>, std::less<>> cubeTextures_;
  gpu::Device* device_;
};
