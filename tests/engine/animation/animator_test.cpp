#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include "engine/render/components/mesh_renderer.h"
#include "engine/render/components/render_system.h"
#include "engine/render/gltf_fixture.h"
#include "engine/scene/scene.h"

namespace Engine {
namespace {

/// A skinned figure in a game without a window: its clip holds the arm turned a quarter, and a
/// trigger plays it once more. A load hangs from the "carry" bone.
class AnimatorComponentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Testing::WriteSkinnedGltf(Testing::TestFolder() + "figure.gltf");
    assets = std::make_unique<RenderAssets>(Testing::TestFolder(), false);

    figure = world.CreateObject("Figure");
    figure->SetActive(false);
    figure->transform().SetPosition({10, 0, 0});
    figure->AddComponent<SkinnedMeshRenderer>()->model.path = "figure.gltf";
    animator = figure->AddComponent<Animator>();
    AnimatorController& c = animator->controller;
    c.parameters = {{"carry", AnimatorParameterType::Bool, false},
                    {"attack", AnimatorParameterType::Trigger, false}};
    AnimatorLayer base;
    base.default_state = "Hold";
    base.states = {{"Hold", "wave", 1, false}, {"Strike", "wave", 2, false}};
    base.transitions = {{"", "Strike", {{"attack", true}}, 0, -1}, {"Strike", "Hold", {}, 0, 1}};
    c.layers = {base};
    c.events = {{"wave", "hit", 0.5f}};
    animator->onEvent.Subscribe([this](const std::string& name) { heard.push_back(name); });

    load = world.CreateObject("Load", figure);
    load->AddComponent<BoneAttachment>()->bone = "carry";
  }

  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 30) {
      world.Step(1.0f / 30);
      if (system) system->Sync(1.0f / 30);
    }
  }

  World world;
  std::unique_ptr<RenderAssets> assets;
  std::unique_ptr<RenderSystem> system;
  SceneObject* figure = nullptr;
  SceneObject* load = nullptr;
  Animator* animator = nullptr;
  std::vector<std::string> heard;
};

TEST_F(AnimatorComponentTest, PlaysClipsReportsEventsAndCarriesLoadsOnBones) {
  animator->SetBool("carry", true);  // before any model can be had
  system = std::make_unique<RenderSystem>(*assets, nullptr);
  figure->SetActive(true);
  EXPECT_TRUE(animator->GetBool("carry"));
  EXPECT_FLOAT_EQ(animator->ClipLength("wave"), 1);
  EXPECT_TRUE(animator->HasBone("carry"));

  Run(1.5f);
  EXPECT_EQ(heard, std::vector<std::string>{"hit"});
  // At the clip's end the arm points along -z: the load hangs 1.5 m behind the figure.
  glm::vec3 at = load->transform().position();
  EXPECT_NEAR(at.x, 10, 1e-3f);
  EXPECT_NEAR(at.z, -1.5f, 1e-3f);

  animator->SetTrigger("attack");
  Run(0.1f);
  EXPECT_TRUE(animator->IsInState("Strike"));
  Run(0.6f);  // twice as fast: done in half a second
  EXPECT_TRUE(animator->IsInState("Hold"));
  EXPECT_EQ(heard.size(), 2u);

  system->World().Meshes().ForEach(
      [](const MeshInstance& instance) { EXPECT_EQ(instance.palette.size(), 3u); });
}

TEST_F(AnimatorComponentTest, WithoutAModelTheStateMachineStillAnswers) {
  figure->SetActive(true);
  EXPECT_TRUE(animator->IsInState("Hold"));
  animator->SetTrigger("attack");
  Run(0.1f);
  EXPECT_FALSE(animator->GetBool("attack"));
  EXPECT_FLOAT_EQ(animator->ClipLength("wave"), 0);
  EXPECT_FALSE(animator->HasBone("carry"));
  EXPECT_EQ(load->transform().position(), glm::vec3(10, 0, 0));
}

}  // namespace
}  // namespace Engine
