/*
 * Holds the shipped content against the code's registered types and against its own sound files,
 * without opening a window or starting a game. One test registers the types of the engine and the
 * game's modules, gathers the type names that the YAML files mention, and compares them with the
 * registry and the hand-kept list of exceptions, in both directions. The other searches the raw
 * text of the same YAML files for the path of each sound. Both find the content through the source
 * folder compiled in as VESSARO_SOURCE_DIR.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/register_types.h"
#include "engine/content/engine_types.h"
#include "engine/content/node.h"
#include "engine/scene/type_info.h"
#include "narrative/register_narrative_types.h"
#include "online/register_online_types.h"
#include "ui/register_types.h"

namespace Vessaro::Play {
namespace {

// Every component and definition type that play reaches is named by the shipped content: each
// action, work kind and panel is in a scene, a template or a definition. A type that no content
// names is listed below with the reason; a base is reached through the kinds built on it.
const std::map<std::string, std::string> kNotInContent = {
    {"Asset", "the root of every definition, whose kinds do not all name it as their base"},
    {"BagPanel2", "a plainer second bag that no screen opens; the colonist panel holds the bag"},
    {"ColonyManager", "the colony's needs are its colonists' averages, not needs of its own"},
    {"CraftGroupData", "houses offer each kind of settler by name rather than from a pool"},
    {"EquipWeapon", "the animator picks the strike, stab or shot of an attack by itself"},
    {"FaithArchitecture", "no building of faith is among the colony's buildings"},
    {"HoleMask", "the guide points with a mask of its own"},
    {"ItemIcon", "panels show goods in craft slots, which also buy and tell"},
    {"MapGiftPanel", "the map's gift screen lists the goods in its own slots"},
    {"MeshCollider", "its triangles are set in code; content has no field for them"},
    {"MultiPlayerBasicSpawner", "the networked trial has no scene; no menu reaches it"},
    {"NavAgent", "units walk by their own path finding over the same ground"},
    {"NavMeshObstacle", "buildings do not cut the ground: colonists walk into their work places"},
    {"NetworkRunner", "the networked trial has no scene; no menu reaches it"},
    {"NetworkSceneManagerDefault", "the session's runner adds it"},
    {"OptionPanel", "no screens of the content open one at a time by their own buttons"},
    {"PhysicsWorld", "made when first asked for"},
    {"PointerEvents", "panels that listen to the pointer derive from slots instead"},
    {"ScriptDontDestroy", "the backend and the rewarded videos keep themselves over loads"},
    {"SimplePlayerController", "the networked trial has no scene; no menu reaches it"},
    {"SpawnFX", "effects remove themselves"},
    {"SpawnGroupData", "no world object is drawn from a pool"},
    {"Spawnable", "made by code from a spawn definition when a carcass or prop appears"},
    {"Spawner", "the wild animals are placed each with an id of its own, so the dead stay dead"},
    {"TextFit", "texts fit their rectangles by the label's own best fit"},
    {"ToggleGroup", "no screen offers one of several toggles"},
    {"TooltipTarget", "its automatic text repeats a building's title in both its lines"},
    {"TooltipTargetUI", "its texts are not translated, so the Chinese game would show English"},
    {"UsedItemSlot", "no screen chooses how many goods to use"},
};

/// The type names of every `components:` map and every `type:` or `class:` in a content tree.
void CollectNames(const Engine::ContentNode& node, bool components, std::set<std::string>& names) {
  // A scalar takes neither branch and adds nothing, which ends the recursion. Items of a list are
  // walked with the flag off, so their keys are not taken for types.
  if (node.IsSequence()) {
    for (const Engine::ContentNode& item : node.items()) CollectNames(item, false, names);
  } else if (node.IsMap()) {
    for (const auto& [key, value] : node.entries()) {
      // "Type#label" is a second component of the same type on one object.
      if (components) names.insert(key.substr(0, key.find('#')));
      // The text is taken without asking whether it names a real type; words that match nothing in
      // the registry drop out when the test compares the two.
      if ((key == "type" || key == "class") && value.IsScalar()) names.insert(value.text());
      // The flag reaches one level down only. In `components: {Foo#2: {size: 3}}` the call for the
      // outer value inserts Foo, and the call for the inner map has the flag off, so the field
      // name size is not inserted.
      CollectNames(value, key == "components", names);
    }
  }
}

TEST(ShippedContent, NamesEveryTypeThatPlayReachesOrSaysWhyNot) {
  // Registration comes before the registry is read: a module left out here would have its types go
  // unchecked.
  Engine::RegisterEngineTypes();
  RegisterColonyTypes();
  RegisterGameTypes();
  RegisterNarrativeTypes();
  RegisterOnlineTypes();

  std::set<std::string> named;
  const std::filesystem::path content = std::filesystem::path(VESSARO_SOURCE_DIR) / "content";
  // A missing content folder makes the iterator throw, so the test fails instead of comparing
  // against nothing.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
    if (entry.path().extension() != ".yaml") continue;
    CollectNames(Engine::ParseContentFile(entry.path().string(), entry.path().string()), false,
                 named);
  }

  // The types content names directly; the check for bases below starts from these.
  std::vector<const Engine::TypeInfo*> used;
  for (const Engine::TypeInfo* type : Engine::TypeRegistry::Global().All()) {
    if (named.contains(type->name()) && (type->is_component() || type->is_asset()))
      used.push_back(type);
  }
  // Stops here when little was read, before nearly every type would be reported as missing.
  ASSERT_GT(used.size(), 200u) << "the content was read";

  std::string missing;
  std::string listed_but_used;
  for (const Engine::TypeInfo* type : Engine::TypeRegistry::Global().All()) {
    if (!type->is_component() && !type->is_asset()) continue;
    const bool in_content = named.contains(type->name());
    // A type counts as reached when another used type derives from it: if content names only B,
    // built on A, then A needs neither a mention nor an entry in the list.
    const bool a_base = std::ranges::any_of(
        used, [&](const Engine::TypeInfo* kind) { return kind != type && kind->IsA(*type); });
    const bool listed = kNotInContent.contains(type->name());
    // Names are collected and not asserted one by one, so a single run shows all that need
    // attention.
    if (!in_content && !a_base && !listed) missing += " " + type->name();
    // Keeps the list of exceptions honest: once content reaches a type, its entry has to be
    // removed.
    if ((in_content || a_base) && listed) listed_but_used += " " + type->name();
  }
  EXPECT_EQ(missing, "") << "types that no content names; use them or say why not";
  EXPECT_EQ(listed_but_used, "") << "types said to be unused that content now reaches";
}

// A sound or piece of music that no scene, template or definition names is never heard.
TEST(ShippedContent, NamesEverySoundItShips) {
  const std::filesystem::path content = std::filesystem::path(VESSARO_SOURCE_DIR) / "content";
  // Searched as plain text and not parsed, so a sound counts as named whichever field holds it.
  std::string texts;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
    if (entry.path().extension() != ".yaml") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    texts.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::string unheard;
  int sounds = 0;
  // Only files directly in these two folders are looked at; a subfolder is not entered.
  for (const char* folder : {"sounds", "music"}) {
    for (const auto& entry : std::filesystem::directory_iterator(content / folder)) {
      if (entry.path().extension() != ".ogg") continue;
      ++sounds;
      // The reference must be written with its folder, a forward slash and the extension, as in
      // sounds/name.ogg.
      const std::string ref = std::string(folder) + "/" + entry.path().filename().string();
      if (texts.find(ref) == std::string::npos) unheard += " " + ref;
    }
  }
  // Without this floor, empty folders would leave the unheard list empty and the test would pass.
  ASSERT_GT(sounds, 30) << "the sounds were found";
  EXPECT_EQ(unheard, "") << "shipped sounds that nothing plays";
}

}  // namespace
}  // namespace Vessaro::Play
