/*
 * Writes glTF files into each test's own folder, loads them through Model::Load or RenderAssets,
 * and compares the result with the numbers in the fixture. Expected positions have x negated
 * against the file, because the import mirrors it. Most of the checks follow one skinned triangle
 * from its rest pose to the end of its clip.
 */
#include "engine/render/model.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/log/log.h"
#include "gltf_fixture.h"
#include "render_fixture.h"

namespace Engine {
namespace {

// glm stores columns, so the fourth one holds the translation.
glm::vec3 Origin(const glm::mat4& m) { return glm::vec3(m[3]); }

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class ModelTest : public Testing::RenderTest {
 protected:
  // Set while the fixture is being constructed, when gtest already knows the running test.
  std::string path = Testing::TestFolder() + "skinned.gltf";
};

TEST_F(ModelTest, ImportsSkinMaterialNodesAndClipsMirroredIntoTheWorld) {
  Testing::WriteSkinnedGltf(path);
  std::shared_ptr<Model> model = Model::Load(path);
  ASSERT_NE(model, nullptr);

  ASSERT_EQ(model->parts.size(), 1u);
  EXPECT_TRUE(model->parts[0].skinned);
  EXPECT_EQ(model->TriangleCount(), 1u);
  const Material& cloth = model->materials[model->parts[0].material];
  EXPECT_EQ(cloth.blend, BlendMode::Cutout);
  EXPECT_FLOAT_EQ(cloth.cutoff, 0.3f);
  EXPECT_TRUE(cloth.double_sided);
  EXPECT_EQ(cloth.colour, glm::vec4(1, 0, 0, 1));
  // The front stays at +z, x turns round.
  EXPECT_FLOAT_EQ(model->bounds.min.x, -1.5f);
  EXPECT_FLOAT_EQ(model->bounds.max.x, -1);
  ASSERT_NE(model->FindNode("roof"), nullptr);
  ExpectNear(Origin(model->FindNode("roof")->transform), {-2, 3, 4});

  const Skeleton& skeleton = *model->skeleton;
  ASSERT_EQ(skeleton.joints.size(), 3u);
  EXPECT_EQ(skeleton.joints[0].name, "root");  // parents come first
  // Joints are looked up by name, as the skin's order of hand, root, carry is not kept.
  int hand = skeleton.Find("hand");
  int carry = skeleton.Find("carry");
  EXPECT_EQ(skeleton.joints[hand].parent, skeleton.Find("root"));
  EXPECT_EQ(skeleton.joints[carry].parent, hand);
  EXPECT_EQ(skeleton.Find("tail"), -1);

  std::vector<glm::mat4> world, palette;
  SkeletonPose pose = skeleton.RestPose();
  skeleton.ModelMatrices(pose, world);
  // The offsets 1 and 0.5 add up along the chain and are then mirrored.
  ExpectNear(Origin(world[carry]), {-1.5f, 0, 0});
  skeleton.Palette(world, palette);
  ExpectNear(Origin(palette[hand]), {0, 0, 0});  // the bind pose moves nothing

  const AnimationClip* wave = model->FindClip("wave");
  ASSERT_NE(wave, nullptr);
  EXPECT_FLOAT_EQ(wave->length, 1);
  // The clip turns only root, so hand's offset must still come from the rest pose already in pose.
  wave->Sample(1, pose);
  skeleton.ModelMatrices(pose, world);
  skeleton.Palette(world, palette);
  // A quarter turn about +y in glTF takes +x to -z; mirrored, -x goes to -z as well.
  ExpectNear(Origin(world[hand]), {0, 0, -1});
  // The triangle's far corner lies 0.5 beyond hand, which now stands at z = -1, so the turn
  // carries it to -1.5.
  ExpectNear(glm::vec3(palette[hand] * glm::vec4(-1.5f, 0, 0, 1)), {0, 0, -1.5f});
}

TEST_F(ModelTest, AFileThatCannotBeReadIsNamedInTheLog) {
  std::string garbage = Testing::TestFolder() + "garbage.glb";
  std::ofstream(garbage) << "not a model";
  for (const std::string& bad : {garbage, std::string("/nonexistent/house.glb")}) {
    // A new capture for each file, so that a message about the first cannot satisfy the check for
    // the second.
    Log::Capture log;
    EXPECT_EQ(Model::Load(bad), nullptr);
    EXPECT_TRUE(log.Contains(bad)) << log.Text();
  }
}

TEST_F(ModelTest, AssetsLoadEachPathOnceBelowTheirRoot) {
  Testing::WriteSkinnedGltf(path);
  RenderAssets assets(Testing::TestFolder());
  auto first = assets.GetModel("skinned.gltf");
  ASSERT_NE(first, nullptr);
  // Compares pointers, so an equal model loaded a second time would fail.
  EXPECT_EQ(assets.GetModel("skinned.gltf"), first);
  Log::Capture log;
  EXPECT_EQ(assets.GetTexture("missing.png"), nullptr);
  EXPECT_TRUE(log.Contains("missing.png"));
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// A plain TEST without the render fixture, so no window or renderer is opened here.
TEST(ModelWithoutGpu, KeepsShapeBonesAndClipsForAGameWithoutAWindow) {
  std::string path = Testing::TestFolder() + "headless.gltf";
  Testing::WriteSkinnedGltf(path);
  RenderAssets assets(Testing::TestFolder(), false);
  std::shared_ptr<const Model> model = assets.GetModel("headless.gltf");
  ASSERT_NE(model, nullptr);
  // With no mesh, the triangle count below has to come from data kept in the part itself.
  EXPECT_EQ(model->parts[0].mesh, nullptr);
  EXPECT_EQ(model->TriangleCount(), 1u);
  EXPECT_EQ(model->skeleton->joints.size(), 3u);
  EXPECT_NE(model->FindClip("wave"), nullptr);
  EXPECT_FALSE(model->bounds.Empty());
  EXPECT_EQ(assets.GetTexture("any.png"), nullptr);
}

}  // namespace
}  // namespace Engine
