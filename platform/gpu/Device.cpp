/*
 * Keeps Direct3D-style state and carries it out through OpenGL. Setters mostly record values and
 * raise a generation count or a dirty flag; a draw then brings the vertex layout, pipeline and
 * scissor up to date before it issues GL calls. A frame runs from BeginScene, which waits for the
 * last presented frame and picks the window or an off-screen target, through draws and EndScene to
 * Present, which swaps and leaves a fence for the next wait. GL calls act on the current context,
 * so the device's own must be current. Buffers and textures that are set are held as plain
 * pointers, not owned.
 */
#include "platform/gpu/Device.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/gpu/DdsCube.h"
#include "platform/gpu/DeviceStates.h"
#include "platform/gpu/GlPipeline.h"
#include "platform/gpu/GlTarget.h"
#include "platform/system/Clock.h"
#include "platform/system/MainWindow.h"

namespace gpu {

// 512 MiB, held as an int because mallopt takes one; 2048 << 20 would no longer fit.
constexpr int kKeptFreeHeapBytes = 512 << 20;
// llvmpipe bins a quad as one rectangle instead of two triangles only in pieces of whole quads, and
// it cuts every draw into pieces of 1,023 indices: a draw of at most 170 quads stays in one piece.
constexpr std::uint32_t kTrianglesPerDraw = 340;

namespace {
// This switch and the failure count below are shared by all devices in the process.
bool keepPresentedFrames = false;
int failingBufferCreations = 0;

// Uses up one requested failure. The creation methods ask only after their arguments are accepted,
// so an invalid call does not consume one.
bool TakeBufferCreationFailure() {
  if (failingBufferCreations <= 0) return false;
  --failingBufferCreations;
  return true;
}
}  // namespace

void KeepPresentedFrames(bool keep) { keepPresentedFrames = keep; }

void FailNextBufferCreations(int count) { failingBufferCreations = count; }

struct Device::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  PresentParameters parameters;
  // While set, Clear, draws and Present return D3DERR_DEVICELOST; only Reset clears it.
  bool lost = false;
  bool inScene = false;
  DeviceStates states;
  GlPipeline pipeline;
  GlTarget target;           // made when a frame first needs it
  bool toWindow = false;     // the frame is drawn straight into the window's back buffer
  bool frameDepth = false;   // the frame has a depth buffer
  bool showPresented = false;            // nothing was drawn since the kept frame was presented
  std::vector<std::uint32_t> keptFrame;  // the last presented frame, when frames are kept
  std::uint32_t vertexArray = 0;
  // 0 until SetFVF succeeds, and a draw is refused until then.
  std::uint32_t fvf = 0;
  // Borrowed from the caller, like the index buffer: both must live until they are replaced or the
  // last draw with them is made.
  VertexBuffer* stream = nullptr;
  std::uint32_t streamOffset = 0, streamStride = 0;
  IndexBuffer* indices = nullptr;
  // Set by whatever may change the attribute or buffer bindings, cleared by BindLayout. Draws skip
  // the rebinding while it is false.
  bool layoutDirty = true;
  std::uint64_t drawCalls = 0;
  std::int64_t lastPresent = 0;
  // False until the first paced present, when lastPresent holds no time to measure from.
  bool presented = false;
  GLsync presentedFrame = nullptr;  // signalled once the driver has finished the last presented frame
  bool s3tc = false;  // the driver samples DXT blocks
  bool scissorWanted = false;
  PixelRect scissor;
  // Must go false whenever the rectangle changes, or ApplyScissor would keep the old one in GL.
  bool scissorApplied = false;  // GL's scissor test is on with `scissor`

  bool BindFrame(bool depth);
  void ApplyScissor(bool wanted);
  void ReadFrame(std::vector<std::uint32_t>* argb) const;
  void ApplyInterval() { SDL_GL_SetSwapInterval(parameters.interval == PresentInterval::One ? 1 : 0); }
  void PaceToRefreshRate();
  void WaitForPresentedFrame();
  void BindLayout();
};

