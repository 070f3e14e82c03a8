// Per-frame layout of the canvases, the draw list, hit testing and the routing of the first
// touch's press and release to pointer handlers.
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

bool HasHandler(const GameObject& o) {
  for (const auto& c : o.Components())
    if (dynamic_cast<IPointerHandler*>(c.get()) && c->IsActiveAndEnabled()) return true;
  return false;
}

// Calls `call` on every active, enabled handler of `o`, each guarded: a throwing handler is
// logged against its component and the others still hear the event.
template <class F>
void Deliver(Scene& scene, GameObject& o, const char* hook, F&& call) {
  std::vector<Ref<Component>> handlers;
  for (const auto& c : o.Components())
    if (dynamic_cast<IPointerHandler*>(c.get())) handlers.emplace_back(c.get());
  for (auto& h : handlers) {
    Component* c = h.Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    try {
      call(*dynamic_cast<IPointerHandler*>(c));
    } catch (const std::exception& e) {
      scene.ReportHookError(*c, hook, e.what());
    }
  }
}

// Sibling indices from the scene root down: comparing them gives hierarchy order.
void HierarchyPath(const Scene& scene, const Transform& t, std::vector<std::size_t>& path) {
  path.clear();
  const Transform* at = &t;
  for (; at->GetParent(); at = at->GetParent()) path.push_back(at->GetSiblingIndex());
  const auto& roots = scene.GetRootObjects();
  path.push_back(static_cast<std::size_t>(std::find(roots.begin(), roots.end(), &at->GetGameObject()) - roots.begin()));
  std::reverse(path.begin(), path.end());
}

void CollectBelow(const Canvas& canvas, const Transform& t, std::vector<UiDrawItem>& out) {
  const GameObject& o = t.GetGameObject();
  if (!o.IsActiveInHierarchy()) return;
  if (const auto* rect = o.GetComponent<RectTransform>())
    for (const auto& c : o.Components())
      if (const auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->IsEnabled()) out.push_back({&canvas, rect, g});
  for (const Transform* child : t.Children()) CollectBelow(canvas, *child, out);
}

}  // namespace

void UiSystem::OnPhase(FramePhase phase, float) {
  if (phase == FramePhase::Input) {
    // Since the last draw's layout only starts and the end of frame have run: what they changed
    // is placed before this frame's touch is routed.
    LayoutChanged();
    RoutePointer();
  } else if (phase == FramePhase::BeforeDraw) {
    LayoutChanged();
  }
}

void UiSystem::AddCanvas(Canvas& canvas) {
  for (const auto& c : mCanvases)
    if (c == &canvas) return;
  mCanvases.emplace_back(&canvas);
}

void UiSystem::Enqueue(RectTransform& rect) { mQueue.emplace_back(&rect); }

bool UiSystem::ScreenChanged() const {
  const Screen& screen = *mScene.GetRuntime().GetServices().screen;
  return screen.Width() != mLaidOutWidth || screen.Height() != mLaidOutHeight;
}

void UiSystem::Layout() {
  std::erase_if(mCanvases, [](const Ref<Canvas>& c) { return !c; });
  const Screen& screen = *mScene.GetRuntime().GetServices().screen;
  mLaidOutWidth = screen.Width();
  mLaidOutHeight = screen.Height();
  const float w = static_cast<float>(screen.Width()), h = static_cast<float>(screen.Height());
  // By index: a canvas woken by a layout side effect joins the list without invalidating it.
  for (std::size_t i = 0; i < mCanvases.size(); ++i) {
    Canvas* c = mCanvases[i].Get();
    if (c && c->IsActiveAndEnabled() && !c->IsNested()) c->Layout(w, h);
  }
  // Every shown rect has its place; hidden ones ask again when they show.
  for (const auto& r : mQueue)
    if (RectTransform* rect = r.Get()) rect->mQueued = false;
  mQueue.clear();
}

void UiSystem::LayoutChanged() {
  if (ScreenChanged()) {
    Layout();
    return;
  }
  const Screen& screen = *mScene.GetRuntime().GetServices().screen;
  const float w = static_cast<float>(screen.Width()), h = static_cast<float>(screen.Height());
  for (std::size_t i = 0; i < mCanvases.size(); ++i) {
    Canvas* c = mCanvases[i].Get();
    if (c && c->NeedsLayout() && c->IsActiveAndEnabled() && !c->IsNested()) c->Layout(w, h);
  }
  if (mQueue.empty()) return;
  // Parents before children, so a child is placed in its parent's new rect; a rect a parent's
  // change has placed already is passed over. Rects asking while this runs wait for the next.
  std::swap(mQueue, mQueueTaken);
  mByDepth.clear();
  for (const auto& r : mQueueTaken) {
    RectTransform* rect = r.Get();
    if (!rect) continue;
    rect->mQueued = false;
    if (!rect->NeedsLayout()) continue;
    std::size_t depth = 0;
    for (const Transform* t = rect->GetTransform().GetParent(); t; t = t->GetParent()) ++depth;
    mByDepth.emplace_back(depth, rect);
  }
  mQueueTaken.clear();
  std::sort(mByDepth.begin(), mByDepth.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [depth, rect] : mByDepth)
    if (rect->NeedsLayout()) PlaceQueued(*rect, w, h);
}

