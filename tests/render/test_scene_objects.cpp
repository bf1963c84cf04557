// Scene objects and their nodes: filing, placement, clones, boxes and the moving-circle test.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/NGameObject.h"
#include "engine/render/NMovingTexture.h"
#include "engine/render/NSprite.h"
#include "tests/render/SceneFixture.h"
#include "tools/scene3d/MeshFileWriter.h"

namespace {

// Builds scene objects in memory, with no files and no drawing, and checks how their nodes are
// named, placed, boxed, copied and hit. Cube makes the usual node, a box round the origin, and
// ExpectVector compares positions within 1e-5. A node keeps its source vertices and derives the
// placed ones through its local matrix and then its parent's; its boxes move along, and the
// owner's bounds enclose them. A new position or scale of the object shows after UpdateTransform.
// The sprite tests run on the SceneTest fixture because a sprite's corners depend on the camera.
std::unique_ptr<CN3DObject> Cube(const std::string& name, float half = 1.0f) {
  const MeshNodeSpec spec = BoxMesh(name, {half, half, half}, 0xFFFFFFFFu);
  return CNGameObject::CreateMeshObject(name, spec.vertices, spec.indices, nullptr);
}

void ExpectVector(const Vector3& got, const Vector3& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-5f) << what;
}

TEST(SceneObjects, NodesWithTheSameNameAreFiledWithUnderscores) {
  CNGameObject object("thing");
  // Each clash adds one underscore until the name is free: the third x meets x and x_ and becomes
  // x__.
  for (int i = 0; i < 3; ++i) object.AddObject(Cube("x"));
  ASSERT_EQ(object.GetParts().size(), 3u);
  for (const char* name : {"x", "x_", "x__"}) {
    ASSERT_NE(object.FindObject(name), nullptr) << name;
    // The node itself is renamed, so its own name and the name it is filed under stay equal.
    EXPECT_EQ(object.FindObject(name)->GetName(), name);
    EXPECT_EQ(object.FindObject(name)->GetOwner(), &object);
  }
  EXPECT_EQ(object.FindObject("y"), nullptr);
}

TEST(SceneObjects, PlacementMovesVerticesChildrenAndBoxesButNotNormals) {
  std::unique_ptr<CN3DObject> root = Cube("root");
  root->GetChildren().push_back(Cube("child", 0.5f));
  // Pushing into the child list doesn't tell the root, so its box has to be rebuilt by hand.
  root->RecomputeBox();
  root->SetParentMatrix(MatrixTranslation(5, 0, 0));
  const ObjectVertex& v = root->GetVertices()[0];
  const ObjectVertex& s = root->GetSourceVertices()[0];
  EXPECT_FLOAT_EQ(v.x, s.x + 5);
  EXPECT_FLOAT_EQ(v.y, s.y);
  // A direction has no place, so the shift by 5 must not reach the normals.
  ExpectVector({v.nx, v.ny, v.nz}, {s.nx, s.ny, s.nz}, "normal");
  const CN3DObject& child = *root->GetChildren().front();
  EXPECT_FLOAT_EQ(child.GetVertices()[0].x, child.GetSourceVertices()[0].x + 5);
  ExpectVector(child.GetBox().GetMin(), {4.5f, -0.5f, -0.5f}, "child box");
  // The child's half size of 0.5 lies inside the root's 1, so the merged box is the root's own: 5
  // - 1 = 4.
  ExpectVector(root->GetBox().GetMin(), {4, -1, -1}, "box");
  ExpectVector(root->GetBox().GetMax(), {6, 1, 1}, "box");

  // A local matrix comes before the parent's and the owner's bounds follow it.
  CNGameObject object("o");
  object.AddObject(Cube("part"));
  // The bounds follow a node's local matrix at once; no UpdateTransform is called before they are
  // read.
  object.FindObject("part")->SetLocalMatrix(MatrixScaling(2, 2, 2));
  ExpectVector(object.GetBounds().GetMax(), {2, 2, 2}, "bounds after the local matrix");
  object.SetPosition({0, 10, 0});
  object.UpdateTransform();
  // The scaling comes first and the position after it: 10 + 2 = 12. The other way round y would be
  // 22.
  ExpectVector(object.GetBounds().GetMax(), {2, 12, 2}, "bounds after the position");
}

