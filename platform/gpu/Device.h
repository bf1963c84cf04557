#pragma once
// The drawing device: Direct3D 9's semantics over OpenGL 3.3 core. Frames are drawn straight into
// the window's back buffer where it has the back buffer's size and format and the frame needs no
// depth buffer; otherwise into an off-screen target of the back buffer's size, presented scaled.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/gpu/GpuTypes.h"
#include "platform/gpu/ImageDecode.h"
#include "platform/gpu/Resources.h"
#include "platform/system/HResult.h"
#include "platform/system/Window.h"

namespace gpu {

enum class PresentInterval : std::uint8_t { Immediate, One };

struct PresentParameters {
  int backBufferWidth = 0;
  int backBufferHeight = 0;
  Format backBufferFormat = Format::Unknown;  // Unknown: the desktop's (32-bit)
  bool windowed = true;
  bool enableAutoDepthStencil = false;
  Format autoDepthStencilFormat = Format::Unknown;
  int backBufferCount = 0;
  bool discardDepthStencil = false;
  int refreshRate = 0;
  PresentInterval interval = PresentInterval::Immediate;
  HWND deviceWindow = nullptr;  // the main window, made with a GL pixel format
};

// The source size of an image a texture was made from.
struct ImageInfo {
  int width = 0;
  int height = 0;
};

class Device;

// The adapter: which back-buffer formats it can give, and device creation.
class Direct3D {
 public:
  [[nodiscard]] HRESULT CheckDeviceType(Format display, Format backBuffer, bool windowed) const;
  [[nodiscard]] HRESULT CreateDevice(const PresentParameters& parameters, std::unique_ptr<Device>* device);
};

std::unique_ptr<Direct3D> CreateDirect3D();

// Tests and tools that read frames: every Present copies the frame before its swap, which leaves the
// window's back buffer undefined. Off by default (the copy costs a read-back per frame).
void KeepPresentedFrames(bool keep);

// Tests: the next count vertex or index buffer creations fail with E_OUTOFMEMORY, as on a device
// short of memory, which a real device here never is. 0 (none) by default.
void FailNextBufferCreations(int count);

class Device {
 public:
  ~Device();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  [[nodiscard]] HRESULT TestCooperativeLevel() const;
  // Back to the default states with the given parameters; ends a lost state.
  [[nodiscard]] HRESULT Reset(const PresentParameters& parameters);
  // Puts the device in the lost state until the next Reset (as when the display was taken away).
  void MarkLost();

  [[nodiscard]] HRESULT CreateVertexBuffer(std::uint32_t bytes, std::uint32_t usage, std::uint32_t fvf, Pool pool,
                             std::unique_ptr<VertexBuffer>* buffer);
  [[nodiscard]] HRESULT CreateIndexBuffer(std::uint32_t bytes, std::uint32_t usage, Format format, Pool pool,
                            std::unique_ptr<IndexBuffer>* buffer);
  // A texture with one level that can be locked (video frames). Format X8R8G8B8, A8R8G8B8 or R5G6B5.
  [[nodiscard]] HRESULT CreateTexture(int width, int height, Format format, std::unique_ptr<Texture>* texture);
  // A mipmappable texture of the decoded picture's own size. The driver takes its own copy of the
  // pixels: the caller frees the picture (and the file it came from) as soon as it can, and `read`
  // hears of the pixels read so far (all of them, before the driver's storage is made, then band
  // by band as they are copied).
  [[nodiscard]] HRESULT CreateTextureFromImage(const DecodedImage& image, std::unique_ptr<Texture>* texture,
                                               const PixelsRead& read = {});

  // Reads a six-face DDS cube map in memory into a mipmapped cube texture; DXT faces stay compressed
  // where the driver samples S3TC and are decoded where it does not.
  [[nodiscard]] HRESULT CreateCubeTextureFromFileInMemory(std::span<const std::uint8_t> bytes, std::unique_ptr<Texture>* texture);

