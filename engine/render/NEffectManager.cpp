/*
 * Loads effects on first request and hands out records that the cache owns until the manager is
 * destroyed. GetEffect tries the cache, then the names known to fail, then the disk. A device
 * reset has to be bracketed by OnLostDevice and OnResetDevice, which pass the event on to the
 * loaded effects.
 */
#include "engine/render/NEffectManager.h"

#include <cstdio>
#include <span>

#include "engine/core/NFileReader.h"
#include "engine/core/Trace.h"

CNEffectManager::CNEffectManager(gpu::Device* device) : device_(device) {}

CNEffectManager::~CNEffectManager() {
  if (effects_.empty()) return;
  TraceSink("%d effects found in memory\n", static_cast<int>(effects_.size()));
  effects_.clear();
  TraceSink("effects unloaded from memory successfully\n");
}

EffectRecord* CNEffectManager::GetEffect(const std::string& name) {
  const auto found = effects_.find(name);
  if (found != effects_.end()) return found->second.get();
  if (unusable_.contains(name)) return nullptr;
  const std::string path = "Data\\Effects\\" + name;
  CNFileReader reader(path, false);
  if (FAILED(reader.Load())) {
    TraceSink("can't open \"%s\" effect\n", path.c_str());
    return nullptr;
  }
  auto record = std::make_unique<EffectRecord>();
  std::string errors;
  const HRESULT hr =
      gpu::Effect::Create(device_, std::span(reader.GetData(), reader.GetSize()), &record->effect, &errors);
  if (FAILED(hr)) {
    TraceSink("can't create \"%s\" effect\n", path.c_str());
    TraceSink("%s\n", errors.c_str());
    ReportError(hr, "NEFFECTMANAGER");
    // The same bytes would fail the same way in every frame.
    unusable_.insert(name);
    return nullptr;
  }
  (void)record->effect->SetTechnique(record->effect->FindNextValidTechnique(-1));
  char parameter[16];
  for (int k = 0;; ++k) {
    std::snprintf(parameter, sizeof parameter, "tex%d", k);
    const int handle = record->effect->GetParameterByName(parameter);
    // Handles end at the first gap: with tex0, tex1 and tex3 declared, two are stored, so list
    // index and parameter number agree.
    if (handle < 0) break;
    record->texHandles.push_back(handle);
  }
  // The map holds a pointer to the record, so this address stays valid while more effects are
  // added.
  EffectRecord* result = record.get();
  effects_.emplace(name, std::move(record));
  return result;
}

void CNEffectManager::OnLostDevice() {
  for (auto& [name, record] : effects_) record->effect->OnLostDevice();
}

void CNEffectManager::OnResetDevice() {
  for (auto& [name, record] : effects_) record->effect->OnResetDevice();
}
