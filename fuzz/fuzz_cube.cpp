// A DDS cube map read as the texture cache reads one: decoded, and with DXT blocks kept.
#include "platform/gpu/DdsCube.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (bool keepBlocks : {false, true}) {
    gpu::DecodedCube cube;
    (void)gpu::DecodeCubeMap({data, size}, &cube, keepBlocks);
  }
  return 0;
}
