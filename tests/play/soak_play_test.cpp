#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "core/definitions/construction_data.h"
#include "core/definitions/item_data.h"
#include "core/game/the_game.h"
#include "core/save/save_data.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/ui_system.h"
#include "play_driver.h"
#include "ui/build/build_panel.h"
#include "ui/widgets/craft_slot.h"
#include "units/actions/action_basic.h"
#include "units/characters/character.h"
#include "units/colonists/colonist.h"
#include "units/movement/character_pathfind.h"
#include "units/soldiers/soldier.h"
#include "world/buildings/construction.h"
#include "world/inventory/inventory.h"

namespace Vessaro::Play {
namespace {

// Long play in each mode with a save and a load every day. After each load the colony must be
// the one that was saved: its stock, people, buildings, research, quests and cities. Nobody may
// stand still for days on end, and the memory the game holds must not keep growing. The tests
// play a few days; VESSARO_SOAK_DAYS asks for more.

constexpr int kShortDays = 1;
/// The fastest clock a player can have; a frame is the longest the game gives the simulation.
constexpr float kSpeed = 4;
constexpr float kFrameTime = 0.1f;
/// Only every so many frames is drawn: the days are played for what happens, not how it looks.
constexpr int kDrawEvery = 300;
/// Every so many frames the player touches a key that does nothing on its own.
constexpr int kPresentEvery = 600;
/// Game hours after which a colonist that has not moved counts as stuck.
constexpr float kStuckHours = 36;
constexpr const char* kSaveName = "soak";

using Facts = std::map<std::string, std::string>;

/// What a load must bring back, as named facts that can be compared and listed.
Facts Colony() {
  Facts facts;
  const SaveData* data = SaveData::Get();
  if (!data) return facts;
  facts["day"] = std::to_string(data->day);
  for (const auto& [id, count] : Inventory::GetGlobalData().items)
    facts["stock/" + id] = std::to_string(count);
  if (const InventoryData* barrack = data->inventories.Find(SaveData::kGlobalBarrackInventory)) {
    for (const auto& [id, count] : barrack->items) facts["barrack/" + id] = std::to_string(count);
  }
  // What the colonists carry and the buildings hold counts as stock too.
  for (const auto& [key, inventory] : data->inventories) {
    if (key == SaveData::kGlobalInventory || key == SaveData::kGlobalBarrackInventory) continue;
    for (const auto& [id, count] : inventory.items)
      facts[fmt::format("held/{}/{}", key, id)] = std::to_string(count);
  }
  int people = 0;
  for (Colonist* colonist : Colonist::GetAll().Snapshot()) {
    if (colonist->IsDead()) continue;
    ++people;
    facts["colonist/" + colonist->UID()] = "alive";
  }
  for (Soldier* soldier : Soldier::GetAll().Snapshot()) {
    if (!soldier->IsDead()) facts["soldier/" + soldier->UID()] = "alive";
  }
  facts["people"] = std::to_string(people);
  for (Construction* building : Construction::GetAll().Snapshot()) {
    const SaveConstructionData* record = building->SData();
    facts["building/" + building->UID()] = fmt::format(
        "{} built={}", building->data ? building->data->id : "?", record ? record->built : false);
  }
  for (const auto& [id, progress] : data->tech_progress)
    facts["research/" + id] = fmt::format("{:.3f}", progress);
  for (const auto& [id, level] : data->tech_completed)
    facts["researched/" + id] = std::to_string(level);
  for (const auto& [id, status] : data->quest_data.quests_status)
    facts["quest/" + id] = std::to_string(status);
  for (const auto& [id, value] : data->quest_data.quests_progress)
    facts["quest-progress/" + id] = std::to_string(value);
  for (const auto& [id, city] : data->citys) {
    facts["city/" + id] = fmt::format(
        "{} attack={} defence={} relation={} limit={} allies={} wars={}", city.owner.value_or("-"),
        city.attack, city.defence, city.relationshipWithPlayer, city.CityDailySpendingLimit,
        fmt::join(city.allys, ","), fmt::join(city.waring, ","));
  }
  return facts;
}

std::string Differences(const Facts& saved, const Facts& loaded) {
  std::string out;
  for (const auto& [key, value] : saved) {
    auto found = loaded.find(key);
    if (found == loaded.end()) {
      out += fmt::format("  {}: {} before, gone after the load\n", key, value);
    } else if (found->second != value) {
      out += fmt::format("  {}: {} before, {} after the load\n", key, value, found->second);
    }
  }
  for (const auto& [key, value] : loaded) {
    if (!saved.contains(key)) out += fmt::format("  {}: new after the load ({})\n", key, value);
  }
  return out;
}

/// Resident memory of this process, in MiB.
double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

/// Where each colonist last moved or changed what it does, and when.
class StuckWatch {
 public:
  /// The uid of a colonist that has stood in one place at one action for `kStuckHours` while
  /// neither asleep, idle nor at work on its target, or "".
  std::string Check(float now) {
    std::string stuck;
    for (Colonist* colonist : Colonist::GetAll().Snapshot()) {
      if (colonist->IsDead()) continue;
      const glm::vec3 at = colonist->object().transform().position();
      const Character* body = colonist->GetCharacter();
      if (!body) continue;
      const ActionBasic* action = body->GetAction();
      const std::string doing = action ? action->id : "nothing";
      // Sleeping, working a target it has reached, or having nothing to do (no work of the kinds
      // it is given) are good reasons to stand still; waiting for good to go somewhere is not.
      const bool excused =
          !action || body->IsSleeping() || (body->GetCurrentAction() && !body->IsMoving());
      auto [seen, fresh] = seen_.try_emplace(colonist->UID(), Seen{at, doing, now});
      if (fresh) continue;
      if (excused || glm::distance(at, seen->second.at) > 0.25f || doing != seen->second.doing) {
        seen->second = Seen{at, doing, now};
      } else if (now - seen->second.since > kStuckHours) {
        stuck = fmt::format(
            "colonist {} has stood at ({:.1f}, {:.1f}, {:.1f}) doing {} since hour {:.0f}",
            seen->first, at.x, at.y, at.z, doing, seen->second.since);
        if (const CharacterPathfind* path = body->GetPathfind()) {
          const glm::vec3 to = path->GetFinalTarget();
          const glm::vec3 found = path->GetFinalDestination();
          stuck += fmt::format(
              ", on its way to ({:.1f}, {:.1f}, {:.1f}), path found to ({:.1f}, {:.1f}, {:.1f}), "
              "target {}, path {}, finding {}",
              to.x, to.y, to.z, found.x, found.y, found.z, path->HasTarget(), path->HasPath(),
              path->IsCalculating());
        }
      }
    }
    return stuck;
  }