TEST(SceneObjects, ATransformIsRebuiltOnlyWhenItChanged) {
  CNGameObject object("o");
  object.AddObject(Cube("part"));
  const CNOBB before = object.GetBounds();
  // Nothing was set since the bounds were taken, so this call has to leave them as they are.
  object.UpdateTransform();
  ExpectVector(object.GetBounds().GetMin(), before.GetMin(), "nothing changed");
  object.SetScale(3);
  object.UpdateTransform();
  ExpectVector(object.GetBounds().GetMin(), {-3, -3, -3}, "scaled");

  CNGameObject empty("none");
  // There is no box to merge, so the bounds stay at their tiny starting size of 0.001 instead of
  // collapsing or turning inside out.
  empty.RecomputeBounds();
  ExpectVector(empty.GetBounds().GetMax(), {0.001f, 0.001f, 0.001f}, "an empty object keeps its bounds");
}

TEST(SceneObjects, TextureNamesAndKindsAppendPastTheEnd) {
  CN3DObject node("n");
  // The list is empty, so index 2 appends at 0 and leaves no gap; reading past the end gives an
  // empty name.
  node.SetTextureName("late.tga", 2);
  EXPECT_EQ(node.GetTextureName(0), "late.tga");
  EXPECT_EQ(node.GetTextureName(1), "");
  // Index 0 exists by now, so the name is replaced and not appended.
  node.SetTextureName("first.tga", 0);
  EXPECT_EQ(node.GetTextureName(0), "first.tga");
  // Kinds are appended by the same rule as names, and one that was never set reads as 0.
  node.SetTextureType(5, 1);
  EXPECT_EQ(node.GetTextureType(0), 1u);
  EXPECT_EQ(node.GetTextureType(1), 0u);
}

TEST(SceneObjects, ACloneTakesTheVertexEffectAndClonesEachChildAsItsKind) {
  std::unique_ptr<CN3DObject> root = Cube("root");
  root->SetTextureName("sky.dds", 0);
  root->SetTextureType(0, 1);
  root->SetEffectName("scene_env.fx");
  root->SetTransparent(true);
  root->SetVertexEffect(CreateVertexEffect("movingtex", {"0.5", "0"}));
  // The child is a sprite, so copying it as a plain node would lose its type and its turning to
  // the camera.
  root->GetChildren().push_back(std::make_unique<CNSprite>(1.0f, 1.0f));
  root->SetLocalMatrix(MatrixTranslation(0, 3, 0));
  // Kept so that the test can tell that this very effect moved over, not a copy of it.
  CNVertexEffect* effect = root->GetVertexEffect();

  // Cloning changes its source: the vertex effect has one owner and goes to the clone, leaving the
  // root without one.
  std::unique_ptr<CN3DObject> clone = root->Clone();
  EXPECT_EQ(root->GetVertexEffect(), nullptr);
  EXPECT_EQ(clone->GetVertexEffect(), effect);
  EXPECT_EQ(clone->GetTextureName(0), "sky.dds");
  EXPECT_EQ(clone->GetTextureType(0), 1u) << "a cube texture stays one";
  EXPECT_EQ(clone->GetEffectName(), "scene_env.fx");
  EXPECT_TRUE(clone->IsTransparent());
  EXPECT_EQ(clone->GetLocalMatrix().m[3][1], 3.0f);
  EXPECT_EQ(clone->GetOwner(), nullptr);
  ASSERT_EQ(clone->GetChildren().size(), 1u);
  EXPECT_NE(dynamic_cast<CNSprite*>(clone->GetChildren().front().get()), nullptr);
  // Unplaced: the clone draws its source geometry.
  EXPECT_EQ(clone->GetVertices()[0].y, clone->GetSourceVertices()[0].y);

  // A whole object's copy re-files every part under its own name.
  CNGameObject object("o");
  object.AddObject(Cube("a"));
  object.AddObject(Cube("b"));
  auto original = std::make_unique<CNGameObject>("copyme");
  original->AddObject(Cube("p"));
  // The second p is filed as p_, the name the copy has to keep.
  original->AddObject(Cube("p"));
  CNGameObject copy(std::move(original));
  EXPECT_EQ(copy.GetName(), "copyme");
  EXPECT_NE(copy.FindObject("p_"), nullptr);
  // The parts must point at the new object; an owner left from the original would dangle.
  EXPECT_EQ(copy.FindObject("p_")->GetOwner(), &copy);
}

