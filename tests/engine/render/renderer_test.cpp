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

class RendererTest : public Testing::RenderTest {
 protected:
  /// Flat sand, the sun low from the west-south-west, seen from above the south.
  void BuildSand(RenderWorld& scene) {
    auto terrain = std::make_shared<TerrainGrid>(41, 41, 1.0f, glm::vec3(-20, 0, -20));
    terrain->AddLayer({0.85f, 0.75f, 0.55f, 1});
    scene.SetTerrain(terrain);
    scene.sun.direction = glm::normalize(glm::vec3(0.5f, -1, 0.3f));
    scene.fog.enabled = false;
    camera.position = {0, 18, -22};
    camera.LookAt({0, 0, 2});
  }

  /// The sand with a tall box on it.
  void BuildShadowScene() {
    BuildSand(world);
    Material grey;
    grey.colour = {0.7f, 0.7f, 0.7f, 1};
    box = Model::FromMesh(Box({1, 2, 1}), grey);
    MeshInstance instance;
    instance.model = box;
    world.AddMesh(instance);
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

TEST_F(RendererTest, EveryPresetLightsTheSceneAndShadesItWhereItHasShadows) {
  BuildShadowScene();
  for (int level = 0; level < static_cast<int>(kQualityNames.size()); ++level) {
    const QualityLevel quality = static_cast<QualityLevel>(level);
    renderer->SetQuality(quality);
    Bitmap frame = Draw(world);
    float shade = Brightness(PixelAt(frame, {1.8f, 0, 0.8f}));
    float sunlit = Brightness(PixelAt(frame, {-4, 0, -3}));
    EXPECT_GT(sunlit, 100) << kQualityNames[level];
    if (QualityPreset(quality).shadow_resolution > 0) {
      EXPECT_LT(shade, sunlit * 0.8f) << kQualityNames[level];
    } else {
      EXPECT_NEAR(shade, sunlit, 6) << kQualityNames[level];
    }
    KeepOnFailure(frame, "preset_" + std::to_string(level));
  }
}

TEST_F(RendererTest, AHeldPictureReachesTheWindowWhenPresentedOrFinished) {
  BuildShadowScene();
  renderer->SetQuality(QualityLevel::VeryLow);
  renderer->HoldPicture(true);
  for (bool present : {true, false}) {
    // Black first, so that a picture that never arrives cannot pass on the one before it.
    renderer->Clear(window->Size(), {0, 0, 0, 1});
    renderer->Render(world, camera, window->Size());
    if (present) renderer->Present();
    renderer->Finish();
    Bitmap frame = window->Grab();
    EXPECT_GT(Brightness(PixelAt(frame, {-4, 0, -3})), 100) << present;
    KeepOnFailure(frame, "held_picture");
  }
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

/// A red box skinned wholly to one joint, far down a long palette, so that a figure reading
/// another's bones, or the wrong ones of its own, shows in the wrong place.
std::shared_ptr<Model> SkinnedBox(int joint) {
  MeshData mesh = Box({0.4f, 0.4f, 0.4f}, {255, 0, 0, 255});
  for (Vertex& vertex : mesh.vertices) {
    vertex.joints = {static_cast<std::uint8_t>(joint), 0, 0, 0};
    vertex.weights = {255, 0, 0, 0};
  }
  mesh.skinned = true;
  Material red;
  red.unlit = true;
  return Model::FromMesh(mesh, red);
}

// A posed figure's faces turned from the sun stay out of its shadow, unless its material is drawn
// from both sides: a posed square over the sand throws a shadow when its front faces the sun, or
// when it is double-sided.
TEST_F(RendererTest, APosedFigureCastsFromTheFacesTurnedToTheSun) {
  struct Case {
    bool facing_up, double_sided, shadow;
  };
  const Case cases[] = {{true, false, true}, {false, false, false}, {false, true, true}};
  for (const Case& c : cases) {
    RenderWorld scene;
    BuildSand(scene);
    MeshData square = Testing::Quad(1);
    square.skinned = true;
    Material cloth;
    cloth.double_sided = c.double_sided;
    MeshInstance instance;
    instance.model = Model::FromMesh(square, cloth);
    // Two metres up, turned to face the sky or the sand.
    instance.transform = glm::rotate(glm::translate(glm::mat4(1), {0, 2, 0}),
                                     glm::radians(c.facing_up ? 90.0f : -90.0f), {1, 0, 0});
    instance.palette = {glm::mat4(1)};
    scene.AddMesh(instance);

    Bitmap frame = Draw(scene);
    // The square's middle throws its shadow 1 m along x and 0.6 m along z.
    float shade = Brightness(PixelAt(frame, {1, 0, 0.6f}));
    float sunlit = Brightness(PixelAt(frame, {-4, 0, -3}));
    EXPECT_EQ(shade < sunlit * 0.8f, c.shadow)
        << "facing up " << c.facing_up << ", double-sided " << c.double_sided << ": shade " << shade
        << ", sun " << sunlit;
    KeepOnFailure(frame, std::string("posed_shadow_") + (c.facing_up ? "up" : "down") +
                             (c.double_sided ? "_both" : ""));
  }
}

TEST_F(RendererTest, PosedFiguresOfOneMeshDrawTogetherEachInItsOwnPose) {
  world.sun.shadows = false;
  world.fog.enabled = false;
  camera.position = {0, 20, 0};
  camera.LookAt({0, 0, 0}, {0, 0, 1});
  // More bones than one window of the bone buffer holds, so that the figures span several.
  constexpr int kJoints = 100, kBone = 57;
  auto model = SkinnedBox(kBone);
  struct Figure {
    glm::vec3 at;
    bool moved;
  };
  std::vector<Figure> figures;
  std::vector<RenderHandle> handles;
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 8; ++column) {
      Figure figure{{column * 3.0f - 10.5f, 0, row * 3.0f - 6}, (row + column) % 2 == 0};
      MeshInstance instance;
      instance.model = model;
      instance.transform = glm::translate(glm::mat4(1), figure.at);
      instance.palette.assign(kJoints, glm::translate(glm::mat4(1), glm::vec3(0, -50, 0)));
      // Moved figures stand 1.2 m along x from their place.
      instance.palette[kBone] = glm::translate(glm::mat4(1), {figure.moved ? 1.2f : 0, 0, 0});
      handles.push_back(world.AddMesh(instance));
      figures.push_back(figure);
    }
  }
  // And one in its bind pose, among them.
  MeshInstance unposed;
  unposed.model = model;
  unposed.transform = glm::translate(glm::mat4(1), glm::vec3(0, 0, 9));
  world.AddMesh(unposed);

  Bitmap frame = Draw(world);
  auto red = [&](const glm::vec3& at) {
    glm::u8vec4 pixel = PixelAt(frame, at + glm::vec3(0, 0.8f, 0));
    return pixel.r > 200 && pixel.g < 60 && pixel.b < 60;
  };
  for (const Figure& figure : figures) {
    glm::vec3 moved = figure.at + glm::vec3(1.2f, 0, 0);
    EXPECT_EQ(red(figure.at), !figure.moved) << figure.at.x << ", " << figure.at.z;
    EXPECT_EQ(red(moved), figure.moved) << figure.at.x << ", " << figure.at.z;
  }
  EXPECT_TRUE(red({0, 0, 9}));
  const FrameStats& stats = renderer->Stats();
  EXPECT_EQ(stats.instances_drawn, 41);
  // The sky, the unposed box and a few draws of posed ones, not one each.
  EXPECT_LE(stats.draw_calls, 2 + 40 * kJoints / 341);
  KeepOnFailure(frame, "posed_figures");

  // An outline goes round a figure where its pose has it: the first, moved, and the last, not
  // moved, whose bones lie in another window.
  const Figure& first = figures.front();
  const Figure& last = figures.back();
  ASSERT_TRUE(first.moved && !last.moved);
  world.Mesh(handles.front())->outline = {1, 0, 1, 1};
  world.Mesh(handles.back())->outline = {1, 0, 1, 1};
  Bitmap outlined = Draw(world);
  auto outline_near = [&](const glm::vec3& at, int reach) {
    glm::vec3 centre = camera.WorldToScreen(at + glm::vec3(0, 0.8f, 0));
    int count = 0;
    for (int dy = -reach; dy <= reach; ++dy) {
      for (int dx = -reach; dx <= reach; ++dx) {
        glm::u8vec4 p =
            outlined.At(static_cast<int>(centre.x) + dx, static_cast<int>(centre.y) + dy);
        if (p.r > 240 && p.g < 20 && p.b > 240) ++count;
      }
    }
    return count;
  };
  EXPECT_GT(outline_near(first.at + glm::vec3(1.2f, 0, 0), 8), 0);
  EXPECT_EQ(outline_near(first.at, 3), 0);
  EXPECT_GT(outline_near(last.at, 8), 0);
  EXPECT_EQ(outline_near(last.at + glm::vec3(1.2f, 0, 0), 3), 0);
  KeepOnFailure(outlined, "posed_outlines");
}

/// A model of one box per node, each in its own colour, all of one material. Nearer versions hold
/// more boxes, hidden inside the first, so that the triangles tell which version drew.
std::shared_ptr<Model> VersionedBox(const std::vector<std::pair<std::string, glm::u8vec4>>& nodes) {
  Material plain;
  plain.unlit = true;
  auto model = std::make_shared<Model>();
  model->materials.push_back(plain);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    MeshData mesh;
    for (std::size_t box = i; box < nodes.size(); ++box) {
      MeshData one = Box(glm::vec3(0.5f, 1, 0.5f) * (1 - 0.1f * (box - i)), nodes[i].second);
      for (std::uint32_t& index : one.indices) index += mesh.vertices.size();
      mesh.vertices.insert(mesh.vertices.end(), one.vertices.begin(), one.vertices.end());
      mesh.indices.insert(mesh.indices.end(), one.indices.begin(), one.indices.end());
    }
    ModelPart part = Model::FromMesh(mesh, plain)->parts[0];
    part.node = nodes[i].first;
    part.shown = i == 0;
    model->bounds.Add(part.bounds);
    model->parts.push_back(part);
  }
  model->LinkFarVersions();
  return model;
}

