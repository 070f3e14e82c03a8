// Recording tool on the real draw surface: observer every second, strokes to files or the log.
// Leans on MenuGame's single instance and GestureManager's Save and Check.
#include "game/drawing/GestureLearn.h"

#include "game/drawing/GestureManager.h"
#include "game/ui/MenuGame.h"

namespace game {

void GestureLearn::Fields(engine::FieldVisitor& v) {
  IMenuGameObserver::Fields(v);
  v("Learn", Learn);
  v("Name", Name);
}

void GestureLearn::Start() { StartSequence(IClaimStrokes()); }

engine::TimedSequence GestureLearn::IClaimStrokes() {
  for (;;) {
    MenuGame::instance->mObserver = this;
    co_await engine::WaitForSeconds(1.0f);
  }
}

void GestureLearn::OnDrawEnd(std::vector<engine::Vector2> drawed) {
  if (Learn)
    GestureManager::instance->Save(Name, drawed);
  else
    GestureManager::instance->Check(drawed);  // only for the template count in the log
}

}  // namespace game