namespace {

bool SixteenBit(Format f) { return f == Format::R5G6B5; }
bool ThirtyTwoBit(Format f) { return f == Format::A8R8G8B8 || f == Format::X8R8G8B8; }

bool ValidParameters(const PresentParameters& p) {
  if (!p.deviceWindow || p.backBufferWidth <= 0 || p.backBufferHeight <= 0) return false;
  if (p.backBufferWidth > 16384 || p.backBufferHeight > 16384) return false;
  // Unknown stands for the desktop's format, which makes sense only in a window; CreateDevice and
  // Reset replace it with X8R8G8B8 before use.
  if (p.backBufferFormat == Format::Unknown) return p.windowed;
  return SixteenBit(p.backBufferFormat) || ThirtyTwoBit(p.backBufferFormat);
}

}  // namespace

HRESULT Direct3D::CheckDeviceType(Format display, Format backBuffer, bool /*windowed*/) const {
  // The context gives RGBA8; 16-bit frames go to an RGB565 target. No 5-5-5 format is offered.
  if (display != backBuffer) return D3DERR_NOTAVAILABLE;
  return SixteenBit(backBuffer) || ThirtyTwoBit(backBuffer) ? S_OK : D3DERR_NOTAVAILABLE;
}

HRESULT Direct3D::CreateDevice(const PresentParameters& parameters, std::unique_ptr<Device>* device) {
  if (!ValidParameters(parameters)) return D3DERR_INVALIDCALL;
  // A software GL allocates and frees its binning memory every frame. Given back to the kernel, the
  // freed top of the heap would fault in again page by page on this thread in every frame (up to
  // two thirds of a busy frame); kept, it costs no more than the busiest frame used.
  mallopt(M_TRIM_THRESHOLD, kKeptFreeHeapBytes);
  auto impl = std::make_unique<Device::Impl>();
  impl->window = parameters.deviceWindow->sdl;
  // The context comes before everything else here, since the extension query, the pipeline and the
  // frame binding all need a current one.
  impl->context = SDL_GL_CreateContext(impl->window);
  if (!impl->context) {
    std::fprintf(stderr, "gpu: no OpenGL 3.3 context: %s\n", SDL_GetError());
    return D3DERR_NOTAVAILABLE;
  }
  impl->parameters = parameters;
  if (impl->parameters.backBufferFormat == Format::Unknown) impl->parameters.backBufferFormat = Format::X8R8G8B8;
  impl->s3tc = epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc");
  impl->pipeline.Create();
  // A first binding without depth proves that the back buffer can be had before the device is
  // handed out.
  if (!impl->BindFrame(false)) {
    impl->pipeline.Destroy();
    SDL_GL_DeleteContext(impl->context);
    return D3DERR_NOTAVAILABLE;
  }
  glGenVertexArrays(1, &impl->vertexArray);
  // The core profile has no default vertex array, so one has to be bound before attributes are set
  // or anything is drawn.
  glBindVertexArray(impl->vertexArray);
  impl->ApplyInterval();
  impl->states.SetDefaults(parameters.enableAutoDepthStencil);
  device->reset(new Device(std::move(impl)));
  return S_OK;
}

std::unique_ptr<Direct3D> CreateDirect3D() { return std::make_unique<Direct3D>(); }