TEST(FarVersions, PairEachPartWithTheNextOneFurtherOffOfItsMaterial) {
  Material plain;
  auto model = Model::FromMesh(Box({1, 1, 1}), plain);
  const char* nodes[] = {"body", "body_far2", "body_far", "shield", "body_farm", "shield_far3"};
  model->parts.resize(std::size(nodes), model->parts[0]);
  for (std::size_t i = 0; i < std::size(nodes); ++i) model->parts[i].node = nodes[i];
  model->materials.push_back(plain);
  model->parts[4].material = 1;
  model->LinkFarVersions();
  struct Link {
    int far, near;
  };
  // body -> body_far -> body_far2; shield -> shield_far3; "body_farm" is no far version.
  const Link links[] = {{2, -1}, {-1, 2}, {1, 0}, {5, -1}, {-1, -1}, {-1, 3}};
  for (std::size_t i = 0; i < std::size(nodes); ++i) {
    EXPECT_EQ(model->parts[i].far, links[i].far) << nodes[i];
    EXPECT_EQ(model->parts[i].near, links[i].near) << nodes[i];
  }
}

TEST_F(RendererTest, SmallerOnThePictureAModelDrawsItsFartherVersionsAndItsShadowTheFarthest) {
  world.fog.enabled = false;
  camera.position = {0, 1, -6};
  camera.LookAt({0, 1, 0});
  QualitySettings quality = renderer->Quality();
  // The boxes stand about 80 pixels tall near by, 30 in the middle and 20 far off.
  quality.far_detail_height = 40;
  renderer->SetQuality(quality);
  const glm::u8vec4 red{255, 0, 0, 255}, blue{0, 0, 255, 255}, green{0, 255, 0, 255};
  auto model = VersionedBox({{"body", red}, {"body_far", blue}, {"body_far2", green}});

  auto add = [&](glm::vec3 at, std::vector<bool> shown = {}) {
    MeshInstance instance;
    instance.model = model;
    instance.transform = glm::translate(glm::mat4(1), at);
    instance.parts_shown = std::move(shown);
    world.AddMesh(instance);
  };
  add({-1.2f, 0, 0});
  add({3, 0, 10});
  add({10, 0, 19});
  // Asked for by name, a far version shows near by too, and draws once.
  add({1.2f, 0, 0}, {false, true, false});

  Bitmap frame = Draw(world);
  auto colour = [&](const glm::vec3& at) { return glm::u8vec4(PixelAt(frame, at)); };
  EXPECT_EQ(colour({-1.2f, 1, -0.5f}), red);
  EXPECT_EQ(colour({3, 1, 9.5f}), blue);
  EXPECT_EQ(colour({10, 1, 18.5f}), green);
  EXPECT_EQ(colour({1.2f, 1, -0.5f}), blue);
  const FrameStats& stats = renderer->Stats();
  EXPECT_EQ(stats.far_versions, 2);
  // Three, two and one box in the picture, and the farthest version alone in each shadow.
  EXPECT_EQ(stats.shadow_casters, 4);
  EXPECT_EQ(stats.triangles, 12 * (3 + 2 + 1 + 2) + 12 * 4);
  KeepOnFailure(frame, "far_versions");
}

TEST_F(RendererTest, ALongLowModelCountsItsHeightOnThePictureNotItsLength) {
  world.fog.enabled = false;
  camera.position = {0, 1, -6};
  camera.LookAt({0, 1, 0});
  QualitySettings quality = renderer->Quality();
  quality.far_detail_height = 40;
  renderer->SetQuality(quality);
  const glm::u8vec4 red{255, 0, 0, 255}, blue{0, 0, 255, 255}, green{0, 255, 0, 255};
  auto model = VersionedBox({{"body", red}, {"body_far", blue}, {"body_far2", green}});
  // A beam 6 m long and 0.2 m high pointing away from the camera: over a hundred pixels across
  // its box's diagonal, under twenty from its top to its bottom.
  MeshInstance instance;
  instance.model = model;
  instance.transform = glm::scale(glm::translate(glm::mat4(1), glm::vec3(0, 0, 4)), {1, 0.1f, 6});
  world.AddMesh(instance);
  Bitmap frame = Draw(world);
  EXPECT_EQ(glm::u8vec4(PixelAt(frame, {0, 0.1f, 2})), green);
  EXPECT_EQ(renderer->Stats().far_versions, 1);
  KeepOnFailure(frame, "long_low");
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
