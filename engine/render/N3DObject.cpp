/*
 * Keeps a tree of mesh nodes, each with source vertices and a world copy computed from them. A
 * node's world matrix is its local matrix times its parent's; a change to either places the
 * vertices and boxes anew and hands the product down to the children. Boxes are merged from the
 * leaves up, so a node's merged box takes in its children's, while circle sweeps go down the tree
 * and test the single boxes.
 */
#include "engine/render/N3DObject.h"

#include <algorithm>

#include "engine/render/NGameObject.h"
#include "engine/render/NGraphics.h"

namespace {

// GetTextureName returns a reference to this for a missing index, so it has to outlive the call.
const std::string kNoTextureName;

// Positions are placed with an affine matrix (w stays 1); normals take its 3 x 3 part only.
void PlaceVertex(const ObjectVertex& s, float scale, const Matrix& w, ObjectVertex* d) {
  const float(*m)[4] = w.m;
  const float x = s.x * scale, y = s.y * scale, z = s.z * scale;
  // A row vector times the matrix, with the translation in row 3: x = 3 at scale 2 under a pure
  // shift of 10 gives 3 * 2 + 10 = 16.
  d->x = x * m[0][0] + y * m[1][0] + z * m[2][0] + m[3][0];
  d->y = x * m[0][1] + y * m[1][1] + z * m[2][1] + m[3][1];
  d->z = x * m[0][2] + y * m[1][2] + z * m[2][2] + m[3][2];
  // s and d must be different vertices, because d->nx is written before s.nx is read again for ny
  // and nz.
  d->nx = s.nx * m[0][0] + s.ny * m[1][0] + s.nz * m[2][0];
  d->ny = s.nx * m[0][1] + s.ny * m[1][1] + s.nz * m[2][1];
  d->nz = s.nx * m[0][2] + s.ny * m[1][2] + s.nz * m[2][2];
}

}  // namespace

CN3DObject::CN3DObject(const std::string& name, const std::vector<ObjectVertex>& vertices,
                       const std::vector<std::uint16_t>& indices)
    : name_(name) {
  SetGeometry(vertices, indices);
}

CN3DObject::CN3DObject(const std::string& name) : name_(name) {}

CN3DObject::~CN3DObject() { Graphics.RemoveSceneObject(this); }

void CN3DObject::SetGeometry(const std::vector<ObjectVertex>& vertices, const std::vector<std::uint16_t>& indices) {
  sourceVertices_ = vertices;
  // Until the next placement the new geometry stands at its source coordinates, whatever matrices
  // the node holds.
  worldVertices_ = vertices;
  indices_ = indices;
  vertexCount_ = static_cast<int>(vertices.size());
  indexCount_ = static_cast<int>(indices.size());
}

// The smallest of the stated count and both array sizes, so loops that walk the two arrays
// together stay inside the shorter one.
int CN3DObject::PlaceableCount() const {
  return std::min(vertexCount_, static_cast<int>(std::min(sourceVertices_.size(), worldVertices_.size())));
}

void CN3DObject::Place(const Matrix& w) {
  const ObjectVertex* source = sourceVertices_.data();
  ObjectVertex* world = worldVertices_.data();
  const int count = PlaceableCount();
  for (int i = 0; i < count; ++i) PlaceVertex(source[i], 1.0f, w, &world[i]);
  // Children come before MergeBoxes, which reads the boxes they have just moved.
  for (auto& child : children_) child->SetParentMatrix(w);
  for (CNOBB& box : boxes_) box.Transform(w);
  MergeBoxes();
}

// Unlike SetLocalMatrix, this leaves the owner's bounds as they were.
void CN3DObject::SetParentMatrix(const Matrix& parent) {
  parent_ = parent;
  Place(MatrixMultiply(local_, parent_));
}

void CN3DObject::SetLocalMatrix(const Matrix& local) {
  local_ = local;
  Place(MatrixMultiply(local_, parent_));
  if (owner_) owner_->RecomputeBounds();
}

// Scales from the source vertices, so calls do not add up: 2 and then 3 gives 3, not 6. Boxes and
// children keep their size, and the next Place returns the vertices to scale 1.
void CN3DObject::ScaleVertices(float s) {
  const Matrix w = MatrixMultiply(local_, parent_);
  const int count = PlaceableCount();
  for (int i = 0; i < count; ++i) PlaceVertex(sourceVertices_[i], s, w, &worldVertices_[i]);
}

void CN3DObject::Update(float dt) {
  if (vertexEffect_) {
    vertexEffect_->Update(dt);
    const int count = PlaceableCount();
    vertexEffect_->Apply(sourceVertices_.data(), worldVertices_.data(), count);
  }
  for (auto& child : children_) child->Update(dt);
}

