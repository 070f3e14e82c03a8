// Every screen of the game's scene laid out for the smallest phone (360 × 640 CSS pixels):
// each text shown stands at least 12 px tall in the font the window draws with and fits its
// rect, each button is at least 44 px both ways, and every font size is a step of the type scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Modules.h"
#include "desktop/FontAtlas.h"
#include "desktop/TextLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/CommonSaves.h"
#include "game/flow/GameStateManager.h"
#include "game/ui/MainSceneMenuTransition.h"
#include "game/ui/MenuGame.h"
#include "game/ui/MenuPractice.h"
#include "game/ui/TypeScale.h"
#include "support/FrameSteps.h"

namespace {

using game::TypeScale;
const std::filesystem::path kAssets = std::filesystem::path(SIGIL_SOURCE_DIR) / "assets";

std::string PathOf(const engine::GameObject& object) {
  std::string path = object.GetName();
  for (const engine::Transform* t = object.GetTransform().GetParent(); t; t = t->GetParent())
    path = t->GetGameObject().GetName() + "/" + path;
  return path;
}

class PhoneSizesTest : public ::testing::Test {
 protected:
  PhoneSizesTest() : fonts(kAssets / "fonts") {}

  // The game's scene at the saved level `level` (0-based) on the phone's screen.
  void Load(int level) {
    rt = std::make_unique<engine::Runtime>(engine::Services::Fakes(), engine::RuntimeOptions{kAssets, 3});
    app::RegisterEverything(*rt);
    rt->GetServices().screen->SetSize(TypeScale::PhoneWidth, TypeScale::PhoneHeight);
    rt->GetPreferences().SetInt(game::CommonSaves::PREF_CURRENT_LEVEL, level);
    rt->LoadScene("Main");
    Frames(1);
  }
  void Frames(int n) { sigiltest::Frames(*rt, n); }

  // Checks what is on screen now; `screen` names it in the messages.
  void Walk(const std::string& screen) {
    SCOPED_TRACE(screen);
    rt->GetScene()->GetSystem<engine::UiSystem>().Layout();
    int texts = 0, buttons = 0;
    for (engine::Text* text : rt->GetScene()->FindObjectsOfType<engine::Text>(true)) {
      const engine::GameObject& object = text->GetGameObject();
      if (!object.IsActiveInHierarchy() || !text->IsEnabled() || text->GetText().empty() || text->GetColor().a <= 0)
        continue;
      const engine::Canvas* canvas = object.GetComponentInParent<engine::Canvas>();
      if (!canvas || !canvas->IsScreenSpace()) continue;  // world canvases are drawn at one size of their own
      ++texts;
      CheckText(*text, canvas->GetScaleFactor(), PathOf(object));
    }
    for (engine::Button* button : rt->GetScene()->FindObjectsOfType<engine::Button>(true)) {
      const engine::GameObject& object = button->GetGameObject();
      if (!object.IsActiveInHierarchy()) continue;
      ++buttons;
      const engine::UiRect r = object.GetComponent<engine::RectTransform>()->GetScreenRect();
      EXPECT_GE(std::min(r.size.x, r.size.y), TypeScale::MinButtonPixels)
          << PathOf(object) << " is " << r.size.x << " x " << r.size.y << " px";
    }
    EXPECT_GT(texts, 0);
    EXPECT_GT(buttons, 0);
    walked.push_back(screen);
  }

