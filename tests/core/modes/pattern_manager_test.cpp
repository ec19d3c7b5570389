/*
 * Checks that the game mode stored in a save changes the authored need rates and mill speed
 * exactly once. The fixture supplies the authored values and two hooks, one lending the manager a
 * pointer to the mill speed and one recording a request for random techs. A start writes the mode
 * key if given, then activates a manager, which reads the save and rewrites the shared values in
 * place. Those values outlive a start, so each later mode must begin again from the authored
 * numbers.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "core/definitions/unit_data.h"
#include "core/game/game_links.h"
#include "core/modes/pattern_manager.h"
#include "core/save/save_fixture.h"
#include "engine/content/database.h"
#include "engine/scene/scene.h"

namespace Vessaro {
namespace {

/// Three needs of -2 an hour and a mill template whose workers work at speed 1.
class GameModes : public SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    for (auto [need, type] :
         {std::pair{&happiness_, AttributeType::Happiness},
          std::pair{&hunger_, AttributeType::Hunger}, std::pair{&thirst_, AttributeType::Thirst}}) {
      need->type = type;
      need->value_per_hour = need->value_per_hour_low = need->value_per_hour_threshold = -2;
      need->value_per_hour_extra_factory = -0.1f;
    }
    PatternManager::factory_work_speed = [this](Engine::SceneObject& object) -> float* {
      return object.CompareTag("Workshop") ? &mill_speed_ : nullptr;
    };
    // Both hooks are global and capture this fixture, so TearDown must clear them before it is
    // destroyed.
    GameLinks::Get().set_random_tech_num = [this](int count) { random_techs_ = count; };
  }
  void TearDown() override {
    PatternManager::factory_work_speed = {};
    GameLinks::Get() = {};
    SaveTest::TearDown();
  }

  /// A colony scene starts with the game's mode; none leaves the save without the key.
  PatternManager* Start(std::optional<int> pattern) {
    if (!SaveData::Get()) SaveData::NewGame("modes");
    if (pattern) SaveData::Get()->SetCustomInt("GamePattern", *pattern);
    // Cleared for every start, so an empty value afterwards means that this start asked for no
    // techs.
    random_techs_.reset();
    Engine::SceneObject* object = world_.CreateObject("Patterns");
    // Kept inactive while its lists are filled: the tests read the results straight after
    // activation, without a world step.
    object->SetActive(false);
    auto* manager = object->AddComponent<PatternManager>();
    manager->attributes = {&happiness_, &hunger_, &thirst_};
    manager->factorys = {Engine::TemplateRef{"workshops/mill"}};
    object->SetActive(true);
    return manager;
  }

  // Declared before the world, so it is destroyed after it.
  Engine::ContentDatabase content_{VESSARO_TEST_DATA "/modes"};
  Engine::World world_;
  AttributeData happiness_, hunger_, thirst_;
  float mill_speed_ = 1;
  std::optional<int> random_techs_;
};

TEST_F(GameModes, EachModeScalesTheAuthoredValuesOnce) {
  struct Case {
    std::optional<int> pattern;
    float happiness, hunger, thirst, mill;
    std::optional<int> techs;
  };
  // One after the other in one process, as a player starting game after game: nothing of an
  // earlier mode stays.
  const Case cases[] = {
      {std::nullopt, -2, -2, -2, 1, std::nullopt},
      {1, -0.9f, -0.9f, -2, 4, std::nullopt},
      {2, -3, -3, -3, 1, std::nullopt},
      {3, -2, -1, -1, 1, 5},
      {0, -2, -2, -2, 1, std::nullopt},
      {9, -2, -2, -2, 1, std::nullopt},
  };
  for (const Case& c : cases) {
    // A case without the key is traced as -1, though the manager is expected to report mode 0 for
    // it.
    SCOPED_TRACE(c.pattern.value_or(-1));
    SaveData::NewGame("modes");
    PatternManager* manager = Start(c.pattern);
    EXPECT_EQ(PatternManager::Get(), manager);
    EXPECT_EQ(static_cast<int>(manager->GamePattern), c.pattern.value_or(0));
    EXPECT_FLOAT_EQ(happiness_.value_per_hour, c.happiness);
    EXPECT_FLOAT_EQ(hunger_.value_per_hour, c.hunger);
    EXPECT_FLOAT_EQ(hunger_.value_per_hour_low, c.hunger);
    EXPECT_FLOAT_EQ(hunger_.value_per_hour_threshold, c.hunger);
    EXPECT_FLOAT_EQ(thirst_.value_per_hour, c.thirst);
    EXPECT_FLOAT_EQ(mill_speed_, c.mill);
    EXPECT_EQ(random_techs_, c.techs);
  }
}

TEST_F(GameModes, ReloadingAndReturningFromBattleDoNotCompound) {
  SaveData::NewGame("civ");
  Start(2);
  // These starts find the 2 still in the save. Four starts at 1.5 times each would give about
  // -10.1 if they compounded, not -3.
  for (int scene_start = 0; scene_start < 3; ++scene_start) Start(std::nullopt);
  EXPECT_FLOAT_EQ(hunger_.value_per_hour, -3);
  EXPECT_FLOAT_EQ(hunger_.value_per_hour_extra_factory, -0.15f);

  SaveData::NewGame("tower");
  Start(1);
  Start(1);
  // A second scaling on top of the first would give 16.
  EXPECT_FLOAT_EQ(mill_speed_, 4);
  EXPECT_FLOAT_EQ(thirst_.value_per_hour, -2);
}

}  // namespace
}  // namespace Vessaro
