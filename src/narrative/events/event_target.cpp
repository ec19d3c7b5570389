/*
 * Turns an effect's target description into scene objects or positions, and fills in the tags of
 * message text. Groups, regions and remembered targets are looked up at each call and nothing is
 * kept, so two calls may give different answers. The text side finds well-formed tags by UTF-8
 * character, then takes each replacement from the custom values of the save or from the
 * EventManager. With no save or manager, the lookups fall back to null, zero or empty text.
 */
#include "narrative/events/event_target.h"

#include <fmt/format.h>

#include "core/definitions/craft_data.h"
#include "core/save/save_event_data.h"
#include "engine/content/schema.h"
#include "engine/math/random.h"
#include "engine/scene/scene_object.h"
#include "narrative/events/event_manager.h"
#include "world/regions/region.h"
#include "world/selection/selectable.h"

namespace Vessaro::Events {
namespace {

std::vector<Engine::SceneObject*> GroupObjects(const GroupData* group) {
  std::vector<Engine::SceneObject*> objects;
  for (Selectable* selectable : Selectable::GetAllGroup(group)) {
    objects.push_back(&selectable->object());
  }
  return objects;
}

/// Reads one UTF-8 character at `at` and moves past it; malformed bytes count one each.
char32_t NextCharacter(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  // A stray continuation byte, or a sequence cut off by the end of the text, counts as one byte,
  // which keeps the reads below inside the text.
  int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (at + static_cast<std::size_t>(length) > text.size()) length = 1;
  // Keeps only the payload bits of the lead byte: the bytes C3 A9 give 3, then (3 << 6) | 0x29 =
  // 0xE9.
  char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
  for (int i = 1; i < length; ++i)
    code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
  at += static_cast<std::size_t>(length);
  return code;
}

bool InRange(char32_t c, char32_t low, char32_t high) { return c >= low && c <= high; }

/// Letters of any script, digits and the underscore. Outside ASCII, everything but spaces,
/// punctuation and symbols of the common blocks counts as a letter.
bool IsWordCharacter(char32_t c) {
  if (c < 0x80) return std::isalnum(static_cast<int>(c)) || c == '_';
  if (InRange(c, 0x80, 0xBF) || c == 0xD7 || c == 0xF7) return false;
  if (InRange(c, 0x2000, 0x2BFF) || InRange(c, 0x3000, 0x303F)) return false;
  if (InRange(c, 0xFF00, 0xFF0F) || InRange(c, 0xFF1A, 0xFF20) || InRange(c, 0xFF3B, 0xFF40) ||
      InRange(c, 0xFF5B, 0xFF65))
    return false;
  return true;
}

/// The length in bytes of a tag starting at `start` ("[k:id]"), or 0 when none starts there.
std::size_t TagLengthAt(std::string_view text, std::size_t start) {
  // In "[i:gold]" from 0, the colon must stand at 2, the id fills 3 to 6 and the bracket is at 7,
  // so the result is 7 + 1 - 0 = 8. The kind is exactly one character; an empty id gives 0.
  if (text[start] != '[') return 0;
  std::size_t at = start + 1;
  if (at >= text.size() || !IsWordCharacter(NextCharacter(text, at))) return 0;
  if (at >= text.size() || text[at] != ':') return 0;
  ++at;
  int id_characters = 0;
  while (at < text.size() && text[at] != ']') {
    if (!IsWordCharacter(NextCharacter(text, at))) return 0;
    ++id_characters;
  }
  if (at >= text.size() || id_characters == 0) return 0;
  return at + 1 - start;
}

std::size_t CountCharacters(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size();) {
    NextCharacter(text, at);
    ++count;
  }
  return count;
}

}  // namespace

void EventTarget::Describe(Engine::Schema<EventTarget>& schema) {
  schema.Field("type", &EventTarget::type)
      .Field("target_id", &EventTarget::target_id)
      .Field("target_bool", &EventTarget::target_bool)
      .Field("target_percent", &EventTarget::target_percent)
      .Field("target_object", &EventTarget::target_object)
      .Field("target_group", &EventTarget::target_group);
}

