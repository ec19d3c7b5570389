/*
 * Loads the story template of each listed language and throws a ContentError at the first fault,
 * so a normal return means that every story passed. CheckNarrative first gathers the region ids
 * that all colony scenes share, then runs two passes per language. StoryCheck walks one story and
 * tests that its choices, effects and conditions point at something of the right kind.
 * LanguageAgreement then walks that story in step with the reference one and compares all that
 * decides how it plays. Both passes report a fault by the object's path below the template's root,
 * and both need their root pointers set before the walk starts.
 */
#include "narrative/check/narrative_check.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/definitions/construction_data.h"
#include "core/definitions/craft_data.h"
#include "core/definitions/item_data.h"
#include "engine/content/database.h"
#include "engine/content/node.h"
#include "engine/scene/scene_object.h"
#include "narrative/events/event_condition.h"
#include "narrative/events/event_effect.h"
#include "narrative/events/event_trigger.h"
#include "units/actions/action_basic.h"
#include "world/quests/quest_data.h"
#include "world/regions/region.h"

namespace Vessaro::Events {
namespace {

/// The languages the game can be started with; each has its own copy of the story.
constexpr const char* kLanguages[] = {"en", "zh"};
/// The language whose story the others must match.
constexpr const char* kReferenceLanguage = "en";

// Gives the template name without folder or extension, so "zh" becomes "Events/Events_zh"; the
// error reports add "templates/" and ".yaml" themselves.
std::string StoryPath(std::string_view language) {
  return "Events/Events_" + std::string(language);
}

/// An object's path below the root of its template, "" for the root.
std::string PathIn(const Engine::SceneObject* object, const Engine::SceneObject& root) {
  std::string path;
  // Climbs from the object to the root and puts each name in front of what is there. For an object
  // B under A under the root, the path grows from "/B" to "/A/B". The root's own name never
  // appears, and the null test ends the climb for an object that does not lie under the root.
  for (const Engine::SceneObject* at = object; at && at != &root; at = at->parent()) {
    path.insert(0, at->name()).insert(0, "/");
  }
  return path;
}

/// What a story template is checked against: the content and the regions of the colony scenes.
class StoryCheck {
 public:
  StoryCheck(Engine::ContentDatabase& content, std::string template_path,
             std::set<std::string> regions)
      : content_(content), path_(std::move(template_path)), regions_(std::move(regions)) {}

  // Sets the root before walking, because Fail dereferences it to build the path.
  void Run(const Engine::SceneObject& root) {
    root_ = &root;
    Walk(root);
  }

 private:
  // Never returns, so the checks can use what they tested right after a call, and only the first
  // fault of a story is reported.
  [[noreturn]] void Fail(const Engine::SceneObject& at, const std::string& message) const {
    throw Engine::ContentError(content_.ShownName("templates/" + path_ + ".yaml"), 0,
                               PathIn(&at, *root_) + ": " + message);
  }

  // Checks an object before its children, and its choices before its effects and conditions; this
  // order decides which of several faults is reported.
  void Walk(const Engine::SceneObject& object) {
    for (const DialogueChoice* choice : object.GetComponents<DialogueChoice>())
      CheckChoice(object, *choice);
    for (const EventEffect* effect : object.GetComponents<EventEffect>())
      CheckEffect(object, *effect);
    for (const EventCondition* condition : object.GetComponents<EventCondition>())
      CheckCondition(object, *condition);
    for (const auto& child : object.Children()) Walk(*child);
  }

  void CheckChoice(const Engine::SceneObject& at, const DialogueChoice& choice) const {
    if (!choice.go_to)
      Fail(at, "the choice \"" + choice.text + "\" leads nowhere: it has no go_to");
  }

  // Callers pass a pointer or the result of a dynamic_cast as the flag. The cast gives null for a
  // missing definition as well as for one of another type, so both end in the same message.
  void NeedData(const Engine::SceneObject& at, bool present, const char* what,
                std::string_view kind) const {
    if (!present) Fail(at, std::string(kind) + " names no known " + what);
  }

  // The set holds only ids common to all colony scenes, so an id that a single one of them lacks
  // fails here. With an empty set every region name fails.
  void NeedRegion(const Engine::SceneObject& at, const std::string& id,
                  std::string_view kind) const {
    if (!regions_.contains(id))
      Fail(at, std::string(kind) + " names the region \"" + id + "\", which a colony scene lacks");
  }