  void CheckText(const engine::Text& text, float pixelsPerUnit, const std::string& where) {
    const int size = text.GetFontSize();
    EXPECT_TRUE(std::find(TypeScale::Steps.begin(), TypeScale::Steps.end(), size) != TypeScale::Steps.end())
        << where << ": font size " << size << " is not a step of the type scale";
    // As the window draws it: an atlas baked at the size on screen.
    const float pixels = static_cast<float>(size) * pixelsPerUnit;
    app::desktop::FontAtlas* font = fonts.Get(static_cast<int>(std::lround(pixels)), text.IsBold());
    ASSERT_TRUE(font);
    const float atlasToScreen = pixels / static_cast<float>(font->PixelHeight());
    const bool small = std::any_of(text.GetText().begin(), text.GetText().end(),
                                   [](char c) { return std::islower(static_cast<unsigned char>(c)) != 0; });
    const float letter = (small ? font->XHeight() : font->CapHeight()) * atlasToScreen;
    EXPECT_GE(letter, TypeScale::MinTextPixels)
        << where << " \"" << text.GetText() << "\": letters " << letter << " px tall (font size " << size << ")";

    // The text stays inside its rect, wrapped where it may wrap.
    const engine::UiRect rect = text.GetGameObject().GetComponent<engine::RectTransform>()->GetRect();
    const float unitsPerAtlasPixel = static_cast<float>(size) / static_cast<float>(font->PixelHeight());
    layout.Layout(text.GetText(), *font, unitsPerAtlasPixel, rect.size.x, rect.size.y, text.GetAlignment(), glyphs);
    const float slack = 0.1f * static_cast<float>(size);  // the glyphs' own padding and descenders
    for (const app::desktop::PlacedGlyph& g : glyphs) {
      if (g.x0 < -slack || g.x1 > rect.size.x + slack || g.y0 < -slack || g.y1 > rect.size.y + slack) {
        ADD_FAILURE() << where << " \"" << text.GetText() << "\" runs out of its " << rect.size.x << " x "
                      << rect.size.y << " rect";
        break;
      }
    }
  }

  void Show(int panel) { game::MainSceneMenuTransition::instance->Activate(panel); }

  app::desktop::FontLibrary fonts;
  app::desktop::TextLayout layout;
  std::vector<app::desktop::PlacedGlyph> glyphs;
  std::unique_ptr<engine::Runtime> rt;
  std::vector<std::string> walked;
};

TEST_F(PhoneSizesTest, EveryScreenReadsAndTapsOnTheSmallestPhone) {
  ASSERT_TRUE(fonts.HasFont()) << fonts.Problem();

  // The first level: a tutorial with its hint, and the reward it earns finished by level 2.
  Load(0);
  Walk("main menu");
  Show(2);
  Walk("settings");
  // Practice, with its longest messages (no stroke drawn: nothing is kept in the data folder).
  game::MenuPractice::instance->Open(2);
  game::MenuPractice::instance->txtPrompt->SetText("DRAW A TRIANGLE FOR ELECTRIC  3/3");
  game::MenuPractice::instance->txtResult->SetText("THAT CAST ELECTRIC: TRY A TRIANGLE AGAIN");
  Walk("practice");
  Show(3);
  Walk("level select");
  Show(0);
  game::MenuGame::instance->OnClick_Start();
  Frames(2);
  Walk("in game, tutorial level, level banner up");
  game::GameStateManager::instance->GameOver(false, false);
  Frames(2);
  Walk("end screen, lost");

  // Level 2 won: the fire reward fills to 100% and the new element is shown.
  Load(1);
  game::MenuGame::instance->OnClick_Start();
  Frames(2);
  game::GameStateManager::instance->GameOver(true, false);
  Frames(4 * 60);
  Walk("end screen, won, new element");

  // A boss level: the boss marks on the menu and in the banner.
  Load(4);
  Walk("main menu, boss level");
  game::MenuGame::instance->OnClick_Start();
  Frames(2);
  Walk("in game, boss level");

  // Every reward finished: the end screen without a picture.
  Load(40);
  game::MenuGame::instance->OnClick_Start();
  Frames(2);
  game::GameStateManager::instance->GameOver(true, false);
  Frames(60);
  Walk("end screen, won, all rewards finished");
  EXPECT_EQ(rt->GetLog().Count("xception"), 0u);
}

}  // namespace
