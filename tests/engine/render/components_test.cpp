/*
 * Drives the render components through a scene and checks what reaches the render world, the
 * screen and the terrain grid. The fixture builds a landscape of camera, lights, ground and a box
 * tower; each frame steps the world, syncs the components into the render system, draws, and reads
 * the window back. Some tests judge pixels, others the mesh instances or projected points. The
 * last test reads terrain from pictures and needs no renderer.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/animation/animator.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/effects.h"
#include "engine/render/components/lighting.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/components/render_system.h"
#include "engine/render/components/terrain.h"
#include "engine/render/terrain_grid.h"
#include "engine/scene/scene.h"
#include "gltf_fixture.h"
#include "render_fixture.h"

namespace Engine {
namespace {

/// Makes an inactive object, so that components get their fields before their hooks run.
SceneObject* Prepare(World& world, const std::string& name) {
  SceneObject* object = world.CreateObject(name);
  // The caller must set the object active once its fields are filled in; until then the components
  // stay dormant.
  object->SetActive(false);
  return object;
}

/// A scene drawn through the components, as the game draws it.
class RenderSceneTest : public Testing::RenderTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, since the renderer and window it provides are used below.
    RenderTest::SetUp();
    // Written into the folder the assets are rooted at, so the tower can name its model simply as
    // box.gltf.
    Testing::WriteBoxGltf(Testing::TestFolder() + "box.gltf", 1, 2, 1);
    assets = std::make_unique<RenderAssets>(Testing::TestFolder());
    system = std::make_unique<RenderSystem>(*assets, renderer.get());
    system->SetScreenSize(window->Size());
  }

  void BuildLandscape() {
    SceneObject* eye = Prepare(world, "Eye");
    eye->SetTag("MainCamera");
    eye->transform().SetPosition({0, 18, -22});
    eye->transform().LookAt({0, 0, 2});
    eye->AddComponent<Camera>();
    eye->SetActive(true);

    SceneObject* sun = Prepare(world, "Sun");
    // The object stands at the origin, so looking at this point makes the light head down and
    // towards +x and +z, which is where the tower's shadow falls.
    sun->transform().LookAt(glm::vec3(0.5f, -1, 0.3f));
    sun->AddComponent<Light>();
    // A second light on the same object, turned into the ambient one; the first keeps its default
    // fields.
    Light* sky = sun->AddComponent<Light>();
    sky->type = LightType::Ambient;
    sky->colour = {0.45f, 0.52f, 0.62f};
    sky->intensity = 0.7f;
    sun->AddComponent<Atmosphere>()->fog = false;
    sun->SetActive(true);

    SceneObject* ground = Prepare(world, "Ground");
    Terrain* terrain = ground->AddComponent<Terrain>();
    terrain->size = {40, 40};
    terrain->resolution = 41;
    ground->SetActive(true);

    tower = Prepare(world, "Tower");
    tower->AddComponent<MeshRenderer>()->model.path = "box.gltf";
    tower->SetActive(true);
  }

  Bitmap Frame() {
    // The order matters: the step runs the components, Sync carries their state to the render
    // system, and only then does Draw show this frame's state for Grab to read.
    world.Step(1.0f / 60);
    system->Sync(1.0f / 60);
    system->Draw();
    return window->Grab();
  }

  // Members are destroyed in reverse order, so the system goes before the assets it refers to, and
  // the world after both.
  World world;
  std::unique_ptr<RenderAssets> assets;
  std::unique_ptr<RenderSystem> system;
  SceneObject* tower = nullptr;
};

TEST_F(RenderSceneTest, ALitShadowedLandscapeWithAMesh) {
  BuildLandscape();
  Bitmap frame = Frame();
  ASSERT_NE(Camera::main(), nullptr);
  // Takes the view of the scene's own camera before world points are looked up as pixels.
  camera = Camera::main()->View();
  // Going back towards the sun from this point, 2 units up, leads to (0.8, 2, 0.2), inside the
  // tower, so the ground here is shaded. The sunlit sample lies on the other side.
  float shade = Brightness(PixelAt(frame, {1.8f, 0, 0.8f}));
  float sunlit = Brightness(PixelAt(frame, {-4, 0, -3}));
  EXPECT_GT(sunlit, 100);
  EXPECT_LT(shade, sunlit * 0.8f) << "shadow " << shade << ", sun " << sunlit;
  // The tower's face towards the camera is grey, far less yellow than the sand.
  glm::u8vec4 side = PixelAt(frame, {-0.3f, 2, -1});
  glm::u8vec4 sand = PixelAt(frame, {-4, 0, -3});
  // Red minus blue serves as the measure of yellow. The bytes are promoted to int before
  // subtracting, so a bluish pixel gives a negative value instead of wrapping round.
  EXPECT_LT(side.r - side.b, (sand.r - sand.b) / 2);
  KeepOnFailure(frame, "landscape");
}

TEST_F(RenderSceneTest, AMeshFollowsItsObjectAndGoesWithIt) {
  BuildLandscape();
  Frame();
  const auto& meshes = system->World().Meshes();
  ASSERT_EQ(meshes.Count(), 1u);
  auto* renderer_component = tower->GetComponent<MeshRenderer>();
  ASSERT_NE(renderer_component->GetModel(), nullptr);

  tower->transform().SetPosition({5, 0, 1});
  Frame();
  meshes.ForEach([](const MeshInstance& instance) {
    // The fourth column of the matrix holds the translation.
    EXPECT_EQ(glm::vec3(instance.transform[3]), glm::vec3(5, 0, 1));
  });
  EXPECT_NEAR(renderer_component->WorldBounds().Centre().x, 5, 1e-5f);

  // A copy: changing it has no effect on the mesh until SetMaterial hands it back.
  Material ghost = renderer_component->GetMaterial(0);
  ghost.blend = BlendMode::Transparent;
  renderer_component->SetMaterial(0, ghost);
  renderer_component->SetOutline({1, 1, 0, 1});
  tower->SetActive(false);
  // No frame is drawn in between, so deactivation itself must take the instance out.
  EXPECT_EQ(meshes.Count(), 0u);
  tower->SetActive(true);  // what was set at run time survives a deactivation
  meshes.ForEach([](const MeshInstance& instance) {
    ASSERT_EQ(instance.material_overrides.size(), 1u);
    EXPECT_EQ(instance.material_overrides[0]->blend, BlendMode::Transparent);
    EXPECT_EQ(instance.outline, glm::vec4(1, 1, 0, 1));
  });
  renderer_component->ResetMaterials();
  EXPECT_EQ(renderer_component->GetMaterial(0).blend, BlendMode::Opaque);

  tower->Destroy();
  // Destroy is followed by a frame before the count is read, unlike the deactivation above.
  Frame();
  EXPECT_EQ(meshes.Count(), 0u);
}

TEST_F(RenderSceneTest, ScreenPointsPickTheGroundThroughTheMainCamera) {
  BuildLandscape();
  SceneObject* other = world.CreateObject("Other");
  other->AddComponent<Camera>();
  EXPECT_EQ(Camera::main()->object().name(), "Eye");  // the tagged one wins
  Camera* main = Camera::main();
  glm::vec3 screen = main->WorldToScreenPoint({0, 0, 2});
  // The camera looks straight at this point, so it projects to the middle of the width.
  EXPECT_NEAR(screen.x, kWidth / 2.0f, 0.01f);
  Ray ray = main->ScreenPointToRay(glm::vec2(screen));
  // Solves for the distance at which y is 0. Measured from the eye at y 18, the direction is (0,
  // -0.6, 0.8), so the distance is 18 / 0.6 = 30 and z is -22 + 24 = 2.
  glm::vec3 ground = ray.At(-ray.origin.y / ray.direction.y);
  EXPECT_NEAR(ground.z, 2, 1e-3f);
  std::optional<glm::vec2> up = system->ProjectForInterface({0, 0, 2});
  ASSERT_TRUE(up.has_value());
  EXPECT_NEAR(up->y, kHeight - screen.y, 0.01f);  // the interface counts from the bottom
  // This point lies behind the camera, so there is no position to give.
  EXPECT_FALSE(system->ProjectForInterface({0, 30, -60}).has_value());
  Terrain* terrain = world.FindComponent<Terrain>();
  EXPECT_FLOAT_EQ(terrain->HeightAt(ground.x, ground.z), 0);
}

TEST(TerrainFromPictures, HeightsAndGroundColoursReadAsAMapFromAbove) {
  std::string dir = Testing::TestFolder();
  // North-east corner white (high), the rest black; the splat map greens the west column.
  Bitmap heights(3, 3, {0, 0, 0, 255});
  // Column 2 of the top row is the north-east corner: picture x runs east, and the top row is the
  // largest z.
  heights.Set(2, 0, {255, 255, 255, 255});
  heights.SavePng(dir + "heights.png");
  Bitmap splat(3, 3, {0, 0, 0, 0});
  for (int y = 0; y < 3; ++y) splat.Set(0, y, {255, 0, 0, 0});
  splat.SavePng(dir + "splat.png");

  RenderAssets assets(dir, false);
  // Without a renderer the system can still sync, which is all this test asks of it.
  RenderSystem system(assets, nullptr);
  World world;
  SceneObject* ground = Prepare(world, "Ground");
  ground->transform().SetPosition({100, 5, 100});
  Terrain* terrain = ground->AddComponent<Terrain>();
  terrain->heightmap.path = "heights.png";
  terrain->splatmap.path = "splat.png";
  terrain->size = {20, 20};
  terrain->height = 8;
  // The first colour shows where the splat map is zero; the second is weighted by its red channel.
  terrain->colours = {{1, 1, 1, 1}, {0, 1, 0, 1}};
  ground->SetActive(true);

  const TerrainGrid* grid = terrain->Grid();
  ASSERT_NE(grid, nullptr);
  // The 20-unit square is centred on the object, so it runs from 90 to 110. White gives the full
  // height of 8 on top of the object's y of 5.
  EXPECT_FLOAT_EQ(terrain->HeightAt(110, 110), 13);  // north-east: white, 8 m up
  EXPECT_FLOAT_EQ(terrain->HeightAt(90, 90), 5);
  EXPECT_FLOAT_EQ(terrain->HeightAt(90, 110), 5);
  EXPECT_EQ(grid->ColourAt(0, 1), glm::vec4(0, 1, 0, 1));  // west: all green
  EXPECT_EQ(grid->ColourAt(2, 1), glm::vec4(1, 1, 1, 1));

  system.Sync(0.016f);
  // The render world holds the very grid the component made, not a copy.
  EXPECT_EQ(system.World().GetTerrain().get(), grid);
}

}  // namespace
}  // namespace Engine