Device::Device(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Device::~Device() {
  // Deleting GL objects acts on the current context, which may be another one by now. The context
  // itself goes last for the same reason.
  SDL_GL_MakeCurrent(impl_->window, impl_->context);
  // GL ignores a null fence, so a device that never presented needs no check.
  glDeleteSync(impl_->presentedFrame);
  glDeleteVertexArrays(1, &impl_->vertexArray);
  impl_->target.Destroy();
  impl_->pipeline.Destroy();
  SDL_GL_DeleteContext(impl_->context);
}

HRESULT Device::TestCooperativeLevel() const { return impl_->lost ? D3DERR_DEVICENOTRESET : S_OK; }

void Device::MarkLost() { impl_->lost = true; }

HRESULT Device::Reset(const PresentParameters& parameters) {
  if (!ValidParameters(parameters)) return D3DERR_INVALIDCALL;
  Impl& d = *impl_;
  d.parameters = parameters;
  if (d.parameters.backBufferFormat == Format::Unknown) d.parameters.backBufferFormat = Format::X8R8G8B8;
  // BindFrame makes a target only when none exists, so the old one has to go first or frames would
  // keep the former size and format.
  d.target.Destroy();
  if (!d.BindFrame(false)) return D3DERR_NOTAVAILABLE;
  d.ApplyInterval();
  d.states.SetDefaults(parameters.enableAutoDepthStencil);
  d.scissorWanted = false;
  // Turns the test off in GL as well; the next rectangle is then applied against the new back
  // buffer height.
  d.ApplyScissor(false);
  // The caller must set its buffers again after a reset; until then draws return
  // D3DERR_INVALIDCALL.
  d.stream = nullptr;
  d.indices = nullptr;
  d.inScene = false;
  d.lost = false;
  d.pipeline.Invalidate();
  d.layoutDirty = true;
  return S_OK;
}

HRESULT Device::CreateVertexBuffer(std::uint32_t bytes, std::uint32_t /*usage*/, std::uint32_t fvf, Pool /*pool*/,
                                   std::unique_ptr<VertexBuffer>* buffer) {
  // Only the two layouts that BindLayout can describe are accepted.
  if (bytes == 0 || (fvf != kFvfScreenVertex && fvf != kFvfObjectVertex)) return D3DERR_INVALIDCALL;
  if (TakeBufferCreationFailure()) return E_OUTOFMEMORY;
  glBindVertexArray(impl_->vertexArray);
  *buffer = std::make_unique<VertexBuffer>(GL_ARRAY_BUFFER, bytes);
  return S_OK;
}

HRESULT Device::CreateIndexBuffer(std::uint32_t bytes, std::uint32_t /*usage*/, Format format, Pool /*pool*/,
                                  std::unique_ptr<IndexBuffer>* buffer) {
  // Draws pass GL_UNSIGNED_SHORT and count two bytes for each index, so no other index format can
  // work.
  if (bytes == 0 || format != Format::Index16) return D3DERR_INVALIDCALL;
  if (TakeBufferCreationFailure()) return E_OUTOFMEMORY;
  glBindVertexArray(impl_->vertexArray);
  *buffer = std::make_unique<IndexBuffer>(GL_ELEMENT_ARRAY_BUFFER, bytes);
  // GL keeps the element buffer binding inside the vertex array. Binding the new buffer there
  // would displace the one used for drawing, so the next draw binds its layout afresh.
  impl_->layoutDirty = true;
  return S_OK;
}

HRESULT Device::CreateTexture(int width, int height, Format format, std::unique_ptr<Texture>* texture) {
  if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) return D3DERR_INVALIDCALL;
  if (!SixteenBit(format) && !ThirtyTwoBit(format)) return D3DERR_INVALIDCALL;
  *texture = std::make_unique<Texture>(width, height, format, false);
  return S_OK;
}

HRESULT Device::CreateTextureFromImage(const DecodedImage& image, std::unique_ptr<Texture>* texture,
                                       const PixelsRead& read) {
  // The pixels must be exactly four bytes each: a 2 by 2 picture has 16. Later steps read by width
  // and height alone.
  if (image.width <= 0 || image.height <= 0 || image.width > kMaxImageSide || image.height > kMaxImageSide ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    return D3DERR_INVALIDCALL;
  }
  // The tiles are read before the driver's copy is made: its scratch never adds to that copy.
  TexelTiles tiles(image.width, image.height, image.pixels.data());
  // The driver clears its storage when it makes it: the picture read whole for the tiles is let
  // go first, so that no more of it than a band is held beside that storage.
  if (read) read({image.pixels.data(), image.pixels.size()});
  auto created = std::make_unique<Texture>(image.width, image.height, Format::A8R8G8B8, true);
  created->Upload(image.pixels.data(), image.order, read);
  created->SetTiles(std::move(tiles));
  *texture = std::move(created);
  return S_OK;
}

