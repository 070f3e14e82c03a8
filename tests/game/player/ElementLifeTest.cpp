// The timed lives of the fire, water, air and electric elements: when each touch volume goes
// off and when each element is gone, the streams' hold at their target rate, the gust's flight.
#include "PlayerFixture.h"
#include "game/player/Air.h"
#include "game/player/Fire.h"
#include "game/player/Water.h"

namespace {

using namespace playertest;
using engine::Vector3;
using game::eElementType;

class ElementLifeTest : public PlayerTest {
 protected:
  void SetUp() override { LoadPlain(); }
  engine::Ref<game::BaseElement> Cast(eElementType type) {
    return Elements().Bend(type, {0, 1, 2}, engine::Math::Forward, &Marker({0, 1, 2}), game::eOwner::PLAYER);
  }
  // The object holding the touch volume of a stream or a gust; none for electric.
  static engine::GameObject* Touch(game::BaseElement& e) {
    if (auto* f = dynamic_cast<game::Fire*>(&e)) return &f->ColliderParent->GetGameObject();
    if (auto* w = dynamic_cast<game::Water*>(&e)) return &w->ColliderParent->GetGameObject();
    if (auto* a = dynamic_cast<game::Air*>(&e)) return a->Collider.Get();
    return nullptr;
  }
  static float Rate(game::BaseElement& e) {
    if (auto* f = dynamic_cast<game::Fire*>(&e)) return f->mParticleSystem->GetEmissionRate();
    if (auto* w = dynamic_cast<game::Water*>(&e)) return w->mParticleSystem->GetEmissionRate();
    return 0;
  }
};

TEST_F(ElementLifeTest, EachElementSwitchesItsTouchOffAndGoesAtItsOwnTimes) {
  struct Case {
    eElementType type;
    int touchOff;  // frames after the cast; -1: live until the element goes
    int gone;
    float heldRate;
  };
  // Streams: swell (fire: the stretch to z 1 is the slower, 29 frames; water: its rate, 30),
  // one frame to leave the swell, 0.5 s hold, fade (10 and 15 frames), one frame, 0.75 s.
  // Air: off in the first step past 0.5 s, gust to 1 s, 0.75 s. Electric: 0.5 s.
  for (const Case& c : {Case{eElementType::FIRE, 60, 115, 100}, Case{eElementType::WATER, 61, 121, 100},
                        Case{eElementType::AIR, 31, 105, 0}, Case{eElementType::ELECTRIC, -1, 30, 0}}) {
    SCOPED_TRACE(engine::EnumNames<eElementType>::names[static_cast<int>(c.type)]);
    engine::Ref<game::BaseElement> element = Cast(c.type);
    ASSERT_TRUE(element);
    EXPECT_EQ(element->ElementType, c.type);
    engine::GameObject* touch = Touch(*element);
    if (touch) {
      EXPECT_TRUE(touch->IsActiveSelf()) << "live from the cast";
    }
    int frame = 0, off = -1;
    float rateBeforeOff = -1;
    while (element && frame < 400) {
      if (touch && off < 0) rateBeforeOff = Rate(*element);
      Frame();
      ++frame;
      if (element && touch && off < 0 && !touch->IsActiveSelf()) off = frame;
    }
    EXPECT_NEAR(off, c.touchOff, 1);
    EXPECT_NEAR(frame, c.gone, 1);
    if (c.heldRate > 0) {
      EXPECT_EQ(rateBeforeOff, c.heldRate) << "the hold runs at exactly the target";
    }
  }
  EXPECT_EQ(Exceptions(), 0u);
}

TEST_F(ElementLifeTest, AFlameSwellingPastItsTargetHoldsAtTheTargetAndAFullOneHoldsAtOnce) {
  auto& fire = static_cast<game::Fire&>(*Cast(eElementType::FIRE));
  fire.MaxParticleValue = 90;  // 400 per second overshoots 90 within a frame
  const int held = FramesUntil([&] { return fire.ColliderParent->GetLocalScale() == Vector3(1); });
  Frame();
  EXPECT_EQ(fire.mParticleSystem->GetEmissionRate(), 90.0f);
  EXPECT_NEAR(held, 30, 1);

  auto& full = static_cast<game::Fire&>(*Cast(eElementType::FIRE));
  full.mParticleSystem->SetEmissionRate(150);
  full.ColliderParent->SetLocalScale({1, 1, 2});
  Frame();
  EXPECT_EQ(full.ColliderParent->GetLocalScale(), Vector3(1));
  EXPECT_EQ(full.mParticleSystem->GetEmissionRate(), 100.0f);
  const int off = FramesUntil([&] { return !full.ColliderParent->GetGameObject().IsActiveSelf(); });
  EXPECT_EQ(off, 30) << "straight into the 0.5 s hold";
}

TEST_F(ElementLifeTest, TheGustsPartsFlyForwardFiveUnitsASecondWhileTheAirStaysPut) {
  auto& air = static_cast<game::Air&>(*Cast(eElementType::AIR));
  std::vector<Vector3> start;
  for (auto& e : air.AirEffects) start.push_back(e->GetPosition());
  const Vector3 origin = air.GetTransform().GetPosition();
  Frames(30);  // the cast itself took the first step before `start`
  for (std::size_t i = 0; i < start.size(); ++i)
    EXPECT_NEAR(engine::Math::Distance(air.AirEffects[i]->GetPosition(), start[i] + Vector3(0, 0, 2.5f)), 0, 1e-3f);
  EXPECT_EQ(air.GetTransform().GetPosition(), origin);
}

}  // namespace