  void NeedEvent(const Engine::SceneObject& at, const Engine::Handle<Engine::SceneObject>& object,
                 std::string_view kind) const {
    // The handle is tested first, since an empty one must not be dereferenced; an object without
    // an EventTrigger counts as no event.
    if (!object || !object->GetComponent<EventTrigger>())
      Fail(at, std::string(kind) + " names no event");
  }

  // Only region and scene object targets are tested; a target of another type passes.
  void CheckTarget(const Engine::SceneObject& at, const EventTarget& target,
                   std::string_view kind) const {
    if (target.type == TargetType::Region) NeedRegion(at, target.target_id, kind);
    if (target.type == TargetType::SceneObject && !target.target_object)
      Fail(at, std::string(kind) + " names no object for its target");
  }

  void CheckEffect(const Engine::SceneObject& at, const EventEffect& effect) const {
    using Type = NarrativeEffectType;
    // Messages name the effect by its enum value, so a type with the value 12 reads "effect 12".
    const std::string kind = "effect " + std::to_string(static_cast<int>(effect.type));
    // Both targets are checked whatever the effect's type, so a region target with an unknown id
    // fails even on a type that the switch below does not list.
    CheckTarget(at, effect.value_target, kind);
    CheckTarget(at, effect.value_target2, kind);
    switch (effect.type) {
      case Type::GainItem:
      case Type::PayItem:
        NeedData(at, dynamic_cast<const ItemData*>(effect.value_data), "item", kind);
        break;
      case Type::PayItemGroup: NeedData(at, effect.value_group, "group", kind); break;
      case Type::GainTech:
        NeedData(at, dynamic_cast<const TechData*>(effect.value_data), "technology", kind);
        break;
      case Type::Create:
        // Wider than the item case above: any definition derived from VessaroData will do.
        NeedData(at, dynamic_cast<const VessaroData*>(effect.value_data), "definition", kind);
        break;
      case Type::Spawn:
        if (!effect.value_object) Fail(at, kind + " has nothing to spawn");
        break;
      case Type::CharacterOrder:
        NeedData(at, dynamic_cast<const ActionBasic*>(effect.value_data), "action", kind);
        break;
      case Type::StartEvent:
      case Type::StartEventIfMet: NeedEvent(at, effect.value_object, kind); break;
      case Type::StartRandomEvent:
        // The object must carry an EventGroup itself; a lone event is refused here, just as
        // StartEvent refuses an object that has no EventTrigger.
        if (!effect.value_object || !effect.value_object->GetComponent<EventGroup>())
          Fail(at, kind + " names no event group");
        break;
      case Type::StartQuest:
      case Type::CancelQuest:
      case Type::CompleteQuest:
      case Type::FailQuest:
      case Type::QuestProgress:
        NeedData(at, dynamic_cast<const QuestData*>(effect.value_data), "quest", kind);
        break;
      case Type::CustomEffect: NeedData(at, effect.value_custom, "custom effect", kind); break;
      // The remaining types have no reference tested beyond their two targets.
      default: break;
    }
  }

  void CheckCondition(const Engine::SceneObject& at, const EventCondition& condition) const {
    using Type = NarrativeConditionType;
    const std::string kind = "condition " + std::to_string(static_cast<int>(condition.type));
    switch (condition.type) {
      case Type::HasItem:
        NeedData(at, dynamic_cast<const ItemData*>(condition.value_data), "item", kind);
        break;
      case Type::HasConstruction:
        NeedData(at, dynamic_cast<const ConstructionData*>(condition.value_data), "building", kind);
        break;
      case Type::HasTech:
        NeedData(at, dynamic_cast<const TechData*>(condition.value_data), "technology", kind);
        break;
      case Type::QuestStarted:
      case Type::QuestActive:
      case Type::QuestCompleted:
      case Type::QuestFailed:
      case Type::QuestProgress:
        NeedData(at, dynamic_cast<const QuestData*>(condition.value_data), "quest", kind);
        break;
      // A condition keeps its region id in a plain field, not in an EventTarget, so it goes to
      // NeedRegion directly.
      case Type::InsideRegion: NeedRegion(at, condition.target_id, kind); break;
      case Type::EventTriggered: NeedEvent(at, condition.value_object, kind); break;
      case Type::CustomCondition:
        NeedData(at, condition.value_custom, "custom condition", kind);
        break;
      default: break;
    }
  }

