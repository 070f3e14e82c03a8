// The per-scene physics world: fixed steps, bringing scene changes into Bullet before each step
// and poses out after it, then the contact reports. Leans on Bullet and the records in Proxies.h.
//
// [SECTION] Set-up           the Bullet world, settings of bodies
// [SECTION] Registration     components coming and going
// [SECTION] Stepping         the frame's fixed steps
// [SECTION] Sync             owners, compound shapes, poses, flags
// [SECTION] Write-back       dynamic poses to transforms
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "PoseMath.h"
#include "ShapeBuilder.h"
#include "WorldImpl.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace physics;

namespace {

// Bullet multiplies the two frictions of a pair; this gives the usual 0.6 for two defaults.
const float kFriction = std::sqrt(0.6f);
constexpr float kSleepLinear = 0.1f;   // m/s
constexpr float kSleepAngular = 0.1f;  // rad/s
// Bullet needs a shape on a rigid body, so one without solid colliders carries a sphere of this
// radius.
constexpr float kPlaceholderRadius = 0.05f;

btVector3 Inertia(const BodyProxy& b, float mass) {
  // A solid sphere has inertia 2/5 * m * r^2 about any axis; with r = 0.5 that is 0.1 * m, so a
  // mass of 2 gives 0.2 per axis.
  if (!b.tag.hasShape) return btVector3(0.1f, 0.1f, 0.1f) * mass;  // a half-metre ball
  btVector3 inertia(0, 0, 0);
  b.body->getCollisionShape()->calculateLocalInertia(mass, inertia);
  return inertia;
}

// Gives 0 on a frozen axis and 1 on a free one; multiplying a velocity by the result stops the
// frozen part and leaves the rest.
btVector3 Factors(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
  return btVector3(HasAny(c, x) ? 0.0f : 1.0f, HasAny(c, y) ? 0.0f : 1.0f, HasAny(c, z) ? 0.0f : 1.0f);
}

// Bullet keeps a raw pointer to the object, so this has to run before the object is destroyed.
// Calling it for a collider outside the world does nothing.
void RemoveStandalone(btDiscreteDynamicsWorld& world, ColliderProxy& c) {
  if (c.inWorld) world.removeCollisionObject(c.standalone.get());
  c.inWorld = false;
}

}  // namespace

// [SECTION] Set-up ------------------------------------------------------------------------------

float physics::DampingFor(float drag) {
  if (drag <= 0) return 0;
  const double dt = PhysicsWorld::kFixedStep;
  // Bullet scales velocity by (1 - damping)^dt in a step. For drag 1 and a step of 0.02 s, keep is
  // 1.02^-50, about 0.37, so damping is about 0.63, and 0.37^0.02 comes back to 1/1.02 per step.
  double keep = std::pow(1.0 + dt * drag, -1.0 / dt);  // per second, so that per step it is 1/(1+dt*drag)
  return static_cast<float>(std::clamp(1.0 - keep, 0.0, 1.0));
}

Pose physics::ObjectPoseOf(const BodyProxy& b) {
  const btTransform& wt = b.body->getWorldTransform();
  Pose p;
  p.rotation = glm::normalize(ToQuat(wt.getRotation()));
  // Undoes CenterTransform: Bullet places the centre of mass, so the rotated offset is taken off
  // to get the object's origin. Scale is left at 1, as Bullet has none to give.
  p.position = ToVec(wt.getOrigin()) - p.rotation * b.centerOfMass;
  return p;
}

btTransform BodyProxy::CenterTransform(const Pose& p) const {
  return btTransform(ToBt(p.rotation), ToBt(p.position + p.rotation * centerOfMass));
}

PhysicsWorld::Impl::Impl() {
  world.getPairCache()->setOverlapFilterCallback(&filter);
  world.setForceUpdateAllAabbs(false);  // resting scenery keeps its boxes; moved objects are updated by hand
  world.setGravity(btVector3(0, -9.81f, 0));
}

