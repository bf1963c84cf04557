// Mesh files and object description files: what they build, and files cut short or hostile.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/AppState.h"
#include "engine/core/NLoader.h"
#include "engine/render/NGameObject.h"
#include "engine/render/NMovingTexture.h"
#include "engine/render/NParticleSystem.h"
#include "engine/render/NSprite.h"
#include "platform/random/Random.h"
#include "tests/support/TempFolder.h"
#include "tools/scene3d/MeshFileWriter.h"

namespace {

// A sound one-triangle node with no boxes or children, which the tests alter to suit. Its corners
// span x 0 to 3, y 0 to 2 and z -1 to 0, and the bounds expected of a node without boxes come from
// these numbers.
MeshNodeSpec Triangle(const std::string& name) {
  MeshNodeSpec node{name, {}, {0, 1, 2}, {}, {}};
  node.vertices.push_back({0, 0, 0, 0, 0, -1, 0xFFFFFFFFu, 0, 0, 0, 0, 0});
  node.vertices.push_back({1, 2, 0, 0, 0, -1, 0xFFFFFFFFu, 0, 1, 0, 0, 0});
  node.vertices.push_back({3, 0, -1, 0, 0, -1, 0xFFFFFFFFu, 0, 1, 1, 0, 0});
  return node;
}

class SceneFilesTest : public testing::Test {
 protected:
  // Files go under Data/Objects inside the temporary folder, while the load helpers pass the bare
  // name. Writing the same name again replaces the file, as the looping tests rely on.
  void Mesh(const std::string& name, const std::vector<unsigned char>& bytes) const {
    folder_.Write("Data/Objects/" + name, bytes);
  }
  void Text(const std::string& name, const std::string& text) const { folder_.Write("Data/Objects/" + name, text); }
  // Captures stderr around the load, so messages_ holds the text of the latest load alone.
  // GoogleTest allows one stderr capture at a time, so this must not be called while a test is
  // capturing for itself.
  std::unique_ptr<CNGameObject> LoadMesh(const std::string& name) {
    testing::internal::CaptureStderr();
    std::unique_ptr<CNGameObject> object = CNLoader().LoadMesh(name);
    messages_ = testing::internal::GetCapturedStderr();
    return object;
  }
  HRESULT LoadObject(const std::string& name, std::unique_ptr<CNGameObject>* object) {
    testing::internal::CaptureStderr();
    const HRESULT hr = CNLoader().LoadObject(name, object);
    messages_ = testing::internal::GetCapturedStderr();
    return hr;
  }
  TempFolder folder_;
  std::string messages_;
};

TEST_F(SceneFilesTest, AMeshFileBuildsItsNodeTrees) {
  MeshNodeSpec root = Triangle("Hull");
  // Each box is a centre followed by its half extents. The second reaches from x 3 to 5, so the
  // merged box must end at 4 + 1 = 5.
  root.boxes = {{{0, 0, 0, 1}, {1, 1, 1, 1}}, {{4, 0, 0, 1}, {1, 1, 1, 1}}};
  // The name field in the file is 260 bytes, so 260 letters fill it and leave no room for a
  // terminating NUL. The loader must stop at the field's end rather than look for one.
  root.children = {Triangle("gun"), Triangle(std::string(260, 'Q'))};
  root.children[0].children = {Triangle("barrel")};
  // The same tree must load with and without the optional header block.
  for (bool header : {false, true}) {
    Mesh("ship.msh", WriteMeshFile({root, Triangle("wing")}, header));
    const std::unique_ptr<CNGameObject> object = LoadMesh("ship.msh");
    ASSERT_NE(object, nullptr) << messages_;
    EXPECT_EQ(object->GetName(), "ship.msh");
    ASSERT_EQ(object->GetParts().size(), 2u);
    const CN3DObject* hull = object->FindObject("hull");
    ASSERT_NE(hull, nullptr) << "names are lower-cased";
    EXPECT_EQ(hull->GetVertexCount(), 3);
    EXPECT_EQ(hull->GetVertices()[1].y, 2.0f);
    ASSERT_EQ(hull->GetBoxes().size(), 2u);
    EXPECT_EQ(hull->GetBoxes()[1].GetCentre().x, 4.0f) << "boxes in file order";
    EXPECT_EQ(hull->GetBox().GetMax().x, 5.0f) << "the node's box merges them";
    ASSERT_EQ(hull->GetChildren().size(), 2u);
    EXPECT_EQ(hull->GetChildren()[0]->GetName(), "gun");
    EXPECT_EQ(hull->GetChildren()[0]->GetChildren()[0]->GetName(), "barrel");
    EXPECT_EQ(hull->GetChildren()[1]->GetName(), std::string(260, 'q')) << "a name without a NUL is taken whole";
    // Without boxes in the file, a node's box spans its vertices.
    const CN3DObject* wing = object->FindObject("wing");
    ASSERT_EQ(wing->GetBoxes().size(), 1u);
    EXPECT_EQ(wing->GetBoxes()[0].GetMin().z, -1.0f);
    EXPECT_EQ(wing->GetBoxes()[0].GetMax().y, 2.0f);
  }
  // A file with no nodes is still a valid mesh: the result is an object without parts, not a null
  // pointer.
  Mesh("none.msh", WriteMeshFile({}));
  const std::unique_ptr<CNGameObject> none = LoadMesh("none.msh");
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(none->GetParts().empty());
}

TEST_F(SceneFilesTest, AMeshFileCutShortAnywhereIsRefused) {
  MeshNodeSpec root = Triangle("hull");
  root.boxes = {{{0, 0, 0, 1}, {1, 1, 1, 1}}};
  root.children = {Triangle("gun")};
  const std::vector<unsigned char> whole = WriteMeshFile({root}, true);
  // Tries each length from 0 to one byte short of the whole, so the cut falls inside every field
  // in turn, including the header and the child's data. No prefix may pass for a smaller but
  // complete mesh.
  for (std::size_t size = 0; size < whole.size(); ++size) {
    Mesh("cut.msh", std::vector<unsigned char>(whole.begin(), whole.begin() + static_cast<long>(size)));
    EXPECT_EQ(LoadMesh("cut.msh"), nullptr) << size << " of " << whole.size() << " bytes";
  }
  EXPECT_EQ(LoadMesh("missing.msh"), nullptr);
  EXPECT_NE(messages_.find("can't find \"missing.msh\" mesh or i/o error"), std::string::npos) << messages_;
}

TEST_F(SceneFilesTest, HostileCountsAndNumbersAreRefused) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything. That is why
    // the infinity case names its value in full instead of using a local like nan.
    void (*spoil)(MeshNodeSpec&);
  };
  // Each spoils a sound node; the header block shifts every count by 28 bytes, so the byte offsets
  // of the counts are found from the node's own layout.
  const Case cases[] = {
      {"no vertices", [](MeshNodeSpec& n) { n.vertices.clear(), n.indices.clear(); }},
      {"no indices", [](MeshNodeSpec& n) { n.indices.clear(); }},
      {"an index past the vertices", [](MeshNodeSpec& n) { n.indices[1] = 3; }},
      {"more vertices than 16-bit indices address", [](MeshNodeSpec& n) { n.vertices.resize(65537, n.vertices[0]); }},
      {"a position that is not a number",
       [](MeshNodeSpec& n) { n.vertices[2].y = std::numeric_limits<float>::infinity(); }},
  };
  // The limits are tested just past their edge: with three vertices the highest valid index is 2,
  // so 3 is refused, and 16-bit indices reach 65536 vertices, so 65537 is one too many.
  for (const Case& c : cases) {
    MeshNodeSpec node = Triangle("n");
    c.spoil(node);
    Mesh("bad.msh", WriteMeshFile({node}));
    EXPECT_EQ(LoadMesh("bad.msh"), nullptr) << c.what;
  }
  MeshNodeSpec boxed = Triangle("n");
  boxed.boxes = {{{nan, 0, 0, 1}, {1, 1, 1, 1}}};
  Mesh("bad.msh", WriteMeshFile({boxed}));
  EXPECT_EQ(LoadMesh("bad.msh"), nullptr) << "a box that is not a number";

  // Counts overwritten in place: negative, and far larger than the file.
  const std::vector<unsigned char> sound = WriteMeshFile({Triangle("n")});
  // These follow the headerless layout for one triangle: 48 bytes a vertex and 2 an index. The
  // four counts land at 272, 420, 430 and 434, and a change to the file layout or to Triangle must
  // be carried through here.
  const std::size_t vertexCountAt = 8 + 4 + 260;
  const std::size_t indexCountAt = vertexCountAt + 4 + 3 * 48;
  const std::size_t boxCountAt = indexCountAt + 4 + 3 * 2;
  const std::size_t childCountAt = boxCountAt + 4;
  for (std::size_t at : {vertexCountAt, indexCountAt, boxCountAt, childCountAt}) {
    // The lowest int is written as a subtraction because 2147483648 does not fit an int literal.
    // The last value, 16777216, times 48 bytes is 805306368, which still fits 32 bits, so a guard
    // against overflow alone would not refuse it as a vertex count.
    for (std::int32_t count : {-1, -2147483647 - 1, 2147483647, 1 << 24}) {
      std::vector<unsigned char> bytes = sound;
      // Copied bytewise because offsets 430 and 434 are not multiples of four. Each round starts
      // from a fresh copy of the sound file, so one count is wrong at a time.
      std::memcpy(&bytes[at], &count, 4);
      Mesh("bad.msh", bytes);
      const std::unique_ptr<CNGameObject> object = LoadMesh("bad.msh");
      // A negative box or child count reads as none, as a count of 0 does.
      const bool none = count < 0 && (at == boxCountAt || at == childCountAt);
      EXPECT_EQ(object != nullptr, none) << "count " << count << " at " << at;
    }
  }

  // Children nested deeper than any model is refused, not followed down the stack.
  MeshNodeSpec deep = Triangle("d");
  // Wraps the chain in a new parent 100 times, giving 101 levels. The moves hand the existing
  // chain over instead of copying it at each step.
  for (int i = 0; i < 100; ++i) {
    MeshNodeSpec parent = Triangle("d");
    parent.children.push_back(std::move(deep));
    deep = std::move(parent);
  }
  Mesh("deep.msh", WriteMeshFile({deep}));
  EXPECT_EQ(LoadMesh("deep.msh"), nullptr);
}

