#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animator_player.h"
#include "engine/render/gltf_fixture.h"
#include "engine/render/model.h"
#include "engine/render/render_fixture.h"
#include "engine/render/render_world.h"

namespace Engine {
namespace {

class SkinningTest : public Testing::RenderTest {};

TEST_F(SkinningTest, TheGpuMovesVerticesWithTheBonesTheyHangFrom) {
  std::string path = Testing::TestFolder() + "skinned.gltf";
  Testing::WriteSkinnedGltf(path);
  std::shared_ptr<const Model> model = Model::Load(path);
  ASSERT_NE(model, nullptr);

  RenderWorld world;
  world.fog.enabled = false;
  world.sun.shadows = false;
  camera.position = {-1.2f, 0.4f, -4};
  camera.LookAt({-1.2f, 0.4f, 0});
  MeshInstance instance;
  instance.model = model;
  RenderHandle figure = world.AddMesh(instance);
  const glm::vec3 inside{-1.1f, 0.3f, 0};
  auto red = [&](const Bitmap& frame) {
    glm::u8vec4 p = PixelAt(frame, inside);
    return p.r > p.g + 60 && p.r > p.b + 60;
  };
  EXPECT_TRUE(red(Draw(world)));  // the bind pose

  // Turning the hand a quarter about y turns the triangle edge-on to the camera.
  SkeletonPose pose = model->skeleton->RestPose();
  int hand = model->skeleton->Find("hand");
  pose[hand].rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  std::vector<glm::mat4> joints;
  model->skeleton->ModelMatrices(pose, joints);
  model->skeleton->Palette(joints, world.Mesh(figure)->palette);
  Bitmap turned = Draw(world);
  EXPECT_FALSE(red(turned));
  KeepOnFailure(turned, "skinned");
}

}  // namespace
}  // namespace Engine
