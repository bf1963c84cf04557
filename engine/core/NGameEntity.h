#pragma once
// Root base class of everything updated once per frame.
#include <map>
#include <string>

#include "platform/system/HResult.h"

class CNSound;

class CNGameEntity {
 public:
  CNGameEntity() = default;
  virtual ~CNGameEntity() { NamedSounds.clear(); }
  CNGameEntity(const CNGameEntity&) = default;
  CNGameEntity& operator=(const CNGameEntity&) = default;

  [[nodiscard]] virtual HRESULT Init() { return S_OK; }
  virtual HRESULT Update(float /*dt*/) { return S_OK; }

  // Sounds by name; owned by the sound cache, not by the entity.
  std::map<std::string, CNSound*> NamedSounds;
};