TEST_F(SceneFilesTest, AnObjectFileGivesItsNodesTexturesEffectsFlagsAndSprites) {
  MeshNodeSpec hull = Triangle("hull");
  hull.children = {Triangle("Gun")};
  Mesh("ship.msh", WriteMeshFile({hull}));
  // The text mixes letter cases on purpose: "Object" works as the opening key, and "[gun]" must
  // find the mesh node stored as "Gun".
  Text("ship.obj",
       "Object = ship.msh\n"
       "[hull]\ntexturefile1 = Sky.dds,CUBE\ntexturefile3 = third.tga\neffectfile = lit.fx\ntype = -1\ncollision = 2\n"
       "vertexeffect = movingtex 0.5,0\n"
       "[gun]\ntexturefile2 = only.tga\neffectfile = a=b.fx\ntype = 1\n"
       "[sprite]\n2 1\ntexturefile1 = glow.tga\n"
       "[sprite]\n0.5 0.25\n"
       "[autosprite2]\n0 0 0\n0 5 0\n0.3\neffectfile = beam.fx\n"
       "[Sprite]\ncollision = 0\n");
  std::unique_ptr<CNGameObject> object;
  ASSERT_EQ(LoadObject("ship.obj", &object), S_OK) << messages_;
  ASSERT_NE(object, nullptr);
  const CN3DObject* h = object->FindObject("hull");
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->GetTextureName(0), "sky.dds");
  // The word after the comma sets the texture's type, and is cut from the name held in the same
  // slot.
  EXPECT_EQ(h->GetTextureType(0), 1u) << "\"CUBE\" is lower-cased";
  EXPECT_EQ(h->GetTextureName(1), "third.tga") << "texturefile3 appends after the first";
  EXPECT_EQ(h->GetEffectName(), "lit.fx");
  EXPECT_FALSE(h->IsTransparent()) << "type -1";
  EXPECT_FALSE(h->GetCollision()) << "collision 2";
  // The two numbers are offsets per second in u and v, so one update of a whole second must leave
  // exactly 0.5 and 0.
  auto* moving = dynamic_cast<CNMovingTexture*>(h->GetVertexEffect());
  ASSERT_NE(moving, nullptr);
  moving->Update(1.0f);
  EXPECT_FLOAT_EQ(moving->GetUOffset(), 0.5f);
  EXPECT_FLOAT_EQ(moving->GetVOffset(), 0.0f);
  const CN3DObject& gun = *h->GetChildren().front();
  EXPECT_EQ(gun.GetTextureName(0), "only.tga") << "keys reach the children by their lower-cased names";
  EXPECT_EQ(gun.GetEffectName(), "a") << "text after a second \"=\" is dropped";
  EXPECT_TRUE(gun.IsTransparent());

  // Sprites are named by a counter that starts at 0 and runs on across both kinds, which makes the
  // third one autosprite2. The numbers in the file are half sizes: "2 1" gives a half width of 2.
  const auto* first = dynamic_cast<const CNSprite*>(object->FindObject("sprite0"));
  const auto* second = dynamic_cast<const CNSprite*>(object->FindObject("sprite1"));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->GetHalfWidth(), 2.0f);
  EXPECT_EQ(first->GetTextureName(0), "glow.tga");
  EXPECT_EQ(second->GetHalfHeight(), 0.25f);
  ASSERT_NE(dynamic_cast<const CNAutoSprite2*>(object->FindObject("autosprite2")), nullptr)
      << "sprites of both kinds count together";
  EXPECT_EQ(object->FindObject("autosprite2")->GetEffectName(), "beam.fx");
  // The four are hull, sprite0, sprite1 and autosprite2. The gun is not among them because it
  // hangs below hull as a child.
  EXPECT_EQ(object->GetParts().size(), 4u) << "\"[Sprite]\" is an ordinary section";
  // The complaint about missing textures is only a message: the load above still returned S_OK.
  EXPECT_NE(messages_.find("error in ship.obj!!!"), std::string::npos) << "nodes without texturefile1";
}

