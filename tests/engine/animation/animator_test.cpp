#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/actors/look_at.h"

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

// Built again in the same place once the model can be had, the player is told from the one
// before by its number: indices found under that one may be stale.
TEST_F(AnimatorComponentTest, APlayerBuiltAgainHasANewNumber) {
  figure->SetActive(true);
  const AnimatorPlayer* before = animator->Player();
  const std::uint64_t number = animator->PlayerId();
  EXPECT_NE(number, 0u);
  animator->controller.parameters = {{"attack", AnimatorParameterType::Trigger, false},
                                     {"carry", AnimatorParameterType::Bool, false}};
  EXPECT_EQ(animator->ParameterIndex("carry"), 0) << "the parameters the player was built with";
  EXPECT_EQ(animator->PlayerId(), number);

  system = std::make_unique<RenderSystem>(*assets, nullptr);
  Run(0.1f);
  EXPECT_TRUE(animator->HasBone("carry"));
  EXPECT_EQ(animator->Player(), before);
  EXPECT_NE(animator->PlayerId(), number);
  EXPECT_EQ(animator->ParameterIndex("carry"), 1);
}

// An attachment with no bone to follow leaves the late walk while asking would build nothing (no
// render system to give a model), and follows again from the very frame its figure gets a
// skeleton with the bone, it is moved onto a figure that has one, or the animator it waited on goes
// and one above takes its place.
TEST_F(AnimatorComponentTest, AnAttachmentWithoutItsBoneWaitsAndFollowsFromTheFrameItCan) {
  auto on_bone = [](const Animator& by, const SceneObject& on) {
    const glm::vec3 bone(by.BoneWorldTransform("carry")[3]);
    EXPECT_LT(glm::distance(on.transform().position(), bone), 1e-4f) << on.name();
  };
  // A second figure of no model under the first, with its own hand: its animator plays nothing.
  SceneObject* rider = world.CreateObject("Rider", figure);
  rider->transform().SetLocalPosition({0, 0, 3});
  auto* bare = rider->AddComponent<Animator>();
  bare->controller = animator->controller;
  SceneObject* hand = world.CreateObject("Hand", rider);
  hand->AddComponent<BoneAttachment>()->bone = "carry";
  figure->SetActive(true);
  Run(0.2f);
  EXPECT_EQ(world.LateUpdateListSize(), 0u) << "neither has a bone to follow";

  system = std::make_unique<RenderSystem>(*assets, nullptr);
  world.Step(1.0f / 30);
  on_bone(*animator, *load);
  EXPECT_EQ(world.LateUpdateListSize(), 2u)
      << "the rider's animator may yet be given a model: its hand keeps asking";
  EXPECT_EQ(hand->transform().position(), glm::vec3(10, 0, 3));

  // Moved onto the figure, whose bone it then follows in the same frame.
  hand->SetParent(figure, false);
  world.Step(1.0f / 30);
  on_bone(*animator, *hand);

  // Back under the rider, and the rider's animator removed: the figure's is the one above.
  hand->SetParent(rider, false);
  world.Step(1.0f / 30);
  rider->RemoveComponent(bare);
  world.Step(1.0f / 30);
  world.Step(1.0f / 30);
  on_bone(*animator, *hand);
  EXPECT_EQ(world.LateUpdateListSize(), 2u);
}

// A stopped figure (its animator off, as a paused game's wanderers have it) gets its model all the
// same from the attachment asking for the bone, which is on it from the first frame it can be.
TEST_F(AnimatorComponentTest, AnAttachmentOfAStoppedFigureFollowsFromTheFrameTheModelCanBeHad) {
  figure->SetActive(true);
  Run(0.2f);
  animator->SetEnabled(false);
  system = std::make_unique<RenderSystem>(*assets, nullptr);
  world.Step(1.0f / 30);
  const glm::vec3 bone(animator->BoneWorldTransform("carry")[3]);
  EXPECT_LT(glm::distance(load->transform().position(), bone), 1e-4f);
}

TEST_F(AnimatorComponentTest, ALookTurnsItsBonesOnceTheSkeletonArrivesAndLetsGoSmoothly) {
  // Marks named like the arm's joints; the look follows an object far to the figure's right.
  SceneObject* root = world.CreateObject("root", figure);
  SceneObject* hand = world.CreateObject("hand", figure);
  SceneObject* mark = world.CreateObject("Mark");
  mark->transform().SetPosition({60, 0, 0});
  auto* look = figure->AddComponent<Actors::LookAt>();
  look->bones = {Handle<SceneObject>(root), Handle<SceneObject>(hand)};
  look->target = mark;
  look->targetHeight = 0;
  figure->SetActive(true);
  Run(0.5f);
  EXPECT_EQ(load->transform().position(), glm::vec3(10, 0, 0)) << "no skeleton yet";
  EXPECT_FLOAT_EQ(look->Weight(), 0) << "nothing to turn yet";

  system = std::make_unique<RenderSystem>(*assets, nullptr);
  Run(1.0f / 30);
  EXPECT_FLOAT_EQ(look->Weight(), 0.1f) << "from the frame the skeleton arrives";
  // Where the hand faces: the model's forward of the bind pose, carried by the hand.
  auto towards_mark = [&] {
    const Skeleton& bones = animator->Player()->GetSkeleton();
    const int joint = bones.Find("hand");
    const glm::vec3 bind =
        glm::mat3(bones.joints[static_cast<std::size_t>(joint)].inverse_bind) * glm::vec3(0, 0, 1);
    const glm::mat4 placed = animator->BoneWorldTransform("hand");
    const glm::vec3 facing = glm::normalize(glm::mat3(placed) * bind);
    return glm::dot(facing, glm::normalize(mark->transform().position() - glm::vec3(placed[3])));
  };
  Run(1.5f);
  EXPECT_FLOAT_EQ(look->Weight(), 1);
  const glm::vec3 looking = load->transform().position();
  const float looking_at = towards_mark();
  look->target = nullptr;
  Run(0.1f);
  EXPECT_GT(look->Weight(), 0) << "the look goes off over a while";
  Run(1.0f);
  EXPECT_FLOAT_EQ(look->Weight(), 0);
  const glm::vec3 free = load->transform().position();
  EXPECT_NEAR(free.z, -1.5f, 1e-3f) << "without the look the clip holds the arm";
  EXPECT_GT(glm::distance(looking, free), 0.3f) << "the look turned the arm";
  EXPECT_GT(looking_at, towards_mark() + 0.2f) << "towards the mark";
}

}  // namespace
}  // namespace Engine