  void SetRenderState(RenderState state, std::uint32_t value);
  std::uint32_t GetRenderState(RenderState state) const;
  void SetTextureStageState(int stage, StageState state, std::uint32_t value);
  std::uint32_t GetTextureStageState(int stage, StageState state) const;
  void SetSamplerState(int sampler, SamplerState state, std::uint32_t value);
  std::uint32_t GetSamplerState(int sampler, SamplerState state) const;
  void SetTexture(int stage, Texture* texture);
  Texture* GetTexture(int stage) const;
  // Which texels of stage 0's texture change the target under the states set now.
  TexelTest TexelsThatDraw() const;
  // Which vertex colours change the target under the states set now.
  TexelTest VertexColoursThatDraw() const;
  // Later draws reach only the rectangle's pixels, until it is set to null (clears and presents are
  // never limited).
  void SetScissorRect(const PixelRect* rect);

  void SetTransform(TransformType type, const float matrix[16]);
  void SetMaterial(const Material& material);
  const Material& GetMaterial() const;
  [[nodiscard]] HRESULT SetLight(int index, const Light& light);
  [[nodiscard]] HRESULT GetLight(int index, Light* light) const;
  [[nodiscard]] HRESULT LightEnable(int index, bool enable);

  [[nodiscard]] HRESULT Clear(std::uint32_t flags, std::uint32_t argb, float z, std::uint32_t stencil);
  // Binds the frame's target: a depth buffer comes with it only when asked for (a frame with 3D
  // draws) and the parameters have one.
  [[nodiscard]] HRESULT BeginScene(bool depthBuffer = false);
  [[nodiscard]] HRESULT EndScene();
  [[nodiscard]] HRESULT SetFVF(std::uint32_t fvf);
  [[nodiscard]] HRESULT SetStreamSource(int stream, VertexBuffer* buffer, std::uint32_t offset, std::uint32_t stride);
  [[nodiscard]] HRESULT SetIndices(IndexBuffer* buffer);
  // Triangle lists only: indices [startIndex, startIndex + 3 * primitiveCount) over the vertices
  // [minVertex, minVertex + vertexCount).
  [[nodiscard]] HRESULT DrawIndexedTriangleList(int baseVertex, std::uint32_t minVertex, std::uint32_t vertexCount,
                                  std::uint32_t startIndex, std::uint32_t primitiveCount);
  // Shows the frame. With PresentInterval::One a swap that does not wait for the display (a headless
  // or compositor-less one) is followed by a sleep up to one refresh period on the platform clock.
  [[nodiscard]] HRESULT Present();
  // Changes the interval of later presents without a reset (the benchmark runs without waiting).
  void SetPresentInterval(PresentInterval interval);

  // The frame as ARGB pixels, top row first: the one being drawn, or while frames are kept and
  // nothing was drawn since, the last one presented.
  void ReadBackBuffer(std::vector<std::uint32_t>* argb) const;
  // Whether the frame of the last BeginScene went straight into the window's back buffer.
  bool FrameInWindow() const;
  int BackBufferWidth() const;
  int BackBufferHeight() const;
  // The software rasteriser steps through a frame in blocks of this side, from the first row of the
  // target's memory: the window's top row, an off-screen target's bottom one (GL's rows run up).
  // A draw cut by scissor rectangles on that grid shades each of its pixels as the whole draw does.
  static constexpr int kRasterBlockSide = 16;
  // A row of the frame (top row 0) where a line of those blocks starts.
  int RasterGridTop() const;
  // Draw calls made since construction (for the benchmark).
  std::uint64_t DrawCalls() const;
  // Makes the device's context current again after other GL code used another one.
  void MakeCurrent();
  // The GL renderer's own name ("llvmpipe ...").
  const char* RendererName() const;

  struct Impl;

 private:
  friend class Direct3D;
  explicit Device(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace gpu
