// The renderer's camera, view frustum, lights and the on-screen test of windows.
#include "engine/audio/NAudio.h"
#include "engine/core/Config.h"
#include "engine/core/Trace.h"
#include "engine/render/NGraphics.h"

// Turns a camera into the matrices and frustum planes used for culling, and sets the device's
// lights. SetCamera carries the corners of clip space back into the world and builds each plane
// with PlaneFromPoints, so IsBoxInFrustum answers for the last camera whose matrices could be
// inverted. A plane's fourth term is minus the dot product of normal and first point, so points on
// the side the normal faces come out positive. Light slot 0 belongs to the directional light, and
// the point light setters ignore it.
void PlaneFromPoints(Plane* out, const Vector3& p1, const Vector3& p2, const Vector3& p3) {
  const Vector3 n = Vec3Cross(p2 - p1, p3 - p1);
  *out = {n.x, n.y, n.z, -Vec3Dot(n, p1)};
}

// The eye, the target and the sound listener are updated even when there is no device and the call
// fails.
HRESULT CNGraphics::SetCamera(const CameraRecord& camera) {
  eye_ = camera.GetEye();
  target_ = camera.GetTarget();
  SoundSystem.SetListener(eye_, target_);
  if (!device_) return E_FAIL;
  const Matrix identity = MatrixIdentity();
  device_->SetTransform(gpu::TransformType::World, &identity.m[0][0]);
  view_ = MatrixLookAtLH(eye_, target_, camera.GetUp());
  device_->SetTransform(gpu::TransformType::View, &view_.m[0][0]);
  (void)MatrixInverse(view_, &inverseView_);
  projection_ = MatrixPerspectiveFovLH(camera.GetFov(), aspect_, camera.GetNear(), camera.GetFar());
  device_->SetTransform(gpu::TransformType::Projection, &projection_.m[0][0]);

  Matrix inverseViewProjection;
  // A camera whose matrices cannot be inverted still succeeds, and the frustum keeps its previous
  // planes.
  if (!MatrixInverse(MatrixMultiply(view_, projection_), &inverseViewProjection)) return S_OK;
  Vector3 corners[8];
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the corner: bit 0 right, bit 1 top, bit 2 far, with depth from 0 to 1.
    // Corner 5 is (1, -1, 1): right, bottom, far.
    const Vector3 clip{(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : 0.0f};
    corners[i] = Vec3TransformCoord(clip, inverseViewProjection);
  }
  // Wound so that every normal points into the frustum.
  static constexpr int kPlaneCorners[6][3] = {{0, 1, 2}, {6, 7, 5}, {2, 6, 4}, {7, 3, 5}, {2, 3, 6}, {1, 0, 4}};
  for (int p = 0; p < 6; ++p) {
    PlaneFromPoints(&frustum_[p], corners[kPlaneCorners[p][0]], corners[kPlaneCorners[p][1]],
                    corners[kPlaneCorners[p][2]]);
  }
  return S_OK;
}

// Rejects a box only when all eight corners lie on or behind one plane. A box just past a frustum
// edge can therefore still pass, but one in view is not dropped. The two corners may come in
// either order.
bool CNGraphics::IsBoxInFrustum(const Vector3& a, const Vector3& b) const {
  for (const Plane& plane : frustum_) {
    bool anyInside = false;
    for (int i = 0; i < 8 && !anyInside; ++i) {
      const Vector3 corner{(i & 1) ? b.x : a.x, (i & 2) ? b.y : a.y, (i & 4) ? b.z : a.z};
      anyInside = PlaneDotCoord(plane, corner) > 0.0f;
    }
    if (!anyInside) return false;
  }
  return true;
}

bool CNGraphics::IsRectOnScreen(const DrawnWindow* window) {
  const ScreenRect rect = window->GetScreenRect();
  const int x = rect.x, y = rect.y, w = rect.width, h = rect.height;
  if (w > 1024) return true;
  auto inside = [](int px, int py) { return px >= 0 && px < Config.ScreenWidth && py >= 0 && py < Config.ScreenHeight; };
  // A touching edge counts here: a window at x = -100, y = 0 with width 100 has a corner at (0, 0)
  // and passes.
  if (inside(x, y) || inside(x + w, y) || inside(x, y + h) || inside(x + w, y + h)) return true;
  // A window that covers the screen without a corner on it is on the screen too.
  return x < Config.ScreenWidth && x + w > 0 && y < Config.ScreenHeight && y + h > 0;
}

namespace {

void CopyVector(float* out, const Vector3& v) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}

}  // namespace

HRESULT CNGraphics::AddPointLight(int index, const Vector3& position, const gpu::ColorValue& colour, float range,
                                  float attenuation) {
  if (index == 0) return S_OK;
  if (!device_) return E_FAIL;
  gpu::Light light;
  light.type = gpu::LightType::Point;
  light.diffuse = light.specular = light.ambient = colour;
  CopyVector(light.position, position);
  light.range = range;
  light.attenuation1 = attenuation;
  HRESULT hr = device_->SetLight(index, light);
  if (SUCCEEDED(hr)) hr = device_->LightEnable(index, true);
  return FAILED(hr) ? ReportError(hr, "NGRAPHICS") : S_OK;
}

HRESULT CNGraphics::DisableLight(int index) {
  if (!device_) return E_FAIL;
  const HRESULT hr = device_->LightEnable(index, false);
  return FAILED(hr) ? ReportError(hr, "NGRAPHICS") : S_OK;
}

HRESULT CNGraphics::SetLightPosition(int index, const Vector3& position) {
  if (index == 0) return S_OK;
  if (!device_) return E_FAIL;
  gpu::Light light;
  // The slot is read back first so that its colour, range and attenuation survive the move.
  HRESULT hr = device_->GetLight(index, &light);
  if (SUCCEEDED(hr)) {
    CopyVector(light.position, position);
    hr = device_->SetLight(index, light);
  }
  return FAILED(hr) ? ReportError(hr, "NGRAPHICS") : S_OK;
}

HRESULT CNGraphics::SetDirectionalLight(const Vector3& direction, const gpu::ColorValue& colour) {
  lightDirection_ = direction;
  if (!device_) return E_FAIL;
  gpu::Light light;
  light.type = gpu::LightType::Directional;
  CopyVector(light.direction, direction);
  light.diffuse = light.specular = colour;
  // Ambient is a fifth of the colour with alpha kept: (1, 0.5, 0, 1) gives (0.2, 0.1, 0, 1).
  light.ambient = {0.2f * colour.r, 0.2f * colour.g, 0.2f * colour.b, colour.a};
  HRESULT hr = device_->SetLight(0, light);
  if (SUCCEEDED(hr)) hr = device_->LightEnable(0, true);
  return FAILED(hr) ? ReportError(hr, "NGRAPHICS") : S_OK;
}

HRESULT CNGraphics::SetLightDirection(const Vector3& direction) {
  lightDirection_ = direction;
  if (!device_) return E_FAIL;
  gpu::Light light;
  HRESULT hr = device_->GetLight(0, &light);
  if (SUCCEEDED(hr)) {
    CopyVector(light.direction, direction);
    hr = device_->SetLight(0, light);
  }
  return FAILED(hr) ? ReportError(hr, "NGRAPHICS") : S_OK;
}
