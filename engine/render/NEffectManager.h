#pragma once
// The effect cache: every effect by file name, loaded once from "Data\Effects" and kept until exit.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/gpu/Device.h"
#include "platform/gpu/Effect.h"

struct EffectRecord {
  std::unique_ptr<gpu::Effect> effect;
  // The parameters "tex0", "tex1", ... up to the first one the effect does not declare.
  std::vector<int> texHandles;
};

class CNEffectManager {
 public:
  explicit CNEffectManager(gpu::Device* device);
  virtual ~CNEffectManager();
  CNEffectManager(const CNEffectManager&) = delete;
  CNEffectManager& operator=(const CNEffectManager&) = delete;

  // The cached record, else loaded; null for a missing file or one that cannot be used. A missing file
  // is looked for again on the next request; a file that failed to compile is remembered as failed.
  EffectRecord* GetEffect(const std::string& name);
  void OnLostDevice();
  void OnResetDevice();

 private:
  std::map<std::string, std::unique_ptr<EffectRecord>, std::less<>> effects_;
  std::set<std::string, std::less<>> unusable_;
  gpu::Device* device_;
};
