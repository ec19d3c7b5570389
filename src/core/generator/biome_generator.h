#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/generator/biome_data.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Engine {
class Collider;
class SceneObject;
template <typename T>
class Schema;
}  // namespace Engine

namespace Vessaro::Generator {

/// How much room a generated object takes and how it stands to the edge of its zone. Templates
/// without it take a small default room.
class GeneratorObject : public Engine::Component {
 public:
  /// Radius against every generated object.
  float size = 1;
  /// Radius against the objects of its own group.
  float size_group = 1;
  GeneratorObjectType type = GeneratorObjectType::Default;
  /// How near the edge counts for the edge rules.
  float edge_dist = 0;

  static void Describe(Engine::Schema<GeneratorObject>& schema);
};

/// Scatters the natural objects of a colony scene over a zone. In runtime mode it rebuilds the
/// same scatter, with the same ids, from the world seed of the game whenever the scene starts, so
/// nothing of it need be saved but the seed.
class BiomeGenerator : public Engine::Component {
 public:
  /// The room of a template without a GeneratorObject.
  static constexpr float kDefaultSize = 0.25f;
  /// How far above and below the zone's centre the ground is looked for.
  static constexpr float kGroundReach = 999;
  static constexpr int kFirstFramePriority = -800;

  BiomeData* data = nullptr;
  WorldGeneratorMode mode = WorldGeneratorMode::Editor;
  Engine::Handle<Engine::Collider> zone;
  std::int32_t seed = 0;
  int iterations = 1000;
  std::uint32_t floor_layer = 512;
  std::int32_t original_seed = 0;
  std::int32_t world_seed = 0;
  std::vector<Engine::Handle<Engine::SceneObject>> spawned_items;
  std::vector<Engine::Handle<Engine::SceneObject>> spawned_items_group;
  std::unordered_map<const Engine::SceneObject*, float> group_size;
  std::unordered_map<const Engine::SceneObject*, float> collider_size;

  static void Describe(Engine::Schema<BiomeGenerator>& schema);

  /// The world of the game in memory: rebuilt from its seed, or made from a new seed that the
  /// game then keeps.
  void GeneratedOrLoadWorld();
  /// A world from a new seed, whatever the game holds.
  void GenerateRandomWorld();
  void GenerateRandomWorld(std::int32_t wseed);
  /// Destroys every generated object at once.
  void ClearBiomeObjects();
  void GenerateBiomeObjects();
  void SpawnBiomeGroup(const BiomeSpawnData& spawn, int index);
  Engine::SceneObject* InstantiateTemplate(const Engine::TemplateRef& template_,
                                           Engine::SceneObject& parent);
  /// Gives every id under the generator a new value drawn from the seed.
  void GenerateBiomeUID();
  /// Keeps the world seed in the game in memory.
  void SaveWorld();
  bool AreObjectsGenerated() const;

  bool IsInsideZone(const glm::vec3& pos) const;
  bool IsNearOther(const glm::vec3& pos, float size) const;
  bool IsFitDensity(const glm::vec3& pos, float density_dist, float size) const;
  /// Whether the zone's boundary lies within `size` of the point, measured horizontally.
  bool IsNearEdge(const glm::vec3& pos, float size) const;

  /// How many objects a group aims at in this zone; below zero when it gets none.
  int GroupTarget(const BiomeSpawnData& spawn) const;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  bool PassesEdgeRules(const GeneratorObject* rules, const glm::vec3& pos, float size) const;
};

}  // namespace Vessaro::Generator
