// References to named assets shared by several engine modules: written in files by name,
// resolved by whoever draws or plays them (the front end's sprite atlas, its sound bank).
#pragma once

#include <string>

namespace engine {

// A picture for images and sprite renderers: "Circle", "Square", "Triangle", "Spiral", "Z", …
struct Sprite {
  static constexpr bool kNamedAsset = true;
  std::string name;
  bool IsSet() const { return !name.empty(); }
  bool operator==(const Sprite&) const = default;
};

// A short sound: "cast_fire", "hit", "win", …
struct AudioClip {
  static constexpr bool kNamedAsset = true;
  std::string name;
  bool IsSet() const { return !name.empty(); }
  bool operator==(const AudioClip&) const = default;
};

}  // namespace engine
