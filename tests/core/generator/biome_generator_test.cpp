/*
 * Generates landscapes from small groups of templates and checks how many objects are placed,
 * where they stand and whether a saved seed brings them back. The fixture authors the groups, and
 * Start builds a new world around them and runs the generator's first frame. The seed lives in
 * SaveData, outside that world, so a second Start with the same record repeats the first one. The
 * generator's children are its zone, followed by one parent object for each group in the order of
 * the groups.
 */
#include "core/generator/biome_generator.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/game/game_links.h"
#include "core/ids/unique_id.h"
#include "core/register_types.h"
#include "core/save/save_fixture.h"
#include "engine/content/database.h"
#include "engine/content/engine_types.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"

namespace Vessaro::Generator {
namespace {

constexpr int kFloorLayer = 9;

/// What a generated object is and where it stands.
struct Placed {
  std::string uid;
  glm::vec3 position;
  // Positions are compared exactly, without a tolerance, so a rebuilt world has to repeat the same
  // draws and the same arithmetic.
  bool operator==(const Placed&) const = default;
};

/// A flat floor on layer 9 and a generator whose zone is a child box around the origin; the
/// groups are authored in each test.
class WorldGenerator : public SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    Engine::RegisterEngineTypes();
    RegisterColonyTypes();
    content_ = std::make_unique<Engine::ContentDatabase>(VESSARO_TEST_DATA "/generator");
    GameLinks::Get() = {};
    // The new record has a world seed of 0, which stands until a generator running in Runtime mode
    // stores one.
    SaveData::NewGame("landscape");
    biome_.id = "test";
  }
  void TearDown() override {
    // The world goes first because its generator points to biome_, which is declared after world_
    // and would otherwise be destroyed before it.
    world_.reset();
    GameLinks::Get() = {};
    SaveTest::TearDown();
  }

  // The fixture owns the groups and the biome holds plain pointers to them. Each group has its own
  // allocation, so the returned reference stays good while more groups are added.
  BiomeSpawnData& AddGroup(std::string name, std::vector<BiomeSpawn> spawns) {
    auto& group = groups_.emplace_back(std::make_unique<BiomeSpawnData>());
    group->name = std::move(name);
    group->spawns = std::move(spawns);
    biome_.spawns.push_back(group.get());
    return *group;
  }

  /// A scene start: a new world holding the floor and the generator, up to its first frame.
  BiomeGenerator& Start(glm::vec2 zone_size, WorldGeneratorMode mode = WorldGeneratorMode::Runtime,
                        int iterations = 1000) {
    world_.reset();
    world_ = std::make_unique<Engine::World>();
    Engine::SceneObject* floor = world_->CreateObject("Floor");
    floor->SetLayer(kFloorLayer);
    // The box is 1 high and centred at -0.5, which puts its top, where objects land, at height 0.
    floor->transform().SetPosition({0, -0.5f, 0});
    auto* ground = floor->AddComponent<Engine::BoxCollider>();
    ground->size = {400, 1, 400};
    ground->Refresh();

    Engine::SceneObject* holder = world_->CreateObject("Generator");
    // Kept inactive until the fields are filled in; an active generator could start without its
    // data and zone.
    holder->SetActive(false);
    Engine::SceneObject* area = world_->CreateObject("Zone", holder);
    auto* box = area->AddComponent<Engine::BoxCollider>();
    // The second number of the zone size runs along z; the height of 10 lets the box reach 5 above
    // and below the floor.
    box->size = {zone_size.x, 10, zone_size.y};
    box->SetTrigger(true);
    auto* generator = holder->AddComponent<BiomeGenerator>();
    generator->data = &biome_;
    generator->mode = mode;
    generator->zone = box;
    generator->seed = 7;
    generator->iterations = iterations;
    holder->SetActive(true);
    // The first frame generates the world, so the caller gets a finished landscape when the mode
    // is Runtime.
    world_->Step(0);
    return *generator;
  }