TEST_F(SceneFilesTest, AParticleFileMakesOneSystemPerSectionAndClampsAbsurdNumbers) {
  Text("fire.obj",
       "object = particles\n"
       "[smoke]\n"
       "[sparks]\nposition = 1 2\nemitdir = 0 1 0\npersecond = 5\ntail = 100000\nframes = -3\ntypes = 0\n"
       "timetolive = -1\nscale = nan\ngravity = inf 0 1e30\ncolor = -16776961\n"
       "[sprite]\n1 1\n");
  std::unique_ptr<CNGameObject> object;
  ASSERT_EQ(LoadObject("fire.obj", &object), S_OK) << messages_;
  EXPECT_EQ(object->GetName(), "particles");
  ASSERT_EQ(object->GetParts().size(), 2u) << "sprites make no parts in a particle object";
  auto* smoke = dynamic_cast<CNParticleSystem*>(object->FindObject("smoke"));
  auto* sparks = dynamic_cast<CNParticleSystem*>(object->FindObject("sparks"));
  ASSERT_NE(smoke, nullptr);
  ASSERT_NE(sparks, nullptr);
  EXPECT_EQ(sparks->GetOwner(), object.get());
  EXPECT_EQ(sparks->GetBoxes()[0].GetCentre().y, 2.0f) << "the box sits at the position";
  EXPECT_EQ(sparks->GetBoxes()[0].GetCentre().z, 0.0f) << "a missing number reads as 0";
  // Each particle takes four vertices of the 65536 that 16-bit indices can address, which leaves
  // room for 16384.
  EXPECT_EQ(smoke->GetParticleCap(), 65536 / 4) << "defaults: no tail";
  // A tail of 64 plus the particle itself makes 65 quads, or 260 vertices, so 65536 / 260 rounds
  // down to 252 particles.
  EXPECT_EQ(sparks->GetParticleCap(), 65536 / (4 * 65)) << "the tail is held at 64";
  // Run it: whatever the file said, no vertex is ever not a number.
  for (int frame = 0; frame < 30; ++frame) {
    // ElapsedTime is the clock the emitters go by, and Update does not advance it. The test moves
    // it by the same step before each update.
    ElapsedTime += 0.1f;
    object->Update(0.1f);
  }
  // Makes sure that something was emitted, since the loop below would prove nothing on an empty
  // system.
  ASSERT_GT(sparks->GetParticleCount(), 0);
  for (int i = 0; i < sparks->GetVertexCount(); ++i) {
    const ObjectVertex& v = sparks->GetVertices()[i];
    ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.u0) &&
                std::isfinite(v.v0))
        << i;
  }
  // The top byte is masked off, so the check holds red, green and blue but leaves alpha open.
  EXPECT_EQ(sparks->GetVertices()[0].diffuse & 0x00FFFFFFu, 0x0000FFu) << "colour -16776961 is 0xFF0000FF";
}

