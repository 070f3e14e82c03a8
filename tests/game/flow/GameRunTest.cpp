// Whole runs through the game state controller: the scene coming up, a win from the start tap
// to the saved level, a loss in the frame of the hit, a restart during play, and the reset
// cascade that prepares the next run.
#include "FlowFixture.h"
#include "game/combat/BaseAi.h"
#include "game/player/CameraManager.h"
#include "game/ui/MenuEnd.h"
#include "game/ui/MenuGame.h"
#include "game/ui/RewardManager.h"

namespace {

using namespace flowtest;
using engine::LevelEvent;
using engine::Vector3;
using game::GameState;

// Plays runs by calling the menu handlers, setting enemies' IsDead flags directly and stepping
// frames until the state changes. A run goes from MENU to GAME at the start tap; a win passes
// through FINISHING before it returns to MENU, while a loss returns at once. The outcome is read
// from the fake services, the preferences and which scene objects are shown. A scene has to be
// loaded before the helpers are used, since they reach the game through singletons that the scene
// creates.
class GameRunTest : public FlowTest {
 protected:
  // Level 1 has two stages of one enemy each; the rest of the catalogue is plain.
  void LoadTwoStageLevel() {
    // A default StageSpec brings one enemy, while StageSpec{{}} further down has an empty enemy
    // list. Two stages let a run go through both a stage change and a last stage.
    auto levels = LevelList(20);
    levels[0].stages = {StageSpec{}, StageSpec{}};
    Load(levels);
  }
  bool Shown(const char* name) { return Find(name).IsActiveSelf(); }
  // The objects of the scene whose name is `name`, roots only.
  std::vector<engine::GameObject*> Roots(const std::string& name) {
    // Collected in the order of the scene's root list, which the confetti checks rely on when they
    // expect the right one first.
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* o : rt.GetScene()->GetRootObjects())
      if (o->GetName() == name) out.push_back(o);
    return out;
  }
  // Compares the camera's parent with the active player's mount, so it also turns false when the
  // camera still hangs on a replaced player.
  bool CameraRidesOnPlayer() {
    return game::CameraManager::instance->GetTransform().GetParent() == Player().CameraPos.Get();
  }
  std::size_t LevelWrites() {
    // Counts writes instead of reading the value, because a second write of the same level would
    // leave the value unchanged and go unnoticed.
    std::size_t n = 0;
    for (const auto& w : Prefs().Writes())
      if (w.key == "PREF_CURRENT_LEVEL") ++n;
    return n;
  }
  int ActiveRewardIndex() {
    const auto* rm = game::RewardManager::instance;
    // ActiveProgress points into RewardsItems, so the distance from the start of the array is the
    // index: a pointer to the third item gives 2. Null gives -1.
    return rm->ActiveProgress ? static_cast<int>(rm->ActiveProgress - rm->RewardsItems.data()) : -1;
  }
};

TEST_F(GameRunTest, TheSceneComesUpShowingTheSavedLevelWithTheCameraOnTheFirstPlayer) {
  // Has to come before the load, because the managers read the preference while the scene is being
  // created.
  SetSavedLevel(2);
  LoadTwoStageLevel();
  EXPECT_EQ(State(), GameState::MENU);
  EXPECT_EQ(ShownLevel(), 2);
  EXPECT_EQ(ActiveRewardIndex(), 2) << "the reward manager read the saved level while it was created";
  EXPECT_TRUE(CameraRidesOnPlayer()) << "the camera's start reset ran before the first player took it";
  EXPECT_EQ(game::MenuGame::instance->mObserver.Get(), &Player());
  EXPECT_EQ(PlayerPos(), Vector3(0));
  EXPECT_TRUE(Shown("PanelGame"));
  EXPECT_FALSE(Shown("PanelEnd"));
  EXPECT_TRUE(Shown("Main"));
  EXPECT_FALSE(Shown("GameView"));
  EXPECT_TRUE(rt.GetLog().Contains("TAMBER IDFA:test-idfa"));
  EXPECT_EQ(rt.GetLog().Count("Exception"), 0u);
}