  Engine::ContentDatabase& content_;
  // Kept without the folder and extension, which Fail adds.
  std::string path_;
  std::set<std::string> regions_;
  // Null until Run sets it.
  const Engine::SceneObject* root_ = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Regions of the colony scenes

void CollectRegions(Engine::ContentDatabase& content, const Engine::ContentNode& object,
                    std::set<std::string>& found) {
  // Adds the regions of one scene object and, by recursion, of its children. The set is shared by
  // the whole scene, so an id found twice counts once.
  if (!object.IsMap()) return;
  // An object made from a template has its regions in the prototype and not in the scene's text,
  // so they are read from there. When the lookup gives null, nothing is added.
  if (const Engine::ContentNode* name = object.Find("template"); name && name->IsScalar()) {
    if (const Engine::SceneObject* prototype = content.Template(name->text())) {
      for (const Region* region : prototype->GetComponentsInChildren<Region>(true))
        found.insert(region->region_id);
    }
  }
  // Regions written out in the scene file itself.
  if (const Engine::ContentNode* components = object.Find("components");
      components && components->IsMap()) {
    if (const Engine::ContentNode* region = components->Find("Region"); region && region->IsMap()) {
      if (const Engine::ContentNode* id = region->Find("region_id"); id && id->IsScalar())
        found.insert(id->text());
    }
  }
  if (const Engine::ContentNode* children = object.Find("children");
      children && children->IsMap()) {
    for (const auto& [child_name, child] : children->entries())
      CollectRegions(content, child, found);
  }
}

// Looks only at the components written on the scene's top-level objects. The caller must already
// know that the scene is a sequence.
bool IsColonyScene(const Engine::ContentNode& scene) {
  for (const Engine::ContentNode& object : scene.items()) {
    const Engine::ContentNode* components = object.IsMap() ? object.Find("components") : nullptr;
    if (components && components->IsMap() && components->Has("TheData")) return true;
  }
  return false;
}

/// The region ids that every colony scene has: a story event may name only those.
std::set<std::string> RegionsOfEveryColony(Engine::ContentDatabase& content) {
  // Stays empty until the first colony scene is read. This keeps "no colony scene yet" apart from
  // "the scenes share no region"; starting from a plain empty set, every intersection would be
  // empty.
  std::optional<std::set<std::string>> common;
  const std::filesystem::path folder = std::filesystem::path(content.folder()) / "scenes";
  // Iterating over a folder that does not exist would throw, so a missing one yields no regions.
  if (!std::filesystem::is_directory(folder)) return {};
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".yaml") files.push_back(entry.path());
  }
  // Directory order is unspecified. Sorting leaves the intersection as it is but makes the files
  // be read in the same order on every run.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    Engine::ContentNode scene = Engine::ParseContentFile(
        file.string(), content.ShownName("scenes/" + file.filename().string()));
    if (!scene.IsSequence() || !IsColonyScene(scene)) continue;
    std::set<std::string> found;
    for (const Engine::ContentNode& object : scene.items()) CollectRegions(content, object, found);
    // The first colony scene supplies the starting set, which later ones can only shrink.
    if (!common) {
      common = found;
      continue;
    }
    // Keeps what both sets hold: {a, b, c} and then {b, c, d} leave {b, c}, and a third scene with
    // only {c} leaves {c}.
    std::set<std::string> both;
    for (const std::string& id : *common) {
      if (found.contains(id)) both.insert(id);
    }
    common = std::move(both);
  }
  return common.value_or(std::set<std::string>{});
}

// ---------------------------------------------------------------------------------------------
// The languages agree

class LanguageAgreement {
 public:
  LanguageAgreement(Engine::ContentDatabase& content, std::string language)
      : content_(content), language_(std::move(language)) {}

