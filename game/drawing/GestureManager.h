// The template store: the gesture templates every stroke is matched against, read from the
// scene and the "Data/Old/" text assets at start-up. Leans on engine/gesture's $P classifier.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/gesture/Template.h"
#include "game/drawing/ExGesture.h"
#include "game/drawing/GestureResult.h"

namespace game {

class GestureManager : public engine::Component {
 public:
  static inline GestureManager* instance = nullptr;
  // For the life of the process: each start-up appends, nothing clears. A start-up whose
  // templates are already there in a row (the same scene after a level-select reload) adds
  // nothing, so reloads do not pile up copies that would only tie with the first.
  static inline std::vector<engine::gesture::Template> trainingSet;

  std::vector<ExGesture> exTrainingSet;  // scene data; ReadDataToObject appends to it
  bool Read = false;                     // load the "Data/Old/" text assets at start-up

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  // After every object is created: the text assets if Read, then every ExGesture into trainingSet.
  void Start() override;
  void OnDestroy() override;

  // The closest template to the stroke (draw-area points, any scale and offset). Writes the
  // number of templates to the log. "No match", score 0, with no templates or a stroke that
  // is a single spot.
  GestureResult Check(const std::vector<engine::Vector2>& drawed);
  // Writes the raw stroke as one template file "<data folder>/<name>-<file time>.xml"; it is
  // not added to trainingSet. A failed write is logged, never retried.
  void Save(const std::string& name, const std::vector<engine::Vector2>& drawed);
  // Appends every "Data/Old/" text asset, in name order, to exTrainingSet (normalised once
  // already). An asset that is not a template file is logged by name and skipped.
  void ReadDataToObject();
};

}  // namespace game
