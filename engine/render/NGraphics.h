#pragma once
// The renderer: the device and its caches, the per-frame window and 3D queues, camera, frustum, lights.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/DrawnWindow.h"
#include "engine/render/NEffectManager.h"
#include "engine/render/NTextureManager.h"
#include "engine/render/ObjectVertex.h"
#include "engine/render/ScreenVertex.h"
#include "engine/render/DrawnCells.h"
#include "platform/gpu/Device.h"
#include "platform/math/Matrix.h"
#include "platform/math/Plane.h"

class CN3DObject;
class CNGameObject;

// A window queued for this frame: its names as they were at submission, its geometry read when the
// frame is filled. A window that is destroyed first takes its entries out of the queue.
struct WindowDrawItem {
  std::string effect;
  std::string texture;
  DrawnWindow* window = nullptr;
};

// Where one draw's geometry lies in its buffers.
struct DrawRange {
  std::uint32_t firstVertex = 0;
  std::uint32_t firstIndex = 0;
  std::uint32_t vertexCount = 0;
  std::uint32_t indexCount = 0;
};

// One draw of the window pass: a run of windows with one effect and one first texture, the queue's
// items [firstItem, endItem). With a large upright window among them (`tiled`) the draw reaches only
// where the windows change the frame.
struct WindowBatch : DrawRange {
  std::string effect;
  std::string texture;
  std::size_t firstItem = 0, endItem = 0;
  bool tiled = false;
};

// A 3D draw queue: effect name -> texture 0 name -> nodes in submission order, walked in byte order of
// the names. Groups stay from frame to frame with their lists emptied, so a steady frame allocates
// nothing; empty groups are passed over.
using TextureGroups = std::map<std::string, std::vector<CN3DObject*>, std::less<>>;
using RenderQueue = std::map<std::string, TextureGroups, std::less<>>;

class CameraRecord {
 public:
  CameraRecord() = default;
  CameraRecord(const Vector3& eye, const Vector3& target, const Vector3& up, float fov, float zNear, float zFar)
      : eye_(eye), target_(target), up_(up), fov_(fov), near_(zNear), far_(zFar) {}
  const Vector3& GetEye() const { return eye_; }
  const Vector3& GetTarget() const { return target_; }
  const Vector3& GetUp() const { return up_; }
  float GetFov() const { return fov_; }
  float GetNear() const { return near_; }
  float GetFar() const { return far_; }

 private:
  Vector3 eye_, target_, up_{0, 1, 0};
  float fov_ = 0.785398f, near_ = 1.0f, far_ = 1000.0f;
};

// Capacities of the per-frame buffers: 16-bit indices address 65,536 vertices.
constexpr std::uint32_t kMaxFrameVertices = 65536;
constexpr std::uint32_t kMaxFrameIndices = 262144;

class CNGraphics {
 public:
  CNGraphics();
  virtual ~CNGraphics();
  CNGraphics(const CNGraphics&) = delete;
  CNGraphics& operator=(const CNGraphics&) = delete;

  [[nodiscard]] HRESULT Init(HWND window);
  [[nodiscard]] HRESULT CreateBuffers();
  void ReleaseBuffers();
  // After the main window was activated: re-creates the buffers and re-applies the default states.
  // Harmless before Init.
  void Reset();
  // Safe on a half-built or already released renderer.
  void Release();

  gpu::Device* GetDevice() const { return device_.get(); }
  HWND GetWindow() const { return parameters_.deviceWindow; }
  CNTextureManager* GetTextureManager() const { return textureManager_.get(); }

  [[nodiscard]] HRESULT SetCamera(const CameraRecord& camera);
  const Matrix& GetInverseView() const { return inverseView_; }
  const Vector3& GetEyePosition() const { return eye_; }
  bool IsBoxInFrustum(const Vector3& cornerA, const Vector3& cornerB) const;
  static bool IsRectOnScreen(const DrawnWindow* window);

  [[nodiscard]] HRESULT AddPointLight(int index, const Vector3& position, const gpu::ColorValue& colour, float range,
                        float attenuation);
  [[nodiscard]] HRESULT DisableLight(int index);
  [[nodiscard]] HRESULT SetLightPosition(int index, const Vector3& position);
  [[nodiscard]] HRESULT SetDirectionalLight(const Vector3& direction, const gpu::ColorValue& colour);
  [[nodiscard]] HRESULT SetLightDirection(const Vector3& direction);

