/*
 * Writes a tower template as YAML, instantiates it twice in one world and checks that the authored
 * values reach the components and that queries tell the copies apart. The component types are
 * registered before the database builds anything from the template. The copies stand at x -20 and
 * x 20, so a small probe at one of them cannot meet the other.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/database.h"
#include "engine/content/engine_types.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "engine/storage/temp_folder.h"

namespace Engine {
namespace {

// The parent folder is made first because an ofstream creates files but not folders. The stream is
// a temporary, so the text is flushed and the file closed before the function returns.
void Write(const TempFolder& folder, const std::string& relative, const std::string& text) {
  std::filesystem::path path = folder.File(relative);
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// A watchtower template with a solid body, a trigger for its reach, an obstacle and a guard who
// walks: every authored value must arrive, and every copy must collide on its own.
TEST(PhysicsContent, TemplatesAuthorCollidersObstaclesAndAgents) {
  RegisterEngineTypes();
  TempFolder folder;
  Write(folder, "templates/tower.yaml",
        "layer: 4\n"
        "components:\n"
        "  BoxCollider: {size: [2, 6, 2], center: [0, 3, 0]}\n"
        "  NavMeshObstacle: {shape: 1, radius: 1.5, height: 6, center: [0, 3, 0]}\n"
        "children:\n"
        "  Reach: {components: {SphereCollider: {radius: 8, is_trigger: true}}}\n"
        "  Guard:\n"
        "    position: [3, 0, 0]\n"
        "    components:\n"
        "      CapsuleCollider: {radius: 0.4, height: 1.8, center: [0, 0.9, 0]}\n"
        "      NavAgent: {speed: 2.5, stopping_distance: 0.5, avoidance: true}\n");
  World world;
  ContentDatabase content(folder.Path());
  SceneObject* west =
      content.Instantiate("tower", world.scene(), {-20, 0, 0}, glm::quat(1, 0, 0, 0));
  SceneObject* east =
      content.Instantiate("tower", world.scene(), {20, 0, 0}, glm::quat(1, 0, 0, 0));
  ASSERT_NE(west, nullptr);
  ASSERT_NE(east, nullptr);
  PhysicsWorld& physics = *PhysicsWorld::Get(world);
  // No step runs in this test, so moved poses are taken up here, before the first query.
  physics.SyncTransforms();

  auto* body = east->GetComponent<BoxCollider>();
  EXPECT_EQ(body->size, glm::vec3(2, 6, 2));
  Aabb bounds = body->bounds();
  EXPECT_NEAR(bounds.min.y, 0, 1e-4f);
  EXPECT_NEAR(bounds.max.y, 6, 1e-4f);
  EXPECT_NEAR(bounds.Center().x, 20, 1e-4f);
  EXPECT_TRUE(east->FindChild("Reach")->GetComponent<Collider>()->is_trigger);
  EXPECT_FLOAT_EQ(east->FindChild("Guard")->GetComponent<CapsuleCollider>()->height, 1.8f);
  auto* guard = east->FindChild("Guard")->GetComponent<NavAgent>();
  EXPECT_FLOAT_EQ(guard->speed, 2.5f);
  EXPECT_TRUE(guard->avoidance);
  EXPECT_EQ(east->GetComponent<NavMeshObstacle>()->shape, NavMeshObstacle::Form::Cylinder);

  // The reach sphere tops out at y 8, above the body's top at y 6, so a hit on the body shows that
  // this query passes over the trigger.
  auto hit = physics.Raycast({-20, 20, 0}, {0, -1, 0}, 30, LayerBit(4));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, west->GetComponent<Collider>());
  // The probe spans x 19.5 to 20.5: inside the body (19 to 21) and the reach, but short of the
  // guard, whose capsule starts at x 22.6.
  EXPECT_EQ(physics.OverlapSphere({20, 1, 0}, 0.5f, kAllLayers, TriggerQuery::Collide).size(), 2u);
}

}  // namespace
}  // namespace Engine
