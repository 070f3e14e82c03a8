// The per-class execution order of the game's components: lower runs first, both for the
// creation hooks at scene load and for the start hooks before the first frame.
#pragma once

namespace game::ExecutionOrder {

// Creation: the preferences are readable before the reward manager reads the saved level
// while it is created; the game state is MENU before anything looks at it.
inline constexpr int CommonSaves = -1000;
inline constexpr int GameStateManager = -950;
inline constexpr int RewardManager = -900;

// Start, in the order the scene comes up: the catalogue shows the saved level, the in-game
// screen resets against it, the panel switcher shows panel 0, the camera takes its start pose
// before the player factory creates the first player (whose set-up parents the camera), then
// the template store, then the settings panel, haptics, palettes and SDK hooks.
inline constexpr int MainLevelManager = -800;
inline constexpr int MenuGame = -700;
// The settings and level-select panels take their state just before the switcher below hides
// them (a hidden component never starts): MainSceneMenuTransition - 1, set in game/ui.
inline constexpr int MainSceneMenuTransition = -600;
inline constexpr int CameraManager = -500;
inline constexpr int Factories = -400;  // FactoryPlayer creates the first player here
inline constexpr int GestureManager = -300;
inline constexpr int DeviceAndHooks = -200;  // Utility, palettes, screen wake, SDK hooks

// Levels, stages, enemies, traps and everything else: scene order.
inline constexpr int Default = 0;

}  // namespace game::ExecutionOrder