  // The reference comes first and the translation second; the helpers below keep this order. Both
  // roots must be set before the comparison, as paths are measured from them.
  void Compare(const Engine::SceneObject& reference, const Engine::SceneObject& translated) {
    reference_root_ = &reference;
    translated_root_ = &translated;
    CompareObjects(reference, translated);
  }

 private:
  // Takes an object of the translated story, since the path is measured from the translated root
  // and the error names that language's file.
  [[noreturn]] void Differs(const Engine::SceneObject& at, const std::string& what) const {
    throw Engine::ContentError(content_.ShownName("templates/" + StoryPath(language_) + ".yaml"), 0,
                               PathIn(&at, *translated_root_) + ": " + what +
                                   " differs from the story of \"" + kReferenceLanguage +
                                   "\"; the languages may differ only in their texts and in the "
                                   "quests of their own (\"<id>_<language>\")");
  }

  std::string Path(const Engine::SceneObject* object, bool reference) const {
    // A real path is either "" or starts with "/", so "(none)" never equals one. Two empty
    // references agree, and an empty one differs from any that is set.
    if (!object) return "(none)";
    return PathIn(object, reference ? *reference_root_ : *translated_root_);
  }

  // The two stories are separate trees, so handles into them cannot be compared directly. Their
  // paths can: equal paths mean the same place in each story. A component stands for the object it
  // sits on.
  template <typename T>
  std::string PathOf(const Engine::Handle<T>& handle, bool reference) const {
    if constexpr (std::is_same_v<T, Engine::SceneObject>) {
      return Path(handle.Get(), reference);
    } else {
      return Path(handle ? &handle->object() : nullptr, reference);
    }
  }

  // Walks both trees in step, matching components and children by index, so their order counts as
  // well as their content.
  void CompareObjects(const Engine::SceneObject& a, const Engine::SceneObject& b) {
    if (a.name() != b.name()) Differs(b, "the object \"" + b.name() + "\"");
    if (a.activeSelf() != b.activeSelf()) Differs(b, "whether it starts active");
    // Must come before the loop, which uses the index of one object on the other.
    if (a.ComponentCount() != b.ComponentCount()) Differs(b, "its list of components");
    for (std::size_t i = 0; i < a.ComponentCount(); ++i) {
      const Engine::Component* ca = a.ComponentAt(i);
      const Engine::Component* cb = b.ComponentAt(i);
      // The matching type name is also what lets CompareComponents cast the second component after
      // testing only the first.
      if (ca->TypeName() != cb->TypeName() || ca->enabled() != cb->enabled())
        Differs(b, "its component " + std::string(cb->TypeName()));
      CompareComponents(b, *ca, *cb);
    }
    // Like the component count, this keeps the index valid for both lists of children.
    if (a.ChildCount() != b.ChildCount()) Differs(b, "its list of children");
    for (std::size_t i = 0; i < a.ChildCount(); ++i) CompareObjects(*a.Child(i), *b.Child(i));
  }