TEST_F(SceneFilesTest, OnlyMinusOneEmitsForEverAndTheConeIsTakenAsWritten) {
  struct Case {
    const char* section;
    const char* keys;
    // A restart replaces what is left to emit with particlestoemit, which is 50 when the file
    // gives none. The endless system therefore stops at 80 + 50 = 130 rather than 160, while the
    // -1 in "farbelow" turns a silent system into an endless one giving 80.
    int first;      // particles after a second at 80 a second
    int restarted;  // and after another second since RestartEmission
  };
  const Case cases[] = {
      {"endless", "emitcount = -1\n", 80, 130},
      {"three", "emitcount = 3\n", 3, 53},
      {"none", "emitcount = 0\nparticlestoemit = 4\n", 0, 4},
      {"below", "emitcount = -2\nparticlestoemit = -5\n", 0, 0},
      {"farbelow", "emitcount = -100000\nparticlestoemit = -1\n", 0, 80},
  };
  std::string text = "object = particles\n";
  // A life of 100 seconds outlasts the two seconds run here, so no particle dies and the counts
  // are exactly what was emitted.
  for (const Case& c : cases) text += std::string("[") + c.section + "]\npersecond = 80\ntimetolive = 100\n" + c.keys;
  // A polar angle of 180 degrees sends a particle straight back: only a cone wider than 360 has it.
  text += "[wide]\nconeangle = 362\nemitdir = 0 0 1\npersecond = 3000\ntimetolive = 100\n";
  text += "[whole]\nconeangle = 360\nemitdir = 0 0 1\npersecond = 3000\ntimetolive = 100\n";
  Text("counts.obj", text);
  std::unique_ptr<CNGameObject> object;
  // Both the seed and the clock are set before the load: the seed makes the scattered directions
  // repeatable, and the emitters take their starting time when they are built.
  platform::SeedRand(1);
  ElapsedTime = 0;  // steps of 1/8 s add up exactly
  ASSERT_EQ(LoadObject("counts.obj", &object), S_OK) << messages_;
  // Eight steps of 0.125 make one second, and at 80 a second each step owes exactly 10 particles,
  // so no fraction is left over to blur the counts.
  auto second = [&object] {
    for (int frame = 0; frame < 8; ++frame) {
      ElapsedTime += 0.125f;
      object->Update(0.125f);
    }
  };
  auto system = [&object](const char* name) { return dynamic_cast<CNParticleSystem*>(object->FindObject(name)); };
  second();
  for (const Case& c : cases) {
    ASSERT_NE(system(c.section), nullptr) << c.section;
    EXPECT_EQ(system(c.section)->GetParticleCount(), c.first) << c.section;
    // Restarted only after its first count is checked, and before the next second runs for all the
    // systems together.
    system(c.section)->RestartEmission();
  }
  second();
  for (const Case& c : cases) EXPECT_EQ(system(c.section)->GetParticleCount(), c.restarted) << c.section;

  auto straightBack = [&system](const char* name) {
    int count = 0;
    // The limit is tight enough to tell 180 degrees from 179: for a direction of length 1, z is -1
    // at 180 but about -0.99985 at 179, which is not counted.
    for (const CNParticleSystem::Particle* p : system(name)->GetParticles()) count += p->startVelocity.z < -0.99999f;
    return count;
  };
  EXPECT_GT(straightBack("wide"), 0);
  EXPECT_EQ(straightBack("whole"), 0);
}

