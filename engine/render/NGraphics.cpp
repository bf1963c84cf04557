/*
 * Creates the Direct3D device with its managers, default states and four dynamic buffers, and
 * rebuilds what a device reset takes away. Init settles the back buffer format, then makes the
 * device, the managers, the states and the buffers, in that order, as the later steps need the
 * device. Reset gives up device resources, resets, and then restores states, effects and buffers.
 * Release undoes Init and is also what the destructor runs.
 */
#include "engine/render/NGraphics.h"

#include "engine/core/Config.h"
#include "engine/core/Trace.h"
#include "engine/render/PAVIPlayer.h"

// Mesh nodes take themselves out of this object's queues when they are destroyed, so it has to
// outlive them.
CNGraphics Graphics;
std::int32_t RenderWindowsCount = 0;

namespace {

constexpr std::uint32_t kVertexBuffer3DBytes = kMaxFrameVertices * sizeof(ObjectVertex);
constexpr std::uint32_t kVertexBuffer2DBytes = kMaxFrameVertices * sizeof(ScreenVertex);
constexpr std::uint32_t kIndexBufferBytes = kMaxFrameIndices * sizeof(std::uint16_t);
// These flags suit buffers that the CPU refills often; their contents must not be read back
// through a lock.
constexpr std::uint32_t kDynamicUsage = gpu::kUsageDynamic | gpu::kUsageWriteOnly;

}  // namespace

HRESULT FindBackBufferFormats(const std::function<bool(gpu::Format)>& offered, gpu::Format* format16,
                              gpu::Format* format32) {
  using gpu::Format;
  *format16 = Format::Unknown;
  *format32 = Format::Unknown;
  // The first format offered wins, so the list order is the order of preference.
  for (Format f : {Format::X1R5G5B5, Format::A1R5G5B5, Format::R5G6B5}) {
    if (offered(f)) {
      *format16 = f;
      break;
    }
  }
  for (Format f : {Format::A8R8G8B8, Format::X8R8G8B8}) {
    if (offered(f)) {
      *format32 = f;
      break;
    }
  }
  // An adapter offering just R5G6B5 gets it in both results. One offering just X8R8G8B8 succeeds
  // with format16 still Unknown, so callers have to check that one.
  if (*format32 == Format::Unknown) *format32 = *format16;
  if (*format32 == Format::Unknown) {
    TraceSink("Can't find backbuffer format\n");
    return E_FAIL;
  }
  return S_OK;
}

CNGraphics::CNGraphics() = default;

CNGraphics::~CNGraphics() { Release(); }

HRESULT CNGraphics::Init(HWND window) {
  direct3D_ = gpu::CreateDirect3D();
  if (!direct3D_) {
    TraceSink("Can't create Direct3D instance\n");
    return E_FAIL;
  }
  parameters_ = {};
  parameters_.enableAutoDepthStencil = true;
  parameters_.autoDepthStencilFormat = gpu::Format::D16;
  parameters_.backBufferCount = 1;
  parameters_.backBufferWidth = Config.ScreenWidth;
  parameters_.backBufferHeight = Config.ScreenHeight;
  // Frames wait for the display: an unthrottled loop burns a core and runs the game's per-frame
  // effects at the machine's speed.
  parameters_.interval = gpu::PresentInterval::One;
  parameters_.deviceWindow = window;
  if (Config.FullScreen == 0) {
    // In a window, Unknown makes Direct3D take the current display format.
    parameters_.backBufferFormat = gpu::Format::Unknown;
    parameters_.windowed = true;
  } else {
    const gpu::Direct3D& adapter = *direct3D_;
    // Asks for the same format as display and back buffer, in full-screen mode.
    auto offered = [&adapter](gpu::Format f) { return SUCCEEDED(adapter.CheckDeviceType(f, f, false)); };
    if (FAILED(FindBackBufferFormats(offered, &format16_, &format32_))) return E_FAIL;
    parameters_.windowed = false;
    parameters_.refreshRate = 0;
    parameters_.discardDepthStencil = true;
    // A 16-bit request on an adapter without 16-bit formats takes the 32-bit one.
    parameters_.backBufferFormat =
        Config.BitsPerPixel == 16 && format16_ != gpu::Format::Unknown ? format16_ : format32_;
  }
  HRESULT hr = direct3D_->CreateDevice(parameters_, &device_);
  if (FAILED(hr)) return ReportError(hr, "NGRAPHICS");
  // Both managers are given the raw device pointer, so they have to be gone before the device is.
  textureManager_ = std::make_unique<CNTextureManager>(device_.get());
  effectManager_ = std::make_unique<CNEffectManager>(device_.get());
  // The casts keep the fraction: 1024 by 768 gives about 1.33, where integer division would give
  // 1.
  aspect_ = static_cast<float>(Config.ScreenWidth) / static_cast<float>(Config.ScreenHeight);
  SetDefaultStates();
  // Clears to opaque black, with depth at 1.0, the far end of the range.
  hr = device_->Clear(gpu::kClearTarget | gpu::kClearZBuffer, 0xFF000000u, 1.0f, 0);
  if (FAILED(hr)) return ReportError(hr, "NGRAPHICS");
  return CreateBuffers();
}