// RandomInGroup draws anew at each call, so a caller that needs the same object twice must keep
// the result; HasTarget makes a draw of its own. PercentageInGroup gives null here, as its objects
// come from GetTargetList.
Engine::SceneObject* EventTarget::GetTarget() const {
  const EventManager* manager = EventManager::Get();
  switch (type) {
    case TargetType::SceneObject: return target_object.Get();
    case TargetType::Region: {
      Region* region = Region::Get(target_id);
      return region ? &region->object() : nullptr;
    }
    case TargetType::RandomInGroup: {
      std::vector<Engine::SceneObject*> members = GroupObjects(target_group);
      if (members.empty()) return nullptr;
      const int pick = Engine::Random::Shared().Range(0, static_cast<int>(members.size()));
      return members[static_cast<std::size_t>(pick)];
    }
    case TargetType::LastCreated: return manager ? manager->GetLastCreated() : nullptr;
    case TargetType::EventTriggerer: return manager ? manager->GetEventTriggerer() : nullptr;
    case TargetType::CustomTarget: return manager ? manager->GetCustomTarget(target_id) : nullptr;
    default: return nullptr;
  }
}

std::vector<Engine::SceneObject*> EventTarget::GetTargetList() const {
  std::vector<Engine::SceneObject*> share;
  if (type != TargetType::PercentageInGroup) return share;
  // Written as a negation so that a NaN share is refused too.
  if (!(target_percent > 0 && target_percent <= 1)) return share;
  std::vector<Engine::SceneObject*> members = GroupObjects(target_group);
  Engine::Random& random = Engine::Random::Shared();
  // Shuffles from the back, swapping each place with a random one at or before it, so the front of
  // the list is a random sample.
  for (std::size_t i = members.size(); i > 1; --i) {
    const int pick = random.Range(0, static_cast<int>(i));
    std::swap(members[i - 1], members[static_cast<std::size_t>(pick)]);
  }
  const float wanted = target_percent * static_cast<float>(members.size());
  // Rounds the share up: 0.25 of 10 members is 2.5, so places 0, 1 and 2 are taken. A member being
  // destroyed still uses up its place, so the result can be shorter.
  for (std::size_t i = 0; i < members.size() && wanted > static_cast<float>(i); ++i) {
    if (!members[i]->IsBeingDestroyed()) share.push_back(members[i]);
  }
  return share;
}

glm::vec3 EventTarget::GetTargetPos(bool at_ground) const {
  if (type == TargetType::Region) {
    if (const Region* region = Region::Get(target_id)) return region->PickRandomPosition(at_ground);
  }
  if (const Engine::SceneObject* target = GetTarget()) return target->transform().position();
  return glm::vec3(0);
}

// ---------------------------------------------------------------------------------------------
// Text tags

std::string EventTool::ReplaceCodes(std::string_view txt) {
  std::vector<std::string> tags;
  for (std::size_t at = 0; at < txt.size(); ++at) {
    if (std::size_t length = TagLengthAt(txt, at)) {
      tags.emplace_back(txt.substr(at, length));
      at += length - 1;
    }
  }
  std::string text(txt);
  if (tags.empty()) return text;
  for (const std::string& tag : tags) {
    const std::string value = GetCodeValue(tag);
    // Searching on from the end of the inserted value keeps a value that contains its own tag from
    // being expanded forever.
    for (std::size_t found = text.find(tag); found != std::string::npos;
         found = text.find(tag, found + value.size())) {
      text.replace(found, tag.size(), value);
    }
  }
  return text;
}

std::string EventTool::GetCodeValue(std::string_view code) {
  if (CountCharacters(code) < 3) return "";
  const std::size_t colon = code.find(':');
  if (colon == std::string_view::npos || colon == 0) return "";
  // For "[i:gold]" the colon is at 2 and inner is "i:gold"; without the bracket the split moves to
  // 1, giving kind "i" and id "gold".
  std::string_view inner = code.substr(1, code.size() - 2);
  const std::size_t split = colon - 1;
  std::string kind(inner.substr(0, split));
  for (char& c : kind) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string_view id = inner.substr(split + 1);

  const SaveEventData* save = SaveEventData::Get();
  if (kind == "i") return std::to_string(save ? save->GetCustomInt(id) : 0);
  if (kind == "f") return fmt::format("{}", save ? save->GetCustomFloat(id) : 0.0f);
  if (kind == "s") return save ? save->GetCustomString(id) : std::string();
  if (kind == "t") {
    const EventManager* manager = EventManager::Get();
    return manager ? manager->GetTargetTitle(id) : std::string();
  }
  return "";
}

}  // namespace Vessaro::Events
