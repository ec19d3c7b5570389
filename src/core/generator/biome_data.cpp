/*
 * Registers the fields of the landscape types with the schema and draws templates by weight for
 * the generator that scatters them.
 */
#include "core/generator/biome_data.h"

#include "engine/content/schema.h"
#include "engine/math/random.h"

namespace Vessaro::Generator {

void BiomeSpawn::Describe(Engine::Schema<BiomeSpawn>& schema) {
  schema.Field("template", &BiomeSpawn::template_).Field("probability", &BiomeSpawn::probability);
}

void BiomeSpawnData::Describe(Engine::Schema<BiomeSpawnData>& schema) {
  schema.Field("density", &BiomeSpawnData::density)
      .Field("variance", &BiomeSpawnData::variance)
      .Field("random_rotation", &BiomeSpawnData::random_rotation)
      .Field("random_scale", &BiomeSpawnData::random_scale)
      .Field("spawns", &BiomeSpawnData::spawns);
}

// Each weight takes a stretch of the total. With weights 1 and 3 and a roll of 2.5, the first
// entry fails and leaves 1.5, which the second covers. An empty list gives null.
const BiomeSpawn* BiomeSpawnData::PickRandomTemplate() const {
  float total = 0;
  for (const BiomeSpawn& entry : spawns) total += entry.probability;
  float roll = Engine::Random::Shared().Range(0.0f, total);
  for (const BiomeSpawn& entry : spawns) {
    if (entry.probability > roll) return &entry;
    roll -= entry.probability;
  }
  return nullptr;
}

void BiomeData::Describe(Engine::Schema<BiomeData>& schema) {
  schema.Field("id", &BiomeData::id).Field("spawns", &BiomeData::spawns);
}

}  // namespace Vessaro::Generator
