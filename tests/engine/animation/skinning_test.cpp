/*
 * Draws skinned meshes and reads pixels back to see that vertices land where their bones' matrices
 * put them. One test takes a model from a glTF file and poses its hand through the skeleton, the
 * other writes the palette by hand and varies the weights of a box. Both look for red at chosen
 * world points, with fog and sun shadows off so that these do not change the colour.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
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
    // Red only has to lead the other channels by a margin, so shading may change the exact value.
    return p.r > p.g + 60 && p.r > p.b + 60;
  };
  EXPECT_TRUE(red(Draw(world)));  // the bind pose

  // Turning the hand a quarter about y turns the triangle edge-on to the camera.
  SkeletonPose pose = model->skeleton->RestPose();
  int hand = model->skeleton->Find("hand");
  pose[hand].rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  std::vector<glm::mat4> joints;
  // The order matters: the pose holds each joint relative to its parent, ModelMatrices carries it
  // down the chain, and Palette turns the result into what the shader reads, written straight into
  // the instance in the world.
  model->skeleton->ModelMatrices(pose, joints);
  model->skeleton->Palette(joints, world.Mesh(figure)->palette);
  Bitmap turned = Draw(world);
  EXPECT_FALSE(red(turned));
  KeepOnFailure(turned, "skinned");
}

// Parts whose every vertex hangs from one bone draw through a shader that reads one; the others
// still mix their bones by weight.
TEST_F(SkinningTest, VerticesFollowTheirBonesByWeightWhetherOneOrTwo) {
  struct Case {
    glm::u8vec4 joints, weights;
    bool one_bone;
    float moved;  // along x, with the second bone moved by 2
  };
  const Case cases[] = {{{0, 0, 0, 0}, {255, 0, 0, 0}, true, 0},
                        {{1, 0, 0, 0}, {255, 0, 0, 0}, true, 2},
                        {{0, 1, 0, 0}, {128, 127, 0, 0}, false, 1}};
  auto skeleton = std::make_shared<Skeleton>();
  skeleton->joints.resize(2);
  camera.position = {0, 2, -6};
  camera.LookAt({1, 0.3f, 0});
  for (const Case& c : cases) {
    MeshData mesh = Testing::Box({0.3f, 0.3f, 0.3f}, {255, 0, 0, 255});
    mesh.skinned = true;
    for (Vertex& vertex : mesh.vertices) {
      vertex.joints = c.joints;
      vertex.weights = c.weights;
    }
    auto model = Model::FromMesh(mesh, Material{});
    model->skeleton = skeleton;
    EXPECT_EQ(model->parts[0].one_bone, c.one_bone);

    RenderWorld world;
    world.fog.enabled = false;
    world.sun.shadows = false;
    MeshInstance instance;
    instance.model = model;
    instance.palette = {glm::mat4(1), glm::translate(glm::mat4(1), {2, 0, 0})};
    world.AddMesh(instance);
    Bitmap frame = Draw(world);
    for (float x : {0.0f, 1.0f, 2.0f}) {
      glm::u8vec4 p = PixelAt(frame, {x, 0.3f, -0.3f});
      // Each place is checked in each case, so the box must be seen where it belongs and be absent
      // from the other two.
      EXPECT_EQ(p.r > p.g + 60, x == c.moved) << "box at " << c.moved << ", looked at " << x;
    }
    KeepOnFailure(frame, "weighted_" + std::to_string(static_cast<int>(c.moved)));
  }
}

}  // namespace
}  // namespace Engine