// Needs a device. Init and Reset both call it, so a state added here is also restored after a
// reset.
void CNGraphics::SetDefaultStates() {
  using namespace gpu;
  Device& d = *device_;
  for (SamplerState s : {SamplerState::MagFilter, SamplerState::MinFilter, SamplerState::MipFilter}) {
    d.SetSamplerState(0, s, filter::Linear);
  }
  d.SetSamplerState(0, SamplerState::AddressU, address::Clamp);
  d.SetSamplerState(0, SamplerState::AddressV, address::Clamp);
  d.SetTextureStageState(0, StageState::AlphaOp, top::Disable);
  d.SetTextureStageState(0, StageState::ColorArg1, ta::Texture);
  d.SetTextureStageState(0, StageState::ColorArg2, ta::Diffuse);
  d.SetTextureStageState(0, StageState::AlphaArg1, ta::Texture);
  d.SetTextureStageState(0, StageState::AlphaArg2, ta::Current);
  d.SetRenderState(RenderState::DitherEnable, 0);
  d.SetRenderState(RenderState::Clipping, 1);
  d.SetRenderState(RenderState::CullMode, cull::CCW);
  // Opaque mid grey: each colour channel is 0x80, or 128 of 255.
  d.SetRenderState(RenderState::Ambient, 0xFF808080u);
  for (SamplerState s : {SamplerState::MagFilter, SamplerState::MinFilter, SamplerState::MipFilter}) {
    d.SetSamplerState(1, s, filter::Linear);
  }
  d.SetTextureStageState(1, StageState::AlphaOp, top::Disable);
  d.SetTextureStageState(1, StageState::ColorArg1, ta::Texture);
  d.SetTextureStageState(1, StageState::ColorArg2, ta::Current);
  d.SetTextureStageState(1, StageState::AlphaArg1, ta::Texture);
  d.SetTextureStageState(1, StageState::AlphaArg2, ta::Current);
  Material material;
  material.diffuse = material.ambient = material.specular = {1, 1, 1, 1};
  material.power = 20.0f;
  d.SetMaterial(material);
  // Lighting takes its colours from the white material above, not from vertex colours.
  d.SetRenderState(RenderState::DiffuseMaterialSource, mcs::Material);
  d.SetRenderState(RenderState::SpecularMaterialSource, mcs::Material);
  d.SetRenderState(RenderState::AmbientMaterialSource, mcs::Material);
}

// Each later buffer is tried if those before it succeeded, and the first failure is the one
// reported. Buffers already made stay in place, so the caller has to release them.
HRESULT CNGraphics::CreateBuffers() {
  using gpu::Pool;
  HRESULT hr = device_->CreateVertexBuffer(kVertexBuffer3DBytes, kDynamicUsage, gpu::kFvfObjectVertex, Pool::Default,
                                           &vertexBuffer3D_);
  if (SUCCEEDED(hr)) {
    hr = device_->CreateIndexBuffer(kIndexBufferBytes, kDynamicUsage, gpu::Format::Index16, Pool::Default,
                                    &indexBuffer3D_);
  }
  if (SUCCEEDED(hr)) {
    hr = device_->CreateVertexBuffer(kVertexBuffer2DBytes, kDynamicUsage, gpu::kFvfScreenVertex, Pool::Default,
                                     &vertexBuffer2D_);
  }
  if (SUCCEEDED(hr)) {
    hr = device_->CreateIndexBuffer(kIndexBufferBytes, kDynamicUsage, gpu::Format::Index16, Pool::Default,
                                    &indexBuffer2D_);
  }
  if (FAILED(hr)) return ReportError(hr, "NGRAPHICS");
  return S_OK;
}

void CNGraphics::ReleaseBuffers() {
  vertexBuffer3D_.reset();
  indexBuffer3D_.reset();
  vertexBuffer2D_.reset();
  indexBuffer2D_.reset();
}

void CNGraphics::Reset() {
  if (!device_) return;
  // Direct3D refuses a reset while default-pool resources are still held, so streams, buffers and
  // effects let go of theirs first.
  if (ActiveVideoPlayer) ActiveVideoPlayer->ReleaseStreams();
  ReleaseBuffers();
  effectManager_->OnLostDevice();
  parameters_.interval = gpu::PresentInterval::One;
  const HRESULT hr = device_->Reset(parameters_);
  if (FAILED(hr)) {
    ReportError(hr, "NGRAPHICS");
    // The buffers stay released and the effects stay in their lost state, from which a later Reset
    // can try again.
    return;
  }
  // A reset puts every state back to the device defaults; the picture must not depend on whether
  // the window was ever switched away from.
  SetDefaultStates();
  effectManager_->OnResetDevice();
  // CreateBuffers reports what failed; without all four buffers Render draws nothing until a later
  // reset makes them.
  if (FAILED(CreateBuffers())) ReleaseBuffers();
}

void CNGraphics::Release() {
  // Resources are released in the device's context, whatever other GL code ran last.
  if (device_) device_->MakeCurrent();
  // The managers and buffers go before the device they were made with. Resetting an empty pointer
  // does nothing, so the destructor may follow an explicit Release.
  effectManager_.reset();
  textureManager_.reset();
  ReleaseBuffers();
  device_.reset();
  direct3D_.reset();
  ClearQueues();
}