HRESULT Device::CreateCubeTextureFromFileInMemory(std::span<const std::uint8_t> bytes,
                                                  std::unique_ptr<Texture>* texture) {
  DecodedCube cube;
  // Blocks are kept only where the driver can sample them; elsewhere the cube arrives as decoded
  // top levels.
  if (!DecodeCubeMap(bytes, &cube, impl_->s3tc)) return D3DERR_INVALIDCALL;
  *texture = std::make_unique<Texture>(cube);
  return S_OK;
}

void Device::SetRenderState(RenderState state, std::uint32_t value) {
  auto& slot = impl_->states.render[static_cast<int>(state)];
  // Setting the same value again leaves the generation alone, so it counts real changes only. The
  // other state setters with this test work the same way.
  if (slot != value) {
    slot = value;
    ++impl_->states.generation;
  }
}

std::uint32_t Device::GetRenderState(RenderState state) const { return impl_->states.Render(state); }

void Device::SetTextureStageState(int stage, StageState state, std::uint32_t value) {
  if (stage < 0 || stage >= kStageCount) return;
  auto& slot = impl_->states.stage[stage][static_cast<int>(state)];
  if (slot != value) {
    slot = value;
    ++impl_->states.generation;
  }
}

std::uint32_t Device::GetTextureStageState(int stage, StageState state) const {
  // A stage out of range reads as 0, just as setting one is silently ignored.
  return stage >= 0 && stage < kStageCount ? impl_->states.Stage(stage, state) : 0;
}

void Device::SetSamplerState(int sampler, SamplerState state, std::uint32_t value) {
  if (sampler < 0 || sampler >= kStageCount) return;
  auto& slot = impl_->states.sampler[sampler][static_cast<int>(state)];
  if (slot != value) {
    slot = value;
    ++impl_->states.generation;
  }
}

std::uint32_t Device::GetSamplerState(int sampler, SamplerState state) const {
  return sampler >= 0 && sampler < kStageCount ? impl_->states.Sampler(sampler, state) : 0;
}

void Device::SetTexture(int stage, Texture* texture) {
  if (stage < 0 || stage >= kStageCount) return;
  if (impl_->states.textures[stage] != texture) {
    impl_->states.textures[stage] = texture;
    ++impl_->states.generation;
  }
}

Texture* Device::GetTexture(int stage) const {
  return stage >= 0 && stage < kStageCount ? impl_->states.textures[stage] : nullptr;
}

TexelTest Device::TexelsThatDraw() const { return gpu::TexelsThatDraw(impl_->states); }
TexelTest Device::VertexColoursThatDraw() const { return gpu::VertexColoursThatDraw(impl_->states); }

// Only records the wish; the next draw applies it. Null keeps the stored rectangle, and setting an
// equal one again does not force a new GL call while the test is still on.
void Device::SetScissorRect(const PixelRect* rect) {
  impl_->scissorWanted = rect != nullptr;
  if (rect != nullptr && (rect->left != impl_->scissor.left || rect->top != impl_->scissor.top ||
                          rect->right != impl_->scissor.right || rect->bottom != impl_->scissor.bottom)) {
    impl_->scissor = *rect;
    impl_->scissorApplied = false;
  }
}

void Device::Impl::ApplyScissor(bool wanted) {
  if (!wanted) {
    if (scissorApplied) glDisable(GL_SCISSOR_TEST);
    scissorApplied = false;
    return;
  }
  if (scissorApplied) return;
  // GL's rows run bottom-up.
  const int width = std::max(0, scissor.right - scissor.left), height = std::max(0, scissor.bottom - scissor.top);
  glEnable(GL_SCISSOR_TEST);
  // Measures from the bottom edge: in a frame 600 high, rows 100 to 150 start at 600 - 100 - 50 =
  // 450. The size was clamped at zero because GL rejects a negative one.
  glScissor(scissor.left, parameters.backBufferHeight - scissor.top - height, width, height);
  scissorApplied = true;
}

void Device::SetTransform(TransformType type, const float matrix[16]) {
  auto& target = type == TransformType::World  ? impl_->states.world
                 : type == TransformType::View ? impl_->states.view
                                               : impl_->states.projection;
  std::memcpy(target.data(), matrix, sizeof(float) * 16);
  // Matrices are not compared, so every call counts as a change.
  ++impl_->states.generation;
}