TEST(SceneObjects, MovingCircleReportsThePartItMeets) {
  CNGameObject object("o");
  object.AddObject(Cube("near"));
  std::unique_ptr<CN3DObject> far = Cube("far");
  far->SetLocalMatrix(MatrixTranslation(0, 0, 0));
  object.AddObject(std::move(far));
  // The far cube now covers x -5 to -3. It is moved after filing, so the object's bounds have to
  // grow with it.
  object.FindObject("far")->SetLocalMatrix(MatrixTranslation(-4, 0, 0));
  // The bounds reach from x -5 to 1; moving left from x 6, the circle meets the near part first at
  // 6 - 0.5 - 1 = 4.5, after the bounds' own contact would have been narrowed to the same.
  float t = 100;
  Vector3 hit;
  // t goes in as the furthest time to look and comes back as the time of contact. At speed 1 it
  // equals the distance travelled.
  ASSERT_TRUE(object.SweepCircle({6, 0, 0}, 0.5f, {-1, 0, 0}, &t, &hit));
  EXPECT_NEAR(t, 4.5f, 1e-5f);
  ExpectVector(hit, {1, 0, 0}, "on the near part's face");

  // The far part alone: the bounds box is met at x 1, the part at x -3, later than the bounds.
  object.FindObject("near")->SetCollision(false);
  // The last sweep left 4.5 in t, which would end this one before it got to the far part.
  t = 100;
  ASSERT_TRUE(object.SweepCircle({6, 0, 0}, 0.5f, {-1, 0, 0}, &t, &hit));
  // 6 - 0.5 + 3 = 8.5: the contact is with the part itself, not with the bounds, which are met at
  // 4.5.
  EXPECT_NEAR(t, 8.5f, 1e-5f);

  object.FindObject("far")->SetEnabled(false);
  t = 100;
  // Both switches are covered here: near has its collision off and far is disabled, so the circle
  // crosses the bounds and meets nothing.
  EXPECT_FALSE(object.SweepCircle({6, 0, 0}, 0.5f, {-1, 0, 0}, &t, &hit)) << "no part takes part";
  EXPECT_FALSE(object.SweepCircle({6, 5, 0}, 0.5f, {-1, 0, 0}, &t, &hit)) << "the bounds are missed";
}