void UiSystem::PlaceQueued(RectTransform& rect, float screenWidth, float screenHeight) {
  // Hidden: placed when it shows. Outside every canvas: never laid out.
  if (!rect.GetGameObject().IsActiveInHierarchy()) return;
  Transform& t = rect.GetTransform();
  Canvas* root = nullptr;
  for (Transform* at = &t; at; at = at->GetParent())
    if (auto* c = at->GetGameObject().GetComponent<Canvas>()) root = c;
  if (!root || !root->IsActiveAndEnabled()) return;
  if (&root->GetTransform() == &t) {
    // A canvas's own rect is the canvas's to decide, and all below it follows.
    root->Layout(screenWidth, screenHeight);
    return;
  }
  // The parent's rect as the last layout left it: a rect's, the canvas's own, or a point.
  UiRect parentRect;
  const GameObject& parent = t.GetParent()->GetGameObject();
  if (const auto* r = parent.GetComponent<RectTransform>())
    parentRect = r->GetRect();
  else if (&parent == &root->GetGameObject())
    parentRect = root->GetRect();
  const UiRect before = rect.GetRect();
  const UiRect& now = rect.Place(parentRect);
  if (now != before) Canvas::LayoutBelow(t, now);
}

const std::vector<Canvas*>& UiSystem::SortedCanvases() {
  mSorted.clear();
  for (const auto& r : mCanvases)
    if (Canvas* c = r.Get(); c && c->IsActiveAndEnabled() && !c->IsNested()) mSorted.push_back(c);
  auto before = [this](Canvas* a, Canvas* b) {
    if (a->GetSortingOrder() != b->GetSortingOrder()) return a->GetSortingOrder() < b->GetSortingOrder();
    HierarchyPath(mScene, a->GetTransform(), mPathA);
    HierarchyPath(mScene, b->GetTransform(), mPathB);
    return mPathA < mPathB;
  };
  // A handful of canvases: an insertion sort keeps equal keys in list order and, with the
  // reused buffers, draws every frame without touching the heap.
  for (std::size_t i = 1; i < mSorted.size(); ++i)
    for (std::size_t j = i; j > 0 && before(mSorted[j], mSorted[j - 1]); --j) std::swap(mSorted[j], mSorted[j - 1]);
  return mSorted;
}

void UiSystem::CollectDrawList(std::vector<UiDrawItem>& out) {
  out.clear();
  for (Canvas* c : SortedCanvases()) CollectBelow(*c, c->GetTransform(), out);
}

GameObject* UiSystem::Raycast(const Vector2& screenPoint) {
  LayoutChanged();
  CollectDrawList(mScratch);
  const Vector3 p(screenPoint, 0);
  for (auto it = mScratch.rbegin(); it != mScratch.rend(); ++it)
    if (it->canvas->IsScreenSpace() && it->graphic->IsRaycastTarget() && it->rect->ContainsWorldPoint(p))
      return &it->graphic->GetGameObject();
  return nullptr;
}

GameObject* UiSystem::HandlerObjectAt(const Vector2& position) {
  GameObject* hit = Raycast(position);
  for (Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->GetParent())
    if (HasHandler(t->GetGameObject())) return &t->GetGameObject();
  return nullptr;
}

void UiSystem::RoutePointer() {
  const Input& in = mScene.GetRuntime().GetInput();
  // Deactivated while held: it will not hear the release.
  if (mPressed && !mPressed->IsActiveInHierarchy()) mPressed = nullptr;
  const bool pressed = in.GetMouseButtonDown(0), released = in.GetMouseButtonUp(0);
  const Vector2 at = in.MousePosition();
  if (pressed && released) {
    // Both in one frame: still down means the old touch ended and a new one began.
    if (in.GetMouseButton(0)) {
      Release(at);
      Press(at);
    } else {
      Press(at);
      Release(at);
    }
  } else if (pressed) {
    Press(at);
  } else if (released) {
    Release(at);
  }
}

void UiSystem::Press(const Vector2& position) {
  mPressPosition = position;
  mPressed = HandlerObjectAt(position);
  if (GameObject* o = mPressed.Get()) {
    const PointerEvent e{position, mPressPosition};
    Deliver(mScene, *o, "OnPointerDown", [&](IPointerHandler& h) { h.OnPointerDown(e); });
  }
}

void UiSystem::Release(const Vector2& position) {
  Ref<GameObject> pressed = std::move(mPressed);
  mPressed = nullptr;
  GameObject* o = pressed.Get();
  if (!o || !o->IsActiveInHierarchy()) return;
  const PointerEvent e{position, mPressPosition};
  Deliver(mScene, *o, "OnPointerUp", [&](IPointerHandler& h) { h.OnPointerUp(e); });
  if (!pressed || !pressed->IsActiveInHierarchy()) return;
  if (HandlerObjectAt(position) == pressed.Get())
    Deliver(mScene, *pressed, "OnPointerClick", [&](IPointerHandler& h) { h.OnPointerClick(e); });
}

}  // namespace engine
