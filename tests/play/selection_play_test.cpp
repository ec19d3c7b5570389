#include <gtest/gtest.h>

#include <glm/common.hpp>
#include <optional>

#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "play_driver.h"
#include "units/colonists/colonist.h"
#include "units/soldiers/soldier.h"
#include "world/selection/selectable.h"

namespace Vessaro::Play {
namespace {

/// Presses the left button at one place, drags in steps to another and lets go there.
void DragBox(PlayDriver& play, glm::vec2 from, glm::vec2 to) {
  play.app().Inject(Engine::PointerMoveEvent{from, glm::vec2(0)});
  play.Frames(1);
  play.app().Inject(Engine::MouseButtonEvent{Engine::MouseButton::Left, true, from});
  play.Frames(1);
  glm::vec2 at = from;
  for (int step = 1; step <= 10; ++step) {
    const glm::vec2 next = from + (to - from) * (static_cast<float>(step) / 10);
    play.app().Inject(Engine::PointerMoveEvent{next, next - at});
    at = next;
    play.Frames(1);
  }
  play.app().Inject(Engine::MouseButtonEvent{Engine::MouseButton::Left, false, to});
  play.Frames(2);
}

bool IsPerson(const Engine::SceneObject& object) {
  return object.GetComponent<Colonist>() || object.GetComponent<Soldier>();
}

// A box drawn over the square takes the people standing in it and leaves the flag, the market
// and the houses around them alone, so that the next right click is an order to people only.
TEST(SelectionPlay, ABoxOverTheTownPicksItsPeopleOnly) {
  PlayDriver play({});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  ASSERT_TRUE(play.NewGame("Free", "Bagdad"));
  // The box spans the market and the people on the screen.
  const std::optional<glm::vec2> market =
      play.PointerOn(play.Find("Bazzar")->transform().position());
  ASSERT_TRUE(market);
  glm::vec2 from = *market;
  glm::vec2 to = *market;
  int people = 0;
  for (Colonist* colonist : Colonist::GetAll().Snapshot()) {
    const std::optional<glm::vec2> at = play.PointerOn(colonist->object().transform().position());
    if (!at || at->x < 0 || at->y < 0 || at->x > 1280 || at->y > 720) continue;
    from = glm::min(from, *at);
    to = glm::max(to, *at);
    ++people;
  }
  ASSERT_GT(people, 0);
  from -= glm::vec2(30);
  to += glm::vec2(30);

  DragBox(play, from, to);
  const auto& selected = Selectable::GetAllSelected();
  ASSERT_FALSE(selected.empty());
  for (const auto& picked : selected) {
    ASSERT_TRUE(picked);
    const Engine::SceneObject& object = picked->object();
    EXPECT_TRUE(IsPerson(object)) << object.name() << " is no person";
  }
}

}  // namespace
}  // namespace Vessaro::Play