void Device::SetMaterial(const Material& material) {
  impl_->states.lighting.material = material;
  // Materials and lights have a generation of their own, separate from that of the other states.
  ++impl_->states.lighting.generation;
}

const Material& Device::GetMaterial() const { return impl_->states.lighting.material; }

HRESULT Device::SetLight(int index, const Light& light) {
  if (index < 0 || index >= kLightCount) return D3DERR_INVALIDCALL;
  impl_->states.lighting.lights[index] = light;
  ++impl_->states.lighting.generation;
  return S_OK;
}

HRESULT Device::GetLight(int index, Light* light) const {
  if (index < 0 || index >= kLightCount) return D3DERR_INVALIDCALL;
  *light = impl_->states.lighting.lights[index];
  return S_OK;
}

HRESULT Device::LightEnable(int index, bool enable) {
  if (index < 0 || index >= kLightCount) return D3DERR_INVALIDCALL;
  impl_->states.lighting.enabled[index] = enable;
  ++impl_->states.lighting.generation;
  return S_OK;
}

HRESULT Device::Clear(std::uint32_t flags, std::uint32_t argb, float z, std::uint32_t /*stencil*/) {
  if (impl_->lost) return D3DERR_DEVICELOST;
  impl_->showPresented = false;
  // glClear obeys the scissor test, and a clear has to reach the whole frame. The next draw turns
  // the test on again if a rectangle is still wanted.
  impl_->ApplyScissor(false);
  GLbitfield mask = 0;
  if (flags & kClearTarget) {
    // Unpacks alpha, red, green and blue from the top byte down: 0x80FF0000 clears to red 1.0 with
    // alpha 128 / 255, about 0.5.
    glClearColor(((argb >> 16) & 255) / 255.0f, ((argb >> 8) & 255) / 255.0f, (argb & 255) / 255.0f,
                 (argb >> 24) / 255.0f);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    mask |= GL_COLOR_BUFFER_BIT;
  }
  // A depth clear is dropped without an error when the frame was bound without a depth buffer.
  if ((flags & kClearZBuffer) && impl_->frameDepth) {
    glClearDepth(z);
    // glClear writes depth only while the depth mask is open. This changes it outside the
    // pipeline, which is therefore invalidated.
    glDepthMask(GL_TRUE);
    impl_->pipeline.Invalidate();
    mask |= GL_DEPTH_BUFFER_BIT;
  }
  glClear(mask);
  return S_OK;
}

HRESULT Device::BeginScene(bool depthBuffer) {
  Impl& d = *impl_;
  if (d.inScene) return D3DERR_INVALIDCALL;
  // The wait comes before any of the new frame's GL work, so that work does not pile up on an
  // unfinished frame.
  d.WaitForPresentedFrame();
  if (!d.BindFrame(depthBuffer && d.parameters.enableAutoDepthStencil)) return D3DERR_NOTAVAILABLE;
  // Set only after the target is bound: a failed BeginScene leaves no scene open, and can be tried
  // again.
  d.inScene = true;
  return S_OK;
}

HRESULT Device::EndScene() {
  if (!impl_->inScene) return D3DERR_INVALIDCALL;
  impl_->inScene = false;
  // Hands the frame to the driver now: with threaded dispatch its thread starts on the frame while
  // this one goes on to present.
  glFlush();
  return S_OK;
}

// Chooses where the frame goes and sets its viewport. The window's drawable size is asked for on
// every call, so a resized window moves later frames to the off-screen target and back.
bool Device::Impl::BindFrame(bool depth) {
  const int width = parameters.backBufferWidth, height = parameters.backBufferHeight;
  int drawableWidth = 0, drawableHeight = 0;
  SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
  // The window's back buffer has no depth buffer and the context's 32-bit format.
  toWindow = !depth && ThirtyTwoBit(parameters.backBufferFormat) && drawableWidth == width && drawableHeight == height;
  frameDepth = depth;
  if (toWindow) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  } else {
    if (!target.Exists() && !target.Create(width, height, parameters.backBufferFormat)) return false;
    // Called for frames without depth too, since the target is reused and may still have the depth
    // buffer of an earlier frame.
    if (!target.SetDepth(depth)) return false;
    target.Bind();
  }
  // The border widens the viewport equally on all sides, so its centre stays the frame's centre:
  // with a border of 8 and a width of 800 it would run from -8 to 808, around 400.
  glViewport(-kGuardBorder, -kGuardBorder, width + 2 * kGuardBorder, height + 2 * kGuardBorder);
  return true;
}

