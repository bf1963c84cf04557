/*
 * Reads the renderer's back buffer into a Frame, and SaveFrame writes such a Frame out as a PNG.
 */
#include "tools/harness/FrameCapture.h"

#include "engine/render/NGraphics.h"
#include "platform/gpu/FramePng.h"

namespace harness {

Frame CaptureFrame() {
  Frame frame;
  gpu::Device* device = Graphics.GetDevice();
  if (!device) return frame;
  device->ReadBackBuffer(&frame.argb);
  frame.width = device->BackBufferWidth();
  frame.height = device->BackBufferHeight();
  return frame;
}

bool SaveFrame(const std::string& path) {
  const Frame frame = CaptureFrame();
  // The empty test stops the save when there was no device to read from.
  return !frame.argb.empty() && gpu::SaveFramePng(path, frame.argb, frame.width, frame.height);
}

}  // namespace harness
