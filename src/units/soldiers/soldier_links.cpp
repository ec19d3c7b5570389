/*
 * Connects the shared link tables to live soldiers, barracks and other characters, so that code
 * using those tables needs no direct knowledge of these classes. One call fills the slots of the
 * unit links, colony queries and world links, then registers the functions that rebuild characters
 * from save records. The lambdas capture nothing: each works from the object or record it is
 * handed, or from the live registry, at the moment of the call.
 */
#include "units/soldiers/soldier_links.h"

#include "core/definitions/colony_queries.h"
#include "core/definitions/unit_data.h"
#include "core/game/save_file_spawners.h"
#include "core/save/save_records.h"
#include "engine/scene/scene_object.h"
#include "units/characters/character.h"
#include "units/characters/unit_links.h"
#include "units/combat/destructible.h"
#include "units/enemies/enemy.h"
#include "units/soldiers/barrack.h"
#include "units/soldiers/soldier.h"
#include "units/soldiers/soldier_attribute.h"
#include "world/objects/world_links.h"
#include "world/selection/selectable.h"

namespace Vessaro {

void LinkSoldiers() {
  UnitLinks& links = UnitLinks::Get();
  // Yields null for an object that carries no Soldier, so this also serves as the test for being
  // one.
  links.find_soldier = [](const Engine::SceneObject& object) {
    return object.GetComponent<Soldier>();
  };
  links.soldier_character = [](Soldier& soldier) { return soldier.GetCharacter(); };
  links.soldier_has_attributes = [](Soldier& soldier) {
    return soldier.GetAttributes() != nullptr;
  };
  links.soldier_attribute = [](Soldier& soldier, AttributeType type) {
    SoldierAttribute* needs = soldier.GetAttributes();
    return needs ? needs->GetAttributeValue(type) : 0.0f;
  };
  // A soldier without attributes reads as 0 out of 100. The nonzero maximum keeps a caller that
  // divides value by maximum from dividing by zero.
  links.soldier_attribute_max = [](Soldier& soldier, AttributeType type) {
    SoldierAttribute* needs = soldier.GetAttributes();
    return needs ? needs->GetAttributeMax(type) : 100.0f;
  };
  links.soldier_set_attribute = [](Soldier& soldier, AttributeType type, float value) {
    if (SoldierAttribute* needs = soldier.GetAttributes()) needs->SetAttribute(type, value);
  };
  links.soldier_work_target = [](Soldier& soldier) { return soldier.GetWorkTarget(); };
  links.has_barrack = [](const Engine::SceneObject& object) {
    return object.GetComponent<Barrack>() != nullptr;
  };
  links.open_barrack = [](Engine::SceneObject& object, Character& character) {
    if (Barrack* barrack = object.GetComponent<Barrack>()) barrack->OpenTrade(&character);
  };

  ColonyQueries& queries = ColonyQueries::Get();
  queries.living_soldier_names = [] {
    std::vector<std::string> names;
    for (Soldier* soldier : Soldier::GetAll().All()) {
      if (!soldier->IsDead()) names.push_back(soldier->GetName());
    }
    return names;
  };
  // Either component may be absent, and its part is then skipped. The kind's groups replace those
  // already on the Selectable; they are not merged.
  queries.prepare_soldier = [](Engine::SceneObject& object, const SoldierData& kind) {
    if (auto* hits = object.GetComponent<SoldierDestructible>()) {
      hits->SetHP(kind.hp);
      hits->armor = kind.armor;
    }
    if (auto* select = object.GetComponent<Selectable>()) select->groups = kind.groups;
  };

  // Every soldier made from a definition counts once in the army stock, a workshop's included.
  WorldLinks::Get().create_soldier = [](SoldierData& kind, const glm::vec3& pos) {
    // The overload without a rotation is the one that adds the stock unit.
    Soldier* made = Soldier::Create(&kind, pos);
    return made ? &made->object() : nullptr;
  };
  WorldLinks::Get().create_npc = [](NPCData& kind, const glm::vec3& pos) {
    NPC* made = NPC::Create(&kind, pos);
    return made ? &made->object() : nullptr;
  };

  SaveFileSpawners::Set<SaveSoldierData>(
      [](std::string_view uid, SaveSoldierData& record) -> Engine::SceneObject* {
        // Null, as for a record of another scene or a lost kind, is passed on as no object.
        Soldier* made = Soldier::Spawn(uid, record);
        return made ? &made->object() : nullptr;
      });
  SaveFileSpawners::Set<SaveNPCData>(
      [](std::string_view uid, SaveNPCData& record) -> Engine::SceneObject* {
        NPC* made = NPC::Spawn(uid, record);
        return made ? &made->object() : nullptr;
      });
}

}  // namespace Vessaro
