#pragma once

#include <string>
#include <vector>

#include "engine/content/asset.h"
#include "engine/content/references.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro::Generator {

/// Whether a generator's objects were made beforehand and stand in its scene, or are made from
/// the world seed whenever the scene starts.
enum class WorldGeneratorMode { Editor = 0, Runtime = 10 };

/// How a generated object treats the edge of its zone.
enum class GeneratorObjectType { Default = 0, AvoidEdge = 10, NearEdge = 12 };

/// One template of a group with its relative weight.
struct BiomeSpawn {
  Engine::TemplateRef template_;
  float probability = 0;

  static void Describe(Engine::Schema<BiomeSpawn>& schema);
};

/// One group of generated objects: how thickly they stand and the templates they are drawn from.
class BiomeSpawnData : public Engine::Asset {
 public:
  float density = 50;
  float variance = 50;
  bool random_rotation = false;
  float random_scale = 0;
  std::vector<BiomeSpawn> spawns;

  static void Describe(Engine::Schema<BiomeSpawnData>& schema);

  /// A template drawn by weight from the shared random source; null when the draw falls past the
  /// last entry.
  const BiomeSpawn* PickRandomTemplate() const;
};

/// A landscape: the groups of objects to scatter, generated in this order.
class BiomeData : public Engine::Asset {
 public:
  std::string id;
  std::vector<BiomeSpawnData*> spawns;

  static void Describe(Engine::Schema<BiomeData>& schema);
};

}  // namespace Vessaro::Generator
