// Procedural poses for the animated figures, for the picture only: an enemy body walks, runs,
// dodges, swings its weapon, raises its shield and falls, and the player's hands rise and push
// while casting, all read from the figure's animator state and time. The poses change the
// matrices meshes are drawn with and never the game's transforms, so physics and game logic
// never see them.
// Implements: the pose of each animator state, and the draw list of every mesh renderer.
#pragma once

#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class MeshRenderer;
class Scene;
class Transform;
}  // namespace engine

namespace app::desktop {

// One mesh to draw with the model matrix of this frame's pose.
struct MeshDraw {
  const engine::MeshRenderer* renderer;
  glm::mat4 model;
};

// An enemy body's pose. Angles in degrees; a limb swings forward (its far end towards +z, where
// the figure looks) for positive angles. Lengths in the figure's own units.
struct BodyPose {
  glm::vec3 offset{0.0f};  // of the whole figure
  float lean = 0;          // forward about the feet; negative leans back
  float sway = 0;          // sideways about the feet
  float fall = 0;          // 0 standing, 1 lying on its back
  float legL = 0, legR = 0, armL = 0, armR = 0;
  float shieldRaise = 0;  // 0 at the chest, 1 up before the face
};

// A hand's pose: moved in its own space and tilted, fingers up, for positive tilts; the fingers
// bend towards the palm by `curl` degrees at the knuckles (the thumb by half as much).
struct HandPose {
  glm::vec3 offset{0.0f};
  float tilt = 0;
  float curl = 0;
};

// The states are the enemy and hand controllers' ("Walk", "Attack", "Casting", …); the time is
// the animator's normalised time, which keeps growing past 1: loops pose from its fraction,
// one-shot states hold their last pose. An unknown state stands still.
BodyPose PoseBody(std::string_view state, float normalizedTime);
// `side`: -1 for the left hand, +1 for the right.
HandPose PoseHand(std::string_view state, float normalizedTime, float side);

// Which figures there are is read from their parts. An animated object with a "Torso" child is
// an enemy body: its "Legs" box is drawn as two legs swinging from the hip, the "Torso" gets two
// arms in its own material and the "Head" two hands in its own (so a dead body darkens, and an
// ice man stays ice, as one piece); the weapons ("Sword", "Katana", "Axe") swing with the right
// arm and the shields ("RoundShield", "KiteShield", "Buckler") rise with the left. An animated
// object with a "Palm" child is a hand, whose "Finger" and "Thumb" children bend at their own
// origin, the knuckle. Every other mesh is drawn where its transform is.
class FigurePoser {
 public:
  // Every active mesh renderer of `scene`, posed, into `out` (cleared first).
  void Collect(engine::Scene& scene, std::vector<MeshDraw>& out);

 private:
  enum class Part { BodyRoot, HandRoot, Finger, Thumb, Legs, Torso, Head, Weapon, Shield };
  // A body's joints in its own space, measured from its parts.
  struct Figure {
    BodyPose pose;
    HandPose hand;
    glm::vec3 hip{0.0f, 0.9f, 0.0f};  // top centre of the legs box
    glm::vec3 legSize{0.19f, 0.9f, 0.3f};
    float legGap = 0.12f;                 // leg centre from the middle
    glm::vec3 shoulder{0.38f, 1.41f, 0};  // the right one; the left is mirrored
    float armLength = 0.55f, armThickness = 0.13f, handSize = 0.13f;
    bool hasArms = false;
  };
  struct Posed {
    Part part;
    std::size_t figure;
  };

  void ReadBody(const engine::Transform& root, std::size_t figure);
  glm::mat4 World(const engine::Transform& t) const;
  glm::mat4 PosedLocal(const engine::Transform& t) const;
  bool Moves(const engine::Transform& t) const;
  glm::mat4 Limb(const Figure& f, float side, float angle, float length) const;

  std::vector<Figure> mFigures;
  std::unordered_map<const engine::Transform*, Posed> mParts;
};

}  // namespace app::desktop