  // Keeps the order in which the objects were placed, so comparing two results compares that order
  // as well. Every generated object must carry a UniqueID.
  static std::vector<Placed> Scatter(const BiomeGenerator& generator) {
    std::vector<Placed> placed;
    for (const auto& item : generator.spawned_items) {
      placed.push_back({item->GetComponent<UniqueID>()->uid, item->transform().position()});
    }
    return placed;
  }

  std::unique_ptr<Engine::ContentDatabase> content_;
  std::unique_ptr<Engine::World> world_;
  BiomeData biome_;
  std::vector<std::unique_ptr<BiomeSpawnData>> groups_;
};

float Horizontal(const glm::vec3& a, const glm::vec3& b) {
  return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

/// Horizontal distance from a point to the edge of an axis-aligned zone around the origin.
float EdgeDistance(const glm::vec3& p, glm::vec2 zone) {
  // In a 30 x 20 zone the point x = 12, z = 3 is min(15 - 12, 10 - 3) = 3 from the edge. A point
  // outside gives a negative number and so fails a lower bound.
  return std::min(zone.x / 2 - std::abs(p.x), zone.y / 2 - std::abs(p.z));
}

// The zone covers 100 x 50 = 5000 square units, and the target of 500 is one object for every ten
// of them. The test compares each pair of objects, since spacing has to hold between any two of
// one group and not just between neighbours in the list.
TEST_F(WorldGenerator, DefaultZoneGetsItsTargetPlusOneObjectsSpacedApart) {
  AddGroup("Pebbles", {{{"nature/pebble"}, 1}});
  BiomeGenerator& generator = Start({100, 50}, WorldGeneratorMode::Runtime, 20000);
  EXPECT_EQ(generator.GroupTarget(*groups_[0]), 500);
  // The count is checked before each try, so a group ends one past its target.
  ASSERT_EQ(generator.spawned_items.size(), 501u);

  const std::vector<Placed> placed = Scatter(generator);
  for (size_t i = 0; i < placed.size(); ++i) {
    EXPECT_LE(std::abs(placed[i].position.x), 50);
    EXPECT_LE(std::abs(placed[i].position.z), 25);
    EXPECT_NEAR(placed[i].position.y, 0, 1e-3f);
    for (size_t j = 0; j < i; ++j) {
      ASSERT_GT(glm::distance(placed[i].position, placed[j].position), 2);
    }
  }
  // Without a room of its own a pebble counts as big as its collider once placed.
  EXPECT_NEAR(generator.collider_size.at(generator.spawned_items[0].Get()),
              glm::length(glm::vec3(0.2f)), 1e-4f);
  EXPECT_EQ(generator.group_size.at(generator.spawned_items[0].Get()), 0.25f);
  ASSERT_EQ(generator.object().ChildCount(), 2u);
  EXPECT_EQ(generator.object().Child(1)->name(), "Pebbles");
}

// The first two cases fall on halves: 1250 / 500 = 2.5 goes down to 2 and 1750 / 500 = 3.5 goes up
// to 4. A variance of 0 would divide by zero and gives -1 instead. A target of 0 would not do
// there, since a group ends one past its target and would still place one object.
TEST_F(WorldGenerator, TargetRoundsHalfToEvenAndZeroVarianceGivesNothing) {
  struct Case {
    float density, variance;
    int target;
  };
  // A 10 x 10 zone: target = 100 x density / (variance x 10).
  const Case cases[] = {{12.5f, 50, 2}, {17.5f, 50, 4}, {50, 50, 10}, {50, 0, -1}, {0, 0, -1}};
  BiomeSpawnData& group = AddGroup("Trees", {{{"nature/tree"}, 1}});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.density << " / " << c.variance);
    // The biome points to this same group, so the next Start sees the new values.
    group.density = c.density;
    group.variance = c.variance;
    BiomeGenerator& generator = Start({10, 10});
    EXPECT_EQ(generator.GroupTarget(group), c.target);
    if (c.target < 0) {
      EXPECT_TRUE(generator.spawned_items.empty());
    }
  }
}