  // Queues a visible window that has geometry; its arrays are read when the frame is drawn. Without
  // a device nothing is queued, since no Render would draw and empty the queue.
  void AddWindow(DrawnWindow* window);
  // A window that goes before Render: its entries leave the queue.
  void RemoveWindow(const DrawnWindow* window);
  // Room for that many windows and batches a frame, their effect and texture names included, so
  // that queueing and batching up to that many allocates nothing.
  void ReserveWindows(std::size_t count);
  // Queues every part of a visible object whose bounds may be in view.
  void AddGameObject(CNGameObject* object);
  // Queues an enabled node with geometry by transparency, effect and texture 0, then its children
  // (a disabled or empty node does not hide them).
  void Add3DObject(CN3DObject* object);
  void AddChildObjects(const std::vector<std::unique_ptr<CN3DObject>>& children);
  // A node destroyed before Render leaves the queues.
  void RemoveSceneObject(const CN3DObject* object);
  // Nodes were queued this frame: the frame draws 3D geometry (and needs depth).
  bool HasSceneObjects() const { return sceneObjectCount_ > 0; }

  [[nodiscard]] HRESULT FillBuffers();
  // Draws the queued frame, presents it and empties the queues.
  [[nodiscard]] HRESULT Render();

  // The batches of the frame being drawn (for tests: valid between FillBuffers and the end of Render).
  std::span<const WindowBatch> GetWindowBatches() const { return {windowBatches_.data(), windowBatchCount_}; }
  // The texture groups' ranges of the opaque or the transparent queue (same validity).
  std::span<const DrawRange> GetDrawRanges(bool transparent) const {
    return transparent ? transparent_.ranges : opaque_.ranges;
  }

 private:
  struct SceneQueue {
    RenderQueue queue;
    std::vector<DrawRange> ranges;
  };

  [[nodiscard]] HRESULT FillScene();
  [[nodiscard]] HRESULT DrawScene();
  [[nodiscard]] HRESULT DrawQueue(SceneQueue& queue);
  // One indexed triangle-list draw of the range in every pass of a begun effect; a tiled batch is
  // drawn in each pass only where its windows change the frame under that pass's states.
  [[nodiscard]] HRESULT DrawPasses(gpu::Effect& effect, unsigned passes, const DrawRange& range,
                                   const WindowBatch* tiled = nullptr, const gpu::Texture* texture = nullptr);
  [[nodiscard]] HRESULT DrawWhereSeen(const WindowBatch& batch, const gpu::Texture& texture);
  void ClearScene();
  [[nodiscard]] HRESULT FillWindows();
  [[nodiscard]] HRESULT DrawWindows();
  void ClearQueues();
  void SetDefaultStates();

  Matrix view_, projection_;
  gpu::PresentParameters parameters_;
  std::unique_ptr<gpu::Direct3D> direct3D_;
  std::unique_ptr<gpu::VertexBuffer> vertexBuffer3D_;
  std::unique_ptr<gpu::IndexBuffer> indexBuffer3D_;
  std::unique_ptr<gpu::VertexBuffer> vertexBuffer2D_;
  std::unique_ptr<gpu::IndexBuffer> indexBuffer2D_;
  gpu::Format format16_ = gpu::Format::Unknown, format32_ = gpu::Format::Unknown;
  std::unique_ptr<CNTextureManager> textureManager_;
  std::unique_ptr<CNEffectManager> effectManager_;
  Matrix inverseView_;
  float aspect_ = 0.0f;
  SceneQueue opaque_;
  SceneQueue transparent_;
  std::size_t sceneObjectCount_ = 0;
  std::vector<WindowDrawItem> windowItems_;
  std::size_t windowItemCount_ = 0;  // items in use; the vector keeps its strings between frames
  std::vector<WindowBatch> windowBatches_;
  std::size_t windowBatchCount_ = 0;  // batches in use; the vector keeps its strings between frames
  DrawnCells drawnCells_;
  Plane frustum_[6];
  Vector3 eye_, target_;
  Vector3 lightDirection_;
  std::unique_ptr<gpu::Device> device_;
};

// The full-screen back-buffer format search: the first 16-bit format of X1R5G5B5, A1R5G5B5, R5G6B5 the
// adapter offers, and the first 32-bit one of A8R8G8B8, X8R8G8B8 (else the 16-bit one). E_FAIL when
// the adapter offers none of the five.
[[nodiscard]] HRESULT FindBackBufferFormats(const std::function<bool(gpu::Format)>& offered, gpu::Format* format16,
                              gpu::Format* format32);

// The plane through three points, normal (p2 - p1) x (p3 - p1), not normalised.
void PlaneFromPoints(Plane* out, const Vector3& p1, const Vector3& p2, const Vector3& p3);

extern CNGraphics Graphics;
extern std::int32_t RenderWindowsCount;
