// The shipped templates carry what the game relies on: every element's type on its root and
// each touch collider tagged "Element" under it, an earth body that gathers kinematic without
// gravity, and a player whose body collider and hands are where enemies and casts look.
#include "PlayerFixture.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/Earth.h"
#include "game/shared/Tags.h"

namespace {

using namespace playertest;
using game::eElementType;

// Checks live copies made from the prefabs rather than their source text, so what it sees is what
// a spawned object really carries.
class TemplateDataTest : public PlayerTest {
 protected:
  void SetUp() override { LoadPlain(); }
  engine::GameObject& Spawn(const std::string& name) {
    // Places the copy 50 units below the origin, well away from the player, so that the two don't
    // touch.
    return Scene().Instantiate(rt.Prefabs().Get(name), {0, -50, 0}, engine::Math::Identity);
  }
};

TEST_F(TemplateDataTest, EachElementTemplateNamesItsTypeAndTouchesOnlyThroughElementTaggedColliders) {
  for (const PlayerElement& c : kPlayerElements) {
    SCOPED_TRACE(c.prefab);
    engine::GameObject& copy = Spawn(c.prefab);
    // Looks on the root itself, so an element component that sits only on a child fails here.
    auto* element = copy.GetComponent<game::BaseElement>();
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->ElementType, c.type);
    ASSERT_TRUE(element->mRigidbody);
    EXPECT_TRUE(element->mRigidbody->IsKinematic()) << "no element falls while it lives at the caster";
    EXPECT_FALSE(element->mRigidbody->GetUseGravity());
    const auto colliders = copy.GetComponentsInChildren<engine::Collider>(true);
    // An empty list would let the loop below pass without checking anything.
    EXPECT_FALSE(colliders.empty());
    for (engine::Collider* collider : colliders) {
      EXPECT_TRUE(collider->GetGameObject().CompareTag(game::Tags::Element)) << collider->GetGameObject().GetName();
      // A touch starts from a collider and has to lead up to the element, so the search through
      // the parents must end at this very component.
      EXPECT_EQ(collider->GetGameObject().GetComponentInParent<game::BaseElement>(), element);
    }
    if (c.type == eElementType::EARTH) {
      // The cast is unchecked and relies on the EARTH template carrying an Earth component.
      auto& earth = static_cast<game::Earth&>(*element);
      EXPECT_GE(earth.Parts.size(), 3u);
      EXPECT_EQ(earth.PartMeshes.size(), earth.Parts.size());
      EXPECT_TRUE(earth.mCollider);
    }
  }
}

TEST_F(TemplateDataTest, ThePlayerHasItsBodyColliderHandsAnchorAndCastingPoint) {
  game::PlayerController& player = Player();
  engine::GameObject& root = player.GetGameObject();
  EXPECT_TRUE(root.CompareTag(game::Tags::Player));
  auto* body = root.GetComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->IsKinematic());
  // Found by name, so renaming the child in the template without changing the constant breaks the
  // lookup.
  engine::Transform* collider = root.GetTransform().Find(std::string(game::Names::PlayerCollider));
  ASSERT_NE(collider, nullptr);
  EXPECT_NE(collider->GetGameObject().GetComponent<engine::Collider>(), nullptr);
  // The collider's topmost parent must be the player, so that whatever meets the collider can get
  // from it to the player.
  EXPECT_EQ(&collider->GetRoot(), &root.GetTransform());
  // Asserted rather than expected, because the lines below dereference these references.
  ASSERT_TRUE(player.CameraPos && player.ElementsCreatePos && player.mLeftHand && player.mRightHand);
  EXPECT_GT(player.ElementsCreatePos->GetLocalPosition().z, 0.5f) << "casts leave in front of the body";
  for (engine::Animator* hand : {player.mLeftHandAnim.Get(), player.mRightHandAnim.Get()}) {
    ASSERT_NE(hand, nullptr);
    // Setting and reading back the flag is only half the check: the frame below must also carry
    // the left hand into its Casting state, and the log must not mention the flag.
    hand->SetBool("Magic", true);
    EXPECT_TRUE(hand->GetBool("Magic"));
  }
  Frame();
  EXPECT_TRUE(player.mLeftHandAnim->IsInState("Casting"));
  EXPECT_FALSE(rt.GetLog().Contains("Magic")) << "the controller declares the flag";
}

}  // namespace
