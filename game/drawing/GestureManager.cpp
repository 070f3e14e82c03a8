// The template store: start-up, classification against the class-level templates, recording.
// Leans on engine/gesture (templates, the shipped classifier, reader, writer) and the services.
#include "game/drawing/GestureManager.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/gesture/Classifier.h"
#include "engine/gesture/TemplateReader.h"
#include "engine/gesture/TemplateWriter.h"
#include "game/drawing/TemplateFilePath.h"

namespace game {

namespace {
// Every point gets stroke id 0, the form ExGesture::GetPoints gives the templates, so a drawn
// trail and a template both reach the classifier as one connected path.
std::vector<engine::gesture::Point> ToPoints(const std::vector<engine::Vector2>& drawed) {
  std::vector<engine::gesture::Point> points;
  points.reserve(drawed.size());
  for (const auto& v : drawed) points.push_back({v.x, v.y, 0});
  return points;
}
}  // namespace

void GestureManager::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v("exTrainingSet", exTrainingSet);
  v("Read", Read);
  v("Player", Player);
}

void GestureManager::Start() {
  // Has to come before the loop over exTrainingSet below, since the text assets reach trainingSet
  // only by way of that list.
  if (Read) ReadDataToObject();
  LoadPlayerStrokes();
  // Stroke ids are all 0 here, so a template read with several strokes becomes one path.
  std::vector<engine::gesture::Template> mine;
  for (const ExGesture& g : exTrainingSet) {
    const std::vector<engine::gesture::Point> points = g.GetPoints();
    mine.emplace_back(points, g.Name);
  }
  // Equal means the same name and exactly the same points. Building a template again from the same
  // scene data gives the same values, so no tolerance is needed.
  auto same = [](const engine::gesture::Template& a, const engine::gesture::Template& b) {
    return a.GetName() == b.GetName() && a.GetPoints() == b.GetPoints();
  };
  // The search wants the new templates as one unbroken run: with A B C D stored, C D is found and
  // adds nothing, while B D is not found and is appended whole. The empty check matters because an
  // empty run is found in any non-empty list.
  if (!mine.empty() &&
      std::search(trainingSet.begin(), trainingSet.end(), mine.begin(), mine.end(), same) != trainingSet.end())
    return;
  trainingSet.insert(trainingSet.end(), std::make_move_iterator(mine.begin()), std::make_move_iterator(mine.end()));
  JoinSets();
}

void GestureManager::LoadPlayerStrokes() {
  engine::Services& services = GetRuntime().GetServices();
  // Without the flag or a data folder mPlayer stays null, and the methods below take that as a
  // player with no strokes: counts are 0, keeping fails and forgetting succeeds.
  if (!Player || !services.dataFolder) return;
  mPlayer = std::make_unique<engine::gesture::PlayerTemplates>(services.dataFolder->Path() / PlayerFolder);
  std::vector<std::string> problems;
  mPlayer->Load(problems);
  for (const std::string& p : problems) services.log->Write("player stroke: " + p);
}

// mJoined holds copies, so it has to be rebuilt after a change to either set. Left empty, it tells
// Check to use trainingSet directly, which saves a second copy of the shipped templates. With 40
// shipped and 3 of the player's it holds 43, the shipped ones first.
void GestureManager::JoinSets() {
  mJoined.clear();
  if (!mPlayer || mPlayer->Templates().empty()) return;
  mJoined.reserve(trainingSet.size() + mPlayer->Templates().size());
  mJoined = trainingSet;
  mJoined.insert(mJoined.end(), mPlayer->Templates().begin(), mPlayer->Templates().end());
}

bool GestureManager::KeepPlayerStroke(const std::string& className, const std::vector<engine::Vector2>& drawed) {
  std::string error;
  // A null mPlayer stops the expression before Add, leaving error empty; the log line then gives
  // its own reason.
  const bool ok = mPlayer && mPlayer->Add(className, ToPoints(drawed), error);
  if (!ok) GetRuntime().GetLog().Write("player stroke not kept: " + (mPlayer ? error : "this scene keeps none"));
  JoinSets();
  return ok;
}

bool GestureManager::ForgetPlayerStrokes() {
  std::string error;
  // Having no player store counts as success, because there is nothing to remove.
  const bool ok = !mPlayer || mPlayer->Forget(error);
  if (!ok) GetRuntime().GetLog().Write("player strokes: " + error);
  // Runs after a failure too, so Check compares with whatever strokes mPlayer still holds.
  JoinSets();
  return ok;
}

std::size_t GestureManager::PlayerStrokeCount(const std::string& className) const {
  return mPlayer ? mPlayer->CountFor(className) : 0;
}

std::size_t GestureManager::PlayerStrokeCount() const { return mPlayer ? mPlayer->Templates().size() : 0; }

GestureResult GestureManager::Check(const std::vector<engine::Vector2>& drawed) {
  const std::vector<engine::gesture::Point> points = ToPoints(drawed);
  // A reference, so no templates are copied for a stroke.
  const std::vector<engine::gesture::Template>& set = mJoined.empty() ? trainingSet : mJoined;
  GetRuntime().GetLog().Write(std::to_string(set.size()));
  const engine::gesture::Template candidate(points, "");
  engine::gesture::Result r = engine::gesture::Classify(candidate, set);
  return {std::move(r.ClassName), r.Score};
}

void GestureManager::Save(const std::string& name, const std::vector<engine::Vector2>& drawed) {
  const std::vector<engine::gesture::Point> points = ToPoints(drawed);
  engine::Services& services = GetRuntime().GetServices();
  // The name is made safe only for the path; the writer below gets it as typed. The name "a/b"
  // gives a file starting "a_b-" while the template inside is still given "a/b".
  const std::string path = TemplateFilePath(services.dataFolder->PathText(), name, FileTimeNow());
  std::string error;
  if (!engine::gesture::WriteTemplateFile(path, points, name, error)) services.log->Write(error);
}

void GestureManager::ReadDataToObject() {
  engine::Services& services = GetRuntime().GetServices();
  for (const engine::TextAsset& asset : services.resources->LoadAll("Data/Old/")) {
    std::string error;
    std::optional<engine::gesture::Template> t = engine::gesture::ReadTemplate(asset.text, error, asset.path);
    if (!t) {
      services.log->Write("gesture template skipped: " + error);
      continue;
    }
    // Going through ExGesture drops the stroke ids, so an asset drawn in several strokes is joined
    // into one path.
    exTrainingSet.emplace_back(t->GetPoints(), t->GetName());
  }
}

}  // namespace game