TEST_F(SceneFilesTest, ObjectFilesThatNameNoKindOrAMissingMeshFail) {
  struct Case {
    const char* what;
    const char* text;
  };
  // The first line must be an "object" key with a value. Each case breaks that rule or names a
  // mesh that is not there, and the caller's pointer must stay null.
  const Case cases[] = {
      {"a section first", "[object]\nobject = empty\n"},
      {"another key first", "mesh = ship.msh\n"},
      {"no kind", "object =\n"},
      {"a missing mesh", "object = nowhere.msh\n"},
  };
  for (const Case& c : cases) {
    Text("bad.obj", c.text);
    std::unique_ptr<CNGameObject> object;
    EXPECT_EQ(LoadObject("bad.obj", &object), E_FAIL) << c.what;
    EXPECT_EQ(object, nullptr) << c.what;
  }
  std::unique_ptr<CNGameObject> object;
  EXPECT_EQ(LoadObject("absent.obj", &object), E_FAIL);
  // The kind "empty" needs no mesh file, yet its sprite sections still become parts.
  Text("empty.obj", "object = empty\n[sprite]\n1 1\n");
  ASSERT_EQ(LoadObject("empty.obj", &object), S_OK);
  EXPECT_EQ(object->GetName(), "empty");
  EXPECT_NE(object->FindObject("sprite0"), nullptr);
}

