// Figure poses. A pose is a handful of angles computed from the state and its time; the draw
// list then rebuilds each posed part's matrix from its parents' posed matrices, so whatever
// hangs below a part (an axe's blade) moves with it.
#include "desktop/FigurePoser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace app::desktop {

namespace {

constexpr float kTau = 6.2831853f;
constexpr std::array<std::string_view, 3> kWeapons{"Sword", "Katana", "Axe"};
constexpr std::array<std::string_view, 3> kShields{"RoundShield", "KiteShield", "Buckler"};

float Clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }
float Smooth(float edge0, float edge1, float x) {
  const float t = Clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3.0f - 2.0f * t);
}
float Mix(float a, float b, float t) { return a + (b - a) * t; }

constexpr float kRestCurl = 30.0f;  // a relaxed hand, fingers half bent

// Forward swing about the x axis: a limb hanging along -y moves its end towards +z.
glm::mat4 SwingForward(const glm::vec3& pivot, float degrees) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), pivot);
  m = glm::rotate(m, glm::radians(-degrees), glm::vec3(1, 0, 0));
  return glm::translate(m, -pivot);
}

glm::mat4 LocalMatrix(const engine::Transform& t) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), t.GetLocalPosition());
  m *= glm::mat4_cast(t.GetLocalRotation());
  return glm::scale(m, t.GetLocalScale());
}