// Objects leave the Bullet world while their records still exist, and the components' pointers are
// cleared so that a later Remove on one of them returns at once.
PhysicsWorld::Impl::~Impl() {
  for (auto& c : colliders) {
    RemoveStandalone(world, *c);
    c->component->mProxy = nullptr;
  }
  for (auto& b : bodies) {
    if (b->inWorld) world.removeRigidBody(b->body.get());
    b->component->mProxy = nullptr;
  }
}

void PhysicsWorld::Impl::ApplySettings(BodyProxy& b) const {
  const Rigidbody& rb = *b.component;
  btRigidBody& body = *b.body;
  body.setDamping(DampingFor(rb.GetDrag()), DampingFor(rb.GetAngularDrag()));
  const RigidbodyConstraints c = rb.GetConstraints();
  using RC = RigidbodyConstraints;
  // The factors come before the velocities below, which are multiplied by them: freezing an axis
  // on a moving body also stops the motion it already had there.
  body.setLinearFactor(Factors(c, RC::FreezePositionX, RC::FreezePositionY, RC::FreezePositionZ));
  body.setAngularFactor(Factors(c, RC::FreezeRotationX, RC::FreezeRotationY, RC::FreezeRotationZ));
  body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
  body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
  // A kinematic body must keep the zero mass Readd gave it, and a body not yet added gets its mass
  // there, so mass is refreshed here just for dynamic bodies already in the world.
  if (b.inWorld && !b.kinematicInWorld) {
    body.setMassProps(rb.GetMass(), Inertia(b, rb.GetMass()));
    body.updateInertiaTensor();
  }
  if (rb.GetUseGravity()) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(world.getGravity());
  } else {
    // Without this flag Bullet would put the world's gravity back on the body when it is added or
    // the world's gravity changes.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
}

PhysicsWorld::PhysicsWorld(Scene& scene) : mScene(scene), mImpl(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

Vector3 PhysicsWorld::GetGravity() const { return ToVec(mImpl->world.getGravity()); }

void PhysicsWorld::SetGravity(const Vector3& gravity) {
  mImpl->world.setGravity(ToBt(gravity));
  for (auto& b : mImpl->bodies) b->body->activate();
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || b < 0 || a >= 32 || b >= 32) return;
  // An unchanged rule stops here, because refilter is costly: the next sync takes the bodies and
  // stand-alone colliders out of Bullet and back in, so that pairs already overlapping are judged
  // again.
  if (mImpl->rules.Ignored(a, b) == ignore) return;
  mImpl->rules.SetIgnore(a, b, ignore);
  mImpl->refilter = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || b < 0 || a >= 32 || b >= 32) return false;
  return mImpl->rules.Ignored(a, b);
}

std::size_t PhysicsWorld::BodyCount() const { return mImpl->bodies.size(); }
std::size_t PhysicsWorld::ColliderCount() const { return mImpl->colliders.size(); }

// [SECTION] Registration ------------------------------------------------------------------------

void PhysicsWorld::Add(Rigidbody& rb) {
  auto p = std::make_unique<BodyProxy>();
  p->component = &rb;
  p->object = &rb.GetGameObject();
  p->tag.body = p.get();
  p->tag.hasShape = false;
  p->placeholder = std::make_unique<btSphereShape>(kPlaceholderRadius);
  btRigidBody::btRigidBodyConstructionInfo info(rb.GetMass(), nullptr, p->placeholder.get(),
                                                btVector3(0.1f, 0.1f, 0.1f) * rb.GetMass());
  info.m_friction = kFriction;
  info.m_restitution = 0;
  info.m_linearSleepingThreshold = kSleepLinear;
  info.m_angularSleepingThreshold = kSleepAngular;
  p->body = std::make_unique<btRigidBody>(info);
  p->body->setUserPointer(&p->tag);
  // The body gets its pose now but enters the Bullet world in the next sync, which finds inWorld
  // false and adds it with its shape built.
  p->pose = ReadPose(rb.GetTransform());
  p->body->setWorldTransform(p->CenterTransform(p->pose));
  p->body->setInterpolationWorldTransform(p->body->getWorldTransform());
  rb.mProxy = p.get();
  rb.mWorld = this;
  mImpl->ApplySettings(*p);
  // The component holds the velocities while it has no record, and Remove stores them there. They
  // go in after ApplySettings because the factors that mask frozen axes are set by it.
  p->body->setLinearVelocity(ToBt(rb.mVelocity) * p->body->getLinearFactor());
  p->body->setAngularVelocity(ToBt(rb.mAngularVelocity) * p->body->getAngularFactor());
  mImpl->bodies.push_back(std::move(p));
  // Colliders below may now belong to this body instead of one above or none.
  for (Collider* c : rb.GetGameObject().GetComponentsInChildren<Collider>(true))
    if (c->mProxy) c->mProxy->ownerDirty = true;
}

