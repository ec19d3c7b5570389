/*
 * Writes a skinned model and a YAML template to a test folder, instantiates the template through
 * the content database, and checks the renderer and animator it yields. The state machine is then
 * run for one second to show that the values read also drive the transitions and clip events.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/animation/animator.h"
#include "engine/content/database.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/components/render_system.h"
#include "engine/render/gltf_fixture.h"
#include "engine/scene/scene.h"

namespace Engine {
namespace {

/// A figure template as content writes it: a skinned mesh and its state machine.
constexpr const char* kFigure = R"(components:
  SkinnedMeshRenderer:
    model: models/figure.gltf
    tint: [1, 0.9, 0.8, 1]
    materials: [{slot: 0, blend: 2, cutoff: 0.1}]
  Animator:
    speed: 1.5
    controller:
      parameters: [{name: move}, {name: attack, type: 1}]
      layers:
        - name: Base
          default_state: Idle
          states: [{name: Idle, clip: wave}, {name: Strike, clip: wave, loop: false}]
          transitions:
            - {to: Strike, conditions: [{parameter: attack}], duration: 0}
            - {from: Strike, to: Idle, exit_time: 1}
      events: [{clip: wave, name: hit, time: 0.4}]
)";

TEST(AnimatorContent, AFigureTemplateReadsItsRendererAndStateMachine) {
  namespace fs = std::filesystem;
  fs::path root = fs::path(Testing::TestFolder()) / "figure_content";
  fs::create_directories(root / "templates");
  fs::create_directories(root / "models");
  Testing::WriteSkinnedGltf((root / "models/figure.gltf").string());
  // The temporary stream closes at the end of this statement, so the template is fully on disk
  // before the database opens the folder.
  std::ofstream(root / "templates/figure.yaml") << kFigure;

  // The template names its components by type, so the render types must be registered before it is
  // instantiated.
  RegisterRenderTypes();
  ContentDatabase content(root.string());
  RenderAssets assets(root.string(), false);
  RenderSystem system(assets, nullptr);
  // Declared last and so destroyed first, the world takes its components down while the render
  // system, assets and content still exist.
  World world;
  SceneObject* figure = content.Instantiate("figure", world.scene());
  ASSERT_NE(figure, nullptr);

  auto* mesh = figure->GetComponent<SkinnedMeshRenderer>();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->model.path, "models/figure.gltf");
  ASSERT_NE(mesh->GetModel(), nullptr);
  EXPECT_EQ(mesh->GetMaterial(0).blend, BlendMode::Transparent);
  EXPECT_FLOAT_EQ(mesh->GetMaterial(0).cutoff, 0.1f);

  auto* animator = figure->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  const AnimatorController& controller = animator->controller;
  ASSERT_EQ(controller.layers.size(), 1u);
  EXPECT_EQ(controller.parameters[1].type, AnimatorParameterType::Trigger);
  // The first transition names no source state, and its condition gives no value: these read as an
  // empty name and as true.
  EXPECT_TRUE(controller.layers[0].transitions[0].from.empty());
  EXPECT_TRUE(controller.layers[0].transitions[0].conditions[0].when);
  EXPECT_FLOAT_EQ(controller.layers[0].transitions[1].exit_time, 1);
  EXPECT_FLOAT_EQ(controller.layers[0].transitions[1].duration, 0.15f);  // as not written

  int hits = 0;
  animator->onEvent.Subscribe([&](const std::string& name) { hits += name == "hit"; });
  // Set before the first step, so the strike begins before Idle can reach the event by itself.
  animator->SetTrigger("attack");
  // 30 steps of 1/30 s at speed 1.5 make 1.5 s of clip time. Strike passes the event once and does
  // not loop, then its exit time leads back to Idle, which plays the same clip and passes the
  // event again.
  for (int frame = 0; frame < 30; ++frame) world.Step(1.0f / 30);
  EXPECT_TRUE(animator->IsInState("Idle"));
  EXPECT_EQ(hits, 2);  // once struck, then idling on
}

}  // namespace
}  // namespace Engine