template <std::size_t N>
bool OneOf(const std::string& name, const std::array<std::string_view, N>& names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

BodyPose PoseBody(std::string_view state, float t) {
  BodyPose p;
  const float wave = std::sin(kTau * (t - std::floor(t)));  // loops
  const float once = Clamp01(t);                            // one-shot states hold their end
  if (state == "Idle") {
    p.sway = 2.5f * wave;
    p.armL = p.armR = 4.0f * wave;
  } else if (state == "Walk" || state == "Run") {
    const bool run = state == "Run";
    const float legs = run ? 40.0f : 25.0f, arms = run ? 35.0f : 20.0f;
    p.legL = legs * wave;
    p.legR = -legs * wave;
    p.armL = -arms * wave;
    p.armR = arms * wave;
    p.offset.y = (run ? 0.07f : 0.04f) * (1.0f - std::abs(wave));  // highest as the legs pass
    p.lean = run ? 10.0f : 3.0f;
  } else if (state == "Dodging Back") {
    const float b = std::sin(3.14159265f * once);
    p.lean = -14.0f * b;
    p.offset.z = -0.15f * b;
    p.legR = -30.0f * b;  // the step back
    p.legL = 12.0f * b;
    p.armL = p.armR = 35.0f * b;  // hands up before the face
  } else if (state == "Attack") {
    // Wind up over the head, cut down in front, come back.
    if (once < 0.35f)
      p.armR = 150.0f * Smooth(0.0f, 0.35f, once);
    else if (once < 0.55f)
      p.armR = Mix(150.0f, 40.0f, Smooth(0.35f, 0.55f, once));
    else
      p.armR = Mix(40.0f, 0.0f, Smooth(0.55f, 1.0f, once));
    p.lean = 10.0f * Smooth(0.3f, 0.5f, once) * (1.0f - Smooth(0.6f, 1.0f, once));
    p.armL = 20.0f * std::sin(3.14159265f * once);
  } else if (state == "Block") {
    const float r = Smooth(0.0f, 0.2f, once) * (1.0f - Smooth(0.8f, 1.0f, once));
    p.armL = 80.0f * r;
    p.shieldRaise = r;
    p.lean = -4.0f * r;
  } else if (state == "Dead") {
    const float f = Clamp01(once / 0.8f);
    p.fall = f * f;  // slow to tip, fast to land
    p.armL = p.armR = 30.0f * p.fall;
    p.legL = 8.0f * p.fall;
  }
  return p;
}

HandPose PoseHand(std::string_view state, float t, float side) {
  HandPose h;
  const float wave = std::sin(kTau * (t - std::floor(t)));
  if (state == "Casting") {
    // Raised and pushed out towards the target, palms forward, with a little throb: at rest the
    // hands are below the view, casting brings them up into its lower corners.
    const float push = Smooth(0.0f, 0.25f, t);
    h.offset = glm::vec3(-side * 0.03f, 0.08f, 0.18f + 0.02f * wave) * push;
    h.tilt = 40.0f * push;
    h.curl = Mix(kRestCurl, 4.0f + 3.0f * wave, push);  // fingers spread to throw
  } else {
    h.offset.y = 0.012f * wave;
    h.curl = kRestCurl + 4.0f * wave;
  }
  return h;
}

void FigurePoser::ReadBody(const engine::Transform& root, std::size_t figure) {
  Figure& f = mFigures[figure];
  for (const engine::Transform* c : root.Children()) {
    const std::string& name = c->GetGameObject().GetName();
    const glm::vec3 pos = c->GetLocalPosition(), size = c->GetLocalScale();
    if (name == "Legs") {
      // One box of both legs: two legs of about two fifths of its width, side by side.
      f.hip = pos + glm::vec3(0, size.y * 0.5f, 0);
      f.legSize = {size.x * 0.42f, size.y, size.z};
      f.legGap = size.x * 0.27f;
      mParts[c] = {Part::Legs, figure};
    } else if (name == "Torso") {
      f.armThickness = size.x * 0.21f;
      f.armLength = size.y * 0.92f;
      f.shoulder = pos + glm::vec3(size.x * 0.5f + f.armThickness * 0.5f, size.y * 0.5f - f.armThickness * 0.5f, 0);
      f.hasArms = true;
      mParts[c] = {Part::Torso, figure};
    } else if (name == "Head") {
      f.handSize = size.x * 0.4f;
      mParts[c] = {Part::Head, figure};
    } else if (OneOf(name, kWeapons)) {
      mParts[c] = {Part::Weapon, figure};
    } else if (OneOf(name, kShields)) {
      mParts[c] = {Part::Shield, figure};
    }
  }
}

void FigurePoser::Collect(engine::Scene& scene, std::vector<MeshDraw>& out) {
  out.clear();
  mFigures.clear();
  mParts.clear();
  if (const auto* anim = scene.FindSystem<engine::AnimationSystem>())
    for (const engine::Animator* a : anim->Animators()) {
      const engine::Transform& root = a->GetTransform();
      const bool body = root.Find("Torso") != nullptr, hand = !body && root.Find("Palm") != nullptr;
      if (!body && !hand) continue;
      const std::size_t index = mFigures.size();
      Figure& f = mFigures.emplace_back();
      if (body) {
        f.pose = PoseBody(a->CurrentStateName(), a->NormalizedTime());
        mParts[&root] = {Part::BodyRoot, index};
        ReadBody(root, index);
      } else {
        f.hand = PoseHand(a->CurrentStateName(), a->NormalizedTime(), root.GetLocalPosition().x < 0 ? -1.0f : 1.0f);
        mParts[&root] = {Part::HandRoot, index};
        for (const engine::Transform* c : root.Children()) {
          const std::string& name = c->GetGameObject().GetName();
          if (name == "Finger") mParts[c] = {Part::Finger, index};
          if (name == "Thumb") mParts[c] = {Part::Thumb, index};
        }
      }
    }

  const auto* render = scene.FindSystem<engine::RenderSystem>();
  if (!render) return;
  for (const engine::MeshRenderer* r : render->MeshRenderers()) {
    const engine::Transform& t = r->GetTransform();
    if (!Moves(t)) {
      out.push_back({r, t.LocalToWorldMatrix()});
      continue;
    }
    const auto part = mParts.find(&t);
    if (part == mParts.end() || part->second.part == Part::Weapon || part->second.part == Part::Shield ||
        part->second.part == Part::BodyRoot || part->second.part == Part::HandRoot ||
        part->second.part == Part::Finger || part->second.part == Part::Thumb) {
      out.push_back({r, World(t)});
      continue;
    }
    const Figure& f = mFigures[part->second.figure];
    const glm::mat4 body = t.GetParent() ? World(*t.GetParent()) : glm::mat4(1.0f);
    const BodyPose& p = f.pose;
    switch (part->second.part) {
      case Part::Legs:
        for (const float side : {-1.0f, 1.0f}) {
          const glm::vec3 hip = f.hip + glm::vec3(side * f.legGap, 0, 0);
          glm::mat4 leg = SwingForward(hip, side < 0 ? p.legL : p.legR);
          leg = glm::translate(leg, hip - glm::vec3(0, f.legSize.y * 0.5f, 0));
          out.push_back({r, body * glm::scale(leg, f.legSize)});
        }
        break;
      case Part::Torso:
        out.push_back({r, body * LocalMatrix(t)});
        if (f.hasArms)
          for (const float side : {-1.0f, 1.0f}) {
            const glm::mat4 arm = Limb(f, side, side < 0 ? p.armL : p.armR, f.armLength * 0.5f);
            out.push_back({r, body * glm::scale(arm, glm::vec3(f.armThickness, f.armLength, f.armThickness))});
          }
        break;
      case Part::Head:
        out.push_back({r, body * LocalMatrix(t)});
        if (f.hasArms)
          for (const float side : {-1.0f, 1.0f}) {
            const glm::mat4 hand = Limb(f, side, side < 0 ? p.armL : p.armR, f.armLength + f.handSize * 0.2f);
            out.push_back({r, body * glm::scale(hand, glm::vec3(f.handSize))});
          }
        break;
      default:
        break;
    }
  }
}

// The point `length` down a limb hanging from the shoulder on `side`, turned with the limb.
glm::mat4 FigurePoser::Limb(const Figure& f, float side, float angle, float length) const {
  const glm::vec3 shoulder{side * f.shoulder.x, f.shoulder.y, f.shoulder.z};
  return glm::translate(SwingForward(shoulder, angle), shoulder - glm::vec3(0, length, 0));
}

bool FigurePoser::Moves(const engine::Transform& t) const {
  if (mParts.empty()) return false;
  for (const engine::Transform* p = &t; p; p = p->GetParent())
    if (mParts.count(p)) return true;
  return false;
}

glm::mat4 FigurePoser::World(const engine::Transform& t) const {
  const glm::mat4 local = PosedLocal(t);
  return t.GetParent() ? World(*t.GetParent()) * local : local;
}

glm::mat4 FigurePoser::PosedLocal(const engine::Transform& t) const {
  const auto it = mParts.find(&t);
  if (it == mParts.end()) return LocalMatrix(t);
  const Figure& f = mFigures[it->second.figure];
  const BodyPose& p = f.pose;
  switch (it->second.part) {
    case Part::BodyRoot: {
      // In the figure's own space: lying down pivots on the heels, leaning and swaying on the feet.
      const glm::vec3 heel{0, 0, -f.legSize.z * 0.5f};
      glm::mat4 m = glm::translate(glm::mat4(1.0f), p.offset);
      m = glm::translate(m, heel);
      m = glm::rotate(m, glm::radians(-90.0f * p.fall), glm::vec3(1, 0, 0));
      m = glm::translate(m, -heel);
      m = glm::rotate(m, glm::radians(p.lean), glm::vec3(1, 0, 0));
      m = glm::rotate(m, glm::radians(p.sway), glm::vec3(0, 0, 1));
      return LocalMatrix(t) * m;
    }
    case Part::HandRoot: {
      glm::mat4 m = glm::translate(glm::mat4(1.0f), f.hand.offset);
      m = glm::rotate(m, glm::radians(-f.hand.tilt), glm::vec3(1, 0, 0));
      return LocalMatrix(t) * m;
    }
    case Part::Finger:
    case Part::Thumb: {
      // About the knuckle's own x axis: towards the palm, below the hand at rest.
      const float curl = f.hand.curl * (it->second.part == Part::Thumb ? 0.5f : 1.0f);
      return LocalMatrix(t) * glm::rotate(glm::mat4(1.0f), glm::radians(curl), glm::vec3(1, 0, 0));
    }
    case Part::Weapon: {
      const glm::vec3 shoulder{f.shoulder.x, f.shoulder.y, f.shoulder.z};
      return (f.hasArms ? SwingForward(shoulder, p.armR) : glm::mat4(1.0f)) * LocalMatrix(t);
    }
    case Part::Shield:
      return glm::translate(glm::mat4(1.0f), glm::vec3(0.1f, 0.35f, 0.15f) * p.shieldRaise) * LocalMatrix(t);
    default:
      return LocalMatrix(t);
  }
}

}  // namespace app::desktop
