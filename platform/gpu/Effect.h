#pragma once
// A fixed-function effect: the chosen technique's passes set device states. Begin saves every state
// the technique changes and End restores them, so one effect's states never leak into the next draw;
// within one Begin the passes accumulate.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gpu/EffectDescription.h"
#include "platform/system/HResult.h"

namespace gpu {

class Device;
class Texture;

class Effect {
 public:
  // Compiles effect text for the device. A file without a valid technique fails like a syntax error.
  [[nodiscard]] static HRESULT Create(Device* device, std::span<const std::uint8_t> text, std::unique_ptr<Effect>* effect,
                        std::string* errors);

  // Index of a top-level texture parameter, or -1.
  int GetParameterByName(std::string_view name) const;
  // The first valid technique after `previous` (-1 to start), or -1.
  int FindNextValidTechnique(int previous) const;
  [[nodiscard]] HRESULT SetTechnique(int technique);

  [[nodiscard]] HRESULT Begin(unsigned* passes);
  [[nodiscard]] HRESULT BeginPass(unsigned pass);
  [[nodiscard]] HRESULT EndPass();
  [[nodiscard]] HRESULT End();
  [[nodiscard]] HRESULT SetTexture(int parameter, Texture* texture);
  [[nodiscard]] HRESULT SetTexture(std::string_view parameter, Texture* texture);

  // Nothing of an effect lives in device memory that a reset loses.
  void OnLostDevice() {}
  void OnResetDevice() {}

 private:
  struct SavedState {
    EffectAssignment key;  // target, state and index; value holds the saved value
    Texture* texture = nullptr;
  };

  Effect(Device* device, EffectDescription description);
  void Save();
  void Restore();

  Device* device_;
  EffectDescription description_;
  std::vector<Texture*> parameters_;
  int technique_ = -1;
  std::vector<SavedState> saved_;  // one entry per state the technique touches
  bool begun_ = false;
  bool inPass_ = false;
};

}  // namespace gpu
