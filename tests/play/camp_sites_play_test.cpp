#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "colony_steps.h"
#include "core/camera/the_camera.h"
#include "core/definitions/construction_data.h"
#include "core/definitions/craft_data.h"
#include "core/game/the_game.h"
#include "engine/scene/scene_object.h"
#include "play_driver.h"
#include "world/buildings/construction.h"
#include "world/inventory/inventory.h"
#include "world/placement/buildable.h"

namespace Vessaro::Play {
namespace {

// A site placed anywhere about the camp is raised by the colony's own people within a day of
// play at speed 4 with long frames, as the long plays run it. A well by the square once stood
// paid for and untouched for days: its builder, sent to a slot a step away, swung about it
// for ever and never began.
struct Spot {
  const char* name;
  const char* building;
  float x;
  float z;
};

class SitePlaces : public ::testing::TestWithParam<Spot> {};

TEST_P(SitePlaces, ASitePlacedAboutTheCampIsFinishedWithinADay) {
  PlayDriver play({});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  ASSERT_TRUE(play.NewGame("Free", "Bagdad"));
  const Spot spot = GetParam();
  ConstructionData* data = ConstructionData::Get(spot.building);
  ASSERT_NE(data, nullptr);
  for (const ItemSet& cost : data->craft_items)
    Inventory::GetGlobal()->AddItem(cost.item, cost.quantity);
  TheCamera::Get()->MoveToTarget(Ground(spot.x, spot.z));
  play.Seconds(1);
  Construction* site = Construction::CreateBuildMode(data);
  ASSERT_NE(site, nullptr);
  // The pointer moves about the spot, a unit at a time, until the ghost shows it fits.
  std::optional<glm::vec2> fits;
  for (float reach = 0; reach <= 8 && !fits; reach += 1) {
    for (const glm::vec2 step :
         {glm::vec2(0), glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)}) {
      const std::optional<glm::vec2> at =
          play.PointerOn(Ground(spot.x + reach * step.x, spot.z + reach * step.y));
      if (!at) continue;
      play.PointTo(*at);
      play.Frames(3);
      if (site->GetBuildable()->CheckIfCanBuild()) {
        fits = at;
        break;
      }
    }
  }
  ASSERT_TRUE(fits) << "a " << spot.building << " fits near (" << spot.x << ", " << spot.z << ")";
  ASSERT_TRUE(play.ClickAt(fits->x, fits->y));
  ASSERT_TRUE(site->HasPaidCost() || site->CanPayBuildCost());

  const Engine::Handle<Engine::SceneObject> placed(&site->object());
  const glm::vec3 where = site->object().transform().position();
  TheGame::Get()->SetGameSpeedMultiplier(4);
  // A game day is 1500 such frames; a story that stops the clock meanwhile is answered.
  for (int frame = 0; frame < 1500 && placed && !site->IsCompleted(); ++frame) {
    play.app().Frame(0.1f, false);
    if (TheGame::Get()->paused_gameplay) play.AnswerStory(0);
  }
  ASSERT_TRUE(placed);
  EXPECT_TRUE(site->IsCompleted()) << "the " << spot.building << " at (" << where.x << ", "
                                   << where.z << ") still stands unbuilt a day on";
}

INSTANTIATE_TEST_SUITE_P(Bagdad, SitePlaces,
                         ::testing::Values(Spot{"WellByTheSquare", "well", -8, 4},
                                           Spot{"WellWest", "well", -20, 2},
                                           Spot{"WellSouth", "well", -4, -20},
                                           Spot{"WellByTheTents", "well", -12, -10},
                                           Spot{"HouseSouthEast", "house", 12, -14},
                                           Spot{"HouseNorthWest", "house", -10, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Vessaro::Play