  // Texts are left out of the comparison on purpose. A component of a type not handled here has
  // only its type and enabled state compared, by the caller.
  void CompareComponents(const Engine::SceneObject& at, const Engine::Component& a,
                         const Engine::Component& b) const {
    if (const auto* ea = dynamic_cast<const EventTrigger*>(&a)) {
      const auto& eb = static_cast<const EventTrigger&>(b);
      if (ea->id != eb.id || ea->trigger_type != eb.trigger_type ||
          ea->trigger_value != eb.trigger_value || ea->trigger_limit != eb.trigger_limit ||
          ea->pause_gameplay != eb.pause_gameplay ||
          PathOf(ea->trigger_target, true) != PathOf(eb.trigger_target, false))
        Differs(at, "its event");
    } else if (const auto* ca = dynamic_cast<const EventCondition*>(&a)) {
      const auto& cb = static_cast<const EventCondition&>(b);
      if (ca->type != cb.type || ca->oper != cb.oper || ca->oper2 != cb.oper2 ||
          ca->target_type != cb.target_type || ca->target_id != cb.target_id ||
          ca->other_target_id != cb.other_target_id || ca->game_pattern != cb.game_pattern ||
          !SameData(ca->value_data, cb.value_data) || ca->value_group != cb.value_group ||
          ca->value_custom != cb.value_custom || ca->value_attr != cb.value_attr ||
          ca->value_int != cb.value_int || ca->value_float != cb.value_float ||
          ca->value_string != cb.value_string ||
          PathOf(ca->value_object, true) != PathOf(cb.value_object, false))
        Differs(at, "a condition");
    } else if (const auto* fa = dynamic_cast<const EventEffect*>(&a)) {
      const auto& fb = static_cast<const EventEffect&>(b);
      // The string is compared for every effect except SetCustomString, whose value may differ
      // between languages. Definitions go through SameData so that a language can use its own
      // quests.
      if (fa->type != fb.type || fa->target_id != fb.target_id || fa->oper != fb.oper ||
          !SameData(fa->value_data, fb.value_data) || fa->value_group != fb.value_group ||
          fa->value_audio.path != fb.value_audio.path || fa->value_custom != fb.value_custom ||
          fa->value_attr != fb.value_attr || fa->value_int != fb.value_int ||
          fa->value_float != fb.value_float || !SameTarget(fa->value_target, fb.value_target) ||
          !SameTarget(fa->value_target2, fb.value_target2) ||
          PathOf(fa->value_object, true) != PathOf(fb.value_object, false) ||
          (fa->type != NarrativeEffectType::SetCustomString && fa->value_string != fb.value_string))
        Differs(at, "an effect");
    } else if (const auto* ma = dynamic_cast<const DialogueMessage*>(&a)) {
      const auto& mb = static_cast<const DialogueMessage&>(b);
      // Only the pause and the icon must match; the words are the translator's.
      if (ma->pause != mb.pause || ma->icon.path != mb.icon.path) Differs(at, "a message");
    } else if (const auto* da = dynamic_cast<const DialogueChoice*>(&a)) {
      const auto& db = static_cast<const DialogueChoice&>(b);
      if (PathOf(da->go_to, true) != PathOf(db.go_to, false)) Differs(at, "where a choice leads");
    }
  }

  /// The same definition, or for a quest its twin in this language: a quest's description is
  /// shown as written, so each language starts quests of its own, "<id>_<language>".
  bool SameData(const Engine::Asset* a, const Engine::Asset* b) const {
    // Covers the same shared definition and also the case where neither side names one.
    if (a == b) return true;
    const auto* qa = dynamic_cast<const QuestData*>(a);
    const auto* qb = dynamic_cast<const QuestData*>(b);
    // In the "zh" story the twin of quest "well" must have the id "well_zh". The casts give null
    // for a missing definition or one that is not a quest, so those cases count as different.
    return qa && qb && qb->quest_id == qa->quest_id + "_" + language_;
  }

  // Compares the object by its path, as the two targets point into different trees.
  bool SameTarget(const EventTarget& a, const EventTarget& b) const {
    return a.type == b.type && a.target_id == b.target_id && a.target_bool == b.target_bool &&
           a.target_percent == b.target_percent && a.target_group == b.target_group &&
           PathOf(a.target_object, true) == PathOf(b.target_object, false);
  }

  Engine::ContentDatabase& content_;
  std::string language_;
  const Engine::SceneObject* reference_root_ = nullptr;
  const Engine::SceneObject* translated_root_ = nullptr;
};

}  // namespace

void CheckNarrative(Engine::ContentDatabase& content) {
  // Gathered once, because the regions do not depend on the language.
  const std::set<std::string> regions = RegionsOfEveryColony(content);
  // Not tested for null here: the reference language is also in the list, so the loop reports it
  // if it is missing.
  const Engine::SceneObject* reference = content.Template(StoryPath(kReferenceLanguage));
  for (const char* language : kLanguages) {
    const std::string path = StoryPath(language);
    const Engine::SceneObject* story = content.Template(path);
    if (!story)
      throw Engine::ContentError(content.ShownName("templates"), 0,
                                 "the story of the language \"" + std::string(language) +
                                     "\" is missing: there is no template " + path);
    // Each story must be sound on its own before it is compared. The reference language is first
    // in the list, so it has been checked by the time another is measured against it.
    StoryCheck(content, path, regions).Run(*story);
    // Skips comparing the reference story with itself.
    if (reference && story != reference)
      LanguageAgreement(content, language).Compare(*reference, *story);
  }
}

}  // namespace Vessaro::Events
