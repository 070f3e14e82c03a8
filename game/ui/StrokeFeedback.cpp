// The fizzle's collapse and reason, the band's pulse and dimming, and the answer for touches
// the draw area never hears (outside it, or while a cast holds it off).
#include "game/ui/StrokeFeedback.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/drawing/ElementShapes.h"
#include "game/flow/GameStateManager.h"
#include "game/ui/GhostFinger.h"
#include "game/ui/InGameAudioControl.h"
#include "game/ui/MenuGame.h"
#include "game/ui/Utility.h"

namespace game {

namespace {
// Runs three timed effects: the collapse of a failed stroke's dots, the fading reason text and the
// band's pulse. Each has its own clock, where -1 means idle; setting it to 0 starts or restarts
// the effect, and Update advances it and returns it to -1. Fizzle starts them, and is reached
// through AnswerFizzle, which WatchTouchesOutside also calls for presses that no UI element took.
constexpr float kCollapseSeconds = 0.3f;
constexpr float kReasonSeconds = 1.4f;
constexpr float kPulseSeconds = 0.45f;
const engine::Color kFizzleGrey{0.55f, 0.55f, 0.58f, 0.8f};
}  // namespace

void StrokeFeedback::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v("imgBand", imgBand);
  v("txtReason", txtReason);
  v("imgReasonBack", imgReasonBack);
  v("BandColor", BandColor);
}

void StrokeFeedback::Awake() {
  Manager::Awake();
  // Read before any fade touches the backing. Update scales this stored value, because scaling the
  // current alpha would compound from frame to frame.
  if (imgReasonBack) mReasonBackAlpha = imgReasonBack->GetColor().a;
  ShowReason(false);
}

void StrokeFeedback::ShowReason(bool shown) {
  if (txtReason) txtReason->GetGameObject().SetActive(shown);
  if (imgReasonBack) imgReasonBack->GetGameObject().SetActive(shown);
}

std::string StrokeFeedback::ReasonText(eFizzle reason, eElementType shape) {
  // The name is looked up for every reason, even those whose text leaves it out, so `shape` must
  // always be a valid index into the enum's names.
  const std::string element(engine::EnumNames<eElementType>::values[static_cast<int>(shape)]);
  switch (reason) {
    case eFizzle::NOT_RECOGNISED:
      return "UNKNOWN SHAPE";
    case eFizzle::NOT_OWNED:
      return shape == eElementType::NONE ? "NOT YOURS YET" : element + " IS NOT YOURS YET";
    case eFizzle::TUTORIAL:
      return "DRAW THE " + std::string(ShapeName(shape));
    case eFizzle::NOT_NOW:
      return "NOT NOW";
    case eFizzle::OUTSIDE:
      return "DRAW IN THE BAND BELOW";
  }
  return "";
}

void StrokeFeedback::Fizzle(eFizzle reason, eElementType shape) {
  InGameAudioControl::Cue("fizzle");
  if (Utility::instance) Utility::instance->Haptic(1, false);
  if (txtReason) {
    txtReason->SetText(ReasonText(reason, shape));
    ShowReason(true);
    mReasonTime = 0;
  }
  if (reason == eFizzle::TUTORIAL && GhostFinger::instance) GhostFinger::instance->TraceNow(shape);
  if (reason == eFizzle::OUTSIDE) Pulse();

  MenuGame* screen = MenuGame::instance;
  if (!screen) return;
  if (GameStateManager::GAME_STATE != GameState::GAME) {
    for (auto& dot : screen->DrawedDots)
      if (dot)
        if (auto* image = dot->GetGameObject().GetComponent<engine::Image>()) image->SetColor(kFizzleGrey);
    return;
  }
  // The dots leave the draw surface's list, so its clearing passes them by.
  for (auto& c : mCollapsing)
    if (c.dot) GetScene().Destroy(c.dot->GetGameObject());
  // A second fizzle within the 0.3 seconds ends the earlier collapse at once, because all the dots
  // in this list share one target and one clock.
  mCollapsing.clear();
  engine::Vector2 sum{0};
  for (auto& dot : screen->DrawedDots)
    if (dot) {
      const engine::Vector2 at(dot->GetPosition());
      mCollapsing.push_back({dot, at});
      sum += at;
      if (auto* image = dot->GetGameObject().GetComponent<engine::Image>()) image->SetColor(kFizzleGrey);
    }
  screen->DrawedDots.clear();
  // The dots meet at their mean position: dots at (0, 0) and (4, 2) collapse to (2, 1). The check
  // avoids dividing by zero when the stroke left no dots.
  if (!mCollapsing.empty()) mCollapseTo = sum / static_cast<float>(mCollapsing.size());
  mCollapseTime = 0;
}

