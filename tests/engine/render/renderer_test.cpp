#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/gpu.h"
#include "engine/render/model.h"
#include "engine/render/render_world.h"
#include "engine/render/terrain.h"
#include "render_fixture.h"

namespace Engine {
namespace {

using Testing::Box;
using Testing::Quad;

class RendererTest : public Testing::RenderTest {
 protected:
  /// Flat sand with a tall box on it, the sun low from the west-south-west.
  void BuildShadowScene() {
    auto terrain = std::make_shared<Terrain>(41, 41, 1.0f, glm::vec3(-20, 0, -20));
    terrain->AddLayer({0.85f, 0.75f, 0.55f, 1});
    world.SetTerrain(terrain);
    world.sun.direction = glm::normalize(glm::vec3(0.5f, -1, 0.3f));
    world.fog.enabled = false;
    Material grey;
    grey.colour = {0.7f, 0.7f, 0.7f, 1};
    box = Model::FromMesh(Box({1, 2, 1}), grey);
    MeshInstance instance;
    instance.model = box;
    world.AddMesh(instance);
    camera.position = {0, 18, -22};
    camera.LookAt({0, 0, 2});
  }

  RenderWorld world;
  std::shared_ptr<Model> box;
};

TEST_F(RendererTest, TheSunCastsAShadowOfTheBoxOntoTheGround) {
  BuildShadowScene();
  Image frame = Draw(world);
  // The top of the box throws its shadow 2 m along x and 1.2 m along z.
  float shade = Brightness(PixelAt(frame, {1.8f, 0, 0.8f}));
  float sunlit = Brightness(PixelAt(frame, {-4, 0, -3}));
  EXPECT_GT(sunlit, 100);
  EXPECT_LT(shade, sunlit * 0.8f) << "shadow " << shade << ", sun " << sunlit;
  float lit_face = Brightness(PixelAt(frame, {-1, 1.5f, -0.6f}));
  float shaded_face = Brightness(PixelAt(frame, {0.6f, 1.5f, -1}));
  EXPECT_GT(Brightness(PixelAt(frame, {0, 4, 0})), 0);
  EXPECT_NE(lit_face, shaded_face);
  EXPECT_GT(renderer->Stats().shadow_casters, 0);
  KeepOnFailure(frame, "shadow_scene");
}

TEST_F(RendererTest, VeryLowQualityDropsTheShadowAndScalesTheImage) {
  BuildShadowScene();
  renderer->SetQuality(QualityLevel::VeryLow);
  Image frame = Draw(world);
  EXPECT_EQ(frame.width, kWidth);
  float shade = Brightness(PixelAt(frame, {1.8f, 0, 0.8f}));
  float sunlit = Brightness(PixelAt(frame, {-4, 0, -3}));
  EXPECT_GT(sunlit, 100);
  EXPECT_NEAR(shade, sunlit, 6);
  EXPECT_EQ(renderer->Stats().shadow_casters, 0);
  KeepOnFailure(frame, "very_low");
}

}  // namespace
}  // namespace Engine
