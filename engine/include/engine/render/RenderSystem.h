// RenderSystem: the per-scene lists of what to draw, kept by the components themselves as they
// are enabled and disabled, so the front end never walks the whole scene.
#pragma once

#include <span>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class MeshRenderer;
class SpriteRenderer;
class LineRenderer;
class Light;
class Camera;

/// Every list holds the active and enabled components of its kind, in the order they became so.
/// Get it with scene.GetSystem<RenderSystem>() (or FindSystem, which is null until the first
/// renderer is enabled).
class RenderSystem final : public SceneSystem {
 public:
  explicit RenderSystem(Scene&) {}
  void OnPhase(FramePhase, float) override {}

  std::span<MeshRenderer* const> MeshRenderers() const { return mMeshes; }
  std::span<SpriteRenderer* const> SpriteRenderers() const { return mSprites; }
  std::span<LineRenderer* const> LineRenderers() const { return mLines; }
  std::span<Light* const> Lights() const { return mLights; }
  std::span<Camera* const> Cameras() const { return mCameras; }

  // Called by the components from OnEnable and OnDisable.
  void Add(MeshRenderer& c) { Insert(mMeshes, &c); }
  void Remove(MeshRenderer& c) { std::erase(mMeshes, &c); }
  void Add(SpriteRenderer& c) { Insert(mSprites, &c); }
  void Remove(SpriteRenderer& c) { std::erase(mSprites, &c); }
  void Add(LineRenderer& c) { Insert(mLines, &c); }
  void Remove(LineRenderer& c) { std::erase(mLines, &c); }
  void Add(Light& c) { Insert(mLights, &c); }
  void Remove(Light& c) { std::erase(mLights, &c); }
  void Add(Camera& c) { Insert(mCameras, &c); }
  void Remove(Camera& c) { std::erase(mCameras, &c); }

 private:
  template <class T>
  static void Insert(std::vector<T*>& list, T* c) {
    for (T* e : list)
      if (e == c) return;
    list.push_back(c);
  }

  std::vector<MeshRenderer*> mMeshes;
  std::vector<SpriteRenderer*> mSprites;
  std::vector<LineRenderer*> mLines;
  std::vector<Light*> mLights;
  std::vector<Camera*> mCameras;
};

}  // namespace engine