void StrokeFeedback::Pulse() { mPulseTime = 0; }

// A press is judged when it goes down and answered when it comes up; the two flags carry the
// verdict across the frames between. Leaving the GAME state drops a pending press, so its release
// gets no answer.
void StrokeFeedback::WatchTouchesOutside() {
  const engine::Input& input = GetRuntime().GetInput();
  if (GameStateManager::GAME_STATE != GameState::GAME) {
    mOutsidePress = false;
    return;
  }
  if (input.GetMouseButtonDown(0)) {
    const engine::Vector2 p = input.MousePosition();
    auto* ui = GetScene().FindSystem<engine::UiSystem>();
    // A press the UI gave to something (the draw area, a button) is theirs to answer.
    mOutsidePress = ui && !ui->Raycast(p);
    mPressInBand = false;
    if (mOutsidePress && imgBand)
      if (auto* rect = imgBand->GetGameObject().GetComponent<engine::RectTransform>())
        mPressInBand = rect->ContainsWorldPoint(engine::Vector3(p, 0));
    if (mOutsidePress && !mPressInBand) Pulse();
  }
  if (input.GetMouseButtonUp(0) && mOutsidePress) {
    mOutsidePress = false;
    // Inside the band with nobody listening: a cast holds the draw area off.
    AnswerFizzle(GetRuntime(), mPressInBand ? eFizzle::NOT_NOW : eFizzle::OUTSIDE);
  }
}

void StrokeFeedback::Update() {
  const float dt = DeltaTime();
  // Comes before the effects, so a fizzle caused by a release in this frame is already advanced
  // and drawn below.
  WatchTouchesOutside();

  if (mCollapseTime >= 0) {
    mCollapseTime += dt;
    const float f = std::min(1.0f, mCollapseTime / kCollapseSeconds);
    for (auto& c : mCollapsing) {
      if (!c.dot) continue;
      // Squaring f makes the dots start slowly: halfway through the time they have covered a
      // quarter of the way. Each position is computed from the stored start, so no error builds
      // up.
      c.dot->SetPosition(engine::Vector3(c.from + (mCollapseTo - c.from) * (f * f), 0.0f));
      if (auto* image = c.dot->GetGameObject().GetComponent<engine::Image>()) {
        engine::Color g = kFizzleGrey;
        g.a *= 1 - f;
        image->SetColor(g);
      }
    }
    if (f >= 1) {
      for (auto& c : mCollapsing)
        if (c.dot) GetScene().Destroy(c.dot->GetGameObject());
      mCollapsing.clear();
      mCollapseTime = -1;
    }
  }

  if (mReasonTime >= 0 && txtReason) {
    mReasonTime += dt;
    engine::Color c = txtReason->GetColor();
    // Opaque until the last 0.4 seconds: k is 1 at 1.0 s, 0.5 at 1.2 s and 0 at 1.4 s.
    const float k = std::clamp((kReasonSeconds - mReasonTime) / 0.4f, 0.0f, 1.0f);
    c.a = k;
    txtReason->SetColor(c);
    if (imgReasonBack) {
      engine::Color b = imgReasonBack->GetColor();
      b.a = mReasonBackAlpha * k;
      imgReasonBack->SetColor(b);
    }
    if (mReasonTime >= kReasonSeconds || GameStateManager::GAME_STATE == GameState::MENU) {
      ShowReason(false);
      mReasonTime = -1;
    }
  }

  if (imgBand) {
    // Starts from BandColor in each frame, so the dimming and the pulse do not pile up on the
    // previous result.
    engine::Color c = BandColor;
    // Dimmer while a stroke could not cast: walking between stages, or a cast holding the area off.
    const MenuGame* screen = MenuGame::instance;
    const bool ready = screen && screen->IsReadyToCast();
    if (!ready) c.a *= 0.4f;
    if (mPulseTime >= 0) {
      mPulseTime += dt;
      // The pulse climbs to 0.3 extra alpha over the first 30 percent of its time and falls over
      // the rest; at f = 0.65 it adds 0.15.
      const float f = mPulseTime / kPulseSeconds;
      if (f >= 1)
        mPulseTime = -1;
      else
        c.a += 0.3f * (f < 0.3f ? f / 0.3f : (1 - f) / 0.7f);
    }
    imgBand->SetColor(c);
  }
}

}  // namespace game
