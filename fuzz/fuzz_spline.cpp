// A spline file loaded and queried the way ships and the node queries use it.
#include "engine/core/NSpline.h"
#include "fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteFuzzFile("Data/Splines/fuzz.spl", data, size);
  CNSpline spline;
  if (!spline.Load("fuzz.spl")) return 0;
  Vector3 position, direction;
  const float length = spline.GetLength();
  for (float d : {-5.0f, 0.0f, 0.5f * length, length, length + 1.0f, 3.5f * length + 7.0f, 1e30f}) {
    (void)spline.GetPoint(d, &position, &direction);
  }
  float offset = 0;
  spline.FindSegmentNear(Vector3{320, 240, 0}, &offset);
  float half = 40.0f;
  TrackNode* node = spline.GetCurrentNode();
  spline.FindNearestNode(Vector3{320, 240, 0}, &half, 2, &node);
  return 0;
}