void PhysicsWorld::Remove(Rigidbody& rb) {
  BodyProxy* p = rb.mProxy;
  if (!p) return;
  rb.mVelocity = ToVec(p->body->getLinearVelocity());
  rb.mAngularVelocity = ToVec(p->body->getAngularVelocity());
  if (p->inWorld) mImpl->world.removeRigidBody(p->body.get());
  for (auto& c : mImpl->colliders) {
    // Colliders outlive the body, so each one it owned drops its link before the record is erased
    // below. Clearing inCompound keeps AssignOwner from reaching into the dead body's list, and
    // ownerDirty makes the next sync look for another owner.
    if (c->owner != p) continue;
    RemoveStandalone(mImpl->world, *c);
    c->standalone.reset();
    c->inCompound = false;
    c->owner = nullptr;
    c->tag.body = nullptr;
    c->ownerDirty = true;
  }
  rb.mProxy = nullptr;
  std::erase_if(mImpl->bodies, [p](const std::unique_ptr<BodyProxy>& b) { return b.get() == p; });
}

void PhysicsWorld::Add(Collider& collider) {
  auto p = std::make_unique<ColliderProxy>();
  p->component = &collider;
  p->object = &collider.GetGameObject();
  // Ids only grow, so a collider that is removed and added again sorts after those that stayed. No
  // Bullet object is made here; the next sync decides whether the collider joins a body or stands
  // alone.
  p->id = mImpl->nextColliderId++;
  p->tag.collider = p.get();
  collider.mProxy = p.get();
  collider.mWorld = this;
  mImpl->colliders.push_back(std::move(p));
}

void PhysicsWorld::Remove(Collider& collider) {
  ColliderProxy* p = collider.mProxy;
  if (!p) return;
  mImpl->contacts.Forget(p->id);
  if (p->inCompound && p->owner) {
    // The body's childShapes own the built shape, so its current Bullet shape stays valid until
    // the next sync rebuilds it without this collider.
    std::erase(p->owner->solids, p);
    p->owner->shapeDirty = true;
  }
  RemoveStandalone(mImpl->world, *p);
  collider.mProxy = nullptr;
  std::erase_if(mImpl->colliders, [p](const std::unique_ptr<ColliderProxy>& c) { return c.get() == p; });
}

// [SECTION] Stepping ----------------------------------------------------------------------------

void PhysicsWorld::OnPhase(FramePhase phase, float deltaTime) {
  if (phase != FramePhase::Physics || deltaTime <= 0) return;
  // Time short of a full step waits for later frames: with a step of 0.02 s, a 0.05 s frame runs
  // two steps, if the cap allows, and carries 0.01 s over.
  mAccumulator += deltaTime;
  int steps = 0;
  // The slack keeps a 1/60 s frame from drifting into zero or two steps through rounding.
  while (mAccumulator + 1e-7 >= kFixedStep && steps < kMaxSubSteps) {
    FixedStep();
    mAccumulator -= kFixedStep;
    ++steps;
  }
  // Reached with a full step left only when the cap ended the loop.
  if (mAccumulator >= kFixedStep) mAccumulator = 0;  // a long stall: drop what we could not catch up
}

// [SECTION] Sync ------------------------------------------------------------------------------

class PhysicsWorld::Sync {
 public:
  explicit Sync(PhysicsWorld& w) : mI(*w.mImpl) {}

