/*
 * Feeds input events to the strategy camera frame by frame and checks its ground target, offset,
 * zoom and pose. The camera stands at its target plus an offset: panning moves the target, turning
 * swings the offset and zoom scales its length. The pose glides after these values, so tests run
 * extra frames before they compare it. Keys stay down until an event lifts them, which is why the
 * tests release each one before going on.
 */
#include "core/camera/the_camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/input/view_fixture.h"
#include "engine/render/components/terrain.h"

namespace {

using Engine::Key;

using StrategyCamera = ColonyView;

glm::quat Looking(const glm::vec3& from, const glm::vec3& at) {
  const glm::vec3 forward = glm::normalize(at - from);
  // An up vector parallel to the view gives no usable rotation, so a view straight down, with
  // forward (0, -1, 0), takes +Z as up.
  const glm::vec3 up = std::abs(forward.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  return glm::quatLookAtLH(forward, up);
}

TEST_F(StrategyCamera, OrbitsTheGroundPointItLooksAt) {
  EXPECT_NEAR(glm::distance(camera->GetTargetPos(), glm::vec3(0)), 0, 1e-4f);
  EXPECT_NEAR(Distance(), std::sqrt(200.0f), 1e-4f);
  // The share is counted from the near end: zoom runs from 0.5 to -1, a span of 1.5, and zoom 0
  // lies 0.5 along it.
  EXPECT_NEAR(camera->GetZoomPercent(), 1.0f / 3, 1e-6f);
  ASSERT_NE(world.Find("CameraTarget"), nullptr);
  EXPECT_EQ(Vessaro::TheCamera::GetCamera(), camera_object->GetComponent<Engine::Camera>());
}

TEST_F(StrategyCamera, KeysPanSlowerCloseAndFasterFar) {
  struct Case {
    float zoom;
    float speed;
  };
  // Speed is 20 times the zoom share plus a half. Zoom 0.5 has share 0 and gives 10, zoom -1 has
  // share 1 and gives 30.
  const Case cases[] = {{0, 20 * (1.0f / 3 + 0.5f)}, {0.5f, 10}, {-1, 30}};
  for (const Case& c : cases) {
    camera->current_zoom = c.zoom;
    // Half a second brings the pan to full speed, so the second measured next holds no run-up.
    Frames(0.5f, {Down(Key::W)});
    const glm::vec3 before = camera->GetTargetPos();
    Frames(1);
    const glm::vec3 moved = camera->GetTargetPos() - before;
    EXPECT_NEAR(moved.z, c.speed, 0.01f) << "zoom " << c.zoom;
    EXPECT_NEAR(moved.x, 0, 1e-4f) << "forward is the camera's heading on the ground";
    Frames(0.5f, {Up(Key::W)});
  }
  EXPECT_NEAR(cases[0].speed, 16.67f, 0.01f);
}

TEST_F(StrategyCamera, ReleasingAKeyDeceleratesWithinTwoFrames) {
  Frames(0.5f, {Down(Key::D)});
  EXPECT_NEAR(glm::length(camera->target_speed), 1, 1e-6f);
  Frame({Up(Key::D)});
  // Speed falls by 50 a second. The next frame's share is more than what is left, and the speed
  // must stop at zero, not swing negative.
  EXPECT_NEAR(glm::length(camera->target_speed), 1 - 50 * kStep, 1e-5f);
  Frame();
  EXPECT_EQ(camera->target_speed, glm::vec3(0));
}

TEST_F(StrategyCamera, RotationKeysTurnTheViewNinetyDegreesASecond) {
  struct Case {
    Key key;
    glm::vec3 offset;
    glm::vec3 front;
  };
  // E turns the camera round to the right of the target, Q back.
  const Case cases[] = {{Key::E, {10, 10, 0}, {-1, 0, 0}}, {Key::Q, {0, 10, -10}, {0, 0, 1}}};
  for (const Case& c : cases) {
    Frames(1, {Down(c.key)});
    Frame({Up(c.key)});
    EXPECT_NEAR(glm::distance(camera->rotated_offset, c.offset), 0, 1e-3f)
        << Engine::KeyName(c.key);
    // The turned offset is the goal and is reached with the key. The camera itself follows later,
    // so its facing is checked after a wait.
    Frames(0.5f);
    EXPECT_NEAR(glm::dot(camera->GetFacingFront(), c.front), 1, 1e-4f)
        << "the camera has turned with its pose";
  }
}

TEST_F(StrategyCamera, TheWheelSpansHalfToDoubleTheDistanceOverTheGameViewOnly) {
  const float authored = Distance();
  Frame({PointAt(kOverGround)});
  // Ten notches are more than the range holds, so the zoom must stop exactly at its limit.
  for (int notch = 0; notch < 10; ++notch) Frame({Engine::WheelEvent{{0, 1}}});
  Frames(1);
  EXPECT_EQ(camera->current_zoom, 0.5f);
  EXPECT_NEAR(Distance(), authored / 2, 1e-3f);
  for (int notch = 0; notch < 10; ++notch) Frame({Engine::WheelEvent{{0, -1}}});
  Frames(1);
  EXPECT_EQ(camera->current_zoom, -1);
  EXPECT_NEAR(Distance(), authored * 2, 1e-3f);

  // Not over the interface, not while placing a building.
  Frame({PointAt(kOverPanel), Engine::WheelEvent{{0, 1}}});
  EXPECT_EQ(camera->current_zoom, -1);
  Engine::SceneObject* ghost = world.CreateObject("Ghost");
  controls->SetBuildMode(ghost->AddComponent<Ghost>());
  // The pointer is back over the ground, which leaves build mode as the only thing that can block
  // the wheel.
  Frame({PointAt(kOverGround), Engine::WheelEvent{{0, 1}}});
  EXPECT_EQ(camera->current_zoom, -1);
}

TEST_F(StrategyCamera, TheScreenEdgeScrollsOnlyWithAKnownPointer) {
  Frames(1);
  EXPECT_NEAR(glm::length(camera->GetTargetPos()), 0, 1e-4f)
      << "a pointer never seen is at no edge";
  // x = 0 is the left edge. A full second at 16.67 would pass 16, and the bound of 15 allows for
  // the run-up.
  Frames(1, {PointAt({0, 300})});
  EXPECT_LT(camera->GetTargetPos().x, -15);
  EXPECT_NEAR(camera->GetTargetPos().z, 0, 1e-4f);
  Frame({Engine::PointerLeaveEvent{}});
  // One more frame lets the scroll speed die away before the resting place is noted.
  Frame();
  const glm::vec3 stopped = camera->GetTargetPos();
  Frames(1);
  EXPECT_EQ(camera->GetTargetPos(), stopped);
}

TEST_F(StrategyCamera, DraggingWithTheMiddleButtonMovesTheGroundAgainstThePointer) {
  Frame({Button(Engine::MouseButton::Middle, true, kOverGround)});
  Frame({PointAt(kOverGround + glm::vec2(6, 0))});
  EXPECT_EQ(controls->GetMouseDrag(), glm::vec2(6, 0));
  // The drag uses the zoom factor of the keys, here 5/6: 6 pixels times 10 times 5/6 is 50 a
  // second, applied for one frame and against the pointer.
  EXPECT_NEAR(camera->GetTargetPos().x, -6 * 10 * (1.0f / 3 + 0.5f) * kStep, 1e-4f);
}

TEST_F(StrategyCamera, PanningStopsAMarginInsideTheLandAndTurnsBackAtOnce) {
  struct Case {
    glm::vec2 size;
    glm::vec3 centre;
    Key key;
    glm::vec3 edge;
  };
  // 40 m inside a wide land; a narrow one keeps a quarter of its width.
  const Case cases[] = {{{200, 200}, {30, 0, 0}, Key::D, {90, 0, 0}},
                        {{40, 40}, {0, 0, 0}, Key::W, {0, 0, 10}}};
  for (const Case& c : cases) {
    Engine::SceneObject* land = world.CreateObject("Ground");
    land->transform().SetPosition(c.centre);
    land->AddComponent<Engine::Terrain>()->size = c.size;
    camera->MoveToTarget(glm::vec3(0));
    // Twenty seconds is far longer than the way to either edge, so the camera is held there with
    // the key still down.
    Frames(20, {Down(c.key)});
    EXPECT_NEAR(glm::distance(camera->GetTargetPos(), c.edge), 0, 1e-3f) << Engine::KeyName(c.key);
    Frame({Up(c.key)});
    Frames(0.5f);
    const Key back = c.key == Key::D ? Key::A : Key::S;
    Frames(0.1f, {Down(back)});
    EXPECT_GT(glm::distance(camera->GetTargetPos(), c.edge), 0.1f)
        << "no speed was stored up against the edge";
    Frame({Up(back)});
    // The land is removed and a frame run, so the next case is bounded by its own land alone.
    land->Destroy();
    Frame();
  }
}

TEST_F(StrategyCamera, MoveToTargetJumpsWithoutGlidingAndKeepsTurnAndZoom) {
  Frames(0.5f, {Down(Key::E)});
  Frame({Up(Key::E)});
  camera->current_zoom = 0.25f;
  Frames(1);
  const glm::quat turned = camera_object->transform().rotation();
  const glm::vec3 offset = camera->current_offset;

  camera->MoveToTarget({30, 0, 40});
  // The camera has moved within the call itself, and the frame after it must not pull it back.
  EXPECT_EQ(camera_object->transform().position(), glm::vec3(30, 0, 40) + offset);
  Frame();
  EXPECT_NEAR(glm::distance(camera_object->transform().position(), glm::vec3(30, 0, 40) + offset),
              0, 1e-4f);
  // A quaternion and its negative are the same rotation, hence the absolute value.
  EXPECT_NEAR(std::abs(glm::dot(camera_object->transform().rotation(), turned)), 1, 1e-6f);
}

TEST_F(StrategyCamera, LockedOrUnfocusedItStaysWhereItWasPut) {
  for (bool lock : {true, false}) {
    const glm::vec3 written{5, 20, 5};
    camera_object->transform().SetPosition(written);
    if (lock) {
      camera->CallLater("Lock", 0.2f);
      Frames(0.25f);
      EXPECT_TRUE(camera->isLocked);
      // Until the delayed lock takes hold the camera still follows its target, so the position is
      // written again once it is locked.
      camera_object->transform().SetPosition(written);
      Frames(1, {Down(Key::W)});
    } else {
      // Focus is lost ahead of the key press, so the key arrives at an unfocused window.
      Frames(1, {Engine::FocusEvent{false}, Down(Key::W)});
    }
    EXPECT_EQ(camera_object->transform().position(), written);
    EXPECT_NEAR(glm::length(camera->GetTargetPos()), 0, 1e-4f) << "input is not stored for later";
    camera->Unlock();
    Frame({Engine::FocusEvent{true}, Up(Key::W)});
  }
}

TEST_F(StrategyCamera, LookingStraightDownHasNoFlatFront) {
  camera_object->transform().SetRotation(Looking({0, 10, 0}, {0, 0, 0}));
  // The view has no length on the ground here, so the front is zero and not a normalized zero
  // vector.
  EXPECT_EQ(camera->GetFacingFront(), glm::vec3(0));
  EXPECT_EQ(camera->GetFacingRight(), glm::vec3(1, 0, 0)) << "the right side stays level";
}

TEST_F(StrategyCamera, ASavedPoseBecomesTheViewAndStays) {
  // Turned a quarter and zoomed half way in, over (40, 0, 30).
  const glm::vec3 saved_position = glm::vec3(40, 0, 30) + glm::vec3(10, 10, 0) * 0.5f;
  const glm::quat saved_rotation = Looking(saved_position, {40, 0, 30});
  camera->RestorePose(saved_position, saved_rotation);
  Frames(2);
  // Target and zoom are not passed in, so both must be worked out from the pose: where the view
  // meets the ground, and its distance against the scene's own.
  EXPECT_NEAR(glm::distance(camera_object->transform().position(), saved_position), 0, 1e-3f);
  EXPECT_NEAR(glm::distance(camera->GetTargetPos(), glm::vec3(40, 0, 30)), 0, 1e-3f);
  EXPECT_NEAR(camera->current_zoom, 0.5f, 1e-5f);

  // The zoom still spans half to double the scene's own distance.
  Frame({PointAt(kOverGround)});
  for (int notch = 0; notch < 4; ++notch) Frame({Engine::WheelEvent{{0, -1}}});
  Frames(1);
  EXPECT_NEAR(Distance(), 2 * std::sqrt(200.0f), 1e-3f);
}

TEST_F(StrategyCamera, AFreshRecordsEmptyPoseLeavesTheScenesView) {
  const glm::vec3 authored = camera_object->transform().position();
  // An all-zero quaternion is no rotation, and such a pose is taken as nothing saved.
  camera->RestorePose(glm::vec3(0), glm::quat(0, 0, 0, 0));
  Frames(1);
  EXPECT_NEAR(glm::distance(camera_object->transform().position(), authored), 0, 1e-4f);
  EXPECT_NEAR(glm::length(camera->GetTargetPos()), 0, 1e-4f);
}

/// Asks for a turn from its late update, as late work of a frame would.
class LateTurner : public Engine::Component {
 protected:
  void OnLateUpdate(float) override { Vessaro::TheCamera::Get()->Rotate(90); }
};

TEST_F(StrategyCamera, MovesAfterEveryOtherLateUpdate) {
  // The turner is made after the camera, so updates in order of creation would take its request a
  // frame late and leave the offset's x at zero.
  world.CreateObject("Turner")->AddComponent<LateTurner>();
  Frame();
  EXPECT_NEAR(camera->rotated_offset.x, -10 * std::sin(glm::radians(90 * kStep)), 1e-5f)
      << "this frame's request was taken in this frame";
}

}  // namespace
