// The bot's eyes and finger: what the screen shows decides the next tap, what the stage holds
// decides the next shape. Nothing here calls the game to act; every act is a touch.
#include "AutoplayBot.h"

#include <initializer_list>

#include "StrokeShapes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/BaseAi.h"
#include "game/combat/BaseTrap.h"
#include "game/combat/BenderAi.h"
#include "game/combat/FoeRules.h"
#include "game/combat/MeleeIceManAi.h"
#include "game/combat/MeleeIceManBigBoss.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MainLevelManager.h"
#include "game/flow/StageController.h"
#include "game/player/FactoryPlayer.h"
#include "game/player/PlayerController.h"
#include "game/ui/LevelItem.h"
#include "game/ui/MenuGame.h"

namespace app {

namespace {

using game::eElementType;

constexpr eElementType E = eElementType::EARTH, F = eElementType::FIRE, W = eElementType::WATER,
                       X = eElementType::ELECTRIC, A = eElementType::AIR;

// The elements of each tier of `foe`, best first; within a tier any will do, so a person varies.
std::vector<std::vector<eElementType>> TiersOf(const game::FoeRules& foe, eElementType own) {
  if (foe.onlyItsOwnElement) return {{own}};
  std::vector<std::vector<eElementType>> tiers;
  for (const game::ElementSet& set : foe.tiers) {
    if (set.Empty()) continue;
    std::vector<eElementType>& tier = tiers.emplace_back();
    for (eElementType e : game::kElements)
      if (set.Has(e)) tier.push_back(e);
  }
  return tiers;
}

// A melting ice body is as good as dead, and a cast would still fly at it.
bool Melting(const game::BaseAi& enemy) {
  if (auto* ice = dynamic_cast<const game::MeleeIceManAi*>(&enemy)) return ice->IsMelting;
  if (auto* ice = dynamic_cast<const game::MeleeIceManBigBoss*>(&enemy)) return ice->IsMelting;
  return false;
}

// How far out a person casts each element: inside its reach, for the target moves and a cast at
// the very edge of its reach misses; the gust and the streams from 4.5 units, the strike from
// 8.5, and a boulder, which rolls on far past any stage, once the target is 18 units out.
constexpr float CastRange(eElementType e) {
  switch (e) {
    case E:
      return 18;
    case X:
      return 8.5f;
    default:
      return 4.5f;
  }
}
static_assert(
    [] {
      for (eElementType e : game::kElements)
        if (CastRange(e) > game::Reach(e)) return false;
      return true;
    }(),
    "a person casts only what would reach");

// From the lift of the finger to the touch: a boulder gathers for most of a second, then flies;
// streams and strikes are out at once.
float Travel(eElementType e, float distance) { return e == E ? 0.8f + distance / game::kBoulderSpeed : 0.2f; }

// A person's reaction to a new target or stage, seconds; the pause between two shapes, frames.
constexpr float kReactMin = 0.6f, kReactMax = 1.0f;
constexpr int kCasualPauseMin = 18, kCasualPauseMax = 54;
// One stroke in ten goes wrong: half drawn so badly it may cast nothing, half the wrong shape.
constexpr float kSlipChance = 0.1f;

bool Usable(game::PlayerController& player, eElementType e) {
  const eElementType tutorial = game::MainLevelManager::instance->ActiveTutorial;
  return (tutorial == eElementType::NONE || tutorial == e) && player.IsElementEnabled(e);
}

bool Visible(const engine::GameObject& o) { return o.IsActiveInHierarchy(); }

// Frames a person looks at a screen's button before tapping it.
constexpr int kReadEndScreen = 20;

}  // namespace

AutoplayBot::AutoplayBot(std::uint64_t seed, Mode mode, Skill skill)
    : mMode(mode), mSkill(skill), mRandom(seed * 0x9E3779B97F4A7C15ull + 7) {
  Wait(mRandom.Range(20, 40));  // the first look at the menu
}

void AutoplayBot::QueueTap(std::string method) { mQueued.push_back({std::move(method), -1}); }
void AutoplayBot::QueueLevelTap(int index) { mQueued.push_back({std::string(), index}); }

void AutoplayBot::Watch() {
  // What a person sees between strokes: where the target is going, when each bender last cast.
  auto* catalogue = game::MainLevelManager::instance;
  auto* factory = game::FactoryPlayer::instance;
  if (!catalogue || !factory || !factory->ActivePlayer || !catalogue->ActiveLevel ||
      !catalogue->ActiveLevel->mActiveStage) {
    mTarget.Reset();
    return;
  }
  game::StageController& stage = *catalogue->ActiveLevel->mActiveStage;
  const engine::Vector3 at = factory->ActivePlayer->GetTransform().GetPosition();
  game::BaseAi* target = nullptr;
  float best = 1e9f;
  for (const auto& ai : stage.mAi) {
    if (!ai || ai->IsDead) continue;
    const float d = engine::Math::Distance(at, ai->GetTransform().GetPosition());
    if (d < best) best = d, target = ai.Get();
    if (auto* bender = dynamic_cast<game::BenderAi*>(ai.Get())) {
      BenderSeen* seen = nullptr;
      for (BenderSeen& b : mBenders)
        if (b.who == bender) seen = &b;
      if (!seen) seen = &mBenders.emplace_back(BenderSeen{bender, false, -100});
      const bool out = static_cast<bool>(bender->CurrentBendElement);
      if (out && !seen->out) seen->castAt = mClock;
      seen->out = out;
    }
  }
  // A person needs a moment to take in a new stage or a new nearest enemy before drawing.
  if (mSkill == Skill::Casual && ((target && !(mTarget == target)) || !(mSeenStage == &stage)))
    mReactAt = mClock + mRandom.Range(kReactMin, kReactMax);
  mSeenStage = &stage;
  // Approach speed from the last look, smoothed; a new target starts from its walk.
  if (target && mTarget == target && mClock > mTargetSeenAt) {
    const float v = (best - mTargetDistance) / (mClock - mTargetSeenAt);
    mTargetSpeed = 0.7f * mTargetSpeed + 0.3f * v;
  } else if (target) {
    mTargetSpeed = -1.5f;
  }
  mTarget = target;
  mTargetDistance = best;
  mTargetSeenAt = mClock;
}

eElementType AutoplayBot::ChooseElement() {
  auto* catalogue = game::MainLevelManager::instance;
  auto* factory = game::FactoryPlayer::instance;
  if (!catalogue || !factory || !factory->ActivePlayer || !catalogue->ActiveLevel) return eElementType::NONE;
  game::PlayerController& player = *factory->ActivePlayer;
  game::LevelManager& level = *catalogue->ActiveLevel;
  if (!level.mActiveStage) return eElementType::NONE;
  game::StageController& stage = *level.mActiveStage;

  // The player aims at the closest living enemy; the traps only once the enemies are down.
  const game::BaseAi* target = mTarget.Get();
  const float best = mTargetDistance;
  // Where the target will be when the element touches it.
  auto reaches = [&](eElementType e) {
    const float t = mStrokeSeconds + Travel(e, best);
    const float ahead = best + mTargetSpeed * t;
    return ahead <= CastRange(e) && best <= CastRange(e) + 4;
  };
  std::vector<std::vector<eElementType>> tiers;
  if (target) {
    if (Melting(*target)) return eElementType::NONE;
    const game::FoeRules& rules = game::RulesOf(*target);
    if (rules.standsAt > 0) {
      // It fights from afar: only what carries that far gets it, a boulder.
      eElementType far = eElementType::NONE;
      for (eElementType e : game::kElements)
        if (game::Defeating(rules).Has(e)) {
          far = e;
          break;
        }
      if (far == eElementType::NONE || !reaches(far) || !Usable(player, far)) return eElementType::NONE;
      // An earth bender's own boulder meets ours and both break: throw while it holds none, or
      // to break the one it has just made, but not one that would fly into the boulder it makes next.
      auto* bender = dynamic_cast<const game::BenderAi*>(target);
      if (bender && far == E && bender->ElementType == E && !bender->CurrentBendElement) {
        for (const BenderSeen& seen : mBenders)
          if (seen.who == bender && seen.castAt > -50) {
            const float touchAt = mClock + mStrokeSeconds + Travel(E, best);
            const float nextCast = seen.castAt + game::kBenderCastPeriod;
            if (touchAt > nextCast - 0.2f && touchAt < nextCast + 1.2f) return eElementType::NONE;
          }
      }
      return far;
    }
    const auto all = TiersOf(rules, game::OwnElementOf(*target));
    if (rules.waitForBest && !all.empty()) {
      // The best ends it at once; anything else only chips at it and pushes it back.
      for (eElementType e : all.front())
        if (Usable(player, e)) return reaches(e) ? e : eElementType::NONE;
    }
    for (const auto& tier : all) {
      std::vector<eElementType>& r = tiers.emplace_back();
      for (eElementType e : tier)
        if (reaches(e)) r.push_back(e);
    }
  } else {
    for (const auto& trap : stage.mTraps)
      if (trap && !trap->IsDone) {
        tiers = TiersOf(game::RulesOf(*trap), eElementType::NONE);
        break;
      }
    if (tiers.empty()) return eElementType::NONE;
  }
  for (const auto& tier : tiers) {
    std::vector<eElementType> usable;
    for (eElementType e : tier)
      if (Usable(player, e)) usable.push_back(e);
    if (!usable.empty()) return usable[static_cast<std::size_t>(mRandom.Range(0, static_cast<int>(usable.size())))];
  }
  if (!target) {
    // Nothing that works on the trap is allowed: a push still buys time.
    for (eElementType e : {E, F, W, X, A})
      if (Usable(player, e)) return e;
  }
  // Nothing allowed reaches yet: wait for the target to come closer.
  return eElementType::NONE;
}

void AutoplayBot::Tick(engine::Runtime& runtime) {
  engine::Input& input = runtime.GetInput();
  engine::Scene* scene = runtime.GetScene();
  if (!scene) return;

  // The eyes keep watching while the finger draws.
  if (game::GameStateManager::GAME_STATE == game::GameState::GAME) {
    mClock += 1.0f / 60;
    Watch();
  } else {
    mBenders.clear();
    mTarget.Reset();
  }
  if (mCheckCast) {
    // The draw area goes dark in the frame a stroke casts.
    mCheckCast = false;
    if (game::MenuGame::instance && game::MenuGame::instance->DrawArea &&
        !Visible(game::MenuGame::instance->DrawArea->GetGameObject()))
      ++mCasts;
  }
  if (!mFrames.empty()) {
    const Frame f = mFrames.front();
    mFrames.pop_front();
    input.FeedPointer(f.down, f.position);
    mCheckCast = f.isStrokeEnd;
    return;
  }
  const bool inGame = game::GameStateManager::GAME_STATE == game::GameState::GAME;
  if (inGame != mWasInGame) {
    mWasInGame = inGame;
    Wait(mRandom.Range(12, 30));  // a person takes in the new screen first
  }
  if (mWait > 0) {
    --mWait;
    return;
  }
  if (!mQueued.empty()) {
    if (engine::RectTransform* rect = FindButton(*scene, mQueued.front())) {
      mQueued.pop_front();
      Tap(*rect);
      return;
    }
  }
  if (inGame)
    DecideInGame();
  else
    DecideInMenus(*scene);
}

void AutoplayBot::DecideInMenus(engine::Scene& scene) {
  // The end screen's button (continue after a win, home after a loss), else the start button.
  for (const char* method : {"OnClick_Contunie", "OnClick_Home", "OnClick_Start"})
    if (engine::RectTransform* rect = FindButton(scene, {method, -1})) {
      // The end screen's buttons take touches while the panel is still clear (after a loss it
      // holds back while the losing strike shows); a person taps what they can see, once they
      // have read it.
      const auto* look = rect->GetGameObject().GetComponent<engine::Graphic>();
      const bool seen = !look || look->GetColor().a >= 0.5f;
      if (!seen || !mSawButton) {
        mSawButton = seen;
        Wait(seen ? kReadEndScreen : 5);
        return;
      }
      mSawButton = false;
      Tap(*rect);
      Wait(mRandom.Range(20, 40));
      return;
    }
  // Nothing to tap yet (the end screen still coming in): look again in a tenth of a second
  // rather than searching the whole scene every frame.
  Wait(5);
}

void AutoplayBot::DecideInGame() {
  if (mMode == Mode::Idle) return;
  game::MenuGame* menu = game::MenuGame::instance;
  game::FactoryPlayer* factory = game::FactoryPlayer::instance;
  if (!menu || !menu->DrawArea || !factory || !factory->ActivePlayer) return;
  game::PlayerController& player = *factory->ActivePlayer;
  if (!player.BendEnabled || player.IsSetPosition || player.IsBending) return;
  engine::GameObject& area = menu->DrawArea->GetGameObject();
  if (!Visible(area)) return;
  auto* rect = area.GetComponent<engine::RectTransform>();
  if (!rect) return;

  if (mSkill == Skill::Casual && mClock < mReactAt) return;
  const eElementType element = ChooseElement();
  if (element == eElementType::NONE) return;
  const bool casual = mSkill == Skill::Casual;
  eElementType drawn = element;
  StrokeStyle style = casual ? CasualStyle(element) : HumanStyle(element, mRandom);
  if (casual && mRandom.Value() < kSlipChance) {
    if (mRandom.Value() < 0.5f) {
      // A slip of the mind: another element's shape.
      drawn = static_cast<eElementType>((static_cast<int>(element) + mRandom.Range(1, 5)) % 5);
    } else {
      // A hurried scrawl: squashed, tilted and shaky; it may cast nothing or something else.
      style.aspect *= mRandom.Value() < 0.5f ? mRandom.Range(0.45f, 0.6f) : mRandom.Range(1.7f, 2.2f);
      style.slant = mRandom.Range(-35.0f, 35.0f);
      style.wobble = mRandom.Range(25.0f, 40.0f);
    }
  }
  const std::vector<engine::Vector2> path = FingerPath(drawn, style, rect->GetScreenRect(), mRandom);
  if (path.empty()) return;
  for (const engine::Vector2& p : path) mFrames.push_back({true, p, false});
  mFrames.push_back({false, path.back(), true});
  ++mStrokes;
  mLastElement = drawn;
  if (casual) {
    mStrokeSeconds = static_cast<float>(path.size()) / 60;
    Wait(mRandom.Range(kCasualPauseMin, kCasualPauseMax));  // looks up, takes stock, then the next shape
  } else {
    Wait(mRandom.Range(3, 10));  // a breath before the next shape
  }
}

StrokeStyle AutoplayBot::CasualStyle(eElementType element) {
  // Measured on people's strokes on a tablet, scaled to a phone's draw area (about 3x): shapes
  // 240 to 540 px across, drawn fast (12-25 px a frame), at a medium pace (7-14) or slowly (5-9).
  StrokeStyle s = HumanStyle(element, mRandom);
  s.size = mRandom.Range(240.0f, 540.0f);
  const float hurry = mRandom.Value();
  s.pace = hurry < 0.5f   ? mRandom.Range(12.0f, 25.0f)
           : hurry < 0.9f ? mRandom.Range(7.0f, 14.0f)
                          : mRandom.Range(5.0f, 9.0f);
  s.wobble = mRandom.Range(3.0f, 10.0f);
  return s;
}

engine::RectTransform* AutoplayBot::FindButton(engine::Scene& scene, const QueuedTap& which) const {
  if (which.method.empty()) {
    for (game::LevelItem* item : scene.FindObjectsOfType<game::LevelItem>())
      if (item->Index == which.level) {
        auto* button = item->GetGameObject().GetComponent<engine::Button>();
        if (button && button->IsInteractable()) return item->GetGameObject().GetComponent<engine::RectTransform>();
      }
    return nullptr;
  }
  for (engine::Button* button : scene.FindObjectsOfType<engine::Button>()) {
    if (!button->IsInteractable()) continue;
    for (const auto& binding : button->onClick.bindings)
      if (binding.method == which.method) return button->GetGameObject().GetComponent<engine::RectTransform>();
  }
  return nullptr;
}

void AutoplayBot::Tap(const engine::RectTransform& rect) {
  // Somewhere near the middle, held for a few frames, lifted where it was pressed.
  const engine::UiRect r = rect.GetScreenRect();
  const engine::Vector2 at =
      r.Center() + engine::Vector2(mRandom.Range(-0.25f, 0.25f) * r.size.x, mRandom.Range(-0.25f, 0.25f) * r.size.y);
  const int hold = mRandom.Range(3, 7);
  for (int i = 0; i < hold; ++i) mFrames.push_back({true, at, false});
  mFrames.push_back({false, at, false});
}

}  // namespace app
