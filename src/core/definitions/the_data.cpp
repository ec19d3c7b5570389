/*
 * Sets up a colony scene from its loader component and gives code access to the global settings
 * and templates that the loader points to. OnCreate registers the loader, adds the interface,
 * sound, selection effect and narrative the scene lacks, and loads the definitions last.
 * GameData::Get and AssetData::Get go through TheData::Get and return null when there is no
 * loader.
 */
#include "core/definitions/the_data.h"

#include "core/definitions/city_data.h"
#include "core/definitions/construction_data.h"
#include "core/definitions/item_data.h"
#include "core/definitions/unit_data.h"
#include "engine/content/database.h"
#include "engine/platform/language.h"
#include "engine/scene/scene.h"
#include "units/actions/action_basic.h"
#include "units/works/work_basic.h"
#include "world/quests/quest_data.h"

namespace Vessaro {

void GameData::Describe(Engine::Schema<GameData>& schema) {
  schema.Field("game_speed", &GameData::game_speed)
      .Field("music_playlist", &GameData::music_playlist);
}

GameData* GameData::Get() {
  TheData* loader = TheData::Get();
  return loader ? loader->data : nullptr;
}

void AssetData::Describe(Engine::Schema<AssetData>& schema) {
  schema.Field("ui_canvas", &AssetData::ui_canvas)
      .Field("ui_canvas_mobile", &AssetData::ui_canvas_mobile)
      .Field("audio_manager", &AssetData::audio_manager)
      .Field("zone_template", &AssetData::zone_template)
      .Field("selection_fx", &AssetData::selection_fx)
      .Field("selection_circle", &AssetData::selection_circle)
      .Field("float_number", &AssetData::float_number)
      .Field("attribute_happy_fx", &AssetData::attribute_happy_fx)
      .Field("tower_attack_fx", &AssetData::tower_attack_fx);
}

AssetData* AssetData::Get() {
  TheData* loader = TheData::Get();
  return loader ? loader->assets : nullptr;
}

void TheData::Describe(Engine::Schema<TheData>& schema) {
  schema.Priority(-1000)
      .Field("data", &TheData::data)
      .Field("assets", &TheData::assets)
      .Field("load_folder", &TheData::load_folder);
}

TheData* TheData::Get() {
  // The handle is a cache: when it is empty, the current world is searched, so the loader can be
  // found before its OnCreate has run. Without a world the result is null.
  if (!instance) {
    if (Engine::World* world = Engine::World::Current()) instance = world->FindComponent<TheData>();
  }
  return instance.Get();
}

const std::string& TheData::getLanguageCode() { return Engine::CurrentLanguage(); }

void TheData::OnCreate() {
  // This replaces any folder authored in the content, so the load_folder field of the schema has
  // no effect on what is loaded here.
  load_folder = "Data_en";
  // Set before anything is instantiated, so that code run by the new objects reaches this loader
  // through Get.
  instance = this;
  if (assets) {
    EnsureSceneHas("TheUI", assets->ui_canvas_mobile);
    EnsureSceneHas("TheAudio", assets->audio_manager);
    EnsureSceneHas("SelectionFX", assets->selection_fx);
  }
  Engine::ContentDatabase* content = Engine::ContentDatabase::Current();
  // Under "zh" this names "Events/Events_zh". A language without such a template simply gets no
  // narrative.
  std::string narrative = "Events/Events_" + getLanguageCode();
  if (content && content->HasTemplate(narrative)) content->Instantiate(narrative, world().scene());
  Load();
}

void TheData::EnsureSceneHas(const char* component_type, const Engine::TemplateRef& source) {
  Engine::ContentDatabase* content = Engine::ContentDatabase::Current();
  if (!source || !content) return;
  // The component types belong to the interface and sound layers; they are known by name.
  if (const Engine::TypeInfo* type = Engine::TypeRegistry::Global().Find(component_type)) {
    // A component of the type itself or of a type derived from it counts as present. If the name
    // is not registered, this check is skipped and the template is instantiated regardless.
    for (Engine::Component* component : world().FindComponents<Engine::Component>(true)) {
      if (component->type() && component->type()->IsA(*type)) return;
    }
  }
  content->Instantiate(source, world().scene());
}

void TheData::Load() {
  // Every kind reads the same folder and picks out its own definitions. ItemData and the unit
  // kinds replace their lists instead of appending, so loading twice does not double them.
  SpawnData::Load(load_folder);
  CraftData::Load(load_folder);
  ItemData::Load(load_folder);
  GroupData::Load(load_folder);
  ColonistData::Load(load_folder);
  ColonistSkinData::Load(load_folder);
  CraftGroupData::Load(load_folder);
  AttributeData::Load(load_folder);
  ConstructionData::Load(load_folder);
  TechData::Load(load_folder);
  NPCData::Load(load_folder);
  QuestData::Load(load_folder);
  LevelData::Load(load_folder);
  ActionBasic::Load(load_folder);
  WorkBasic::Load(load_folder);
  CityData::Load(load_folder);
  SoldierData::Load(load_folder);
  SoldierSkinData::Load(load_folder);
  SoldierWorkBasic::Load(load_folder);
}

}  // namespace Vessaro
