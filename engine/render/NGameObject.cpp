/*
 * Keeps a map of named part trees in step with one world matrix and one merged bounds box. Nodes
 * come in ready-made, built from raw geometry or cloned out of a loaded file, and each of these
 * paths ends by recomputing the bounds. Position, rotation and scale setters only mark the matrix
 * as stale; UpdateTransform rebuilds it and places the parts again. Update does not do that
 * itself, so UpdateTransform has to run first for a move to show in the same frame.
 */
#include "engine/render/NGameObject.h"

#include "engine/core/NLoader.h"
#include "engine/core/Trace.h"
#include "engine/render/NGraphics.h"

CNGameObject::CNGameObject(const std::string& name) : name_(name) {}

CNGameObject::CNGameObject(CNGameObject* other) : name_(other ? other->name_ : std::string()) {
  if (!other) return;
  // Parts attached from one node share its name, so their clones land on one key: the last wins.
  for (auto& [partName, part] : other->parts_) {
    // Cloning moves the vertex effect out of the source part, so other is changed by being copied.
    std::unique_ptr<CN3DObject> clone = part->Clone();
    clone->SetOwner(this);
    const std::string key = clone->GetName();
    parts_[key] = std::move(clone);
  }
  RecomputeBounds();
}

HRESULT CNGameObject::Update(float dt) {
  for (auto& [partName, part] : parts_) part->Update(dt);
  Graphics.AddGameObject(this);
  return S_OK;
}

void CNGameObject::AddObject(std::unique_ptr<CN3DObject> node) {
  // With "arm" and "arm_" both taken, a third "arm" is filed as "arm__". The node is renamed too,
  // so its name and its key agree.
  std::string key = node->GetName();
  while (parts_.contains(key)) key += "_";
  node->SetName(key);
  node->SetOwner(this);
  CN3DObject* filed = (parts_[key] = std::move(node)).get();
  filed->SetParentMatrix(world_);
  RecomputeBounds();
}

CN3DObject* CNGameObject::CreateObject(const std::string& name, const std::vector<ObjectVertex>& vertices,
                                       const std::vector<std::uint16_t>& indices, const std::vector<CNOBB>* boxes,
                                       CN3DObject::Children* parentChildren) {
  std::unique_ptr<CN3DObject> node = CreateMeshObject(name, vertices, indices, boxes);
  // Moving the unique_ptr hands over ownership but not the address, so this pointer stays good for
  // the return.
  CN3DObject* created = node.get();
  if (parentChildren) {
    parentChildren->push_back(std::move(node));
  } else {
    // A part filed under a name already taken replaces (and deletes) the part there.
    parts_[name] = std::move(node);
  }
  RecomputeBounds();
  return created;
}

std::unique_ptr<CN3DObject> CNGameObject::CreateMeshObject(const std::string& name,
                                                           const std::vector<ObjectVertex>& vertices,
                                                           const std::vector<std::uint16_t>& indices,
                                                           const std::vector<CNOBB>* boxes) {
  auto node = std::make_unique<CN3DObject>(name, vertices, indices);
  // Null and empty differ: null derives a box from the vertices, while an empty list leaves the
  // node without boxes of its own.
  if (boxes) {
    node->SetBoxes(*boxes);
  } else if (node->GetVertexCount() > 0) {
    Vector3 min, max;
    ComputeVertexBounds(&min, &max, node.get());
    // Half extents, then the middle: x from 2 to 6 gives half 2 and centre 4.
    const Vector3 half = (max - min) * 0.5f;
    const Vector3 centre = min + half;
    node->SetBox(CNOBB({centre.x, centre.y, centre.z, 1}, {half.x, half.y, half.z, 1}));
  } else {
    node->RecomputeBox();
  }
  return node;
}

HRESULT CNGameObject::AttachPart(const std::string& objectFile, const std::string& nodeName,
                                 const std::string& partName) {
  if (parts_.contains(partName)) return E_FAIL;
  std::unique_ptr<CNGameObject> loaded;
  CNLoader loader;
  const HRESULT hr = loader.LoadObject(objectFile, &loaded);
  if (FAILED(hr)) return ReportError(hr, "NGAMEOBJECT");
  CN3DObject* node = loaded->FindObject(nodeName);
  if (!node) {
    TraceSink("no part \"%s\" in \"%s\"\n", nodeName.c_str(), objectFile.c_str());
    return E_FAIL;
  }
  // The loaded object is destroyed on return, so the part must be a copy that this object owns.
  std::unique_ptr<CN3DObject> clone = node->Clone();
  clone->SetOwner(this);
  parts_[partName] = std::move(clone);
  RecomputeBounds();
  return hr;
}

// Looks at the part keys only, not at child nodes. After AttachPart the key is partName, whatever
// the node itself is called.
CN3DObject* CNGameObject::FindObject(const std::string& name) const {
  const auto found = parts_.find(name);
  return found != parts_.end() ? found->second.get() : nullptr;
}

void CNGameObject::RecomputeBounds() {
  if (parts_.empty()) return;
  const CN3DObject& first = *parts_.begin()->second;
  // Restarting from a part's box lets the bounds shrink; merging into the old value could only
  // grow them. Without parts the last bounds stay.
  bounds_ = first.GetBoxes().empty() ? first.GetBox() : first.GetBoxes().front();
  for (const auto& [partName, part] : parts_) bounds_.Merge(part->GetBox());
}

void CNGameObject::SetWorldMatrix(const Matrix& m) {
  world_ = m;
  for (auto& [partName, part] : parts_) part->SetParentMatrix(world_);
  RecomputeBounds();
}

void CNGameObject::UpdateTransform() {
  if (!dirty_) return;
  // Scale comes first so that it leaves the position alone: scale 2 at x = 10 takes a vertex at x
  // = 1 to 12, not 22.
  world_ = MatrixMultiply(
      MatrixMultiply(MatrixScaling(scale_, scale_, scale_), MatrixRotationYawPitchRoll(yaw_, pitch_, roll_)),
      MatrixTranslation(position_.x, position_.y, position_.z));
  for (auto& [partName, part] : parts_) part->SetParentMatrix(world_);
  RecomputeBounds();
  dirty_ = false;
}

void CNGameObject::SetTransparent(bool transparent) {
  // Sets the flag on the top node of each part; child nodes keep their own.
  for (auto& [partName, part] : parts_) part->SetTransparent(transparent);
}

bool CNGameObject::SweepCircle(const Vector3& centre, float radius, const Vector3& direction, float* t,
                               Vector3* hit) const {
  // The bounds only decide whether the parts are looked at: their contact comes at or after the
  // bounds' own, so it must not narrow the parts' test.
  float boundsT = *t;
  Vector3 boundsHit = *hit;
  if (!bounds_.SweepCircle(centre, radius, direction, &boundsT, &boundsHit)) return false;
  bool contact = false;
  // No early exit: parts are visited in name order, not by distance, so a later one may be touched
  // sooner.
  for (const auto& [partName, part] : parts_) {
    if (part->IsEnabled() && part->GetCollision() && part->SweepCircle(centre, radius, direction, t, hit)) {
      contact = true;
    }
  }
  return contact;
}

void CNGameObject::SetPosition(const Vector3& position) {
  position_ = position;
  dirty_ = true;
}

void CNGameObject::SetRotation(float pitch, float yaw, float roll) {
  pitch_ = pitch, yaw_ = yaw, roll_ = roll;
  dirty_ = true;
}

void CNGameObject::SetScale(float scale) {
  scale_ = scale;
  dirty_ = true;
}
