#pragma once

#include <string>
#include <vector>

#include "engine/content/asset.h"
#include "engine/content/references.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Vessaro {

/// Global settings of the game: its speed and the colony's music.
class GameData : public Engine::Asset {
 public:
  float game_speed = 144;
  std::vector<Engine::SoundRef> music_playlist;

  static void Describe(Engine::Schema<GameData>& schema);
  static GameData* Get();
};

/// The templates that code instantiates.
class AssetData : public Engine::Asset {
 public:
  Engine::TemplateRef ui_canvas;
  Engine::TemplateRef ui_canvas_mobile;
  Engine::TemplateRef audio_manager;
  Engine::TemplateRef zone_template;
  Engine::TemplateRef selection_fx;
  Engine::TemplateRef selection_circle;
  Engine::TemplateRef float_number;
  Engine::TemplateRef attribute_happy_fx;
  Engine::TemplateRef tower_attack_fx;

  static void Describe(Engine::Schema<AssetData>& schema);
  static AssetData* Get();
  const Engine::TemplateRef& GetUI() const { return ui_canvas_mobile; }
};

/// The loader of a colony scene: makes sure the scene has its interface, sound and selection
/// effect, brings in the narrative of the current language, and loads every definition.
class TheData : public Engine::Component {
 public:
  GameData* data = nullptr;
  AssetData* assets = nullptr;
  std::string load_folder;

  static inline Engine::Handle<TheData> instance;

  static void Describe(Engine::Schema<TheData>& schema);

  static TheData* Get();
  static const std::string& getLanguageCode();
  /// Loads every definition kind from the load folder, in the fixed order.
  void Load();

 protected:
  void OnCreate() override;

 private:
  void EnsureSceneHas(const char* component_type, const Engine::TemplateRef& source);
};

}  // namespace Vessaro
