// The "physics" section of scene settings. Layer names are looked up in the runtime's layer
// table, which the "layers" section has filled by the time this runs.
#include "PhysicsSettings.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::physics {

namespace {

using nlohmann::json;

// Checks a parsed JSON section entry by entry and carries it into the scene's physics world as
// gravity and layer-pair switches. The helpers turn bad input into a LoadError and layer names
// into indexes, while the reader extends the path as it descends, so an error can point at
// ".ignore[2][0]". Entries take effect as they are read: when a later one throws, the earlier ones
// stay applied.
[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw LoadError(where + ": " + what); }

int Layer(const LayerTable& layers, const json& j, const std::string& where) {
  if (!j.is_string()) Fail(where, "expected a layer name");
  int layer = layers.NameToLayer(j.get<std::string>());
  if (layer < 0) Fail(where, "no layer named \"" + j.get<std::string>() + "\"");
  return layer;
}

}  // namespace

void ReadPhysicsSettings(Scene& scene, const json& section, const std::string& where) {
  if (!section.is_object()) Fail(where, "expected an object");
  const LayerTable& layers = scene.GetRuntime().Layers();
  PhysicsWorld& world = scene.GetSystem<PhysicsWorld>();
  // nlohmann::json keeps object keys sorted, so "ignore" is handled before "only" whatever the
  // order in the text, and a layer listed under "only" overrides what "ignore" set for its pairs.
  for (auto it = section.begin(); it != section.end(); ++it) {
    const std::string here = where + "." + it.key();
    const json& v = *it;
    if (it.key() == "gravity") {
      if (!v.is_array() || v.size() != 3) Fail(here, "expected a list of 3 numbers");
      Vector3 g;
      for (std::size_t i = 0; i < 3; ++i) {
        if (!v[i].is_number()) Fail(here + "[" + std::to_string(i) + "]", "expected a number");
        const double d = v[i].get<double>();
        // The negated <= also turns away NaN, which a plain > test would let through.
        if (!(std::fabs(d) <= 1e6)) Fail(here + "[" + std::to_string(i) + "]", "expected a number from -1e6 to 1e6");
        g[static_cast<int>(i)] = static_cast<float>(d);
      }
      world.SetGravity(g);
    } else if (it.key() == "ignore") {
      if (!v.is_array()) Fail(here, "expected a list of layer pairs");
      for (std::size_t i = 0; i < v.size(); ++i) {
        const std::string at = here + "[" + std::to_string(i) + "]";
        if (!v[i].is_array() || v[i].size() != 2) Fail(at, "expected a pair of layer names");
        int a = Layer(layers, v[i][0], at + "[0]");
        int b = Layer(layers, v[i][1], at + "[1]");
        world.IgnoreLayerCollision(a, b, true);
      }
    } else if (it.key() == "only") {
      if (!v.is_object()) Fail(here, "expected an object of layer name to the layers it meets");
      for (auto o = v.begin(); o != v.end(); ++o) {
        const std::string at = here + "." + o.key();
        int layer = Layer(layers, json(o.key()), at);
        if (!o->is_array()) Fail(at, "expected a list of layer names");
        // One bit per layer met: a list naming layers 0 and 3 gives 1 | 8 = 9, so those two pairs
        // are switched on and the rest ignored. An empty list gives 0 and cuts the layer off from
        // all layers, itself included.
        std::uint32_t meets = 0;
        for (std::size_t i = 0; i < o->size(); ++i)
          meets |= 1u << Layer(layers, (*o)[i], at + "[" + std::to_string(i) + "]");
        for (int other = 0; other < LayerTable::kMaxLayers; ++other)
          world.IgnoreLayerCollision(layer, other, (meets & (1u << other)) == 0);
      }
    } else {
      Fail(here, "no such key of the physics settings (gravity, ignore, only)");
    }
  }
}

}  // namespace engine::physics
