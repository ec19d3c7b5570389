#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/save/save_data.h"
#include "engine/content/database.h"
#include "engine/platform/language.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/widgets.h"
#include "world/inventory/inventory.h"
#include "world/workshops/economy_fixture.h"

/// A colony scene with its stock and the game's own theme and content, where shipped panels
/// are put on a screen canvas and played through clicks at the points where they are drawn.
class ColonyPanelTest : public EconomyTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(theme_.Load(VESSARO_SOURCE_DIR "/content"));
    Engine::Theme::SetCurrent(&theme_);
    EconomyTest::SetUp();
    // The costs are asked of the colony stock, as the colony's wiring does.
    Vessaro::EconomyLinks::Get().has_craft_cost = [](const Vessaro::CraftData& craft, int times) {
      const Vessaro::Inventory* stock = Vessaro::Inventory::GetGlobal();
      return stock && stock->HasCraftCost(&craft, times);
    };
    ui_ = std::make_unique<Engine::UiSystem>(*world_);
    stock_ = world_->scene().CreateObject("Stock")->AddComponent<Vessaro::Inventory>();
    canvas_ = world_->scene().CreateObject("Canvas");
    canvas_->AddComponent<Engine::RectTransform>();
    canvas_->AddComponent<Engine::Canvas>();
  }
  void TearDown() override {
    ui_.reset();
    EconomyTest::TearDown();
    Engine::Theme::SetCurrent(nullptr);
    Engine::SetCurrentLanguage("en");
  }

  /// A shipped template on the canvas; its first frame has run when this returns.
  Engine::SceneObject* Open(const std::string& path) {
    Engine::SceneObject* made = content_.Instantiate(path, *canvas_);
    EXPECT_NE(made, nullptr) << path;
    Frame();
    return made;
  }
  template <typename T>
  T* OpenPanel(const std::string& path) {
    Engine::SceneObject* made = Open(path);
    return made ? made->GetComponent<T>() : nullptr;
  }

  void Frame(Engine::UiInput input = {}) {
    input.screen_size = {1280, 720};
    ui_->Update(input, step_);
    world_->Step(step_);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  /// A click where the widget is drawn, through the interface's own hit test.
  void Click(const Engine::SceneObject* widget) {
    ASSERT_NE(widget, nullptr);
    Frame();  // lays out what changed since the last frame
    auto at = ui_->ScreenPointOf(*widget);
    ASSERT_TRUE(at.has_value()) << widget->name() << " is not on the screen";
    Engine::UiInput input;
    input.pointer = *at;
    input.left_down = true;
    Frame(input);
    input.left_down = false;
    input.left_up = true;
    Frame(input);
  }
  void Click(Engine::SceneObject* root, std::string_view path) { Click(root->FindChild(path)); }
  static std::string Text(Engine::SceneObject* root, std::string_view path) {
    Engine::SceneObject* found = root->FindChild(path);
    auto* label = found ? found->GetComponent<Engine::Label>() : nullptr;
    return label ? label->text() : "<no label at " + std::string(path) + ">";
  }

  Vessaro::ItemData& Item(const std::string& id, int priority = 0) {
    auto& item = Define<Vessaro::ItemData>(id);
    item.priority = priority;
    return item;
  }

  Engine::Theme theme_;
  Engine::ContentDatabase content_{VESSARO_SOURCE_DIR "/content"};
  std::unique_ptr<Engine::UiSystem> ui_;
  Vessaro::Inventory* stock_ = nullptr;
  Engine::SceneObject* canvas_ = nullptr;
  float step_ = 1.0f / 60;
};