 private:
  struct Seen {
    glm::vec3 at;
    std::string doing;
    float since;
  };
  std::map<std::string, Seen> seen_;
};

/// Plays until `done`, answering the story as it comes; false when the game waits on nothing.
template <typename Done>
bool PlayUntil(PlayDriver& play, std::mt19937& random, StuckWatch& watch, Done done,
               std::string& stuck) {
  int unanswered = 0;
  for (int frame = 0; !done(); ++frame) {
    if (frame > 40000) {
      stuck = "the clock does not move on";
      return false;
    }
    // A player sits at the game: a colony left alone for minutes on end loses heart, and its
    // people would die of it on the first day.
    if (frame % kPresentEvery == 0)
      play.app().Inject(Engine::KeyEvent{Engine::Key::LeftShift, true, false});
    if (frame % kPresentEvery == 1)
      play.app().Inject(Engine::KeyEvent{Engine::Key::LeftShift, false, false});
    play.app().Frame(kFrameTime, frame % kDrawEvery == 0);
    if (frame % 10 != 0) continue;
    if (TheGame::Get()->paused_gameplay) {
      if (play.AnswerStory(random())) {
        unanswered = 0;
      } else if (++unanswered > 300) {
        stuck = "the story holds the clock with nothing to answer";
        return false;
      }
    }
    stuck = watch.Check(SaveData::Get()->GetTotalTime());
    if (!stuck.empty()) return false;
  }
  return true;
}

/// Gives the colony something to carry across the loads, as a player's first minutes would: more
/// goods and a house to build.
void StartSomething(PlayDriver& play) {
  Inventory* stock = Inventory::GetGlobal();
  ASSERT_NE(stock, nullptr);
  for (const char* id : {"wood", "stone", "food_water"}) stock->AddItem(ItemData::Get(id), 40);

  ASSERT_TRUE(play.Click("Build"));
  play.Seconds(0.5f);
  std::optional<glm::vec2> house;
  for (const auto& icon : BuildPanel::Get()->icon_list) {
    if (icon && icon->object().activeInHierarchy() && icon->GetItem() &&
        icon->GetItem()->id == "house")
      house = play.app().ui().ScreenPointOf(icon->object());
  }
  ASSERT_TRUE(house);
  ASSERT_TRUE(play.ClickAt(house->x, house->y));
  play.Seconds(0.5f);
  ASSERT_TRUE(play.Click("Start"));
  play.Seconds(0.5f);
  ASSERT_TRUE(play.ClickAt(700, 450));
  play.Seconds(0.5f);
}

struct Mode {
  const char* button;
  int pattern;
};

class SoakPlay : public ::testing::TestWithParam<Mode> {};

TEST_P(SoakPlay, EachDaySavesAndLoadsTheSameColonyWithNobodyStuckAndLevelMemory) {
  const char* asked = std::getenv("VESSARO_SOAK_DAYS");
  const int days = asked && *asked ? std::atoi(asked) : kShortDays;
  PlayDriver play({});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";

  // A new game in this mode, from the start menu, in the first city.
  ASSERT_TRUE(play.NewGame(GetParam().button, "Bagdad"));
  ASSERT_EQ(SaveData::Get()->GetCustomInt("GamePattern"), GetParam().pattern);
  StartSomething(play);
  if (HasFatalFailure()) return;

  StuckWatch watch;
  std::mt19937 random(static_cast<unsigned>(GetParam().pattern));
  std::vector<double> memory;
  const int first_day = SaveData::Get()->day;
  for (int day = first_day; day < first_day + days; ++day) {
    SCOPED_TRACE(fmt::format("day {}", day));
    TheGame::Get()->SetGameSpeedMultiplier(kSpeed);
    std::string stuck;
    // On to midday of the next day, so that the save is not the autosave of midnight.
    ASSERT_TRUE(PlayUntil(
        play, random, watch,
        [&] { return SaveData::Get()->day > day && SaveData::Get()->day_time >= 12; }, stuck))
        << stuck;

    // Stopped, so that nothing moves between the save and the comparison.
    TheGame::Get()->SetGameSpeedMultiplier(0);
    play.Frames(1);
    const Facts saved = Colony();
    ASSERT_TRUE(TheGame::Get()->Save(kSaveName));
    ASSERT_TRUE(TheGame::Load(kSaveName));
    play.Frames(1);  // the scene is read again
    ASSERT_NE(TheGame::Get(), nullptr);
    TheGame::Get()->SetGameSpeedMultiplier(0);
    play.Frames(2);  // its saved objects come back
    EXPECT_EQ(Differences(saved, Colony()), "");
    if (day == first_day) {
      ASSERT_NE(saved.at("people"), "0") << "the colony has people to carry across the loads";
    }
    memory.push_back(ResidentMiB());
    const auto count = [&](std::string_view kind) {
      return std::ranges::count_if(saved,
                                   [&](const auto& fact) { return fact.first.starts_with(kind); });
    };
    std::fprintf(stderr,
                 "soak %s: day %d saved and loaded, %zu facts alike (%s people, %td soldiers, %td "
                 "buildings, %td goods, %td researched, %td quests), %.0f MiB resident\n",
                 GetParam().button, day, saved.size(), saved.at("people").c_str(),
                 count("soldier/"), count("building/"), count("stock/"), count("researched/"),
                 count("quest/"), memory.back());
  }
  std::string figures;
  for (double mib : memory) figures += fmt::format(" {:.0f}", mib);
  std::fprintf(stderr, "soak %s: %d days, resident MiB by day:%s\n", GetParam().button, days,
               figures.c_str());
#if !defined(__SANITIZE_ADDRESS__)
  // Memory may step up as the colony first meets something new, but over the second half of a
  // long run it stays where it is.
  if (memory.size() >= 10) {
    const double halfway = memory[memory.size() / 2];
    EXPECT_LT(memory.back() - halfway, 16) << "resident memory grows day by day:" << figures;
  }
#endif
}

INSTANTIATE_TEST_SUITE_P(Modes, SoakPlay,
                         ::testing::Values(Mode{"Free", 0}, Mode{"TowerDefense", 1},
                                           Mode{"Civilization", 2}, Mode{"TradeTycoon", 3}),
                         [](const auto& info) { return std::string(info.param.button); });

}  // namespace
}  // namespace Vessaro::Play