TEST_F(SceneFilesTest, AttachPartClonesOneNodeOfAnObjectFile) {
  MeshNodeSpec hull = Triangle("hull");
  hull.children = {Triangle("gun")};
  Mesh("ship.msh", WriteMeshFile({hull, Triangle("wing")}));
  Text("ship.obj", "object = ship.msh\n[hull]\neffectfile = lit.fx\ntexturefile1 = t.tga\n");
  CNGameObject object("mine");
  testing::internal::CaptureStderr();
  // The arguments are the object file, the node to take from it and the name to file the part
  // under. The three failing calls after it must add nothing, which the part count below confirms.
  ASSERT_EQ(object.AttachPart("ship.obj", "hull", "body"), S_OK);
  EXPECT_EQ(object.AttachPart("ship.obj", "wing", "body"), E_FAIL) << "the part name is taken";
  EXPECT_EQ(object.AttachPart("ship.obj", "tail", "rear"), E_FAIL) << "no such node";
  EXPECT_EQ(object.AttachPart("absent.obj", "hull", "rear"), E_FAIL);
  testing::internal::GetCapturedStderr();
  ASSERT_EQ(object.GetParts().size(), 1u);
  const CN3DObject* body = object.FindObject("body");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->GetName(), "hull") << "the clone keeps its node's name";
  EXPECT_EQ(body->GetEffectName(), "lit.fx");
  EXPECT_EQ(body->GetOwner(), &object);
  // The clone brings its subtree along, here the gun.
  EXPECT_EQ(body->GetChildren().size(), 1u);
}

TEST_F(SceneFilesTest, ACopiedObjectFilesEachPartUnderItsClonesNameAndKeepsItsKind) {
  Mesh("ship.msh", WriteMeshFile({Triangle("hull"), Triangle("wing")}));
  Text("ship.obj", "object = ship.msh\n");
  Text("glow.obj", "object = empty\n[sprite]\n1 1\n");
  Text("fire.obj", "object = particles\n[flame]\npersecond = 80\ntimetolive = 100\n");
  ElapsedTime = 0;  // an emitter's clock starts at its construction
  CNGameObject ship("ship");
  testing::internal::CaptureStderr();
  ASSERT_EQ(ship.AttachPart("ship.obj", "hull", "body"), S_OK);
  ASSERT_EQ(ship.AttachPart("ship.obj", "hull", "nose"), S_OK);
  ASSERT_EQ(ship.AttachPart("glow.obj", "sprite0", "light"), S_OK);
  ASSERT_EQ(ship.AttachPart("fire.obj", "flame", "exhaust"), S_OK);
  testing::internal::GetCapturedStderr();

  // The copy files its parts by each clone's own name, not by the name it was attached under. Four
  // parts thus become three, as body and nose both claim "hull".
  CNGameObject copy(&ship);
  std::vector<std::string> names;
  for (const auto& [name, part] : copy.GetParts()) {
    names.push_back(name);
    EXPECT_EQ(part->GetOwner(), &copy) << name;
  }
  // The list is compared in order, so it relies on GetParts running through the names
  // alphabetically.
  EXPECT_EQ(names, (std::vector<std::string>{"flame", "hull", "sprite0"})) << "body and nose are both hull";
  // The cast would give null if the copy had cloned the part as a plain CN3DObject.
  EXPECT_NE(dynamic_cast<CNSprite*>(copy.FindObject("sprite0")), nullptr) << "still faces the camera";
  auto* flame = dynamic_cast<CNParticleSystem*>(copy.FindObject("flame"));
  ASSERT_NE(flame, nullptr);
  // Only the copy is updated, so the particles counted come from its own emitter: 8 steps of 10
  // make 80.
  for (int frame = 0; frame < 8; ++frame) {
    ElapsedTime += 0.125f;
    ASSERT_EQ(copy.Update(0.125f), S_OK);
  }
  EXPECT_EQ(flame->GetParticleCount(), 80) << "still emits";
}

}  // namespace
