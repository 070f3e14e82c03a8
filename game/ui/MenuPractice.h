// The practice screen: asks for each element the player owns a few strokes, says what each one
// casts, and keeps the good ones as the player's own templates. Leans on the template store,
// the rewards (what is owned), the dot trail rules and the panel switcher.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Text.h"
#include "game/shared/Manager.h"
#include "game/shared/eElementType.h"

namespace game {

class MenuPractice : public Manager<MenuPractice> {
 public:
  // Strokes asked of each owned element in one round.
  static constexpr int kStrokesPerElement = 3;
  // Panel number of this screen in the switcher.
  static constexpr int kPanel = 4;

  engine::Ref<engine::Transform> DrawArea;  // parent of the dots
  engine::Prefab PrfUIDrawElement;          // one dot of the trail
  engine::Ref<engine::Text> txtPrompt;      // what to draw next
  engine::Ref<engine::Text> txtResult;      // what the last stroke cast
  engine::Ref<engine::Text> txtKept;        // how many strokes of the player's are kept
  int BackPanel = 2;                        // where Back goes: the settings panel

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

  // The owned elements, in the order they are won: earth first.
  static std::vector<eElementType> OwnedElements();
  // Opens the screen for a new round; Back returns to panel `backPanel`.
  void Open(int backPanel);

  // Bound to the draw area's press and release.
  void OnDown_Draw();
  void OnUp_Draw();
  // The finished stroke: classified, shown, and kept for the element asked when it cast that
  // element or nothing (a stroke that casts another element is not kept: it would take that
  // element's strokes). Public for the tests; OnUp_Draw hands the trail here.
  void OnStroke(const std::vector<engine::Vector2>& trail);
  void OnClick_Forget();
  void OnClick_Back();
  void OnClick_Practice();            // from the settings panel
  void OnClick_PracticeAfterLevel();  // from the end screen after a tutorial level

  eElementType Asked() const;
  bool IsDone() const { return mNext >= mAsk.size(); }

 private:
  void ShowPrompt();
  void ShowKept();
  void ClearDots();

  std::vector<eElementType> mAsk;  // the round: each owned element kStrokesPerElement times
  std::size_t mNext = 0;
  bool mTouchDown = false;
  engine::Vector2 mLast{0, 0};
  std::vector<engine::Vector2> mTrail;
  std::vector<engine::Ref<engine::GameObject>> mDots;
};

}  // namespace game
