// Recording tool: takes the draw surface's strokes and saves each one as a template file, or
// only matches it (for the log). Leans on MenuGame's observer slot and GestureManager.
#pragma once

#include <string>
#include <vector>

#include "game/drawing/IMenuGameObserver.h"

namespace game {

class GestureLearn : public IMenuGameObserver {
 public:
  bool Learn = false;  // record instead of classify
  std::string Name;    // template name of the recorded files

  void Fields(engine::FieldVisitor& v) override;
  // Claims the strokes now and again every second, so a newly made player never keeps them.
  void Start() override;

  void OnDrawStart() override {}
  void OnDrawing(engine::Vector2) override {}
  // One new file per stroke with Learn set (named by the time, so none is overwritten).
  void OnDrawEnd(std::vector<engine::Vector2> drawed) override;

 private:
  engine::TimedSequence IClaimStrokes();
};

}  // namespace game
