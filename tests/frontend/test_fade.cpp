// The fade layer on a stepped clock: how fast it covers and uncovers the screen, when it reports,
// and what interrupts it.
#include <string>
#include <vector>

#include "tests/frontend/FrontEndFixture.h"

namespace {
class FadeLayer : public FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    ASSERT_EQ(fade_.Init(), S_OK);
    fade_.SetActive(true);
  }
  // One update of the layer; what it reported on "game_interface" in it.
  std::vector<std::string> Step(float dt) {
    fade_.Update(dt);
    std::vector<std::string> reports;
    if (const std::vector<Command>* entries = CommandManager.Get("game_interface")) {
      for (const Command& c : *entries) reports.push_back(c.command);
    }
    CommandManager.Update();
    return reports;
  }
  // Updates until the layer reports; the number of updates, the report in the last one.
  int StepsToReport(float dt, const std::string& report, int limit = 100) {
    for (int step = 1; step <= limit; ++step) {
      const std::vector<std::string> reports = Step(dt);
      if (!reports.empty()) return reports == std::vector<std::string>{report} ? step : -step;
    }
    return 0;
  }
  CNFade fade_;
};
}  // namespace

TEST_F(FadeLayer, EachFadeRunsAt700ASecondAndReportsInTheUpdateAfterItsBound) {
  struct Case {
    bool in;
    float dt;
    float alphaAfterOne;
    int updates;  // 255 / (700 dt) rounded up, and the one that reports
  };
  const Case cases[] = {{true, 0.05f, 35.0f, 9}, {false, 0.05f, 220.0f, 9}, {true, 0.1f, 70.0f, 5},
                        {false, 1.0f / 60.0f, 255.0f - 700.0f / 60.0f, 23}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.in ? "in" : "out") + " at " + std::to_string(c.dt));
    c.in ? fade_.FadeIn() : fade_.FadeOut();
    Step(c.dt);
    EXPECT_NEAR(fade_.Alpha(), c.alphaAfterOne, 0.01f);
    EXPECT_EQ(StepsToReport(c.dt, c.in ? "fade_in" : "fade_out") + 1, c.updates);
    EXPECT_FLOAT_EQ(fade_.Alpha(), c.in ? 255.0f : 0.0f);
    EXPECT_FALSE(fade_.FadingIn || fade_.FadingOut);
    // Reported once: the idle layer stays at its bound and quiet.
    EXPECT_EQ(StepsToReport(c.dt, "", 10), 0);
    EXPECT_FLOAT_EQ(fade_.Alpha(), c.in ? 255.0f : 0.0f);
  }
}

TEST_F(FadeLayer, StandsStillWithoutTimeAndPostsNothingWhileHidden) {
  fade_.FadeIn();
  EXPECT_EQ(StepsToReport(0.0f, "", 50), 0);
  EXPECT_FLOAT_EQ(fade_.Alpha(), 0.0f);
  EXPECT_TRUE(fade_.FadingIn);
  fade_.SetActive(false);
  EXPECT_EQ(StepsToReport(1.0f, "", 5), 0);
  fade_.SetActive(true);
  EXPECT_EQ(StepsToReport(1.0f, "fade_in"), 2);
}

TEST_F(FadeLayer, AFadeInDuringAFadeOutStartsFromTransparentAndDropsTheFadeOutsReport) {
  fade_.FadeOut();
  Step(0.1f);
  fade_.FadeIn();
  EXPECT_FLOAT_EQ(fade_.Alpha(), 0.0f);
  EXPECT_FALSE(fade_.FadingOut);
  EXPECT_EQ(StepsToReport(0.05f, "fade_in"), 9);
}
