// The bot that plays like a person: it looks at the screen and the stage in front of it,
// picks an element that works, and draws its shape with one finger, through the input only.
// Leans on the game's managers for reading, on the rules table for what works, and on
// StrokeShapes for the strokes.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "StrokeShapes.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "game/shared/eElementType.h"

namespace game {
class BaseAi;
class BenderAi;
class StageController;
}  // namespace game

namespace engine {
class Runtime;
class Scene;
class RectTransform;
}  // namespace engine

namespace app {

class AutoplayBot {
 public:
  enum class Mode {
    Play,  // taps through the menus and fights
    Idle,  // taps through the menus and never draws: the enemies win
  };

  enum class Skill {
    Perfect,  // sees at once, never slips, draws quick clean shapes
    Casual,   // a person: reacts late, slips now and then, draws at a real hand's size and pace
  };

  AutoplayBot(std::uint64_t seed, Mode mode, Skill skill = Skill::Perfect);

  // Before every frame: reads what the last frame left and feeds this frame's touch.
  void Tick(engine::Runtime& runtime);

  // A tap the bot makes as soon as the button is on screen and the finger is free, before
  // anything it would do by itself: a button bound to `method` ("OnClick_Restart", …).
  void QueueTap(std::string method);
  // The level-select button of the 0-based level `index`.
  void QueueLevelTap(int index);
  bool HasQueuedTaps() const { return !mQueued.empty(); }
  // Drops taps whose button never came up (a restart asked for as the run was being won).
  void ClearQueuedTaps() { mQueued.clear(); }
  // Whether a visible, interactable button bound to `method` is on screen now.
  bool SeesButton(engine::Scene& scene, const std::string& method) const { return FindButton(scene, {method, -1}); }
  // Takes effect from the next frame; a stroke being drawn is finished first.
  void SetMode(Mode mode) { mMode = mode; }

  int Strokes() const { return mStrokes; }
  int Casts() const { return mCasts; }
  void ResetCounters() { mStrokes = mCasts = 0; }
  // The element of the last stroke drawn (NONE before the first).
  game::eElementType LastElement() const { return mLastElement; }

 private:
  struct Frame {
    bool down;
    engine::Vector2 position;
    bool isStrokeEnd;  // the lift of a stroke
  };
  struct QueuedTap {
    std::string method;  // empty: a level button
    int level = -1;
  };

  struct BenderSeen {
    engine::Ref<game::BenderAi> who;
    bool out;      // its element was out at the last look
    float castAt;  // when the last one appeared
  };

  // Every frame in game: the target's distance and approach, the benders' casts.
  void Watch();
  // The element the bot would draw now against the stage in front of the player, NONE when
  // there is nothing to fight or nothing that would reach or work yet.
  game::eElementType ChooseElement();
  void DecideInMenus(engine::Scene& scene);
  void DecideInGame();
  // A visible, interactable button bound to `method`, or a level button; null when none.
  engine::RectTransform* FindButton(engine::Scene& scene, const QueuedTap& which) const;
  void Tap(const engine::RectTransform& rect);
  void Wait(int frames) { mWait = frames; }
  // The casual hand: a real player's size and pace for the next stroke.
  StrokeStyle CasualStyle(game::eElementType element);

  Mode mMode;
  Skill mSkill;
  engine::Random mRandom;
  std::deque<Frame> mFrames;  // the finger's next frames
  std::deque<QueuedTap> mQueued;
  int mWait = 0;            // frames to look before acting again
  bool mCheckCast = false;  // a stroke was just released: did it cast?
  bool mWasInGame = false;
  bool mSawButton = false;  // the menu button about to be tapped was seen last look
  int mStrokes = 0, mCasts = 0;
  game::eElementType mLastElement = game::eElementType::NONE;
  float mClock = 0;  // seconds of game seen in play
  engine::Ref<game::BaseAi> mTarget;
  float mTargetDistance = 0, mTargetSpeed = 0, mTargetSeenAt = 0;
  std::vector<BenderSeen> mBenders;
  // The casual player's reaction: nothing is drawn before this clock after a new target or stage.
  engine::Ref<game::StageController> mSeenStage;
  float mReactAt = 0;
  float mStrokeSeconds = 0.8f;  // how long its last shape took, for judging what will reach
};

}  // namespace app
