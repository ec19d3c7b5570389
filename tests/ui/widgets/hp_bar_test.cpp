/*
 * Takes one building through damage, healing, near death and death, and checks its hit point bar
 * at each stage. The bar is made at the first damage, hidden by its alpha when nothing is missing
 * and removed with its building.
 */
#include "ui/widgets/hp_bar.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/camera/the_camera.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic.h"
#include "ui/colonist/panel_scene.h"
#include "units/combat/destructible.h"

namespace Vessaro {
namespace {

using HitPointBar = PanelTest;

// A shipped building's bar, from its first damage to its death.
TEST_F(HitPointBar, ShowsWhileHitPointsAreMissingFacesTheCameraAndGoesWithItsObject) {
  Engine::SceneObject* view = world_->CreateObject("View");
  view->transform().SetRotation(glm::angleAxis(0.8f, glm::vec3(0, 1, 0)) *
                                glm::angleAxis(0.6f, glm::vec3(1, 0, 0)));
  view->AddComponent<TheCamera>();
  // A handle turns false once the building is destroyed, so the lookup below returns null instead
  // of touching a dead object.
  Engine::Handle<Engine::SceneObject> flag = Place("buildings/pioneer_flag", {0, 0, 0});
  Frames(2);
  auto bar = [&]() -> HPBar* { return flag ? flag->GetComponentInChildren<HPBar>() : nullptr; };
  EXPECT_EQ(bar(), nullptr) << "an unharmed building has no bar";

  Destructible* pole = flag->GetComponent<Destructible>();
  pole->TakeDamage(25);
  Frames(2);
  ASSERT_NE(bar(), nullptr);
  EXPECT_EQ(bar()->target.Get(), pole);
  // 25 points lost leave 0.75, so the flag has 100 points; 99 lost after the healing leave 0.01.
  EXPECT_FLOAT_EQ(bar()->fill->fill_amount, 0.75f);
  auto* group = bar()->object().GetComponent<Engine::CanvasGroup>();
  EXPECT_EQ(group->alpha, 1);
  const glm::quat facing = TheCamera::Get()->GetFacingRotation();
  // A quaternion and its negative are the same rotation, so the sign of the dot product is dropped
  // and only its distance from 1 counts.
  EXPECT_NEAR(std::abs(glm::dot(bar()->object().transform().rotation(), facing)), 1, 1e-4f);

  pole->Heal(25);
  Frames(1);
  EXPECT_EQ(group->alpha, 0) << "a healed building shows no bar";
  pole->TakeDamage(99);
  Frames(1);
  EXPECT_EQ(group->alpha, 1);
  EXPECT_FLOAT_EQ(bar()->fill->fill_amount, 0.01f);

  pole->Kill(false);
  Frames(2);
  EXPECT_EQ(bar(), nullptr) << "the bar goes with the building";
}

}  // namespace
}  // namespace Vessaro
