// The renderer's device side that needs no frame: format search, camera, frustum, lights, windows
// on the screen.
#include <cmath>
#include <set>

#include "tests/render/RendererFixture.h"

namespace {

// Checks the renderer through return values and device state instead of pixels. The plain tests
// call functions that need no device: the search for back buffer formats, the test for windows on
// the screen and the plane through three points. The others use the device set up by the fixture.
// There the frustum has to refuse every box tested until SetCamera has run, and the lights are
// written through Graphics and read back from the device.
TEST(FindBackBufferFormats, TakesTheFirstOfferedFormatOfEachList) {
  using gpu::Format;
  struct Case {
    std::set<Format> offered;
    HRESULT result;
    Format format16, format32;
  };
  // The offers are sets, so the order inside the braces has no meaning and the function's own
  // preference decides: A1R5G5B5 and X1R5G5B5 both win over R5G6B5. Without a 32-bit format, the
  // 16-bit choice fills both results. A missing 16-bit format alone is no failure.
  const Case cases[] = {
      {{Format::A8R8G8B8, Format::X8R8G8B8, Format::R5G6B5}, S_OK, Format::R5G6B5, Format::A8R8G8B8},
      {{Format::X8R8G8B8}, S_OK, Format::Unknown, Format::X8R8G8B8},
      {{Format::R5G6B5, Format::A1R5G5B5}, S_OK, Format::A1R5G5B5, Format::A1R5G5B5},
      {{Format::X1R5G5B5, Format::R5G6B5}, S_OK, Format::X1R5G5B5, Format::X1R5G5B5},
      {{}, E_FAIL, Format::Unknown, Format::Unknown},
  };
  for (const Case& c : cases) {
    // Both are left unset on purpose of the check below: the function has to write them even when
    // it fails.
    Format f16, f32;
    testing::internal::CaptureStderr();
    EXPECT_EQ(FindBackBufferFormats([&](Format f) { return c.offered.count(f) > 0; }, &f16, &f32), c.result);
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(f16, c.format16);
    EXPECT_EQ(f32, c.format32);
    EXPECT_EQ(messages.find("Can't find backbuffer format") != std::string::npos, FAILED(c.result));
  }
}

TEST(CNGraphics, IsRectOnScreenCountsEveryWindowThatShows) {
  // The default configuration supplies the screen size, and the cases below rely on it being 640 x
  // 480.
  Config = ConfigRecord{};
  struct Case {
    int x, y, w, h;
    bool on;
  };
  // The edges are not treated alike. A window at x = -10 that is 10 wide ends exactly at 0 and
  // still counts, while one that starts at 640 does not.
  const Case cases[] = {
      {5000, 5000, 1025, 10, true},  // wider than 1024 counts anywhere
      {-10, -10, 1000, 1000, true},  // covers the screen without a corner on it
      {0, 0, 10, 10, true},          {630, 470, 20, 20, true},   {640, 0, 10, 10, false},
      {-20, 0, 10, 10, false},       {0, 480, 10, 10, false},    {-10, 100, 10, 10, true},
  };
  for (const Case& c : cases) {
    CNWindow window("w", c.w, c.h, 0, 0, 1, 1);
    window.SetPosition(c.x, c.y);
    EXPECT_EQ(CNGraphics::IsRectOnScreen(&window), c.on) << c.x << "," << c.y << " " << c.w << "x" << c.h;
  }
}

TEST(PlaneFromPoints, GivesTheUnnormalisedNormalAndItsOffset) {
  Plane p;
  // The edges from the first point are (2, 0, 0) and (0, 3, 0). Their cross product is (0, 0, 6),
  // and d is -(6 * 2) = -12. Swapping the last two points would turn both signs round.
  PlaneFromPoints(&p, {0, 0, 2}, {2, 0, 2}, {0, 3, 2});
  EXPECT_EQ(p.a, 0.0f);
  EXPECT_EQ(p.b, 0.0f);
  EXPECT_EQ(p.c, 6.0f);
  EXPECT_EQ(p.d, -12.0f);
}

TEST_F(RendererTest, NoBoxIsInTheFrustumBeforeACamera) {
  EXPECT_FALSE(Graphics.IsBoxInFrustum({-1, -1, -1}, {1, 1, 1}));
  EXPECT_FALSE(Graphics.IsBoxInFrustum({-1000, -1000, -1000}, {1000, 1000, 1000}));
}

TEST_F(RendererTest, TheCameraDecidesWhichBoxesMayShow) {
  // From (0, 0, -10) towards the origin, 90 degrees high, 4:3, depth 1 to 100.
  ASSERT_EQ(Graphics.SetCamera(CameraRecord({0, 0, -10}, {0, 0, 0}, {0, 1, 0}, 1.5707963f, 1.0f, 100.0f)), S_OK);
  EXPECT_EQ(Graphics.GetEyePosition().z, -10.0f);
  // The fourth row of the inverse view matrix holds the eye's position.
  EXPECT_NEAR(Graphics.GetInverseView().m[3][2], -10.0f, 1e-5f);
  struct Case {
    const char* what;
    Vector3 a, b;
    bool in;
  };
  // At 90 degrees the frustum's half height equals the depth and its half width is 4/3 of it. At z
  // = 1 the depth is 11, so the view reaches about 14.7 sideways and 11 up, well short of the
  // boxes at -50 and 30. The near plane lies at z = -9 and the far plane at z = 90, which the last
  // box crosses.
  const Case cases[] = {
      {"in front", {-1, -1, -1}, {1, 1, 1}, true},
      {"behind the eye", {-1, -1, -20}, {1, 1, -15}, false},
      {"nearer than the near plane", {-0.1f, -0.1f, -9.8f}, {0.1f, 0.1f, -9.5f}, false},
      {"beyond the far plane", {-1, -1, 95}, {1, 1, 99}, false},
      {"left of the frustum", {-60, -1, 0}, {-50, 1, 1}, false},
      {"above the frustum", {-1, 30, 0}, {1, 40, 1}, false},
      {"straddling the far plane", {-1, -1, 85}, {1, 1, 95}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(Graphics.IsBoxInFrustum(c.a, c.b), c.in) << c.what;
}

TEST_F(RendererTest, LightZeroIsTheDirectionalLight) {
  gpu::Device* d = Graphics.GetDevice();
  // The call reports success although it changes nothing for index 0.
  ASSERT_EQ(Graphics.AddPointLight(0, {1, 2, 3}, {1, 1, 1, 1}, 10, 0.5f), S_OK);
  gpu::Light light;
  ASSERT_EQ(d->GetLight(0, &light), S_OK);
  EXPECT_EQ(light.position[0], 0.0f) << "index 0 is left alone";
  ASSERT_EQ(Graphics.SetDirectionalLight({0, -1, 0}, {0.5f, 1.0f, 0.25f, 0.75f}), S_OK);
  ASSERT_EQ(d->GetLight(0, &light), S_OK);
  EXPECT_EQ(light.type, gpu::LightType::Directional);
  // Ambient is a fifth of the given colour, so 0.5, 1.0 and 0.25 become 0.1, 0.2 and 0.05. Alpha
  // is passed on whole.
  EXPECT_FLOAT_EQ(light.ambient.r, 0.1f);
  EXPECT_FLOAT_EQ(light.ambient.g, 0.2f);
  EXPECT_FLOAT_EQ(light.ambient.b, 0.05f);
  EXPECT_FLOAT_EQ(light.ambient.a, 0.75f);
  ASSERT_EQ(Graphics.AddPointLight(2, {1, 2, 3}, {1, 0, 0, 1}, 10, 0.5f), S_OK);
  // Moving the light must keep its type, range and attenuation, which are read back after the
  // move.
  ASSERT_EQ(Graphics.SetLightPosition(2, {4, 5, 6}), S_OK);
  ASSERT_EQ(d->GetLight(2, &light), S_OK);
  EXPECT_EQ(light.type, gpu::LightType::Point);
  EXPECT_EQ(light.position[2], 6.0f);
  EXPECT_EQ(light.attenuation1, 0.5f);
  EXPECT_EQ(light.attenuation0, 0.0f);
  EXPECT_EQ(light.range, 10.0f);
}

}  // namespace