HRESULT Device::SetFVF(std::uint32_t fvf) {
  if (fvf != kFvfScreenVertex && fvf != kFvfObjectVertex) return D3DERR_INVALIDCALL;
  // A repeated format costs nothing; a different one needs other attribute pointers.
  if (impl_->fvf != fvf) impl_->layoutDirty = true;
  impl_->fvf = fvf;
  return S_OK;
}

HRESULT Device::SetStreamSource(int stream, VertexBuffer* buffer, std::uint32_t offset, std::uint32_t stride) {
  // There is just one vertex stream. A null buffer is accepted here and refused by the draw.
  if (stream != 0) return D3DERR_INVALIDCALL;
  impl_->stream = buffer;
  impl_->streamOffset = offset;
  impl_->streamStride = stride;
  impl_->layoutDirty = true;
  return S_OK;
}

HRESULT Device::SetIndices(IndexBuffer* buffer) {
  impl_->indices = buffer;
  impl_->layoutDirty = true;
  return S_OK;
}

// Describes the current vertex format to GL. Both buffers must be set, as they are used without a
// check; the draw tests them first. A screen vertex spans 16 + 4 + 8 = 28 bytes, an object vertex
// 12 + 12 + 4 + 4 + 8 + 8 = 48, and the stride may be larger.
void Device::Impl::BindLayout() {
  glBindVertexArray(vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, stream->Name());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices->Name());
  const GLsizei stride = static_cast<GLsizei>(streamStride);
  // With a buffer bound, GL takes the pointer argument as a byte offset into it.
  auto at = [this](std::uint32_t offset) { return reinterpret_cast<const void*>(std::uintptr_t{streamOffset + offset}); };
  // Everything is switched off first: after an object layout, attributes 1, 3 and 5 would
  // otherwise go on reading through pointers meant for that format.
  for (GLuint i = 0; i < 6; ++i) glDisableVertexAttribArray(i);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(2);
  glEnableVertexAttribArray(4);
  if (fvf == kFvfScreenVertex) {
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, at(0));
    // A colour is an ARGB word, which lies in memory as B, G, R, A. GL_BGRA restores the order,
    // and normalising maps 0..255 to 0..1.
    glVertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(16));
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, at(20));
    // A disabled array supplies this constant, so the second coordinate pair does not keep a value
    // from elsewhere.
    glVertexAttrib2f(5, 0, 0);
  } else {
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(3);
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(0));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(12));
    glVertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(24));
    glVertexAttribPointer(3, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(28));
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, at(32));
    glVertexAttribPointer(5, 2, GL_FLOAT, GL_FALSE, stride, at(40));
  }
  layoutDirty = false;
}

