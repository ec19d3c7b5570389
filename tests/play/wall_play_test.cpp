/*
 * Plays a wall drag through the running game: the building's information is opened, its start
 * button clicked, and the press, the moves and the release are injected as pointer events at
 * screen points worked out from ground positions. The outcome is read from the world and not from
 * the screen, by counting placed walls and the stone left in stock. The same path is then dragged
 * again to show that the tool no longer answers.
 */
#include <gtest/gtest.h>

#include "core/definitions/construction_data.h"
#include "core/definitions/item_data.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"
#include "play_driver.h"
#include "ui/build/build_panel.h"
#include "world/buildings/construction.h"
#include "world/inventory/inventory.h"

namespace Vessaro::Play {
namespace {

/// Where the pointer goes to point at the ground at (x, z).
glm::vec2 PointerAt(const PlayDriver& play, float x, float z) {
  const Engine::PhysicsWorld* physics = Engine::PhysicsWorld::Get();
  const float y = physics ? physics->TerrainHeight(x, z).value_or(0) : 0;
  // A ground point with no place on screen falls back to the screen point (0, 0), and without a
  // terrain height the ground is taken to lie at 0.
  return play.PointerOn(glm::vec3(x, y, z)).value_or(glm::vec2(0));
}

int CountWalls() {
  int walls = 0;
  for (Construction* building : Construction::GetAll().All()) {
    // Walls still in build mode are left out, so a segment that is only being positioned does not
    // count as laid.
    if (building->data && building->data->id == "wall" && !building->IsBuildMode()) ++walls;
  }
  return walls;
}

// The catalogue's wall, dragged 15 units: a segment every 7 units, each paid once.
TEST(WallPlay, ADragOfFifteenUnitsLaysTwoPaidSegments) {
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  Inventory* stock = Inventory::GetGlobal();
  const ItemData* stone = ItemData::Get("stone");
  stock->AddItem(stone, 20);
  // Counted after the gift of 20, so the checks below hold whatever stone the scene started with.
  const int before = stock->CountItem(stone);

  BuildInfoPanel::Get()->ShowBuilding(ConstructionData::Get("wall"));
  play.Seconds(0.5f);
  ASSERT_TRUE(play.Click("Start"));
  play.Seconds(0.2f);

  const glm::vec2 from = PointerAt(play, -12, 12);
  play.PointTo(from);
  play.Frames(2);
  play.app().Inject(Engine::MouseButtonEvent{Engine::MouseButton::Left, true, from});
  play.Frames(2);
  // The pointer moves one unit at a time from x = -12 to x = 3, with two frames after each move so
  // that the game sees the drag grow. 15 units hold two whole lengths of 7, and the last unit lays
  // nothing.
  for (int step = 1; step <= 15; ++step) {
    play.app().Inject(Engine::PointerMoveEvent{PointerAt(play, -12.0f + step, 12), glm::vec2(0)});
    play.Frames(2);
  }
  const glm::vec2 to = PointerAt(play, 3, 12);
  play.app().Inject(Engine::MouseButtonEvent{Engine::MouseButton::Left, false, to});
  play.Frames(3);

  EXPECT_EQ(CountWalls(), 2);
  EXPECT_EQ(stock->CountItem(stone), before - 2 * 2) << "each segment costs one wall";

  // The tool stands down: a later drag in select mode lays nothing.
  play.app().Inject(Engine::MouseButtonEvent{Engine::MouseButton::Left, true, from});
  play.Frames(2);
  play.PointTo(to);
  play.Frames(2);
  play.app().Inject(Engine::MouseButtonEvent{Engine::MouseButton::Left, false, to});
  play.Frames(3);
  EXPECT_EQ(CountWalls(), 2);
  EXPECT_EQ(stock->CountItem(stone), before - 4);
}

}  // namespace
}  // namespace Vessaro::Play
