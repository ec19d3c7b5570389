#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/game/game_links.h"
#include "core/game/the_game.h"
#include "core/save/save_data.h"
#include "core/save/save_event_data.h"
#include "engine/scene/scene.h"
#include "engine/widgets/widget_fixture.h"
#include "narrative/events/event_condition.h"
#include "narrative/events/event_effect.h"
#include "narrative/events/event_manager.h"
#include "narrative/events/event_trigger.h"

namespace Vessaro::Events {

/// A colony controller, a new game in memory and the story's runner, with helpers that author
/// events in code the way the content does: an inactive tree, filled, then activated.
class StoryTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    GameLinks::Get() = {};
    save = SaveData::NewGame("story");
    game = world.CreateObject("Game")->AddComponent<TheGame>();
    BuildRunner();
  }
  void TearDown() override { GameLinks::Get() = {}; }

  void BuildRunner() {
    manager = world.CreateObject("Runner")->AddComponent<EventManager>();
    manager->onDialogueMessageStart.Subscribe(
        [this](EventLine*, DialogueMessage* message) { shown.push_back(message->GetText()); });
    root = world.CreateObject("Story");
    root->SetActive(false);
  }

  EventTrigger* AddEvent(const std::string& id, EventType type, bool pause = false, int limit = 1) {
    Engine::SceneObject* object = world.scene().CreateObject(id, root);
    auto* event = object->AddComponent<EventTrigger>();
    event->id = id;
    event->trigger_type = type;
    event->pause_gameplay = pause;
    event->trigger_limit = limit;
    return event;
  }
  Engine::SceneObject* AddLine(EventTrigger* event, const std::string& text = "") {
    Engine::SceneObject* line = world.scene().CreateObject(
        "Line" + std::to_string(event->object().ChildCount() + 1), &event->object());
    if (!text.empty()) line->AddComponent<DialogueMessage>()->text = text;
    return line;
  }
  EventEffect* AddEffect(Engine::SceneObject* object, NarrativeEffectType type) {
    auto* effect = object->AddComponent<EventEffect>();
    effect->type = type;
    return effect;
  }
  EventCondition* AddCondition(Engine::SceneObject* object, NarrativeConditionType type) {
    auto* condition = object->AddComponent<EventCondition>();
    condition->type = type;
    return condition;
  }
  void Begin() {
    root->SetActive(true);
    Frame();
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += step) Frame();
  }
  SaveEventData& Record() { return save->event_data; }

  SaveData* save = nullptr;
  TheGame* game = nullptr;
  EventManager* manager = nullptr;
  Engine::SceneObject* root = nullptr;
  std::vector<std::string> shown;
};

}  // namespace Vessaro::Events
