// A DDS cube map decoded as the texture cache decodes one.
#include "platform/gpu/DdsCube.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gpu::DecodedCube cube;
  (void)gpu::DecodeCubeMap({data, size}, &cube);
  return 0;
}
