// The gesture test screen: mouse strokes as lines in the world, recognition against its own
// template list, templates saved to the data folder. Leans on engine/gesture and the camera.
#include "game/drawing/Test.h"

#include <algorithm>
#include <charconv>

#include "engine/core/NumberText.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/gesture/Classifier.h"
#include "engine/gesture/TemplateReader.h"
#include "engine/gesture/TemplateWriter.h"
#include "engine/render/Camera.h"
#include "game/drawing/TemplateFilePath.h"

namespace game {

namespace {
// How far in front of the camera the drawn lines hang, in world units.
constexpr float kLineDepth = 10.0f;

std::string ScoreText(float score) { return engine::GeneralText(score, 7); }
}  // namespace

void Test::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v("PrfLine", PrfLine);
}

// Shared by both loops in Start: a template that cannot be read costs one log line, and the rest
// still load.
void Test::AddRead(std::optional<engine::gesture::Template> read, const std::string& error) {
  if (read)
    trainingSet.push_back(std::move(*read));
  else
    GetRuntime().GetLog().Write("gesture template skipped: " + error);
}

void Test::Start() {
  engine::Services& services = GetRuntime().GetServices();
  const int w = services.screen->Width(), h = services.screen->Height();
  // The left two thirds at full height, with the division in whole pixels: a width of 1000 gives
  // 1000 - 333 = 667.
  drawArea = {{0, 0}, {static_cast<float>(w - w / 3), static_cast<float>(h)}};

  // One string serves every read. The reader fills it while AddRead's arguments are evaluated, so
  // AddRead, holding a reference, sees the text of that same read.
  std::string error;
  for (const engine::TextAsset& asset : services.resources->LoadAll("GestureSet/10-stylus-MEDIUM/"))
    AddRead(engine::gesture::ReadTemplate(asset.text, error, asset.path), error);
  // Templates written with S land in this folder as .xml files, so they come back at the next
  // start.
  for (const auto& file : services.dataFolder->List(".xml"))
    AddRead(engine::gesture::ReadTemplateFile(file, error), error);
  services.log->Write(services.dataFolder->PathText());
}

void Test::Update() {
  const engine::Input& input = GetRuntime().GetInput();
  engine::Services& services = GetRuntime().GetServices();
  // The keys are tested only while the button is up, so T and S do nothing in the middle of a
  // stroke.
  if (input.GetMouseButton(0)) {
    const engine::Vector2 p = input.MousePosition();
    // Positions outside the area are dropped, so clicking the controls beside it adds no points.
    if (!drawArea.Contains(p)) return;
    if (input.GetMouseButtonDown(0)) {
      engine::GameObject& line =
          GetScene().Instantiate(PrfLine, GetTransform().GetPosition(), GetTransform().GetRotation());
      mCurrentLine = line.GetComponentInChildren<engine::LineRenderer>(true);
      vertexCount = 0;
      ++strokeId;
    }
    // Mouse y grows upwards and the stored y downwards, so (200, 300) is kept as (200, -300). The
    // point is recorded even when there is no line or camera to show it.
    points.push_back({p.x, -p.y, strokeId});
    engine::Camera* camera = engine::Camera::Main(GetScene());
    if (mCurrentLine && camera) {
      // The count grows before the position is set, so the index written exists: the first sample
      // makes the count 1 and fills index 0.
      mCurrentLine->SetPositionCount(static_cast<std::size_t>(++vertexCount));
      mCurrentLine->SetPosition(static_cast<std::size_t>(vertexCount - 1),
                                camera->ScreenToWorldPoint(engine::Vector3(p, kLineDepth)));
    }
  } else if (input.GetKeyDown("T")) {
    services.log->Write("Line Test");
    Recognize();
    Clear();
  } else if (input.GetKeyDown("S")) {
    services.log->Write("Kayit ediliyor");
    std::string error;
    const std::string path = TemplateFilePath(services.dataFolder->PathText(), newGestureName, FileTimeNow());
    if (!engine::gesture::WriteTemplateFile(path, points, newGestureName, error)) services.log->Write(error);
    // The template joins the list even if the write failed, so it can be matched in this run. It
    // has to be built before Clear empties the points.
    trainingSet.emplace_back(points, newGestureName);
    Clear();
  }
}

Test::GuiLayout Test::LayOut(float screenWidth, float screenHeight, const engine::UiRect& area) {
  // The controls stack in the column right of the draw area, so none covers a stroke.
  constexpr float kMargin = 10, kGap = 8;
  // For a 1200 by 800 screen with an 800 wide area, x is 810 and the width 1200 - 810 - 10 = 380.
  // A screen too narrow for the column gives width 0, not a negative one.
  const float x = area.Max().x + kMargin, width = std::max(0.0f, screenWidth - x - kMargin);
  GuiLayout l;
  // The area measures y from the bottom and the GUI from the top, so the box starts at the screen
  // height minus the area's upper edge; a full-height area starts at 0.
  l.drawArea = {area.min.x, screenHeight - area.Max().y, area.size.x, area.size.y};
  l.recognize = {x, kMargin, width, 36};
  l.addAs = {x, l.recognize.y + l.recognize.height + 2 * kGap, width, 24};
  l.field = {x, l.addAs.y + l.addAs.height, width, 32};
  l.add = {x, l.field.y + l.field.height + kGap, width, 36};
  l.message = {x, l.add.y + l.add.height + 2 * kGap, width, 80};
  return l;
}

void Test::OnGUI(ITestScreenGui& gui) {
  const engine::Screen& screen = *GetRuntime().GetServices().screen;
  const GuiLayout l = LayOut(static_cast<float>(screen.Width()), static_cast<float>(screen.Height()), drawArea);
  gui.Box(l.drawArea, "Draw Area");
  // Drawn before the button is handled, so a new result shows in the next pass.
  gui.Label(l.message, message);
  // Unlike T, the button keeps the points, so the same drawing can be recognised again or added as
  // a template.
  if (gui.Button(l.recognize, "Recognize")) Recognize();
  gui.Label(l.addAs, "Add as: ");
  gui.TextField(l.field, newGestureName);
  // Adds to this screen's list only; S is what writes a file.
  if (gui.Button(l.add, "Add") && !points.empty() && !newGestureName.empty()) {
    trainingSet.emplace_back(points, newGestureName);
    // An empty name blocks the Add button, so a second click cannot store the drawing twice under
    // one name. The points stay and can be added under another.
    newGestureName.clear();
  }
}

void Test::Recognize() {
  const engine::gesture::Template candidate(points, "");
  const engine::gesture::Result r = engine::gesture::Classify(candidate, trainingSet);
  message = r.ClassName + " " + ScoreText(r.Score);
}

void Test::Clear() {
  // The next press increments this first, so a new drawing's first stroke has id 0.
  strokeId = -1;
  points.clear();
  // Only the stroke being drawn goes; earlier lines of the drawing stay on screen.
  if (mCurrentLine) GetScene().Destroy(mCurrentLine->GetGameObject());
  // With no line held, a further Clear before the next stroke has nothing to destroy.
  mCurrentLine = nullptr;
}

}  // namespace game
