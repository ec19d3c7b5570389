/*
 * Plays through the life of a building ghost by injecting pointer, key and mouse events into the
 * running game, then reading back the ghost's tint, heading, placement check and stock cost. The
 * helpers turn ground points into pointer positions and search the live constructions for the
 * ghost and for house sites. The stages run in order on one game and share state: the wood count
 * taken at the start is the baseline for both the cancel and the placing, and the ghost left by
 * the Shift click is the one later moved over the bush.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/camera/the_camera.h"
#include "core/definitions/construction_data.h"
#include "core/definitions/item_data.h"
#include "core/input/the_controls.h"
#include "engine/physics/physics_world.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "play_driver.h"
#include "world/buildings/construction.h"
#include "world/inventory/inventory.h"
#include "world/placement/buildable.h"
#include "world/resources/gatherable.h"

namespace Vessaro::Play {
namespace {

// Without physics or terrain at the spot the height falls back to 0, and a point with no pointer
// position gives (0, 0).
glm::vec2 PointerAtGround(const PlayDriver& play, float x, float z) {
  const Engine::PhysicsWorld* physics = Engine::PhysicsWorld::Get();
  const float y = physics ? physics->TerrainHeight(x, z).value_or(0) : 0;
  return play.PointerOn(glm::vec3(x, y, z)).value_or(glm::vec2(0));
}

/// The tint the ghost's building shows.
glm::vec4 GhostColour(const Construction& ghost) {
  // The first renderer that has a material speaks for the whole building; -1 marks that none was
  // found and fails the tint checks.
  for (auto* renderer : ghost.object().GetComponentsInChildren<Engine::MeshRenderer>()) {
    if (renderer->MaterialCount() > 0) return renderer->GetMaterial(0).colour;
  }
  return glm::vec4(-1);
}

// Degrees about the vertical: facing +z gives 0, +x gives 90. The result jumps between 180 and
// -180, so differences must be wrapped.
float Heading(const Construction& ghost) {
  const glm::vec3 forward = ghost.object().transform().rotation() * glm::vec3(0, 0, 1);
  return glm::degrees(std::atan2(forward.x, forward.z));
}

int CountSites() {
  int sites = 0;
  for (Construction* building : Construction::GetAll().All()) {
    if (building->data && building->data->id == "house" && building->IsConstructing()) ++sites;
  }
  return sites;
}

// A ghost already killed counts as gone even if it is still listed.
Construction* Ghost() {
  for (Construction* building : Construction::GetAll().All()) {
    if (building->IsBuildMode() && !building->GetBuildable()->IsKilled()) return building;
  }
  return nullptr;
}

// A house's ghost: half-see-through white on free ground, red on a bush, turned by Z, free to
// cancel, and copied with Shift.
TEST(GhostPlay, AHouseGhostShowsWhereItMayStandTurnsCancelsAndCopies) {
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  Inventory* stock = Inventory::GetGlobal();
  const ItemData* wood = ItemData::Get("wood");
  stock->AddItem(wood, 30);
  const int wood_before = stock->CountItem(wood);
  ConstructionData* house = ConstructionData::Get("house");

  ASSERT_TRUE(Construction::CreateBuildMode(house));
  // This position is reused for the right click and the Shift placing, so the view must not move
  // before the bush stage.
  const glm::vec2 free = PointerAtGround(play, -10, 12);
  play.PointTo(free);
  play.Frames(3);
  Construction* ghost = Ghost();
  ASSERT_TRUE(ghost);
  EXPECT_TRUE(ghost->GetBuildable()->CheckIfCanBuild()) << "free ground";
  EXPECT_FLOAT_EQ(GhostColour(*ghost).a, 0.5f);
  EXPECT_GT(GhostColour(*ghost).g, 0.0f) << "white, not red";

  const float heading = Heading(*ghost);
  play.app().Inject(Engine::KeyEvent{Engine::Key::Z, true, false});
  play.Seconds(0.5f);
  play.app().Inject(Engine::KeyEvent{Engine::Key::Z, false, false});
  play.Frames(1);
  // Wrapping keeps a turn across the jump small: from 170 to -140 is -310 raw, but 50 here. Either
  // direction of turn passes.
  const float turned = std::remainder(Heading(*ghost) - heading, 360.0f);
  EXPECT_NEAR(std::abs(turned), 50, 8) << "100 degrees a second";

  // A right click drops the ghost and costs nothing.
  play.app().Inject(Engine::MouseButtonEvent{Engine::MouseButton::Right, true, free});
  play.Frames(1);
  play.app().Inject(Engine::MouseButtonEvent{Engine::MouseButton::Right, false, free});
  play.Frames(3);
  EXPECT_EQ(Ghost(), nullptr);
  EXPECT_EQ(stock->CountItem(wood), wood_before);
  EXPECT_EQ(TheControls::Get()->select_mode, SelectMode::Select);

  // With Shift held, placing leaves a new ghost of the same kind; the house is paid once.
  ASSERT_TRUE(Construction::CreateBuildMode(house));
  play.PointTo(free);
  play.Frames(3);
  // Counted with a ghost already up, as in the later counts, so the difference is the placed house
  // alone.
  const int sites = CountSites();
  play.app().Inject(Engine::KeyEvent{Engine::Key::LeftShift, true, false});
  ASSERT_TRUE(play.ClickAt(free.x, free.y));
  play.app().Inject(Engine::KeyEvent{Engine::Key::LeftShift, false, false});
  play.Frames(2);
  EXPECT_EQ(CountSites(), sites + 1);
  // Relies on wood being the first entry in the house's cost list.
  EXPECT_EQ(stock->CountItem(wood), wood_before - house->craft_items[0].quantity);
  Construction* copy = Ghost();
  ASSERT_TRUE(copy) << "Shift gives another ghost";
  EXPECT_EQ(copy->data, house);

  // Over a bush the ghost is red and a click places nothing.
  Gatherable* tree = nullptr;
  // With no break, the last matching node in the list is used.
  for (Gatherable* node : Gatherable::resource_list.All()) {
    if (node->GetItem() == wood) tree = node;
  }
  ASSERT_TRUE(tree);
  TheCamera::Get()->MoveToTarget(tree->object().transform().position());
  // Gives the camera time to arrive, since the pointer position below depends on the view.
  play.Seconds(2);
  const glm::vec2 on_tree = play.PointerOn(tree->object().transform().position()).value();
  play.PointTo(on_tree);
  play.Frames(3);
  EXPECT_FALSE(copy->GetBuildable()->CheckIfCanBuild());
  const glm::vec4 red = GhostColour(*copy);
  EXPECT_FLOAT_EQ(red.r, 0.9f);
  EXPECT_FLOAT_EQ(red.g, 0.0f);
  EXPECT_FLOAT_EQ(red.a, 0.5f);
  ASSERT_TRUE(play.ClickAt(on_tree.x, on_tree.y));
  EXPECT_TRUE(copy->IsBuildMode()) << "an invalid spot keeps the ghost";
  EXPECT_EQ(CountSites(), sites + 1);
}

}  // namespace
}  // namespace Vessaro::Play
