#pragma once
// A mesh node of a 3D scene object: source geometry in its own frame, the placed (world) copy that is
// drawn, collision boxes, textures, effect, draw flags, an optional vertex effect and child nodes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/NOBB.h"
#include "engine/render/NVertexEffect.h"
#include "engine/render/ObjectVertex.h"
#include "platform/math/Matrix.h"

class CNGameObject;

class CN3DObject {
 public:
  using Children = std::vector<std::unique_ptr<CN3DObject>>;

  CN3DObject(const std::string& name, const std::vector<ObjectVertex>& vertices,
             const std::vector<std::uint16_t>& indices);
  explicit CN3DObject(const std::string& name);
  // Leaves the renderer's queues when it is still queued.
  virtual ~CN3DObject();
  CN3DObject(const CN3DObject&) = delete;
  CN3DObject& operator=(const CN3DObject&) = delete;

  void SetGeometry(const std::vector<ObjectVertex>& vertices, const std::vector<std::uint16_t>& indices);
  virtual const std::uint16_t* GetIndices() const { return indices_.data(); }
  // The placed vertices, the ones drawn.
  virtual const ObjectVertex* GetVertices() const { return worldVertices_.data(); }
  virtual const ObjectVertex* GetSourceVertices() const { return sourceVertices_.data(); }
  virtual int GetIndexCount() const { return indexCount_; }
  virtual int GetVertexCount() const { return vertexCount_; }

  // Placement: world = local x parent for the vertices (positions with translation, normals by the
  // 3 x 3 part, not renormalised), the children and the boxes.
  virtual void SetParentMatrix(const Matrix& parent);
  // Like SetParentMatrix with the new local matrix; the owner's bounds follow.
  virtual void SetLocalMatrix(const Matrix& local);
  // World positions of the source scaled by s, then placed; children and boxes stay.
  void ScaleVertices(float s);
  // Runs the vertex effect, then updates the children.
  virtual void Update(float dt);
  // A copy of the node and its subtree (each child clones as its own kind) that takes over the vertex
  // effect; unplaced and without owner.
  virtual std::unique_ptr<CN3DObject> Clone();

  void SetBox(const CNOBB& box);
  // The node's boxes become a copy of these; then RecomputeBox.
  void SetBoxes(const std::vector<CNOBB>& boxes);
  // box = the merge of the node's boxes (a 0.001 box at the origin when it has none) and its children's.
  void RecomputeBox();
  bool SweepCircle(const Vector3& centre, float radius, const Vector3& direction, float* t, Vector3* hit) const;

  void SetName(const std::string& name) { name_ = name; }
  const std::string& GetName() const { return name_; }
  void SetEffectName(const std::string& name) { effectName_ = name; }
  const std::string& GetEffectName() const { return effectName_; }
  void SetTransparent(bool transparent) { transparent_ = transparent; }
  bool IsTransparent() const { return transparent_; }
  void SetCollision(bool collision) { collision_ = collision; }
  bool GetCollision() const { return collision_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool IsEnabled() const { return enabled_; }
  void SetOwner(CNGameObject* owner) { owner_ = owner; }
  CNGameObject* GetOwner() const { return owner_; }
  const std::vector<CNOBB>& GetBoxes() const { return boxes_; }
  const CNOBB& GetBox() const { return box_; }
  // The node keeps the effect and deletes the one it held.
  void SetVertexEffect(std::unique_ptr<CNVertexEffect> effect) { vertexEffect_ = std::move(effect); }
  CNVertexEffect* GetVertexEffect() const { return vertexEffect_.get(); }
  // Overwrite the entry at index, or append when index is past the end (no gaps).
  void SetTextureName(const std::string& name, std::size_t index);
  void SetTextureType(std::size_t index, std::uint32_t kind);
  // "" and 0 (2D) past the end.
  const std::string& GetTextureName(std::size_t index) const;
  std::uint32_t GetTextureType(std::size_t index) const;
  const Matrix& GetLocalMatrix() const { return local_; }
  Children& GetChildren() { return children_; }
  const Children& GetChildren() const { return children_; }

 protected:
  // What every clone copies from its source after its own geometry: name, boxes, local matrix, box,
  // flags, effect name, texture names and kinds, the vertex effect (taken over) and clones of the
  // children.
  void CopyInto(CN3DObject& clone);
  // Places the vertices, children and boxes with w = local x parent.
  void Place(const Matrix& w);
  // The merge of the node's own boxes and its children's current boxes.
  void MergeBoxes();
  std::vector<ObjectVertex>& WorldVertices() { return worldVertices_; }
  std::vector<ObjectVertex>& SourceVertices() { return sourceVertices_; }
  std::vector<std::uint16_t>& Indices() { return indices_; }
  std::vector<CNOBB>& Boxes() { return boxes_; }
  void SetCounts(int vertexCount, int indexCount) { vertexCount_ = vertexCount, indexCount_ = indexCount; }
  void SetMergedBox(const CNOBB& box) { box_ = box; }
  const Matrix& GetParentMatrix() const { return parent_; }
  void StoreLocal(const Matrix& local) { local_ = local; }
  void StoreParent(const Matrix& parent) { parent_ = parent; }

 private:
  // The vertices that have both a source and a world copy.
  int PlaceableCount() const;

  std::string name_;
  std::vector<ObjectVertex> sourceVertices_;
  std::vector<std::uint16_t> indices_;
  std::vector<ObjectVertex> worldVertices_;
  int indexCount_ = 0;
  int vertexCount_ = 0;
  Children children_;
  CNGameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool collision_ = true;
  bool transparent_ = false;
  std::vector<CNOBB> boxes_;
  CNOBB box_;
  std::vector<std::string> textureNames_;
  std::vector<std::uint32_t> textureKinds_;
  std::string effectName_;
  Matrix local_ = MatrixIdentity();
  Matrix parent_ = MatrixIdentity();
  std::unique_ptr<CNVertexEffect> vertexEffect_;
};

// Component-wise bounds of the node's world positions; the node has at least one vertex.
void ComputeVertexBounds(Vector3* min, Vector3* max, const CN3DObject* node);
void PlaceObjectAt(CN3DObject* node, float x, float y, float z);
void RotateObjectX(CN3DObject* node, float angle);
// Local matrix = rotation about x, then scaling, then translation.
void SetObjectTransform(CN3DObject* node, float sx, float sy, float sz, float angleX, float x, float y, float z);