TEST_F(GameRunTest, AWonRunRaisesTheSavedLevelOnceAndTheCascadePreparesTheNext) {
  LoadTwoStageLevel();
  game::MenuGame::instance->OnClick_Start();
  EXPECT_EQ(State(), GameState::GAME);
  EXPECT_EQ(Publisher().events, (std::vector<LevelEvent>{{"started", 1}}));
  EXPECT_FALSE(Shown("Main"));
  EXPECT_TRUE(Shown("GameView"));
  EXPECT_TRUE(Shown("Hint0")) << "the level shown as 1 teaches earth";

  // Stage 1, then the change to stage 2.
  ASSERT_GT(FramesUntil([&] { return !Player().IsSetPosition && PlayerPos().z == StageZ(0); }), 0);
  // Setting the flag stands in for a kill; the stage finds it at its next look, so no casting is
  // needed.
  Enemy(0, 0, 0).IsDead = true;
  // Both conditions are needed: the next stage becomes current while the player is still on the
  // way, and IsFinishingStage drops only once that stage is activated.
  ASSERT_GT(FramesUntil([&] { return Level(0).mActiveStage.Get() == &Stage(0, 1) && !Level(0).IsFinishingStage; }), 0);
  EXPECT_EQ(PlayerPos().z, StageZ(1));

  // The last stage: report, win handed over 0.5 s later, game over at least 1.75 s after that.
  Enemy(0, 1, 0).IsDead = true;
  // Three frames are enough: up to two for the alternate-frame look and one more for the report.
  ASSERT_GT(FramesUntil([&] { return Level(0).IsFinishingStage; }, 3), 0);
  ASSERT_GT(FramesUntil([&] { return State() == GameState::FINISHING; }), 0);
  const double finishing = Now();
  EXPECT_FALSE(Shown("DrawArea"));
  Level(0).OnLevelFinished(false);  // a hit arriving while the win plays out changes nothing
  ASSERT_GT(FramesUntil([&] { return State() == GameState::MENU; }), 0);
  // Frame times are added up in floating point, so the small allowance keeps a wait of exactly
  // 1.75 s from failing by rounding.
  EXPECT_GE(Now() - finishing, 1.75 - 1e-6);
  EXPECT_LT(Now() - finishing, 1.75 + 0.2) << "the stand-in player's walk takes a few frames";

  EXPECT_EQ(SavedLevel(), 1);
  // One write for the whole win shows that neither the late loss nor the end screen touched the
  // saved level again.
  EXPECT_EQ(LevelWrites(), 1u);
  EXPECT_EQ(Publisher().events, (std::vector<LevelEvent>{{"started", 1}, {"completed", 1}}));
  EXPECT_EQ(Device().haptics, 3u) << "the win's forced train of three";
  EXPECT_EQ(Device().vibrations, 0u);
  EXPECT_TRUE(Shown("Success"));
  EXPECT_FALSE(Shown("Fail"));
  EXPECT_TRUE(Shown("PanelEnd"));
  EXPECT_FALSE(Shown("PanelGame"));
  EXPECT_EQ(rt.GetLog().Count("run: level 1 won, saved level 1"), 1u);
  // Counting the bare prefix catches a second result line of either kind, such as one from the
  // loss reported during FINISHING.
  EXPECT_EQ(rt.GetLog().Count("run: "), 1u);

  // Confetti to the right and the left, 2.5 ahead of the player at the level end, 0.1 up.
  const auto confetti = Roots("Confetti");
  ASSERT_EQ(confetti.size(), 2u);
  // The win walk ends 2 beyond the last stage's stand, and the confetti is measured from there.
  const float endZ = StageZ(1) + 2.0f;
  EXPECT_TRUE(engine::Math::Approximately(confetti[0]->GetTransform().GetPosition(), {0.35f, 0.1f, endZ + 2.5f}));
  EXPECT_TRUE(engine::Math::Approximately(confetti[1]->GetTransform().GetPosition(), {-0.35f, 0.1f, endZ + 2.5f}));

  // Continue: the cascade shows the next level with a new player and the next reward.
  engine::Ref<game::PlayerController> oldPlayer = &Player();
  game::MenuEnd::instance->OnClick_Contunie();
  EXPECT_EQ(State(), GameState::MENU);
  EXPECT_EQ(ShownLevel(), 1);
  EXPECT_EQ(Catalogue().ActiveLevelUncroppedIndex, 1);
  EXPECT_EQ(ActiveRewardIndex(), 1);
  // The old player still exists until the end of this frame, so the new one cannot have been given
  // its address and the comparison is reliable.
  EXPECT_NE(&Player(), oldPlayer.Get());
  EXPECT_TRUE(CameraRidesOnPlayer());
  EXPECT_TRUE(Shown("PanelGame"));
  EXPECT_FALSE(Shown("PanelEnd"));
  EXPECT_TRUE(Shown("Main"));
  EXPECT_TRUE(Shown("DrawArea"));
  EXPECT_FALSE(Stage(0, 1).IsActiveAndEnabled()) << "the level just played is hidden";
  EXPECT_FALSE(Enemy(0, 1, 0).IsDead) << "and reset";
  // Destruction is deferred, so the old player and the confetti are gone only after a frame has
  // run.
  Frame();
  EXPECT_FALSE(oldPlayer) << "the old player goes at the end of the frame";
  EXPECT_TRUE(Roots("Confetti").empty());

  // The next run starts on the level shown as 2, with no tutorial.
  game::MenuGame::instance->OnClick_Start();
  // Events carry the number the player sees, one above the list index: index 1 is reported as 2.
  EXPECT_EQ(Publisher().events.back(), (LevelEvent{"started", 2}));
  EXPECT_EQ(Catalogue().ActiveLevel->Index, 1);
  EXPECT_EQ(Catalogue().ActiveTutorial, game::eElementType::NONE);
  EXPECT_EQ(rt.GetLog().Count("Exception"), 0u);
}

