// UiSystem: the scene's UI facility — lays out every canvas, routes the first touch to the
// rects under it (see PointerHandler.h) and lists what the front end draws, back to front.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Canvas;
class Graphic;
class RectTransform;
class GameObject;

struct UiDrawItem {
  const Canvas* canvas;
  const RectTransform* rect;
  const Graphic* graphic;  // an Image or a Text
};

/// Created by the first canvas or rect that wakes (Scene::GetSystem<UiSystem>()). Each frame, in
/// the input phase — after starts, before physics and updates — it delivers this frame's press
/// and release of the first touch, laying out first what changed; it lays out again before
/// drawing so that changes made by updates are drawn where they belong. Those layouts are
/// incremental (see RectTransform.h): only the rects that asked and what lies below a rect whose
/// rect changed, or everything when the screen size changed.
class UiSystem final : public SceneSystem {
 public:
  explicit UiSystem(Scene& scene) : mScene(scene) {}

  void OnPhase(FramePhase phase, float deltaTime) override;

  /// Lays out every active canvas now, all of it, for the screen size the runtime's services hold.
  void Layout();
  /// Lays out what changed since the last layout: the whole of a canvas whose settings changed
  /// and every rect that asked, parents before children. Everything on a new screen size.
  void LayoutChanged();
  /// The object of the topmost active, enabled raycast-target graphic on a screen canvas
  /// under `screenPoint`: higher sorting order first, then later in hierarchy order. Null
  /// when the point hits nothing.
  GameObject* Raycast(const Vector2& screenPoint);
  /// The object holding the current press, or null.
  GameObject* GetPressed() const { return mPressed.Get(); }

  /// Every active, enabled graphic with a rect, back to front: canvases by sorting order
  /// then hierarchy order, and inside a canvas in hierarchy order (children over parents,
  /// later siblings over earlier ones). World canvases are listed too; see item.canvas.
  void CollectDrawList(std::vector<UiDrawItem>& out);

  /// Called by Canvas::Awake.
  void AddCanvas(Canvas& canvas);
  /// Called by a rect that needs placing, once until it is placed.
  void Enqueue(RectTransform& rect);

 private:
  const std::vector<Canvas*>& SortedCanvases();
  void RoutePointer();
  void Press(const Vector2& position);
  void Release(const Vector2& position);
  GameObject* HandlerObjectAt(const Vector2& position);
  bool ScreenChanged() const;
  void PlaceQueued(RectTransform& rect, float screenWidth, float screenHeight);

  Scene& mScene;
  std::vector<Ref<Canvas>> mCanvases;
  std::vector<Ref<RectTransform>> mQueue, mQueueTaken;
  std::vector<std::pair<std::size_t, RectTransform*>> mByDepth;
  int mLaidOutWidth = -1, mLaidOutHeight = -1;  // the screen the last layout was for
  std::vector<UiDrawItem> mScratch;
  std::vector<Canvas*> mSorted;  // reused by every sort, like the two paths below
  std::vector<std::size_t> mPathA, mPathB;
  Ref<GameObject> mPressed;
  Vector2 mPressPosition{0};
};

}  // namespace engine
