/*
 * Builds two kinds of quad that turn to the camera: CNSprite faces it fully, while CNAutoSprite2
 * turns about the line between two points. Both keep their shape in the source geometry and write
 * the turned corners into the world vertices. CNSprite does so whenever one of its matrices is
 * set, and its Update fills in only for frames without such a call; CNAutoSprite2 does all of it
 * in Update, so its matrices and the eye position should be current by then.
 */
#include "engine/render/NSprite.h"

#include <algorithm>

#include "engine/core/AppState.h"
#include "engine/render/NGameObject.h"
#include "engine/render/NGraphics.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

ObjectVertex Corner(float x, float y, float z, float u, float v) {
  return {x, y, z, 0, 0, 1, kWhite, kWhite, u, v, 0, 0};
}

// The larger half size (the height when they are equal), on every axis.
CNOBB SpriteBox(float halfWidth, float halfHeight) {
  const float m = halfWidth > halfHeight ? halfWidth : halfHeight;
  return CNOBB({0, 0, 0, 1}, {m, m, m, 1});
}

}  // namespace

CNSprite::CNSprite(float halfWidth, float halfHeight)
    : CN3DObject("sprite"), halfWidth_(halfWidth), halfHeight_(halfHeight) {
  const float w = halfWidth, h = halfHeight;
  // Corners run round the quad from (-w, -h), and the two triangles share the diagonal from corner
  // 0 to corner 2. Resize relies on the same corner order.
  SetGeometry({Corner(-w, -h, 0, 0, 0), Corner(w, -h, 0, 1, 0), Corner(w, h, 0, 1, 1), Corner(-w, h, 0, 0, 1)},
              {0, 2, 1, 0, 3, 2});
  Boxes().push_back(SpriteBox(w, h));
}

void CNSprite::SetParentMatrix(const Matrix& parent) {
  StoreParent(parent);
  PlaceBillboard();
}

void CNSprite::SetLocalMatrix(const Matrix& local) {
  StoreLocal(local);
  PlaceBillboard();
}

void CNSprite::PlaceBillboard() {
  const Matrix w = MatrixMultiply(GetLocalMatrix(), GetParentMatrix());
  // The camera's orientation at the sprite's place: the quad lies in the view plane.
  Matrix b = Graphics.GetInverseView();
  // Only the translation comes from the node, so its own rotation and scale do not reach the quad;
  // the boxes below do get the full matrix.
  for (int c = 0; c < 3; ++c) b.m[3][c] = w.m[3][c];
  b.m[3][3] = w.m[3][3];
  const std::vector<ObjectVertex>& source = SourceVertices();
  std::vector<ObjectVertex>& world = WorldVertices();
  for (std::size_t i = 0; i < 4 && i < source.size() && i < world.size(); ++i) {
    // Copies the whole vertex first, so colour and texture coordinates start from the source again
    // before the effect changes them.
    world[i] = source[i];
    const Vector3 p = Vec3TransformCoord({source[i].x, source[i].y, source[i].z}, b);
    world[i].x = p.x, world[i].y = p.y, world[i].z = p.z;
  }
  for (CNOBB& box : Boxes()) box.Transform(w);
  RecomputeBox();
  // Tells Update that this frame's placement is done. A second one would also advance the vertex
  // effect by DeltaTime twice.
  placedThisFrame_ = true;
  if (CNVertexEffect* effect = GetVertexEffect()) {
    effect->Update(DeltaTime);
    effect->Apply(source.data(), world.data(), GetVertexCount());
  }
}

void CNSprite::Update(float /*dt*/) {
  // Setting the unchanged local matrix places the quad again, which a still sprite needs because
  // the camera may have moved.
  if (!placedThisFrame_) SetLocalMatrix(GetLocalMatrix());
  placedThisFrame_ = false;
}

void CNSprite::Resize(float halfWidth, float halfHeight) {
  const float w = halfWidth, h = halfHeight;
  const float corners[4][2] = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
  // Changes the source corners only; the world vertices follow at the next placement. Texture
  // coordinates and colours stay.
  std::vector<ObjectVertex>& source = SourceVertices();
  for (std::size_t i = 0; i < 4 && i < source.size(); ++i) {
    source[i].x = corners[i][0];
    source[i].y = corners[i][1];
  }
  if (Boxes().empty()) Boxes().emplace_back();
  const CNOBB box = SpriteBox(w, h);
  Boxes().front().Set(box.GetCentre(), box.GetHalfExtents());
  SetMergedBox(Boxes().front());
  if (GetOwner()) GetOwner()->RecomputeBounds();
}

std::unique_ptr<CNSprite> CNSprite::CloneSprite() {
  auto clone = std::make_unique<CNSprite>(halfWidth_, halfHeight_);
  CopyInto(*clone);
  return clone;
}

CNAutoSprite2::CNAutoSprite2(const Vector3& pointA, const Vector3& pointB, float halfWidth)
    : CN3DObject("autosprite"), pointA_(pointA), pointB_(pointB), halfWidth_(halfWidth) {
  const Vector3& a = pointA;
  const Vector3& b = pointB;
  // Corners 0 and 2 lie on a, 1 and 3 on b, so the quad has no area until Update spreads them by
  // the half width.
  SetGeometry({Corner(a.x, a.y, a.z, 0, 0), Corner(b.x, b.y, b.z, 1, 0), Corner(a.x, a.y, a.z, 1, 1),
               Corner(b.x, b.y, b.z, 0, 1)},
              {0, 1, 2, 0, 2, 3});
  const Vector3 centre = (a + b) * 0.5f;
  // The box spans the two points only; the half width is not part of it.
  const Vector3 half{std::abs(a.x - b.x) * 0.5f, std::abs(a.y - b.y) * 0.5f, std::abs(a.z - b.z) * 0.5f};
  Boxes().push_back(CNOBB({centre.x, centre.y, centre.z, 1}, {half.x, half.y, half.z, 1}));
}

void CNAutoSprite2::Update(float /*dt*/) {
  const Matrix w = MatrixMultiply(GetLocalMatrix(), GetParentMatrix());
  const Vector3 a = XYZ(Vec3Transform(pointA_, w));
  const Vector3 b = XYZ(Vec3Transform(pointB_, w));
  const Vector3& eye = Graphics.GetEyePosition();
  // Each offset is perpendicular to the segment and to the line of sight at its own end. With a at
  // the origin, b at (0, 2, 0), the eye at (0, 0, -5) and half width 1, both come out as (-1, 0,
  // 0). The operands of the second product are arranged to give the same sense as the first;
  // otherwise the strip would cross over itself.
  const Vector3 acrossA = Vec3Normalize(Vec3Cross(a - eye, b - a)) * halfWidth_;
  const Vector3 acrossB = Vec3Normalize(Vec3Cross(a - b, b - eye)) * halfWidth_;
  const Vector3 corners[4] = {a - acrossA, a + acrossA, b + acrossB, b - acrossB};
  std::vector<ObjectVertex>& world = WorldVertices();
  for (std::size_t i = 0; i < 4 && i < world.size(); ++i) {
    // Only positions are written, so colours and texture coordinates stay as they are.
    world[i].x = corners[i].x, world[i].y = corners[i].y, world[i].z = corners[i].z;
  }
}

std::unique_ptr<CN3DObject> CNAutoSprite2::Clone() {
  auto clone = std::make_unique<CNAutoSprite2>(pointA_, pointB_, halfWidth_);
  CopyInto(*clone);
  return clone;
}
