// The in-game screen, one component with two halves: the HUD (main and game views, tutorial
// hints, element guides, level-set progress bar, the screen's buttons) and the draw surface.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Text.h"
#include "game/drawing/IMenuGameObserver.h"
#include "game/shared/Manager.h"
#include "game/shared/eElementType.h"

namespace game {

class LevelBanner;
class UIGuildItem;
class UIProgressBar;

class MenuGame : public Manager<MenuGame> {
 public:
  void Fields(engine::FieldVisitor& v) override {
    Component::Fields(v);
    FieldsHud(v);
    FieldsDrawSurface(v);
  }
  void Awake() override;
  void Start() override { Reset(); }
  // A stroke still down when the screen goes (the end screen came) is answered as not now.
  void OnDisable() override;

  // --- HUD
  engine::Ref<engine::GameObject> ObjMain;                 // main-menu view: start, settings, levels
  engine::Ref<engine::GameObject> ObjGame;                 // game view: restart, hints, guides, draw area
  std::vector<engine::Ref<engine::GameObject>> Tutorials;  // hints for EARTH, FIRE, WATER, ELECTRIC, AIR
  // Entry 0 (earth) is always owned; entry i belongs to reward i - 1: earth, fire, air, water, electric.
  std::vector<engine::Ref<UIGuildItem>> GuildItems;
  engine::Ref<UIProgressBar> ProgressBar;
  // Where the player is: the main view's level caption and boss line, and the banner at the
  // start of a level. Optional: a screen without them shows no level number of its own.
  engine::Ref<engine::Text> txtMenuLevel;
  engine::Ref<engine::Text> txtMenuBoss;
  engine::Ref<LevelBanner> Banner;

  // Back to the main view for the level the catalogue shows: guides from the rewards, the bar
  // in boss mode when a boss lies ahead in the level list. Runs after the catalogue's reset.
  void Reset();
  void Initialize() { Reset(); }
  // The game view, when a level starts.
  void Activate();
  void SetTutorial(eElementType type);
  void DeactivateTutorial();
  void EnableAllGuild();
  // Every frame of a run, with the fraction of the level walked (0..1).
  void SetOffsetOffProgress(float value);

  void OnClick_Start();
  void OnClick_Settings();
  void OnClick_Levels();
  void OnClick_Restart();
  // START on the next frame, as a player taps it on the main view the reset has just shown;
  // nothing when a run has begun by then. The end screen's RETRY.
  void StartAfterReset();

 private:
  void FieldsHud(engine::FieldVisitor& v);
  void ShowWhereYouAre();
  engine::TimedSequence IStartAfterReset();
  bool HasBoss = false;

  // --- Draw surface
 public:
  engine::Ref<engine::Transform> DrawArea;                 // parent of every dot; switched on and off whole
  engine::Prefab PrfUIDrawElement;                         // one dot of the trail
  std::vector<engine::Vector2> DrawPoints;                 // accepted samples of this stroke, screen pixels
  std::vector<engine::Ref<engine::Transform>> DrawedDots;  // dots of this stroke, oldest first
  engine::Ref<IMenuGameObserver> mObserver;                // may be empty: then nothing is recorded
  bool IsTouchDown = false;
  // Last accepted sample in screen pixels; kept across strokes, so a stroke that starts where
  // the last one ended takes its first sample only once the finger leaves that spot.
  engine::Vector2 LastCreatedPos{0, 0};

  // Bound to the draw area's press and release. A release while FINISHING is ignored: the
  // trail stays until the HUD reset clears it.
  void OnDown_Draw();
  void OnUp_Draw();
  // The last observer set wins; the one before is dropped without notice.
  void SetObserver(engine::Ref<IMenuGameObserver> observer);
  void SetDrawArea(bool active);
  void ClearDraw();
  // The draw area takes strokes and its observer could cast one now.
  bool IsReadyToCast() const;
  // Dots every 10 px from `source` toward `dest` (dest itself gets none), screen pixels.
  void Draw(engine::Vector2 source, engine::Vector2 dest);
  // Samples the first touch while GAME and pressed: more than 20 px from the last sample.
  void Update() override;

 private:
  void FieldsDrawSurface(engine::FieldVisitor& v);
  // The press of this stroke has not been answered yet (a cast or a fizzle).
  bool mAnswerOwed = false;
};

}  // namespace game
