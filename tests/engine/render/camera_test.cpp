#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/render_world.h"

namespace Engine {
namespace {

CameraView StrategyView() {
  CameraView camera;
  camera.viewport = {1280, 720};
  camera.position = {10, 20, -15};
  camera.LookAt({10, 0, 5});
  return camera;
}

TEST(CameraView, ScreenPointsAndWorldPointsMapBothWays) {
  CameraView camera = StrategyView();
  EXPECT_NEAR(glm::dot(camera.Forward(), glm::normalize(glm::vec3(0, -20, 20))), 1, 1e-5f);
  EXPECT_GT(camera.Right().x, 0.99f);  // left-handed: x is to the right looking along +z

  glm::vec3 centre = camera.WorldToScreen({10, 0, 5});
  EXPECT_NEAR(centre.x, 640, 0.01f);
  EXPECT_NEAR(centre.y, 360, 0.01f);
  EXPECT_GT(centre.z, 0);
  EXPECT_LT(camera.WorldToScreen(camera.position - camera.Forward() * 5.0f).z, 0);

  for (glm::vec2 screen : {glm::vec2(0, 0), glm::vec2(1280, 720), glm::vec2(100, 650)}) {
    Ray ray = camera.ScreenPointToRay(screen);
    // Where the ray meets the ground, the point projects back to where it came from.
    float distance = -ray.origin.y / ray.direction.y;
    glm::vec3 back = camera.WorldToScreen(ray.At(distance));
    EXPECT_NEAR(back.x, screen.x, 0.05f);
    EXPECT_NEAR(back.y, screen.y, 0.05f);
  }
  EXPECT_GT(camera.ScreenPointToRay({640, 0}).direction.y,
            camera.ScreenPointToRay({640, 720}).direction.y);
}

TEST(CameraView, FrustumKeepsWhatIsInViewAndDropsWhatIsBehindOrBeyond) {
  CameraView camera = StrategyView();
  camera.far_plane = 100;
  Frustum frustum = Frustum::FromMatrix(camera.ViewProjection());
  auto box_at = [](glm::vec3 centre) {
    BoundingBox box;
    box.Add(centre - glm::vec3(1));
    box.Add(centre + glm::vec3(1));
    return box;
  };
  EXPECT_TRUE(frustum.Intersects(box_at({10, 0, 5})));
  EXPECT_FALSE(frustum.Intersects(box_at({10, 30, -40})));  // behind
  EXPECT_FALSE(frustum.Intersects(box_at({10, 0, 200})));   // beyond the far plane
  EXPECT_FALSE(frustum.Intersects(box_at({-80, 0, 5})));    // off to the left
  EXPECT_FALSE(frustum.Intersects(BoundingBox{}));

  BoundingBox unit = box_at({0, 0, 0});
  BoundingBox turned =
      unit.Transformed(glm::rotate(glm::mat4(1), glm::radians(45.0f), glm::vec3(0, 1, 0)));
  EXPECT_NEAR(turned.max.x, std::sqrt(2.0f), 1e-5f);
  EXPECT_NEAR(turned.max.y, 1, 1e-5f);
}

TEST(CameraView, ASweptBoxMeetsTheViewWhereAnyPartOfItsPathDoes) {
  CameraView camera = StrategyView();
  camera.far_plane = 100;
  Frustum frustum = Frustum::FromMatrix(camera.ViewProjection());
  BoundingBox left;  // off to the left of the view
  left.Add({-81, 0, 4});
  left.Add({-79, 2, 6});
  struct Case {
    glm::vec3 sweep;
    bool meets;
  } cases[] = {
      {{0, 0, 0}, false},    // standing still: as the box alone
      {{90, 0, 0}, true},    // across the view
      {{-90, 0, 0}, false},  // away from it
      {{0, -90, 0}, false},  // straight down, beside it all the way
      {{300, 0, 0}, true},   // through and out the far side
  };
  for (const Case& c : cases) {
    EXPECT_EQ(frustum.IntersectsSwept(left, c.sweep), c.meets)
        << c.sweep.x << ", " << c.sweep.y << ", " << c.sweep.z;
  }
  EXPECT_FALSE(frustum.IntersectsSwept(BoundingBox{}, {90, 0, 0}));
}

TEST(CameraView, LabelsProjectFarthestFirstAndOnlyInFront) {
  CameraView camera = StrategyView();
  RenderWorld world;
  world.AddLabel({"near", {10, 0, 0}, {1, 1, 1, 1}, 1, true});
  world.AddLabel({"far", {10, 0, 20}, {1, 1, 1, 1}, 1, true});
  world.AddLabel({"behind", {10, 30, -40}, {1, 1, 1, 1}, 1, true});
  world.AddLabel({"hidden", {10, 0, 5}, {1, 1, 1, 1}, 1, false});
  RenderHandle gone = world.AddLabel({"gone", {10, 0, 6}, {1, 1, 1, 1}, 1, true});
  world.RemoveLabel(gone);
  EXPECT_EQ(world.Label(gone), nullptr);
  RenderHandle reused = world.AddLabel({"reused", {10, 0, 500}, {1, 1, 1, 1}, 1, true});
  EXPECT_EQ(reused.index, gone.index);
  EXPECT_EQ(world.Label(gone), nullptr);  // a stale handle stays stale when its slot is reused

  std::vector<ProjectedLabel> labels = world.ProjectLabels(camera, 100);
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0].label->text, "far");
  EXPECT_EQ(labels[1].label->text, "near");
  EXPECT_NEAR(labels[1].screen.x, 640, 0.5f);
}

}  // namespace
}  // namespace Engine
