// A one-screen scene holding just the game's draw surface and template store, for replaying
// strokes as touches: the --classify tool and the tests of the bot's shapes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/drawing/IMenuGameObserver.h"

namespace app {

// Keeps the last finished stroke, as the player would before casting it. Registered as
// "StrokeCollector"; the scene below holds one.
class StrokeCollector : public game::IMenuGameObserver {
 public:
  std::optional<std::vector<engine::Vector2>> stroke;
  void OnDrawStart() override {}
  void OnDrawing(engine::Vector2) override {}
  void OnDrawEnd(std::vector<engine::Vector2> drawed) override { stroke = std::move(drawed); }
};

// The managers the draw surface and the template store lean on, a StrokeCollector, and a draw
// area on a 1080 × 1920 screen whose RectTransform is `drawAreaRect` (the JSON members). The
// draw area passes its presses to MenuGame, as the game's canvas does.
// With `playerStrokes` the template store uses the player's strokes of the data folder too.
inline std::string DrawSurfaceScene(const std::string& drawAreaRect, bool playerStrokes = false) {
  return R"({ "objects": [
  { "name": "Game", "components": [
    { "type": "CommonSaves" }, { "type": "RewardManager" }, { "type": "Utility" },
    { "type": "GestureManager", "Read": true, "Player": )" +
         std::string(playerStrokes ? "true" : "false") + R"( } ] },
  { "name": "Collector", "components": [ { "type": "StrokeCollector" } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "PanelGame", "id": "menu",
      "components": [
        { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
        { "type": "MenuGame", "DrawArea": "draw", "PrfUIDrawElement": "UIDrawElement" } ],
      "children": [
        { "name": "DrawArea", "id": "draw", "components": [
          { "type": "RectTransform", )" +
         drawAreaRect + R"( },
          { "type": "Image", "color": [1, 1, 1, 0] },
          { "type": "PointerEvents",
            "onPointerDown": [ { "target": "menu", "method": "OnDown_Draw" } ],
            "onPointerUp": [ { "target": "menu", "method": "OnUp_Draw" } ] } ] } ] } ] } ] })";
}


}  // namespace app
