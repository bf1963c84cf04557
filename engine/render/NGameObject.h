#pragma once
// A named 3D scene object: parts (trees of mesh nodes) by name, a bounds box over them and the world
// matrix that places them. Once per update it advances its parts and submits itself to the renderer.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/NGameEntity.h"
#include "engine/core/NOBB.h"
#include "engine/render/N3DObject.h"

class CNGameObject : public CNGameEntity {
 public:
  using PartMap = std::map<std::string, std::unique_ptr<CN3DObject>>;

  explicit CNGameObject(const std::string& name);
  // Clones every part of other (none when it is null) under the clone's own name, unplaced; the
  // clones take over the vertex effects.
  explicit CNGameObject(CNGameObject* other);
  // The same from an object given up for it, which goes once it is copied.
  explicit CNGameObject(std::unique_ptr<CNGameObject> other) : CNGameObject(other.get()) {}
  ~CNGameObject() override = default;
  CNGameObject(const CNGameObject&) = delete;
  CNGameObject& operator=(const CNGameObject&) = delete;

  // Updates every part in name order, then submits the object for this frame.
  HRESULT Update(float dt) override;

  // Files a node under its name, with "_" appended while the name is taken; places it with the world
  // matrix.
  void AddObject(std::unique_ptr<CN3DObject> node);
  // A mesh node filed as a part (replacing the part of that name) or appended to parentChildren.
  CN3DObject* CreateObject(const std::string& name, const std::vector<ObjectVertex>& vertices,
                           const std::vector<std::uint16_t>& indices, const std::vector<CNOBB>* boxes,
                           CN3DObject::Children* parentChildren);
  // A mesh node with copies of the geometry; without boxes it gets one from its vertex bounds.
  static std::unique_ptr<CN3DObject> CreateMeshObject(const std::string& name,
                                                      const std::vector<ObjectVertex>& vertices,
                                                      const std::vector<std::uint16_t>& indices,
                                                      const std::vector<CNOBB>* boxes);
  // Loads the object file and files a clone of its part nodeName under partName; E_FAIL without
  // changes when partName is taken or the file has no such part.
  [[nodiscard]] HRESULT AttachPart(const std::string& objectFile, const std::string& nodeName, const std::string& partName);
  CN3DObject* FindObject(const std::string& name) const;
  void RecomputeBounds();
  void SetWorldMatrix(const Matrix& m);
  // Rebuilds the world matrix from scale, rotation and position when they changed.
  void UpdateTransform();
  void SetTransparent(bool transparent);
  // The earliest contact of the moving circle with an enabled colliding part, when it meets the bounds.
  bool SweepCircle(const Vector3& centre, float radius, const Vector3& direction, float* t, Vector3* hit) const;

  void SetPosition(const Vector3& position);
  // Pitch about x, yaw about y, roll about z.
  void SetRotation(float pitch, float yaw, float roll);
  void SetScale(float scale);
  const Vector3& GetPosition() const { return position_; }
  const std::string& GetName() const { return name_; }
  const CNOBB& GetBounds() const { return bounds_; }
  const PartMap& GetParts() const { return parts_; }
  bool IsVisible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }

 private:
  PartMap parts_;
  std::string name_;
  CNOBB bounds_;
  Matrix world_ = MatrixIdentity();
  float pitch_ = 0, yaw_ = 0, roll_ = 0;
  Vector3 position_;
  bool dirty_ = false;
  bool visible_ = true;
  float scale_ = 1.0f;
};
