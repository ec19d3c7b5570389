#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/definitions/definition_source.h"
#include "core/definitions/item_data.h"
#include "core/game/colony_scenes.h"
#include "core/ids/unique_id.h"
#include "core/input/the_controls.h"
#include "core/register_types.h"
#include "engine/content/database.h"
#include "engine/content/engine_types.h"
#include "engine/platform/language.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/widgets.h"
#include "ui/register_types.h"
#include "ui/root/the_ui.h"
#include "world/inventory/inventory.h"
#include "world/selection/selectable.h"

/// A colony scene on the shipped content, with the colony canvas's root and whichever of its
/// panels a test asks for, driven like the real frame loop: input to the interface, then the
/// world's frame. Panels are pressed where they are drawn.
class PanelTest : public ColonyTest {
 protected:
  void SetUp() override {
    ColonyTest::SetUp();
    Engine::RegisterEngineTypes();
    Vessaro::RegisterColonyTypes();
    Vessaro::RegisterGameTypes();
    ASSERT_TRUE(theme_.Load(VESSARO_SOURCE_DIR "/content"));
    Engine::Theme::SetCurrent(&theme_);
    content_ = &Content();
    Vessaro::SetDefinitionSource(
        [this](std::string_view folder) { return content_->LoadFolder(folder); });
    scenes_.extra = [](Engine::Scene& scene) {
      scene.CreateObject("Controls")->AddComponent<Vessaro::TheControls>();
      scene.CreateObject("Stock")->AddComponent<Vessaro::Inventory>();
      Engine::SceneObject* canvas = scene.CreateObject("Canvas");
      canvas->AddComponent<Engine::RectTransform>();
      canvas->AddComponent<Engine::Canvas>();
      canvas->AddComponent<Vessaro::TheUI>();
    };
    ui_ = std::make_unique<Engine::UiSystem>(*world_);
    Enter("Bagdad");
    Frame();
  }
  void TearDown() override {
    Engine::SetCurrentLanguage("en");
    ui_.reset();
    world_.reset();
    Vessaro::SetDefinitionSource({});
    Engine::Theme::SetCurrent(nullptr);
    ColonyTest::TearDown();
  }

  Engine::SceneObject* Canvas() { return &Vessaro::TheUI::Get()->object(); }
  /// A panel of the shipped canvas, by its template.
  Engine::SceneObject* AddPanel(const std::string& path) {
    Engine::SceneObject* panel = content_->Instantiate(path, *Canvas());
    EXPECT_NE(panel, nullptr) << path;
    return panel;
  }
  /// A world object from its template, with an id so that it keeps its values in the save; its
  /// first frame comes with the next step.
  Engine::SceneObject* Place(const std::string& path, glm::vec3 position) {
    Engine::SceneObject* made = content_->Instantiate(path, world_->scene(), position, {});
    EXPECT_NE(made, nullptr) << path;
    if (!made) return nullptr;
    if (auto* id = made->GetComponent<Vessaro::UniqueID>())
      id->SetUID(made->name() + std::to_string(++placed_));
    return made;
  }

  void Frame(Engine::UiInput input = {}) {
    if (!input.pointer) input.pointer = pointer_;
    pointer_ = input.pointer;
    ui_->Update(input, step_);
    world_->Step(step_);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  void Click(const Engine::SceneObject* widget, bool right = false) {
    std::optional<glm::vec2> at = ui_->ScreenPointOf(*widget);
    ASSERT_TRUE(at.has_value()) << widget->name() << " is not drawn";
    Engine::UiInput press;
    press.pointer = at;
    (right ? press.right_down : press.left_down) = true;
    Frame(press);
    Engine::UiInput release;
    release.pointer = at;
    (right ? release.right_up : release.left_up) = true;
    Frame(release);
  }
  void ClickChild(const Engine::SceneObject* root, const std::string& path, bool right = false) {
    Engine::SceneObject* widget = root->FindChild(path);
    ASSERT_NE(widget, nullptr) << path;
    Click(widget, right);
  }
  static std::string Text(const Engine::SceneObject* root, const std::string& path) {
    Engine::SceneObject* found = root->FindChild(path);
    Engine::Label* label = found ? found->GetComponent<Engine::Label>() : nullptr;
    return label ? label->text() : "<no label at " + path + ">";
  }
  static bool Shown(const Engine::SceneObject* object) { return object->activeInHierarchy(); }

  Vessaro::Inventory& Stock() { return *Vessaro::Inventory::GetGlobal(); }
  Vessaro::ItemData* Good(const char* id) { return Vessaro::ItemData::Get(id); }

  /// One database for the whole run: definitions are loaded once a process and keep their
  /// identity, as in the game.
  static Engine::ContentDatabase& Content() {
    static Engine::ContentDatabase shipped(VESSARO_SOURCE_DIR "/content");
    return shipped;
  }

  Engine::Theme theme_;
  Engine::ContentDatabase* content_ = nullptr;
  std::unique_ptr<Engine::UiSystem> ui_;
  std::optional<glm::vec2> pointer_;
  float step_ = 1.0f / 30;
  int placed_ = 0;
};