TEST_F(WorldGenerator, SavedSeedRebuildsTheSameWorldAndANewGameDiffers) {
  std::vector<std::string> panel;
  GameLinks::Get().show_black_panel = [&](bool instant) {
    panel.emplace_back(instant ? "show at once" : "show");
  };
  GameLinks::Get().hide_black_panel = [&](bool instant) {
    panel.emplace_back(instant ? "hide at once" : "hide");
  };
  AddGroup("Trees", {{{"nature/tree"}, 1}, {{"nature/boulder"}, 1}});
  AddGroup("Pebbles", {{{"nature/pebble"}, 1}}).random_rotation = true;

  BiomeGenerator& first = Start({60, 40});
  const std::int32_t seed = SaveData::Get()->world_seed;
  EXPECT_NE(seed, 0);
  EXPECT_EQ(first.world_seed, seed);
  // The panel covers the screen at once before generation and is then hidden with a fade.
  EXPECT_EQ(panel, (std::vector<std::string>{"show at once", "hide"}));
  EXPECT_FALSE(first.zone->enabled());
  const std::vector<Placed> world = Scatter(first);
  ASSERT_GT(world.size(), 50u);
  std::set<std::string> ids;
  for (const Placed& item : world) {
    EXPECT_TRUE(item.uid.starts_with("tree_") || item.uid.starts_with("boulder_") ||
                item.uid.starts_with("pebble_"))
        << item.uid;
    ids.insert(item.uid);
  }
  // A set drops duplicates, so equal sizes mean that no uid was given twice.
  EXPECT_EQ(ids.size(), world.size());

  // Draws elsewhere between the starts change nothing: the generator reseeds.
  Engine::Random::Shared().Seed(12345);
  BiomeGenerator& again = Start({60, 40});
  EXPECT_EQ(Scatter(again), world);
  EXPECT_EQ(SaveData::Get()->world_seed, seed);

  // Rebuilding in place keeps the zone and replaces the objects.
  again.GenerateRandomWorld(seed);
  EXPECT_EQ(Scatter(again), world);
  // Zone, Trees and Pebbles: the parents of the first generation are gone and not merely emptied.
  EXPECT_EQ(again.object().ChildCount(), 3u);
  EXPECT_EQ(again.object().Child(0)->name(), "Zone");

  // A new record has no seed yet, so the generator has to draw and store another one.
  SaveData::NewGame("landscape");
  BiomeGenerator& fresh = Start({60, 40});
  EXPECT_NE(SaveData::Get()->world_seed, seed);
  EXPECT_NE(Scatter(fresh), world);
}

// The two seeds are added in 32 bits: 2147483647 + 2 = 2147483649, less 4294967296 gives
// -2147483647. The sum has to be made so that it wraps, as overflow of plain signed addition is
// undefined in C++.
TEST_F(WorldGenerator, SeedSumsWrapAround) {
  AddGroup("Trees", {{{"nature/tree"}, 1}});
  BiomeGenerator& generator = Start({20, 20});
  generator.original_seed = 2147483647;
  generator.GenerateRandomWorld(2);
  EXPECT_EQ(generator.seed, -2147483647);
  EXPECT_FALSE(generator.spawned_items.empty());
}

