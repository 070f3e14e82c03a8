// The template store: the gesture templates every stroke is matched against, read from the
// scene and the "Data/Old/" text assets at start-up. Leans on engine/gesture's $P classifier.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/gesture/PlayerTemplates.h"
#include "engine/gesture/Template.h"
#include "game/drawing/ExGesture.h"
#include "game/drawing/GestureResult.h"
#include "game/shared/Manager.h"

namespace game {

class GestureManager : public Manager<GestureManager> {
 public:
  // For the life of the process: each start-up appends, nothing clears. A start-up whose
  // templates are already there in a row (the same scene after a level-select reload) adds
  // nothing, so reloads do not pile up copies that would only tie with the first.
  static inline std::vector<engine::gesture::Template> trainingSet;

  std::vector<ExGesture> exTrainingSet;  // scene data; ReadDataToObject appends to it
  bool Read = false;                     // load the "Data/Old/" text assets at start-up
  bool Player = false;                   // use the player's own strokes of the data folder too

  void Fields(engine::FieldVisitor& v) override;
  // After every object is created: the text assets if Read, then every ExGesture into trainingSet.
  void Start() override;

  // The player's own strokes live in "<data folder>/strokes/"; Start reads them (problems go to
  // the log) and every Check compares with them after the shipped templates, so a tie goes to
  // the shipped one.
  static constexpr const char* PlayerFolder = "strokes";

  // Keeps the stroke as one of the player's own templates for `className` ("earth", ...); the
  // oldest of that name goes past PlayerTemplates::MaxPerName. False, logged, when it cannot.
  bool KeepPlayerStroke(const std::string& className, const std::vector<engine::Vector2>& drawed);
  // Removes every kept stroke of the player. False, logged, when some file could not go.
  bool ForgetPlayerStrokes();
  std::size_t PlayerStrokeCount(const std::string& className) const;
  std::size_t PlayerStrokeCount() const;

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

 private:
  void LoadPlayerStrokes();
  void JoinSets();

  std::unique_ptr<engine::gesture::PlayerTemplates> mPlayer;
  // The shipped set then the player's, when the player has any; empty otherwise.
  std::vector<engine::gesture::Template> mJoined;
};

}  // namespace game