TEST(SceneObjects, AMeshNodeWithoutBoxesGetsOneFromItsVertices) {
  const MeshNodeSpec spec = BoxMesh("n", {2, 1, 3}, 0xFFFFFFFFu);
  std::unique_ptr<CN3DObject> node = CNGameObject::CreateMeshObject("n", spec.vertices, spec.indices, nullptr);
  ASSERT_EQ(node->GetBoxes().size(), 1u);
  ExpectVector(XYZ(node->GetBoxes()[0].GetHalfExtents()), {2, 1, 3}, "half extents");
  const std::vector<CNOBB> two = {CNOBB({0, 0, 0, 1}, {1, 1, 1, 1}), CNOBB({5, 0, 0, 1}, {1, 1, 1, 1})};
  // Boxes that are given replace the one made from the vertices: the merged maximum in z is 1, not
  // the mesh's 3, and in x it is 5 + 1 = 6.
  node = CNGameObject::CreateMeshObject("n", spec.vertices, spec.indices, &two);
  ASSERT_EQ(node->GetBoxes().size(), 2u);
  EXPECT_EQ(node->GetBoxes()[1].GetCentre().x, 5.0f);
  ExpectVector(node->GetBox().GetMax(), {6, 1, 1}, "merged");
  CN3DObject empty("e");
  empty.RecomputeBox();
  // With neither boxes nor vertices the box keeps the same tiny default as an empty object's
  // bounds.
  ExpectVector(empty.GetBox().GetMax(), {0.001f, 0.001f, 0.001f}, "a node without boxes");
}

using SpriteTest = SceneTest;

TEST_F(SpriteTest, ABillboardFacesTheCameraAndFollowsItUntilPlaced) {
  CNSprite wide(2, 1);
  const ObjectVertex* s = wide.GetSourceVertices();
  ExpectVector({s[0].x, s[0].y, 0}, {-2, -1, 0}, "corner 0");
  ExpectVector({s[2].x, s[2].y, 0}, {2, 1, 0}, "corner 2");
  EXPECT_FLOAT_EQ(wide.GetBoxes()[0].GetHalfExtents().x, 2.0f);
  // The quad is flat but its box is not: it has depth as well, so it still encloses the quad once
  // that turns.
  EXPECT_FLOAT_EQ(CNSprite(1, 1).GetBoxes()[0].GetHalfExtents().z, 1.0f);

  // Placing builds the corners at once for the current camera, before any Update.
  wide.SetParentMatrix(MatrixTranslation(0, 0, 5));
  ExpectVector({wide.GetVertices()[2].x, wide.GetVertices()[2].y, wide.GetVertices()[2].z}, {2, 1, 5}, "facing -z");
  // Seen from the right the quad turns: its corners spread along z.
  LookFrom({10, 0, 5}, {0, 0, 5});
  // The placement above counts for this frame, so this Update keeps the old corners although the
  // camera has moved. The second one turns the quad.
  wide.Update(0);
  EXPECT_NEAR(wide.GetVertices()[2].x, 2.0f, 1e-5f) << "placed this frame: not placed again";
  wide.Update(0);
  EXPECT_NEAR(wide.GetVertices()[2].x, 0.0f, 1e-5f);
  // Which way round the quad turns is left open, so only the distance of 2 from the centre is
  // checked.
  EXPECT_NEAR(std::fabs(wide.GetVertices()[2].z - 5.0f), 2.0f, 1e-5f) << "turned towards the new camera";
}

TEST_F(SpriteTest, ATwoPointSpriteIsWidenedAcrossItsLineAsSeenFromTheEye) {
  // Two end points and half a width: 0.5 makes the beam one unit wide.
  CNAutoSprite2 beam({0, -3, 0}, {0, 3, 0}, 0.5f);
  EXPECT_FLOAT_EQ(beam.GetBoxes()[0].GetHalfExtents().y, 3.0f);
  beam.Update(0);
  const ObjectVertex* v = beam.GetVertices();
  // The eye looks along +z: the quad spreads in x, one unit wide, from y -3 to 3.
  EXPECT_NEAR(std::fabs(v[0].x - v[1].x), 1.0f, 1e-5f);
  EXPECT_NEAR(v[0].y, -3.0f, 1e-5f);
  EXPECT_NEAR(v[2].y, 3.0f, 1e-5f);
  // The width runs across both the line and the view, so no corner leaves the plane z 0.
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(v[i].z, 0.0f, 1e-5f);
  std::unique_ptr<CN3DObject> clone = beam.Clone();
  EXPECT_NE(dynamic_cast<CNAutoSprite2*>(clone.get()), nullptr);
}

}  // namespace
