// Effect files: any text either fails to load or gives an effect whose techniques and texture
// parameters can all be looked at.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/gpu/Effect.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::unique_ptr<gpu::Effect> effect;
  std::string errors;
  // Compiling reads no device state; drawing with the result is the device tests' job.
  if (FAILED(gpu::Effect::Create(nullptr, std::span(data, size), &effect, &errors))) return 0;
  for (int t = effect->FindNextValidTechnique(-1); t >= 0; t = effect->FindNextValidTechnique(t)) {
    if (FAILED(effect->SetTechnique(t))) __builtin_trap();
  }
  for (const char* name : {"tex0", "tex1", "tex2"}) {
    const int parameter = effect->GetParameterByName(name);
    if (parameter >= 0 && FAILED(effect->SetTexture(parameter, nullptr))) __builtin_trap();
  }
  return 0;
}