TEST_F(WorldGenerator, EdgeRulesMeasureTheHorizontalDistanceToTheBoundary) {
  struct Case {
    const char* template_;
    float nearest, farthest;  // allowed distances to the edge
  };
  const Case cases[] = {
      {"nature/reed", 0.5f, 3},    // near the edge, yet clear of it by its size
      {"nature/shrub", 4, 100},    // kept 4 units in
      {"nature/tree", 0.5f, 100},  // clear of the edge by its size
      {"nature/pebble", 0.25f, 100},
  };
  // No point of this zone is more than 10 from the edge, so a farthest distance of 100 sets no
  // limit.
  const glm::vec2 zone{30, 20};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.template_);
    // The biome's pointers are cleared together with the groups they point to, or the next Start
    // would read destroyed groups.
    biome_.spawns.clear();
    groups_.clear();
    AddGroup("Group", {{{c.template_}, 1}});
    BiomeGenerator& generator = Start(zone);
    ASSERT_GT(generator.spawned_items.size(), 5u);
    for (const Placed& item : Scatter(generator)) {
      const float edge = EdgeDistance(item.position, zone);
      EXPECT_GE(edge, c.nearest - 1e-3f) << item.position.x << ", " << item.position.z;
      EXPECT_LE(edge, c.farthest + 1e-3f) << item.position.x << ", " << item.position.z;
    }
  }
}

// Spacing of more than 2 applies within a group. Between groups the sizes alone count: two trees
// of 0.5 may come as near as 1, and the test wants at least one pair nearer than 2 to show that
// the wider spacing was not applied.
TEST_F(WorldGenerator, LaterGroupsKeepClearOfEarlierOnesOnlyBySize) {
  AddGroup("First", {{{"nature/tree"}, 1}});
  AddGroup("Second", {{{"nature/tree"}, 1}});
  BiomeGenerator& generator = Start({40, 40});
  const auto& items = generator.spawned_items;
  // Child 0 is the zone, so child 1 is the first group. Groups are placed one after the other, so
  // its objects are the first ones in spawned_items.
  const size_t first_count = generator.object().Child(1)->ChildCount();
  ASSERT_GT(first_count, 0u);
  float closest = 1e9f;
  for (size_t i = first_count; i < items.size(); ++i) {
    for (size_t j = 0; j < first_count; ++j) {
      closest = std::min(
          closest, Horizontal(items[i]->transform().position(), items[j]->transform().position()));
    }
  }
  EXPECT_GE(closest, 1.0f);  // size 0.5 + 0.5
  EXPECT_LT(closest, 2.0f);  // nearer than the spacing within a group
}

// A random scale of 0.2 allows factors from 0.8 to 1.2, with one factor for the three axes. A turn
// about the vertical leaves the up vector as it was, so its y stays 1.
TEST_F(WorldGenerator, RandomScaleIsUniformAndRotationTurnsOnlyAboutUp) {
  BiomeSpawnData& group = AddGroup("Trees", {{{"nature/tree"}, 1}});
  group.random_scale = 0.2f;
  group.random_rotation = true;
  BiomeGenerator& generator = Start({40, 40});
  ASSERT_FALSE(generator.spawned_items.empty());
  bool varied = false;
  for (const auto& item : generator.spawned_items) {
    const glm::vec3 scale = item->transform().localScale();
    EXPECT_GE(scale.x, 0.8f - 1e-5f);
    EXPECT_LE(scale.x, 1.2f + 1e-5f);
    EXPECT_EQ(scale.x, scale.y);
    EXPECT_EQ(scale.x, scale.z);
    const glm::vec3 up = item->transform().up();
    EXPECT_NEAR(up.y, 1, 1e-4f);
    // Without this, a generator that left every scale at 1 would pass the bounds above.
    varied = varied || std::abs(scale.x - 1) > 0.01f;
  }
  EXPECT_TRUE(varied);
}

// In Editor mode the first frame makes no objects and no group parents, and it stores no seed; the
// zone is the one child left.
TEST_F(WorldGenerator, EditorModeOnlySwitchesTheZoneOff) {
  AddGroup("Trees", {{{"nature/tree"}, 1}});
  BiomeGenerator& generator = Start({40, 40}, WorldGeneratorMode::Editor);
  EXPECT_TRUE(generator.spawned_items.empty());
  EXPECT_EQ(generator.object().ChildCount(), 1u);
  EXPECT_FALSE(generator.zone->enabled());
  EXPECT_EQ(SaveData::Get()->world_seed, 0);
}