// Checks the whole range against both buffers before any GL state changes, then brings layout,
// pipeline and scissor up to date and issues the triangles in pieces. A refused call draws
// nothing.
HRESULT Device::DrawIndexedTriangleList(int baseVertex, std::uint32_t minVertex, std::uint32_t vertexCount,
                                        std::uint32_t startIndex, std::uint32_t primitiveCount) {
  Impl& d = *impl_;
  if (d.lost) return D3DERR_DEVICELOST;
  if (!d.inScene || !d.stream || !d.indices || d.fvf == 0 || d.streamStride == 0) return D3DERR_INVALIDCALL;
  // Both ends are byte positions computed in 64 bits, so large arguments cannot wrap past the
  // check. Start index 6 with 2 triangles ends at (6 + 6) * 2 = 24.
  const std::uint64_t indexEnd = (std::uint64_t{startIndex} + std::uint64_t{primitiveCount} * 3) * 2;
  const std::uint64_t vertexEnd =
      d.streamOffset + (std::uint64_t{minVertex} + vertexCount + static_cast<std::uint64_t>(baseVertex)) * d.streamStride;
  // The sign of baseVertex is tested first, because a negative one has turned into a huge number
  // in vertexEnd.
  if (baseVertex < 0 || indexEnd > d.indices->ValidBytes() || vertexEnd > d.stream->ValidBytes()) return D3DERR_INVALIDCALL;
  // Also protects lastVertex below, which would wrap round with no vertices at minVertex 0.
  if (primitiveCount == 0 || vertexCount == 0) return S_OK;
  if (d.layoutDirty) d.BindLayout();
  if (!d.pipeline.Apply(d.states, d.fvf, d.parameters.backBufferWidth, d.parameters.backBufferHeight)) {
    return D3DERR_NOTAVAILABLE;
  }
  d.showPresented = false;
  d.ApplyScissor(d.scissorWanted);
  const std::uint32_t lastVertex = minVertex + vertexCount - 1;
  // 800 triangles go out as 340, 340 and 120. With startIndex 0 the second piece begins at byte
  // 340 * 3 * 2 = 2040. The pieces keep the triangles' order, which blending relies on.
  for (std::uint32_t done = 0; done < primitiveCount; done += kTrianglesPerDraw) {
    const auto indexCount = static_cast<GLsizei>(std::min(kTrianglesPerDraw, primitiveCount - done) * 3);
    const void* offset = reinterpret_cast<const void*>((std::uintptr_t{startIndex} + std::uintptr_t{done} * 3) * 2);
    if (baseVertex == 0) {
      // The range promises GL which index values occur. They are the values in the index buffer,
      // before baseVertex is added.
      glDrawRangeElements(GL_TRIANGLES, minVertex, lastVertex, indexCount, GL_UNSIGNED_SHORT, offset);
    } else {
      glDrawRangeElementsBaseVertex(GL_TRIANGLES, minVertex, lastVertex, indexCount, GL_UNSIGNED_SHORT, offset,
                                    baseVertex);
    }
    ++d.drawCalls;
  }
  return S_OK;
}

HRESULT Device::Present() {
  Impl& d = *impl_;
  if (d.lost) return D3DERR_DEVICELOST;
  // The scissor test would also cut the copy of an off-screen frame to the window.
  d.ApplyScissor(false);
  // After the swap the window's back buffer is undefined.
  if (keepPresentedFrames) {
    d.ReadFrame(&d.keptFrame);
    d.showPresented = true;
  }
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(d.window, &w, &h);
  // A minimised window can report a size of zero, and then there is nothing to copy to.
  if (!d.toWindow && w > 0 && h > 0) d.target.PresentTo(w, h);
  // Returns at once if BeginScene already waited. Otherwise it releases the old fence before the
  // pointer is overwritten below.
  d.WaitForPresentedFrame();
  SDL_GL_SwapWindow(d.window);
  // Placed after the swap, so it signals once the frame and its presentation commands are
  // complete.
  d.presentedFrame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  if (d.parameters.interval == PresentInterval::One) d.PaceToRefreshRate();
  d.pipeline.Invalidate();
  return S_OK;
}

// A software rasteriser takes frames into a queue of its own without waiting for them, and holds
// every queued frame's work in memory (Mesa's llvmpipe stores its whole 32 KiB shading state, in a
// 64 KiB block, for every draw after a change of scissor, texture or sampler). A frame's draws
// start once the frame before is done: the world step and the next frame's vertices still go on
// while it is rasterised, and one frame's work is held at a time.
void Device::Impl::WaitForPresentedFrame() {
  // One second at most, so a stalled driver delays a frame but does not hang the program. The
  // result is not looked at: the fence is dropped either way.
  constexpr GLuint64 kLongestWaitNs = 1'000'000'000;
  if (presentedFrame == nullptr) return;
  // The flush bit sends the fence to the driver; left in the command queue, it might not signal
  // before the time runs out.
  glClientWaitSync(presentedFrame, GL_SYNC_FLUSH_COMMANDS_BIT, kLongestWaitNs);
  glDeleteSync(presentedFrame);
  presentedFrame = nullptr;
}

