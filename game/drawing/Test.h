// The gesture test screen, a development tool: draw with the mouse, T to recognise, S to save
// the drawing as a template file, buttons to recognise and to add a template under a typed name.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/gesture/Point.h"
#include "engine/gesture/Template.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/UiRect.h"
#include "game/drawing/ITestScreenGui.h"

namespace game {

class Test : public engine::Component {
 public:
  engine::Prefab PrfLine;  // one copy per stroke, with a LineRenderer on it or below it

  void Fields(engine::FieldVisitor& v) override;
  // The draw area (left two thirds of the screen), the sample set, and every template in the
  // data folder; the data folder's path goes to the log.
  void Start() override;
  void Update() override;
  // Every GUI pass, after the frame's updates.
  void OnGUI(ITestScreenGui& gui);

  // Where the screen's parts go, in GUI rects (pixels, y from the top) for a screen of this
  // size whose draw area is `area` (pixels, y up).
  struct GuiLayout {
    ITestScreenGui::Rect drawArea, recognize, addAs, field, add, message;
  };
  static GuiLayout LayOut(float screenWidth, float screenHeight, const engine::UiRect& area);

  void Check() {}
  void Save() {}

  const std::vector<engine::gesture::Template>& GetTrainingSet() const { return trainingSet; }
  // Drawn since the last clear, y negated: a drawing here is the mirror image of the same
  // shape on the draw surface.
  const std::vector<engine::gesture::Point>& GetDrawnPoints() const { return points; }
  const std::string& GetMessage() const { return message; }
  const std::string& GetNewGestureName() const { return newGestureName; }
  const engine::UiRect& GetDrawArea() const { return drawArea; }

 private:
  void Recognize();
  void Clear();
  void AddRead(std::optional<engine::gesture::Template> read, const std::string& error);

  std::vector<engine::gesture::Template> trainingSet;  // this screen's own; never the game's
  std::vector<engine::gesture::Point> points;
  int strokeId = -1;  // -1 while nothing is drawn
  engine::UiRect drawArea;
  int vertexCount = 0;
  engine::Ref<engine::LineRenderer> mCurrentLine;
  std::string message;
  std::string newGestureName;
};

}  // namespace game