TEST_F(WorldGenerator, AScenePlacesItsGeneratorInYaml) {
  world_ = std::make_unique<Engine::World>();
  // The database also serves as the source of scenes, so it has to live as long as this world;
  // TearDown resets the world first.
  world_->SetSceneSource(content_.get());
  ASSERT_TRUE(world_->LoadScene("Grove"));
  // Loading takes effect with a step and the generator needs a frame after it, so a few empty
  // frames are run.
  for (int frame = 0; frame < 3; ++frame) world_->Step(0);
  Engine::SceneObject* landscape = world_->scene().Find("Landscape");
  ASSERT_NE(landscape, nullptr);
  auto* generator = landscape->GetComponent<BiomeGenerator>();
  EXPECT_EQ(generator->mode, WorldGeneratorMode::Runtime);
  // 40 x 40 x 50 / 500 = 160, and one more at most.
  EXPECT_GT(generator->spawned_items.size(), 100u);
  EXPECT_LE(generator->spawned_items.size(), 161u);
  EXPECT_NE(SaveData::Get()->world_seed, 0);
}

// Weights 1, 3 and 0 add up to 4, so the first template should come up in a quarter of the draws.
// Over 20000 draws the share strays by about 0.003, which leaves the tolerance of 0.02 wide. A
// group without templates gives null, which callers have to expect.
TEST(BiomeSpawnData, PicksByWeightAndNeverAWeightOfZero) {
  BiomeSpawnData group;
  group.spawns = {{{"a"}, 1}, {{"b"}, 3}, {{"c"}, 0}};
  Engine::Random::Shared().Seed(99);
  int first = 0;
  constexpr int kDraws = 20000;
  for (int draw = 0; draw < kDraws; ++draw) {
    const BiomeSpawn* pick = group.PickRandomTemplate();
    ASSERT_NE(pick, nullptr);
    ASSERT_NE(pick->template_.path, "c");
    first += pick->template_.path == "a";
  }
  EXPECT_NEAR(static_cast<float>(first) / kDraws, 0.25f, 0.02f);

  group.spawns.clear();
  EXPECT_EQ(group.PickRandomTemplate(), nullptr);
}

}  // namespace
}  // namespace Vessaro::Generator

namespace Vessaro::Generator {
namespace {

/// The shipped Baghdad landscape on a 160 x 160 zone: every group reaches about its aim.
class ShippedLandscape : public WorldGenerator {
 protected:
  // The base has to run first: it registers the types and opens its own test content, which is
  // then replaced here.
  void SetUp() override {
    WorldGenerator::SetUp();
    content_ = std::make_unique<Engine::ContentDatabase>(VESSARO_SOURCE_DIR "/content");
  }
};

TEST_F(ShippedLandscape, BaghdadGroupsFillTheirZone) {
  BiomeData* bagdad = content_->Load<BiomeData>("Data_en/biomes/bagdad");
  ASSERT_NE(bagdad, nullptr);
  // The groups are taken over by pointer from the loaded biome, so content_ must stay as it is
  // while the generator works.
  biome_.spawns = bagdad->spawns;
  BiomeGenerator& generator = Start({160, 160});
  ASSERT_EQ(generator.object().ChildCount(), bagdad->spawns.size() + 1);
  for (size_t index = 0; index < bagdad->spawns.size(); ++index) {
    const BiomeSpawnData& group = *bagdad->spawns[index];
    SCOPED_TRACE(group.name);
    const Engine::SceneObject& placed = *generator.object().Child(index + 1);
    EXPECT_EQ(placed.name(), group.name);
    const int target = generator.GroupTarget(group);
    // Crowding may turn tries down, so a tenth may be missing; the upper bound is the usual one
    // past the target. A target of 2560, for example, allows 2304 to 2561 objects.
    EXPECT_GE(static_cast<int>(placed.ChildCount()), target * 9 / 10);
    EXPECT_LE(static_cast<int>(placed.ChildCount()), target + 1);
  }
}

}  // namespace
}  // namespace Vessaro::Generator