// Sleeps for what is left of the refresh period since the last present. If the swap itself waited
// for the display, little or nothing is left. Without a usable clock there is no pacing.
void Device::Impl::PaceToRefreshRate() {
  std::int64_t frequency = 0, now = 0;
  if (!platform::QueryPerformanceFrequency(frequency) || frequency <= 0) return;
  SDL_DisplayMode mode{};
  // Takes 60 when the display does not report a rate, which also keeps the division below away
  // from zero.
  const int rate = SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
  const std::int64_t period = frequency / rate;
  platform::QueryPerformanceCounter(now);
  // A negative difference, from a clock that stepped back, skips the sleep instead of causing a
  // very long one.
  if (presented && now - lastPresent >= 0 && now - lastPresent < period) {
    // Rounds down to milliseconds: at 10,000,000 ticks a second and 60 Hz the period is 166,666,
    // so after 60,000 ticks it sleeps 10 ms.
    platform::Sleep(static_cast<std::uint32_t>((period - (now - lastPresent)) * 1000 / frequency));
    platform::QueryPerformanceCounter(now);
  }
  // The time after the sleep, so the next period is measured from when this present really ended.
  lastPresent = now;
  presented = true;
}

void Device::SetPresentInterval(PresentInterval interval) {
  impl_->parameters.interval = interval;
  impl_->ApplyInterval();
}

void Device::ReadBackBuffer(std::vector<std::uint32_t>* argb) const {
  // The kept copy counts only until the next clear or draw, after which the frame is read from GL.
  if (keepPresentedFrames && impl_->showPresented) {
    *argb = impl_->keptFrame;
  } else {
    impl_->ReadFrame(argb);
  }
}

void Device::Impl::ReadFrame(std::vector<std::uint32_t>* argb) const {
  const int w = parameters.backBufferWidth, h = parameters.backBufferHeight;
  argb->assign(static_cast<std::size_t>(w) * h, 0);
  // Reads from wherever BindFrame last put the frame; the draw binding is left alone.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, toWindow ? 0 : target.Name());
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  // B, G, R, A bytes form ARGB words on a little-endian host. Rows of four-byte pixels already
  // meet the alignment of 4, so none are padded.
  glReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_BYTE, argb->data());
  // GL's rows run bottom-up; the frame's top row comes first.
  for (int y = 0; y < h / 2; ++y) {
    // Swaps rows from the outside in. With an odd height the middle row stays: of 5 rows, 0 swaps
    // with 4 and 1 with 3.
    std::swap_ranges(argb->begin() + static_cast<std::ptrdiff_t>(y) * w,
                     argb->begin() + static_cast<std::ptrdiff_t>(y + 1) * w,
                     argb->begin() + static_cast<std::ptrdiff_t>(h - 1 - y) * w);
  }
}

bool Device::FrameInWindow() const { return impl_->toWindow; }
// Off screen the blocks count from the bottom, so any partial block is at the top: a height of 600
// gives 600 % 16 = 8, and full blocks start at row 8.
int Device::RasterGridTop() const { return impl_->toWindow ? 0 : impl_->parameters.backBufferHeight % kRasterBlockSide; }
int Device::BackBufferWidth() const { return impl_->parameters.backBufferWidth; }
int Device::BackBufferHeight() const { return impl_->parameters.backBufferHeight; }
std::uint64_t Device::DrawCalls() const { return impl_->drawCalls; }
void Device::MakeCurrent() {
  SDL_GL_MakeCurrent(impl_->window, impl_->context);
  // Other GL code may have changed bindings and state, so nothing recorded as applied is relied on
  // and the next draw sets its layout again.
  impl_->pipeline.Invalidate();
  impl_->layoutDirty = true;
}

// The string belongs to GL and must not be freed; asking for it needs a current context.
const char* Device::RendererName() const { return reinterpret_cast<const char*>(glGetString(GL_RENDERER)); }

}  // namespace gpu
