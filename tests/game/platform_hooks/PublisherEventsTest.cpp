// Level events for the publisher: one start and one completion or failure per run with the
// number the player sees, a restart included; the advertising id log line at start.
#include <algorithm>

#include "game/player/FactoryPlayer.h"
#include "game/player/PlayerController.h"
#include "game/ui/MenuEnd.h"
#include "game/ui/MenuGame.h"
#include "game/ui/ScreensFixture.h"

namespace {

using engine::LevelEvent;
using screenstest::ScreensTest;

class PublisherEventsTest : public ScreensTest {
 protected:
  void UntilMenu() {
    for (int i = 0; i < 600 && game::GameStateManager::GAME_STATE != game::GameState::MENU; ++i) Frame();
    ASSERT_EQ(game::GameStateManager::GAME_STATE, game::GameState::MENU);
  }
};

TEST_F(PublisherEventsTest, EachRunSendsOneStartThenOneEndWithTheShownNumber) {
  SetSavedLevel(29);
  Load();
  EXPECT_EQ(std::count(rt->GetLog().Lines().begin(), rt->GetLog().Lines().end(), "TAMBER IDFA:test-idfa"), 1);

  // A win on the level shown as 30 reports 30, sent when the saved level already reads 30.
  game::MenuGame::instance->OnClick_Start();
  game::MainLevelManager::instance->OnLevelFinished(true);
  UntilMenu();
  EXPECT_EQ(SavedLevel(), 30);
  game::MenuEnd::instance->OnClick_Contunie();

  // A restart during play, then a loss by the player's hit volume: the same number each.
  game::MenuGame::instance->OnClick_Start();
  Frames(5);
  game::MenuGame::instance->OnClick_Restart();
  game::MenuGame::instance->OnClick_Start();
  Frames(5);
  game::FactoryPlayer::instance->ActivePlayer->OnFail();
  UntilMenu();
  game::MenuEnd::instance->OnClick_Home();

  EXPECT_EQ(Publisher().events,
            (std::vector<LevelEvent>{
                {"started", 30}, {"completed", 30}, {"started", 31}, {"failed", 31}, {"started", 31}, {"failed", 31}}));
  EXPECT_EQ(Exceptions(), 0u);
}

}  // namespace