TEST_F(GameRunTest, ALossEndsTheRunInTheFrameOfTheHitAndVibratesOnlyWhenAllowed) {
  // Both passes share one runtime, so the preference is set before each load and the second pass
  // begins from a freshly built scene.
  for (bool vibration : {true, false}) {
    SCOPED_TRACE(vibration ? "vibration on" : "vibration off");
    Prefs().SetInt("PREF_VIBRATION", vibration ? 1 : 0);
    LoadTwoStageLevel();
    // The fakes outlive the scene; without clearing them the second pass would also count the
    // events, vibrations and writes of the first.
    Publisher().events.clear();
    Device().vibrations = 0;
    Prefs().ClearWrites();
    game::MenuGame::instance->OnClick_Start();
    Frames(5);
    Player().OnFail();  // what the player's hit volume does when a living enemy walks in
    // Checked without stepping a frame, so the loss has to go through inside the OnFail call
    // itself, with no FINISHING phase.
    EXPECT_EQ(State(), GameState::MENU);
    EXPECT_EQ(Publisher().events, (std::vector<LevelEvent>{{"started", 1}, {"failed", 1}}));
    EXPECT_EQ(Device().vibrations, vibration ? 1u : 0u);
    EXPECT_EQ(LevelWrites(), 0u) << "a loss never touches the saved level";
    EXPECT_TRUE(Shown("Fail"));
    EXPECT_FALSE(Shown("Success"));
    EXPECT_TRUE(Shown("PanelEnd"));
    EXPECT_FALSE(Shown("DrawArea"));
    EXPECT_TRUE(rt.GetLog().Contains("run: level 1 lost, saved level 0"));
    // The state is MENU by now, so this hit must add neither an event nor a result; the two frames
    // give a delayed one time to show up.
    Player().OnFail();
    Frames(2);
    EXPECT_EQ(Publisher().events.size(), 2u) << "a second report is dropped";
  }
}

TEST_F(GameRunTest, APracticeEnemyThatReachesThePlayerLosesTheLevel) {
  auto levels = LevelList(20);
  levels[0].stages = {StageSpec{{EnemySpec{{0, 0, 3}, 0.25f, true}}}};
  Load(levels);
  game::MenuGame::instance->OnClick_Start();
  const int frames = FramesUntil([&] { return State() == GameState::MENU; });
  // 0.25 s is 15 frames at sixty a second; the tolerance of one and a half frames accepts 14 to
  // 16.
  EXPECT_NEAR(frames * kFrame, 0.25, 1.5 * kFrame);
  EXPECT_EQ(Publisher().events.back(), (LevelEvent{"failed", 1}));
}

TEST_F(GameRunTest, RestartDuringPlayFailsTheLevelQuietlyAndPreparesItAgain) {
  LoadTwoStageLevel();
  // The state is still MENU here, so there is no run to fail and no event may be sent.
  game::MenuGame::instance->OnClick_Restart();
  EXPECT_TRUE(Publisher().events.empty()) << "restart in the menu does nothing";

  game::MenuGame::instance->OnClick_Start();
  Frames(10);
  engine::Ref<game::PlayerController> oldPlayer = &Player();
  game::MenuGame::instance->OnClick_Restart();
  EXPECT_EQ(State(), GameState::MENU);
  // A restart closes the open run with a failure, which keeps starts and ends paired for the
  // publisher.
  EXPECT_EQ(Publisher().events, (std::vector<LevelEvent>{{"started", 1}, {"failed", 1}}));
  EXPECT_EQ(Device().vibrations, 0u);
  EXPECT_EQ(LevelWrites(), 0u);
  EXPECT_TRUE(Shown("Fail") && !Shown("Success")) << "the end screen took its failure layout";
  EXPECT_FALSE(Shown("PanelEnd")) << "and was hidden again by the cascade";
  EXPECT_TRUE(Shown("PanelGame"));
  EXPECT_EQ(ShownLevel(), 0);
  // The replaced player is removed at the end of a frame, so the weak reference is still set until
  // this step.
  Frame();
  EXPECT_FALSE(oldPlayer);
  EXPECT_EQ(PlayerPos(), Vector3(0));
}

TEST_F(GameRunTest, RestartWhileALevelFinishesIsIgnored) {
  auto levels = LevelList(20);
  // With no enemies and no further stage the level wins by itself, which brings it to FINISHING
  // without a kill.
  levels[0].stages = {StageSpec{{}}};
  Load(levels);
  game::MenuGame::instance->OnClick_Start();
  ASSERT_GT(FramesUntil([&] { return State() == GameState::FINISHING; }), 0);
  game::MenuGame::instance->OnClick_Restart();
  EXPECT_EQ(State(), GameState::FINISHING);
  ASSERT_GT(FramesUntil([&] { return State() == GameState::MENU; }), 0);
  // The ignored restart left no failure behind: the run still ends in its one completion.
  EXPECT_EQ(Publisher().events, (std::vector<LevelEvent>{{"started", 1}, {"completed", 1}}));
}

}  // namespace
