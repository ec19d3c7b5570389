#include "core/generator/biome_generator.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "core/game/game_links.h"
#include "core/ids/unique_id.h"
#include "core/save/save_data.h"
#include "core/tools/physics_tool.h"
#include "engine/content/database.h"
#include "engine/content/schema.h"
#include "engine/math/random.h"
#include "engine/math/rounding.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"

namespace Vessaro::Generator {
namespace {

/// With the default density and variance a group holds one object per ten square units, two
/// units apart.
constexpr float kSpacingBase = 150;
constexpr float kTargetDivisor = 10;
/// Below this a random scale is none.
constexpr float kLeastScale = 0.01f;
/// Below this an object has no room to keep from the edge.
constexpr float kLeastEdgeSize = 0.01f;
/// Headings in which the edge is looked for: every 11.25 degrees, so along both axes of a zone.
constexpr int kEdgeProbes = 32;
/// How far a point may lie from the zone's closest point to it and still count as inside.
constexpr float kInsideTolerance = 0.0001f;

/// Seeds add up as 32-bit numbers that wrap around.
std::int32_t WrappingSum(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

void Reseed(std::int32_t seed) { Engine::Random::Shared().Seed(static_cast<std::uint32_t>(seed)); }

/// A world seed other than 0, which the save reads as "no world yet".
std::int32_t DrawWorldSeed() {
  std::int32_t drawn = 0;
  while (drawn == 0) {
    drawn = Engine::Random::Shared().Range(std::numeric_limits<std::int32_t>::min(),
                                           std::numeric_limits<std::int32_t>::max());
  }
  return drawn;
}

/// The room an object without a GeneratorObject takes once placed: the reach of its first
/// collider's box.
float PlacedSize(const Engine::SceneObject& instance) {
  auto* collider = instance.GetComponentInChildren<Engine::Collider>(true);
  if (!collider) return BiomeGenerator::kDefaultSize;
  return glm::length(collider->bounds().Extents());
}

}  // namespace

void GeneratorObject::Describe(Engine::Schema<GeneratorObject>& schema) {
  schema.Field("size", &GeneratorObject::size)
      .Field("size_group", &GeneratorObject::size_group)
      .Field("type", &GeneratorObject::type)
      .Field("edge_dist", &GeneratorObject::edge_dist);
}

void BiomeGenerator::Describe(Engine::Schema<BiomeGenerator>& schema) {
  // The landscape stands before the navigation mesh is built and before anything looks for
  // ground or obstacles on its first frame; the game is in memory from the controller's creation.
  schema.Priority(kFirstFramePriority)
      .Field("data", &BiomeGenerator::data)
      .Field("mode", &BiomeGenerator::mode)
      .Field("zone", &BiomeGenerator::zone)
      .Field("seed", &BiomeGenerator::seed)
      .Field("iterations", &BiomeGenerator::iterations)
      .Field("floor_layer", &BiomeGenerator::floor_layer);
}

void BiomeGenerator::OnCreate() { original_seed = seed; }

void BiomeGenerator::OnFirstFrame() {
  if (mode == WorldGeneratorMode::Runtime) {
    const GameLinks& links = GameLinks::Get();
    if (links.show_black_panel) links.show_black_panel(true);
    GeneratedOrLoadWorld();
    if (links.hide_black_panel) links.hide_black_panel(false);
  }
  if (Engine::Collider* area = zone.Get()) area->SetEnabled(false);
}

void BiomeGenerator::GeneratedOrLoadWorld() {
  const SaveData* game = SaveData::Get();
  if (game && game->IsWorldGenerated()) {
    GenerateRandomWorld(game->world_seed);
  } else {
    GenerateRandomWorld();
  }
}

void BiomeGenerator::GenerateRandomWorld() { GenerateRandomWorld(DrawWorldSeed()); }

void BiomeGenerator::GenerateRandomWorld(std::int32_t wseed) {
  world_seed = wseed;
  seed = WrappingSum(original_seed, wseed);
  ClearBiomeObjects();
  GenerateBiomeObjects();
  GenerateBiomeUID();
  SaveWorld();
}

void BiomeGenerator::ClearBiomeObjects() {
  if (const Engine::Collider* area = zone.Get()) {
    const Engine::SceneObject* zone_object = &area->object();
    for (std::size_t index = object().ChildCount(); index-- > 0;) {
      Engine::SceneObject* child = object().Child(index);
      if (child != zone_object) child->DestroyImmediate();
    }
  }
  spawned_items.clear();
  spawned_items_group.clear();
  group_size.clear();
  collider_size.clear();
}

void BiomeGenerator::GenerateBiomeObjects() {
  ClearBiomeObjects();
  if (!data) return;
  for (std::size_t index = 0; index < data->spawns.size(); ++index) {
    if (const BiomeSpawnData* group = data->spawns[index])
      SpawnBiomeGroup(*group, static_cast<int>(index));
  }
  // Rays later in this frame see the new objects where they stand.
  if (Engine::PhysicsWorld* physics = Engine::PhysicsWorld::Find(world())) {
    physics->SyncTransforms();
  }
}

int BiomeGenerator::GroupTarget(const BiomeSpawnData& spawn) const {
  const Engine::Collider* area = zone.Get();
  if (!area) return -1;
  const glm::vec3 size = area->bounds().Size();
  const float target = (size.x * size.z * spawn.density) / (spawn.variance * kTargetDivisor);
  // A variance of 0 asks for no objects rather than endless ones.
  if (!std::isfinite(target)) return -1;
  return Engine::Math::RoundToInt(target);
}

void BiomeGenerator::SpawnBiomeGroup(const BiomeSpawnData& spawn, int index) {
  Reseed(WrappingSum(seed, index));
  spawned_items_group.clear();
  const Engine::Collider* area = zone.Get();
  if (!area) return;
  const int target = GroupTarget(spawn);
  const float spacing = (kSpacingBase - spawn.variance) / spawn.density;
  const Engine::Aabb box = area->bounds();
  Engine::SceneObject* group = object().scene().CreateObject(spawn.name, &object());
  Engine::Random& random = Engine::Random::Shared();

  for (int attempt = 0; attempt < iterations; ++attempt) {
    // A group may end one above its target: the count is checked before each try.
    if (static_cast<std::int64_t>(spawned_items_group.size()) > target) break;
    const float x = random.Range(box.min.x, box.max.x);
    const float z = random.Range(box.min.z, box.max.z);
    glm::vec3 ground;
    if (!PhysicsTool::FindGroundPosition({x, box.Center().y, z}, floor_layer, ground,
                                         kGroundReach)) {
      continue;
    }
    const glm::vec3 point{x, ground.y, z};
    if (!IsInsideZone(point)) continue;
    const BiomeSpawn* pick = spawn.PickRandomTemplate();
    if (!pick || pick->template_.empty()) continue;

    const Engine::SceneObject* prototype = pick->template_.Get();
    const GeneratorObject* rules = prototype ? prototype->GetComponent<GeneratorObject>() : nullptr;
    float size = rules ? rules->size : kDefaultSize;
    const float size_group = rules ? rules->size_group : kDefaultSize;
    if (IsNearOther(point, size)) continue;
    if (!IsFitDensity(point, spacing, size_group)) continue;
    if (!PassesEdgeRules(rules, point, size)) continue;

    std::optional<glm::quat> turn;
    if (spawn.random_rotation) {
      const float degrees = random.Range(0.0f, 360.0f);
      turn = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
    }
    std::optional<float> scale;
    if (spawn.random_scale > kLeastScale) {
      scale = 1 + random.Range(-spawn.random_scale, spawn.random_scale);
    }

    Engine::SceneObject* instance = InstantiateTemplate(pick->template_, *group);
    if (!instance) continue;
    instance->transform().SetPosition(point);
    if (turn) instance->transform().SetRotation(*turn);
    if (scale) instance->transform().SetLocalScale(glm::vec3(*scale));
    if (!rules) size = PlacedSize(*instance);

    spawned_items.emplace_back(instance);
    spawned_items_group.emplace_back(instance);
    group_size[instance] = size_group;
    collider_size[instance] = size;
  }
}

Engine::SceneObject* BiomeGenerator::InstantiateTemplate(const Engine::TemplateRef& template_,
                                                         Engine::SceneObject& parent) {
  Engine::ContentDatabase* content = Engine::ContentDatabase::Current();
  return content ? content->Instantiate(template_, parent) : nullptr;
}

void BiomeGenerator::GenerateBiomeUID() {
  std::vector<UniqueID*> ids;
  for (const auto& child : object().Children()) {
    for (UniqueID* id : child->GetComponentsInChildren<UniqueID>(true)) ids.push_back(id);
  }
  UniqueID::ClearAll(ids);
  Reseed(seed);
  UniqueID::GenerateAll(ids);
}

void BiomeGenerator::SaveWorld() {
  if (SaveData* game = SaveData::Get()) game->world_seed = world_seed;
}

bool BiomeGenerator::AreObjectsGenerated() const { return object().ChildCount() > 1; }

bool BiomeGenerator::IsInsideZone(const glm::vec3& pos) const {
  const Engine::Collider* area = zone.Get();
  return area && glm::distance(area->ClosestPoint(pos), pos) <= kInsideTolerance;
}

bool BiomeGenerator::IsNearOther(const glm::vec3& pos, float size) const {
  for (const auto& item : spawned_items) {
    const Engine::SceneObject* other = item.Get();
    if (!other) continue;
    const float reach = collider_size.at(other) + size;
    if (glm::distance(other->transform().position(), pos) < reach) return true;
  }
  return false;
}

bool BiomeGenerator::IsFitDensity(const glm::vec3& pos, float density_dist, float size) const {
  for (const auto& item : spawned_items_group) {
    const Engine::SceneObject* other = item.Get();
    if (!other) continue;
    const float distance = glm::distance(other->transform().position(), pos);
    if (distance <= density_dist || distance <= group_size.at(other) + size) return false;
  }
  return true;
}

bool BiomeGenerator::IsNearEdge(const glm::vec3& pos, float size) const {
  if (size < kLeastEdgeSize) return false;
  // The boundary lies within `size` when a step of that length in some horizontal heading leaves
  // the zone.
  for (int probe = 0; probe < kEdgeProbes; ++probe) {
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(probe) / kEdgeProbes;
    const glm::vec3 step{std::cos(angle) * size, 0, std::sin(angle) * size};
    if (!IsInsideZone(pos + step)) return true;
  }
  return false;
}

bool BiomeGenerator::PassesEdgeRules(const GeneratorObject* rules, const glm::vec3& pos,
                                     float size) const {
  const GeneratorObjectType type = rules ? rules->type : GeneratorObjectType::Default;
  switch (type) {
    case GeneratorObjectType::AvoidEdge: return !IsNearEdge(pos, rules->edge_dist);
    case GeneratorObjectType::NearEdge:
      return IsNearEdge(pos, rules->edge_dist) && !IsNearEdge(pos, size);
    case GeneratorObjectType::Default: break;
  }
  return !IsNearEdge(pos, size);
}

}  // namespace Vessaro::Generator