  // The order matters. Owners are settled first, since they decide which colliders a body's shape
  // is built from. Bodies follow, and stand-alone colliders come last, because a trigger on a body
  // copies the motion SyncBody has just set and may have been marked for re-adding by it.
  void Run() {
    if (mI.refilter) {
      mI.refilter = false;
      for (auto& b : mI.bodies) b->readd = true;
      for (auto& c : mI.colliders) ReaddLater(*c);
    }
    for (auto& c : mI.colliders) {
      // Parents change only through a transform in the line, so an unchanged stamp means the
      // same parents and the same pose: scenery costs one walk of compares per step.
      const Transform& t = c->component->GetTransform();
      c->moved = c->stamp.Changed(t);
      if (c->moved) {
        c->stamp.Take(t);
        if (ParentsChanged(t, c->chain)) c->ownerDirty = true;
      }
      if (c->ownerDirty) AssignOwner(*c);
    }
    for (auto& b : mI.bodies) SyncBody(*b);
    for (auto& c : mI.colliders)
      if (!c->inCompound) SyncStandalone(*c);
  }

 private:
  void ReaddLater(ColliderProxy& c) {
    // A collider outside the world needs no mark: SyncStandalone adds it anyway.
    if (c.inWorld) c.readd = true;
  }

  // The nearest Rigidbody the world simulates, on the collider's object or above it.
  static BodyProxy* FindOwner(const Collider& c) {
    // A Rigidbody without a record is passed over and the search goes on upward, so a collider
    // under one can still belong to a body higher up. Null means the collider stands alone as
    // scenery or a free trigger.
    for (const Transform* t = &c.GetTransform(); t; t = t->GetParent())
      for (const auto& comp : t->GetGameObject().Components())
        if (auto* rb = dynamic_cast<const Rigidbody*>(comp.get()); rb && rb->mProxy) return rb->mProxy;
    return nullptr;
  }

  void AssignOwner(ColliderProxy& c) {
    c.ownerDirty = false;
    BodyProxy* owner = FindOwner(*c.component);
    const bool solid = !c.component->IsTrigger();
    // A trigger keeps its own Bullet object even when it has an owner, because the
    // no-contact-response flag applies to a whole object and would affect the body's solids too.
    const bool compound = owner && solid;
    // Nothing changed when owner, compound membership and trigger state all match. New solid
    // scenery also leaves here, as a fresh record already describes it, and SyncStandalone then
    // makes its object.
    if (owner == c.owner && compound == c.inCompound && solid != c.tag.trigger) return;
    // The old owner loses the collider before c.owner is overwritten; otherwise its list would
    // keep a pointer that Remove no longer knows to erase.
    if (c.inCompound && c.owner) {
      std::erase(c.owner->solids, &c);
      c.owner->shapeDirty = true;
    }
    RemoveStandalone(mI.world, c);
    // With no stand-alone object left, SyncStandalone treats the collider as new and reads its
    // pose and shape afresh.
    c.standalone.reset();
    c.shape.reset();
    c.owner = owner;
    c.tag.body = owner;
    c.tag.trigger = !solid;
    c.inCompound = compound;
    if (compound) {
      auto& s = owner->solids;
      // Sorted by id, so the child order does not depend on the order in which colliders were
      // attached.
      s.insert(std::upper_bound(s.begin(), s.end(), &c, [](auto* x, auto* y) { return x->id < y->id; }), &c);
      owner->shapeDirty = true;
    }
  }

