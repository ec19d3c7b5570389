#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/gpu.h"
#include "engine/render/model.h"
#include "engine/render/render_world.h"
#include "engine/render/terrain_grid.h"
#include "render_fixture.h"

namespace Engine {
namespace {

using Testing::Box;
using Testing::Quad;

class RendererTest : public Testing::RenderTest {
 protected:
  /// Flat sand with a tall box on it, the sun low from the west-south-west.
  void BuildShadowScene() {
    auto terrain = std::make_shared<TerrainGrid>(41, 41, 1.0f, glm::vec3(-20, 0, -20));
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
  Bitmap frame = Draw(world);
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

TEST_F(RendererTest, AShadowFromOutOfViewFallsIntoItAndOneThatCannotIsSkipped) {
  BuildShadowScene();
  auto wide = std::make_shared<TerrainGrid>(81, 81, 1.0f, glm::vec3(-40, 0, -40));
  wide->AddLayer({0.85f, 0.75f, 0.55f, 1});
  world.SetTerrain(wide);
  // A low sun from the west: a pillar 6 m tall throws a shadow 12 m long towards +x.
  world.sun.direction = glm::normalize(glm::vec3(1, -0.5f, 0));
  auto pillar = Model::FromMesh(Box({0.5f, 3, 0.5f}), Material{});
  Frustum view = Frustum::FromMatrix(camera.ViewProjection());
  for (float x : {-28.0f, 30.0f}) {
    MeshInstance instance;
    instance.model = pillar;
    instance.transform = glm::translate(glm::mat4(1), glm::vec3(x, 0, 0));
    ASSERT_FALSE(view.Intersects(pillar->bounds.Transformed(instance.transform))) << x;
    world.AddMesh(instance);
  }
  Bitmap frame = Draw(world);
  // The west pillar's shadow crosses the left of the picture; the east one's leads away.
  float shade = Brightness(PixelAt(frame, {-19, 0, 0}));
  float sunlit = Brightness(PixelAt(frame, {-19, 0, 3}));
  EXPECT_LT(shade, sunlit * 0.8f) << "shadow " << shade << ", sun " << sunlit;
  EXPECT_EQ(renderer->Stats().shadow_casters, 2);  // the box in view and the west pillar
  KeepOnFailure(frame, "shadow_from_outside");
}

TEST_F(RendererTest, VeryLowQualityDropsTheShadowAndScalesTheImage) {
  BuildShadowScene();
  renderer->SetQuality(QualityLevel::VeryLow);
  Bitmap frame = Draw(world);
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

namespace Engine {
namespace {

/// A blue wall far off and a half-transparent red square in front of it, both unlit.
class BlendTest : public Testing::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    world.fog.enabled = false;
    world.sun.shadows = false;
    camera.position = {0, 0, 0};
    camera.LookAt({0, 0, 1});
    Material wall;
    wall.colour = {0, 0, 1, 1};
    wall.unlit = true;
    MeshInstance back;
    back.model = Model::FromMesh(Testing::Quad(50), wall);
    back.transform = glm::translate(glm::mat4(1), glm::vec3(0, 0, 20));
    world.AddMesh(back);
  }

  glm::u8vec4 Centre(const Bitmap& frame) const { return frame.At(kWidth / 2, kHeight / 2); }

  RenderHandle AddFront(const Material& material) {
    MeshInstance front;
    front.model = Model::FromMesh(Testing::Quad(1), material);
    front.transform = glm::translate(glm::mat4(1), glm::vec3(0, 0, 5));
    return world.AddMesh(front);
  }

  RenderWorld world;
};

TEST_F(BlendTest, EachBlendModeMeetsWhatIsBehindAsItShould) {
  struct Case {
    BlendMode blend;
    float cutoff;
    glm::ivec3 expected;
  };
  const Case cases[] = {
      {BlendMode::Opaque, 0.5f, {255, 0, 0}},
      {BlendMode::Cutout, 0.6f, {0, 0, 255}},  // alpha below the cutoff leaves a hole
      {BlendMode::Cutout, 0.4f, {255, 0, 0}},
      {BlendMode::Transparent, 0.5f, {128, 0, 128}},
      {BlendMode::Additive, 0.5f, {128, 0, 255}},
  };
  for (const Case& c : cases) {
    Material material;
    material.colour = {1, 0, 0, 0.5f};
    material.unlit = true;
    material.blend = c.blend;
    material.cutoff = c.cutoff;
    RenderHandle front = AddFront(material);
    glm::ivec3 pixel = glm::ivec3(glm::u8vec3(Centre(Draw(world))));
    world.RemoveMesh(front);
    for (int channel = 0; channel < 3; ++channel) {
      EXPECT_NEAR(pixel[channel], c.expected[channel], 3)
          << "blend " << static_cast<int>(c.blend) << " cutoff " << c.cutoff << " channel "
          << channel;
    }
  }
}

TEST_F(BlendTest, TintAndMaterialOverridesChangeOneInstanceOnly) {
  Material white;
  white.unlit = true;
  RenderHandle front = AddFront(white);
  world.Mesh(front)->tint = {0, 1, 0, 1};
  EXPECT_EQ(glm::u8vec3(Centre(Draw(world))), glm::u8vec3(0, 255, 0));

  auto yellow = std::make_shared<Material>(white);
  yellow->colour = {1, 1, 0, 1};
  world.Mesh(front)->tint = {1, 1, 1, 1};
  world.Mesh(front)->material_overrides = {yellow};
  EXPECT_EQ(glm::u8vec3(Centre(Draw(world))), glm::u8vec3(255, 255, 0));
}

TEST_F(RendererTest, RepeatedMeshesDrawAsOneAndThoseOutOfViewAreSkipped) {
  world.sun.shadows = false;
  camera.position = {0, 30, -30};
  camera.LookAt({0, 0, 0});
  auto model = Model::FromMesh(Box({0.5f, 0.5f, 0.5f}), Material{});
  for (int x = -5; x < 5; ++x) {
    for (int z = -5; z < 5; ++z) {
      MeshInstance instance;
      instance.model = model;
      instance.transform = glm::translate(glm::mat4(1), glm::vec3(x * 2, 0, z * 2));
      world.AddMesh(instance);
    }
  }
  MeshInstance behind;
  behind.model = model;
  behind.transform = glm::translate(glm::mat4(1), glm::vec3(0, 30, -60));
  world.AddMesh(behind);
  MeshInstance too_far = behind;
  too_far.transform = glm::translate(glm::mat4(1), glm::vec3(0, 0, 2000));
  world.AddMesh(too_far);

  Draw(world);
  const FrameStats& stats = renderer->Stats();
  EXPECT_EQ(stats.instances_drawn, 100);
  EXPECT_EQ(stats.instances_culled, 2);
  EXPECT_EQ(stats.draw_calls, 2);  // the sky and one instanced draw
  EXPECT_EQ(stats.triangles, 100 * 12);
}

TEST_F(RendererTest, AnOutlineShowsAroundTheSelectedMeshOnly) {
  BuildShadowScene();
  auto count_outline = [&](const Bitmap& frame) {
    int count = 0;
    for (int y = 0; y < frame.height; ++y) {
      for (int x = 0; x < frame.width; ++x) {
        glm::u8vec4 p = frame.At(x, y);
        if (p.r > 240 && p.g < 20 && p.b > 240) ++count;
      }
    }
    return count;
  };
  EXPECT_EQ(count_outline(Draw(world)), 0);
  MeshInstance outlined;
  outlined.model = box;
  outlined.transform = glm::translate(glm::mat4(1), glm::vec3(-6, 0, 4));
  outlined.outline = {1, 0, 1, 1};
  world.AddMesh(outlined);
  Bitmap frame = Draw(world);
  EXPECT_GT(count_outline(frame), 20);
  KeepOnFailure(frame, "outline");
}

TEST_F(RendererTest, SpritesParticlesAndWaterShowWhereTheyArePlaced) {
  BuildShadowScene();
  world.water.enabled = true;
  world.water.height = 0.3f;
  world.water.min = {-20, 4};
  world.water.max = {20, 20};
  world.water.colour = {0.1f, 0.3f, 0.9f, 0.9f};
  world.water.wave_height = 0;

  SpriteInstance sprite;
  sprite.position = {-6, 2, -4};
  sprite.size = {2, 2};
  sprite.colour = {1, 0, 1, 1};
  world.AddSprite(sprite);

  ParticleSystem emitter;
  emitter.position = {6, 1, -6};
  emitter.emitting = false;
  emitter.settings.velocity = {0, 0, 0};
  emitter.settings.spread = 0;
  emitter.settings.start_size = emitter.settings.end_size = 1.5f;
  emitter.settings.start_colour = emitter.settings.end_colour = {1, 1, 1, 1};
  emitter.settings.blend = BlendMode::Opaque;
  emitter.Burst(10);
  world.AddEmitter(emitter);
  world.Update(0.1f);

  Bitmap frame = Draw(world);
  glm::u8vec4 water = PixelAt(frame, {0, 0.3f, 10});
  EXPECT_GT(water.b, water.r + 40);
  glm::u8vec4 magenta = PixelAt(frame, sprite.position);
  EXPECT_GT(magenta.r, 200);
  EXPECT_LT(magenta.g, 40);
  EXPECT_GT(magenta.b, 200);
  EXPECT_GT(Brightness(PixelAt(frame, emitter.position)), 240);
  KeepOnFailure(frame, "extras");
}

}  // namespace
}  // namespace Engine
