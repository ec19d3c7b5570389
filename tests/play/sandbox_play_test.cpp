#include <gtest/gtest.h>

#include "campaign/battle/battle_manager.h"
#include "campaign/battle/custom_battle.h"
#include "engine/actors/animal.h"
#include "engine/actors/hero.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/dropdown.h"
#include "engine/widgets/text_field.h"
#include "play_driver.h"

namespace Vessaro::Play {
namespace {

bool Riding(PlayDriver& play) {
  Engine::SceneObject* hero = play.Find("Player001");
  auto* rider = hero ? hero->GetComponent<Engine::Actors::Rider>() : nullptr;
  return rider && rider->IsRiding();
}

// The start menu's sandbox button opens the sandbox battlefield.
TEST(SandboxPlay, TheStartMenuOpensTheSandbox) {
  PlayDriver play({});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Frames(5);
  play.Press(Engine::Key::Escape);
  play.Frames(2);
  ASSERT_TRUE(play.Click("Buttons/Sandbox"));
  for (int frame = 0; frame < 900 && play.app().world().scene().name() != "Battle_Test"; ++frame)
    play.Frames(1);
  EXPECT_EQ(play.app().world().scene().name(), "Battle_Test");
  play.Seconds(1);
  // The loading screen holds the built scene back a while; it must still arrive once.
  EXPECT_EQ(play.app().world().scene().FindComponents<::CustomBattle>(true).size(), 1u);
  EXPECT_EQ(play.app().world().scene().FindComponents<Engine::Actors::HeroController>(true).size(),
            1u);
}

// The sandbox, played with the keyboard and the pointer: the screen that adds soldiers holds an
// add to a hundred, and the hero walks, mounts its horse and rides off.
TEST(SandboxPlay, AnAddIsHeldToAHundredAndTheHeroWalksAndRides) {
  PlayDriver play({"Battle_Test"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(0.5f);

  EXPECT_EQ(play.Find("Army"), nullptr) << "nothing marches in the sandbox";
  EXPECT_NE(play.Find("HeroCanvas/Bindings"), nullptr) << "the keys are shown";
  EXPECT_EQ(play.Find("HeroCanvas/Touch"), nullptr);
  EXPECT_EQ(play.Text("Panel/Side"), "Our side");
  ASSERT_TRUE(play.Click("Panel/Number"));
  play.Type("250");
  EXPECT_EQ(play.Text("Panel/Number/Text"), "100");
  auto* sandbox = play.Find("SandboxCanvas")->GetComponent<::CustomBattle>();
  EXPECT_EQ(sandbox->num, 100);
  play.Press(Engine::Key::Return);

  Engine::SceneObject* hero = play.Find("Player001");
  ASSERT_NE(hero, nullptr);
  const glm::vec3 start = hero->transform().position();
  play.Hold(Engine::Key::W, 1);
  EXPECT_GT(glm::length(hero->transform().position() - start), 1.5f) << "W walks the hero ahead";

  // The horse waits beside where the hero stood; walk back to it and mount.
  play.Hold(Engine::Key::S, 1);
  play.Press(Engine::Key::F);
  ASSERT_TRUE(Riding(play));
  Engine::SceneObject* horse = play.Find("Hero/Horse");
  const glm::vec3 stood = horse->transform().position();
  play.Hold(Engine::Key::W, 1);
  EXPECT_GT(glm::length(horse->transform().position() - stood), 6) << "the horse runs";
  play.Press(Engine::Key::F);
  EXPECT_FALSE(Riding(play));
  EXPECT_TRUE(hero->IsChildOf(play.Find("Hero"))) << "off the horse, the hero is the hero's again";

  ASSERT_TRUE(play.Click("Panel/Exit"));
  play.Seconds(0.5f);
  EXPECT_EQ(play.app().world().scene().name(), "StartGame");
}

// On a touch screen the sandbox shows the thumb stick and buttons in place of the key list, and
// the horse button mounts.
TEST(SandboxPlay, ATouchScreenShowsTheHerosControls) {
  PlayDriver play({"Battle_Test", "zh", true});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(0.5f);
  EXPECT_EQ(play.Find("HeroCanvas/Bindings"), nullptr);
  ASSERT_NE(play.Find("HeroCanvas/Touch"), nullptr);
  EXPECT_EQ(play.Text("Panel/Side"), "我方");
  ASSERT_TRUE(play.Click("Touch/Mount"));
  play.Frames(2);
  EXPECT_TRUE(Riding(play));
}

// Sixty of ours, then sixty of theirs: the second add would pass a hundred on the field, so it
// waits for the popup's confirmation. Started, both sides close and fight.
TEST(SandboxPlay, AFieldPastAHundredAsksFirstAndBothSidesFight) {
  PlayDriver play({"Battle_Test"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(0.5f);
  BattleManager* field = BattleManager::Instance();
  ASSERT_NE(field, nullptr);
  ASSERT_TRUE(play.Click("Panel/Number"));
  play.Type("60");
  play.Press(Engine::Key::Return);
  auto add = [&](int side) {
    play.Find("Panel/Side")->GetComponent<Engine::Dropdown>()->SetValue(side);
    ASSERT_TRUE(play.Click("Panel/Add"));
    play.Seconds(0.2f);
  };
  add(0);
  EXPECT_EQ(field->Companions.size(), 60u);
  add(1);
  EXPECT_TRUE(play.Find("AddWarning")->activeInHierarchy()) << "120 would pass the field's 100";
  EXPECT_TRUE(field->Enemies.empty());
  ASSERT_TRUE(play.Click("AddWarning/Conform"));
  play.Seconds(0.2f);
  EXPECT_EQ(field->Enemies.size(), 60u);
  ASSERT_TRUE(play.Click("Panel/Start"));
  for (int i = 0; i < 60 && (field->Companions.size() == 60 || field->Enemies.size() == 60); ++i)
    play.Seconds(0.5f);
  EXPECT_LT(field->Companions.size(), 60u) << "the enemy strikes";
  EXPECT_LT(field->Enemies.size(), 60u) << "and so do we";
}

}  // namespace
}  // namespace Vessaro::Play