  void SyncBody(BodyProxy& b) {
    const Rigidbody& rb = *b.component;
    const Transform& t = b.object->GetTransform();
    const bool moved = b.stamp.Changed(t);
    // When the stamp still holds, the pose last read or written is reused without walking the
    // hierarchy.
    const Pose now = moved ? ReadPose(t) : b.pose;
    if (moved) b.stamp.Take(t);
    const bool kinematic = rb.IsKinematic();
    if (b.object->GetLayer() != b.tag.layer) b.readd = true;
    if (!b.inWorld || kinematic != b.kinematicInWorld) b.readd = true;
    for (ColliderProxy* s : b.solids) {
      // The stamp covers the collider up to the root, the body and its scale included.
      if (!s->moved && s->builtVersion == s->component->mShapeVersion && b.tag.hasShape) continue;
      Pose rel = RelativePose(s->component->GetTransform(), t, s->component->GetCenter(), now.scale);
      // A moving body changes its colliders' stamps too, but the relative pose depends on the
      // locals below the body and on its scale, so it compares equal and the shape is kept. Moving
      // the collider within the body does cause a rebuild.
      if (!(rel == s->relative) || s->builtVersion != s->component->mShapeVersion || !b.tag.hasShape) {
        s->relative = rel;
        b.shapeDirty = true;
      }
    }
    // Rebuilding goes first: it can itself ask for a re-add, and Readd computes inertia from the
    // new shape.
    if (b.shapeDirty) RebuildShape(b, now);
    if (b.readd) Readd(b);

    btRigidBody& body = *b.body;
    // WriteBack stores the pose it wrote, so a difference here means the transform was changed
    // outside the simulation. A kinematic body keeps its old interpolation pose, from which Bullet
    // derives the velocity of the move.
    if (now.position != b.pose.position || now.rotation != b.pose.rotation) {
      body.setWorldTransform(b.CenterTransform(now));
      if (!kinematic) {
        // Moved by code: a teleport, velocity kept.
        body.setInterpolationWorldTransform(body.getWorldTransform());
        body.activate();
      }
      // Automatic box updates for resting objects are off, so the broadphase would keep the old
      // place without this.
      mI.world.updateSingleAabb(&body);
    }
    b.pose = now;
    b.velocityBeforeStep = ToVec(body.getLinearVelocity());
  }