std::unique_ptr<CN3DObject> CN3DObject::Clone() {
  auto clone = std::make_unique<CN3DObject>(name_, sourceVertices_, indices_);
  CopyInto(*clone);
  return clone;
}

void CN3DObject::CopyInto(CN3DObject& clone) {
  // A clone keeps the name of its node, whatever its kind names new nodes: a copied object files
  // its parts under it.
  clone.name_ = name_;
  clone.SetBoxes(boxes_);
  // Copied but not applied: the clone's vertices stay at source coordinates until one of its
  // matrices is set.
  clone.local_ = local_;
  // SetBoxes merged the clone's own boxes while it had no children; this copy brings in the box of
  // the whole subtree.
  clone.box_ = box_;
  clone.enabled_ = enabled_;
  clone.collision_ = collision_;
  clone.transparent_ = transparent_;
  clone.effectName_ = effectName_;
  clone.textureNames_ = textureNames_;
  // A cube texture stays one in the clone (an attached part keeps its environment map).
  clone.textureKinds_ = textureKinds_;
  clone.vertexEffect_ = std::move(vertexEffect_);
  for (auto& child : children_) clone.children_.push_back(child->Clone());
}

void CN3DObject::SetBox(const CNOBB& box) {
  boxes_.push_back(box);
  RecomputeBox();
}

void CN3DObject::SetBoxes(const std::vector<CNOBB>& boxes) {
  boxes_ = boxes;
  RecomputeBox();
}

void CN3DObject::MergeBoxes() {
  // front() needs an element, so a node without boxes gets a default one, which stays in its list.
  if (boxes_.empty()) boxes_.emplace_back();
  box_ = boxes_.front();
  for (const CNOBB& box : boxes_) box_.Merge(box);
  for (const auto& child : children_) box_.Merge(child->box_);
}

void CN3DObject::RecomputeBox() {
  for (auto& child : children_) child->RecomputeBox();
  MergeBoxes();
}

// Stops at the first box hit in list order, own boxes before children, which need not be the
// nearest. A child that is disabled or has collision off hides its whole subtree.
bool CN3DObject::SweepCircle(const Vector3& centre, float radius, const Vector3& direction, float* t,
                             Vector3* hit) const {
  for (const CNOBB& box : boxes_) {
    if (box.SweepCircle(centre, radius, direction, t, hit)) return true;
  }
  for (const auto& child : children_) {
    if (child->collision_ && child->enabled_ && child->SweepCircle(centre, radius, direction, t, hit)) return true;
  }
  return false;
}

void CN3DObject::SetTextureName(const std::string& name, std::size_t index) {
  if (index < textureNames_.size()) {
    textureNames_[index] = name;
  } else {
    // An index past the end appends instead of leaving a gap: index 5 on an empty list lands at 0.
    textureNames_.push_back(name);
  }
}

void CN3DObject::SetTextureType(std::size_t index, std::uint32_t kind) {
  if (index < textureKinds_.size()) {
    textureKinds_[index] = kind;
  } else {
    textureKinds_.push_back(kind);
  }
}

const std::string& CN3DObject::GetTextureName(std::size_t index) const {
  return index < textureNames_.size() ? textureNames_[index] : kNoTextureName;
}

std::uint32_t CN3DObject::GetTextureType(std::size_t index) const {
  return index < textureKinds_.size() ? textureKinds_[index] : 0;
}

void ComputeVertexBounds(Vector3* min, Vector3* max, const CN3DObject* node) {
  // The node needs at least one vertex, as the first one seeds both corners.
  const ObjectVertex* v = node->GetVertices();
  *min = *max = {v[0].x, v[0].y, v[0].z};
  for (int i = 1; i < node->GetVertexCount(); ++i) {
    *min = {std::min(min->x, v[i].x), std::min(min->y, v[i].y), std::min(min->z, v[i].z)};
    *max = {std::max(max->x, v[i].x), std::max(max->y, v[i].y), std::max(max->z, v[i].z)};
  }
}

// This and RotateObjectX replace the whole parent matrix, so the later call drops what the earlier
// one set.
void PlaceObjectAt(CN3DObject* node, float x, float y, float z) { node->SetParentMatrix(MatrixTranslation(x, y, z)); }

void RotateObjectX(CN3DObject* node, float angle) { node->SetParentMatrix(MatrixRotationX(angle)); }

void SetObjectTransform(CN3DObject* node, float sx, float sy, float sz, float angleX, float x, float y, float z) {
  // Rotation applies first, then scaling along the parent's axes, then the shift, which therefore
  // is not scaled.
  node->SetLocalMatrix(
      MatrixMultiply(MatrixMultiply(MatrixRotationX(angleX), MatrixScaling(sx, sy, sz)), MatrixTranslation(x, y, z)));
}
