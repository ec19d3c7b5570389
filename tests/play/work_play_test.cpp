#include <gtest/gtest.h>

#include "core/definitions/construction_data.h"
#include "play_driver.h"
#include "world/buildings/construction.h"

namespace Vessaro::Play {
namespace {

// A new colony's people take up the work of a building site by themselves.
TEST(WorkPlay, TheColonistsRaiseAHousePlacedNearTheSquare) {
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  ConstructionData* house = ConstructionData::Get("house");
  ASSERT_TRUE(house);
  Construction* site = Construction::Create(house, glm::vec3(-10, 3.4f, 12));
  ASSERT_TRUE(site);
  site->OnPlaced();
  ASSERT_TRUE(site->IsConstructing()) << "the colony stock pays a house";
  play.Seconds(25);
  EXPECT_GT(site->GetProgress(), 0.0f) << "a builder came and worked";
}

}  // namespace
}  // namespace Vessaro::Play
