// The social and analytics SDK hooks: start-up once, only an activation after a reload, the
// game frozen while the social SDK covers it, a failed start only logged.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "game/ui/ScreensFixture.h"

namespace {

class SocialHookTest : public ::testing::Test {
 protected:
  SocialHookTest() : rt(engine::Services::Fakes()) { screenstest::RegisterEverything(rt); }
  void Load() {
    rt.LoadSceneFromText(R"({"objects": [{"name": "Sdks", "components": [
      {"type": "FbSdkIntegration"}, {"type": "GaSdkIntegration"}]}]})",
                         "Sdks");
    rt.Step(1.0f / 60.0f);
  }
  engine::RecordingSocialSdk& Social() { return static_cast<engine::RecordingSocialSdk&>(*rt.GetServices().social); }
  int Analytics() { return static_cast<engine::RecordingAnalyticsSdk&>(*rt.GetServices().analytics).initializations; }
  engine::Runtime rt;
};

TEST_F(SocialHookTest, StartsOnceActivatesAfterAReloadAndFreezesTheGameWhileHidden) {
  Load();
  EXPECT_EQ(Social().initCalls, 1);
  EXPECT_EQ(Social().activations, 1);
  EXPECT_TRUE(rt.GetLog().Contains("FB IS INITIALIZED"));
  EXPECT_EQ(Analytics(), 1);

  Load();  // level select's reload builds the hooks again
  EXPECT_EQ(Social().initCalls, 1) << "the SDK is up: only an activation";
  EXPECT_EQ(Social().activations, 2);
  EXPECT_EQ(Analytics(), 2);

  // The callbacks were handed over by the first scene; they still reach the game.
  const double before = rt.GetClock().Time();
  Social().HideGame(false);
  rt.Step(1.0f / 60.0f);
  EXPECT_EQ(rt.GetClock().TimeScale(), 0.0f);
  EXPECT_EQ(rt.GetClock().Time(), before) << "game time stands while the SDK covers the game";
  Social().HideGame(true);
  EXPECT_EQ(rt.GetClock().TimeScale(), 1.0f);
}

TEST_F(SocialHookTest, AFailedStartIsOnlyLogged) {
  Social().initSucceeds = false;
  Load();
  EXPECT_EQ(Social().initCalls, 1);
  EXPECT_EQ(Social().activations, 0);
  EXPECT_TRUE(rt.GetLog().Contains("Failed to Initialize the Facebook SDK"));
  EXPECT_FALSE(rt.GetLog().Contains("FB IS INITIALIZED"));
  rt.Step(1.0f / 60.0f);
  EXPECT_GT(rt.GetClock().Time(), 0.0);
}

}  // namespace