  void RebuildShape(BodyProxy& b, const Pose& now) {
    b.shapeDirty = false;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    Vector3 weighted(0);
    float total = 0;
    for (ColliderProxy* s : b.solids) {
      s->relative =
          RelativePose(s->component->GetTransform(), b.object->GetTransform(), s->component->GetCenter(), now.scale);
      BuiltShape built = BuildShape(*s->component, s->relative.scale);
      s->builtVersion = s->component->mShapeVersion;
      s->volume = built.volume;
      // The centre of mass is the volume-weighted mean: volumes 1 and 3 at x = 0 and x = 4 give (0
      // + 12) / 4 = 3.
      weighted += s->relative.position * built.volume;
      total += built.volume;
      shapes.push_back(std::move(built.shape));
    }
    Vector3 com(0);
    if (total > 0) {
      com = weighted / total;
    } else if (!b.solids.empty()) {
      // With no volume to weigh by, the colliders count equally, which also avoids dividing by
      // zero.
      for (ColliderProxy* s : b.solids) com += s->relative.position;
      com /= static_cast<float>(b.solids.size());
    }
    std::unique_ptr<btCompoundShape> compound;
    // One collider square on its body's axes is the body's shape itself: no compound around
    // it, so Bullet meets it with its own box and sphere tests instead of the compound walk.
    const bool single = b.solids.size() == 1 && std::fabs(b.solids[0]->relative.rotation.w) > 1 - 1e-6f;
    // A lone collider's position is the centre of mass, so its offset would be zero, and with no
    // rotation either it needs no compound. The test uses |w| because q and -q are the same
    // rotation.
    if (!b.solids.empty() && !single) {
      compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.solids.size()));
      for (std::size_t i = 0; i < b.solids.size(); ++i) {
        const Pose& rel = b.solids[i]->relative;
        compound->addChildShape(btTransform(ToBt(rel.rotation), ToBt(rel.position - com)), shapes[i].get());
      }
    }
    const bool hadShape = b.tag.hasShape;
    btRigidBody& body = *b.body;
    // Cached pairs hold contact algorithms chosen for the old shape, so they are dropped before
    // the swap.
    if (b.inWorld && body.getBroadphaseHandle())
      mI.world.getPairCache()->cleanProxyFromPairs(body.getBroadphaseHandle(), &mI.dispatcher);
    body.setCollisionShape(compound ? static_cast<btCollisionShape*>(compound.get())
                           : single ? shapes.front().get()
                                    : b.placeholder.get());
    // The previous shapes are freed by these two moves, which is why the body was pointed at its
    // new shape first.
    b.compound = std::move(compound);
    b.childShapes = std::move(shapes);
    b.tag.hasShape = !b.solids.empty();
    // The pair tag carries hasShape, so a flip means pairs have to be filtered again.
    if (hadShape != b.tag.hasShape) b.readd = true;
    b.centerOfMass = com;

    if (b.tag.hasShape) {
      // Sweep fast bodies so a boulder at 40 m/s cannot skip through a thin enemy.
      btVector3 lo, hi;
      body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
      btVector3 half = (hi - lo) * 0.5f;
      // The smallest half extent sets the sweep: a 2 x 1 x 0.5 m box, margins aside, gives r =
      // 0.25, so motion beyond 0.25 m in a step is swept with a 0.2 m sphere. The floor keeps flat
      // shapes from yielding 0, which turns sweeping off.
      float r = std::max(0.01f, std::min({half.x(), half.y(), half.z()}));
      body.setCcdMotionThreshold(r);
      body.setCcdSweptSphereRadius(r * 0.8f);
    } else {
      body.setCcdMotionThreshold(0);
    }
    // The centre of mass may have moved within the object: put it where the object is.
    body.setWorldTransform(b.CenterTransform(now));
    body.setInterpolationWorldTransform(body.getWorldTransform());
    b.pose = now;
    // Inertia depends on the shape, so a dynamic body in the world needs it recomputed now.
    mI.ApplySettings(b);
    if (b.inWorld) mI.world.updateSingleAabb(&body);
  }

  void Readd(BodyProxy& b) {
    b.readd = false;
    btRigidBody& body = *b.body;
    // Bullet reads flags and mass when a body is added, so both are changed while it is out of the
    // world.
    if (b.inWorld) mI.world.removeRigidBody(&body);
    const Rigidbody& rb = *b.component;
    const bool kinematic = rb.IsKinematic();
    b.tag.layer = b.object->GetLayer();
    b.tag.motion = kinematic ? Motion::Kinematic : Motion::Dynamic;
    if (kinematic) {
      body.setMassProps(0, btVector3(0, 0, 0));
      // Setting a mass of 0 makes Bullet mark the body static, so that flag is cleared after it
      // and replaced by the kinematic one.
      body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                             btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
      body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
      body.setMassProps(rb.GetMass(), Inertia(b, rb.GetMass()));
    }
    body.updateInertiaTensor();
    // All bits are set in group and mask, so the choice of pairs is left to the filter callback
    // installed in Impl.
    mI.world.addRigidBody(&body, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    b.inWorld = true;
    b.kinematicInWorld = kinematic;
    if (kinematic) {
      // Bullet works out no velocity for a sleeping kinematic body, so this one may never fall
      // asleep.
      body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
      body.forceActivationState(ACTIVE_TAG);
      body.setDeactivationTime(0);
    }
    // Runs after inWorld and kinematicInWorld are updated, because its mass step tests both.
    mI.ApplySettings(b);
    // Triggers riding on this body meet others by its motion.
    for (auto& c : mI.colliders)
      if (c->owner == &b && !c->inCompound) ReaddLater(*c);
  }

  void SyncStandalone(ColliderProxy& c) {
    const Collider& col = *c.component;
    const bool fresh = !c.standalone;
    // A collider that just left a body has no stand-alone pose yet: read it.
    const Pose now = fresh || c.moved ? ReadPose(col.GetTransform()) : c.pose;
    if (fresh) {
      c.standalone = std::make_unique<btCollisionObject>();
      c.standalone->setUserPointer(&c.tag);
      c.standalone->setFriction(kFriction);
      c.standalone->setRestitution(0);
    }
    btCollisionObject& obj = *c.standalone;
    const bool moved = !fresh && (now.position != c.pose.position || now.rotation != c.pose.rotation);
    // The shape is built at world scale, so a scale change needs a new one, while a move or turn
    // does not.
    if (fresh || c.builtVersion != col.mShapeVersion || now.scale != c.pose.scale) {
      BuiltShape built = BuildShape(col, now.scale);
      if (c.inWorld && obj.getBroadphaseHandle())
        mI.world.getPairCache()->cleanProxyFromPairs(obj.getBroadphaseHandle(), &mI.dispatcher);
      obj.setCollisionShape(built.shape.get());
      // This frees the old shape, safe only because the object already points at the new one.
      c.shape = std::move(built.shape);
      c.builtVersion = col.mShapeVersion;
      if (c.inWorld) mI.world.updateSingleAabb(&obj);
    }
    // With an owner the collider takes the body's motion. Without one it stays Static until its
    // first move and is MovedStatic from then on, even when it comes to rest; one that left a body
    // also becomes MovedStatic.
    Motion motion = c.owner ? c.owner->tag.motion
                            : (c.tag.motion == Motion::Static && !moved ? Motion::Static : Motion::MovedStatic);
    if (!c.inWorld || motion != c.tag.motion || c.object->GetLayer() != c.tag.layer) c.readd = true;
    if (fresh || moved || c.readd)
      obj.setWorldTransform(
          btTransform(ToBt(now.rotation), ToBt(now.position + now.rotation * (now.scale * col.GetCenter()))));
    c.pose = now;
    if (c.readd) {
      c.readd = false;
      if (c.inWorld) mI.world.removeCollisionObject(&obj);
      c.tag.motion = motion;
      c.tag.layer = c.object->GetLayer();
      int flags =
          obj.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
      // Whatever is not Static counts as kinematic, a trigger on a dynamic body included, since
      // its pose is set from the transform and not by the solver.
      flags |= motion == Motion::Static ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
      if (c.tag.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
      obj.setCollisionFlags(flags);
      mI.world.addCollisionObject(&obj, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
      c.inWorld = true;
      // Bullet skips a pair when both objects sleep, so unmoved scenery costs nothing against
      // itself, while the others stay awake and keep being tested.
      obj.forceActivationState(motion == Motion::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    } else if (moved) {
      mI.world.updateSingleAabb(&obj);
    }
  }

  Impl& mI;
};

// One step in fixed order: scene changes go into Bullet, Bullet simulates, poses return to the
// transforms, then contacts are gathered and delivered. Delivery comes last, so whatever it calls
// finds transforms that already hold this step's result.
void PhysicsWorld::FixedStep() {
  Impl& I = *mImpl;
  Sync(*this).Run();
  for (auto& b : I.bodies) b->activeBeforeStep = b->body->isActive();
  // Zero substeps makes Bullet advance exactly once by the given time, with no accumulator or
  // interpolation of its own; OnPhase already does the accounting.
  I.world.stepSimulation(kFixedStep, 0, kFixedStep);
  ++mSteps;
  WriteBack();
  I.contacts.Collect(I.dispatcher, I.rules);
  I.contacts.Deliver(mScene);
}

// [SECTION] Write-back --------------------------------------------------------------------------

void PhysicsWorld::WriteBack() {
  for (auto& bp : mImpl->bodies) {
    BodyProxy& b = *bp;
    // Kinematic bodies follow their transforms, so writing them back would turn the source into a
    // copy.
    if (!b.inWorld || b.kinematicInWorld) continue;
    btRigidBody& body = *b.body;
    // Asleep both before and after the step means it has not moved. A body that fell asleep during
    // this step still gets its final pose written.
    if (!b.activeBeforeStep && !body.isActive()) continue;
    if (b.component->GetConstraints() != RigidbodyConstraints::None) {
      // The solver's spin terms ignore the angular factor; keep frozen axes still.
      body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
      body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
    }
    const Pose p = ObjectPoseOf(b);
    Transform& t = b.object->GetTransform();
    t.SetPositionAndRotation(p.position, p.rotation);
    // Read back instead of storing p, because going through parent locals can round. The next sync
    // then compares like with like and does not mistake the step's own result for a teleport.
    b.pose = ReadPose(t);
    b.stamp.Take(t);
  }
}

}  // namespace engine
