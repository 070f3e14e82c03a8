// A one-screen scene holding just the game's draw surface and template store, for replaying
// strokes as touches: the --classify tool, the drawing tests and the tests of the bot's shapes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/drawing/IMenuGameObserver.h"

namespace app {

// Keeps the last finished stroke, as the player would before casting it. Registered as
// "StrokeCollector"; the scene below holds one unless told otherwise.
class StrokeCollector : public game::IMenuGameObserver {
 public:
  std::optional<std::vector<engine::Vector2>> stroke;
  void OnDrawStart() override {}
  void OnDrawing(engine::Vector2) override {}
  void OnDrawEnd(std::vector<engine::Vector2> drawed) override { stroke = std::move(drawed); }
};

// The RectTransform members of a draw area over the whole 1080 × 1920 screen.
inline constexpr const char* kWholeScreenArea = R"("anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0])";

// The template store reading the shipped templates, and with `playerStrokes` the player's
// strokes of the data folder too.
inline std::string TemplateStore(bool playerStrokes = false) {
  return std::string(R"({ "type": "GestureManager", "Read": true, "Player": )") + (playerStrokes ? "true" : "false") +
         " }";
}

struct DrawSurfaceParts {
  std::string drawAreaRect = kWholeScreenArea;  // the JSON members of the draw area's RectTransform
  std::string templateStore = TemplateStore();  // the components after the managers the store leans on
  std::string observer = "StrokeCollector";     // the registered type of the object "Observer"
};

// The managers the draw surface and the template store lean on, the template store, an
// observer, and a draw area on a 1080 × 1920 screen. The draw area passes its presses to
// MenuGame, as the game's canvas does.
inline std::string DrawSurfaceScene(const DrawSurfaceParts& parts) {
  return R"({ "objects": [
  { "name": "Game", "components": [
    { "type": "CommonSaves" }, { "type": "RewardManager" }, { "type": "Utility" },
    )" + parts.templateStore +
         R"( ] },
  { "name": "Observer", "components": [ { "type": ")" +
         parts.observer + R"(" } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "PanelGame", "id": "menu",
      "components": [
        { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
        { "type": "MenuGame", "DrawArea": "draw", "PrfUIDrawElement": "UIDrawElement" } ],
      "children": [
        { "name": "DrawArea", "id": "draw", "components": [
          { "type": "RectTransform", )" +
         parts.drawAreaRect + R"( },
          { "type": "Image", "color": [1, 1, 1, 0] },
          { "type": "PointerEvents",
            "onPointerDown": [ { "target": "menu", "method": "OnDown_Draw" } ],
            "onPointerUp": [ { "target": "menu", "method": "OnUp_Draw" } ] } ] } ] } ] } ] })";
}

inline std::string DrawSurfaceScene(const std::string& drawAreaRect, bool playerStrokes = false) {
  return DrawSurfaceScene(DrawSurfaceParts{drawAreaRect, TemplateStore(playerStrokes)});
}

}  // namespace app
