/*
 * Reads and changes the event and variable maps kept inside the current save record. Getters go
 * through Lookup, which supplies the value for an absent id, and setters first test the id with
 * IsBlank. Get can return null, so callers check it before using the record, and changes stay in
 * memory here.
 */
#include "core/save/save_event_data.h"

#include <algorithm>
#include <cctype>

#include "core/save/save_data.h"

namespace Vessaro::Events {
namespace {

bool IsBlank(std::string_view id) {
  // An empty id counts as blank, since all_of holds on an empty range. The lambda takes unsigned
  // char because isspace is undefined for the negative values a plain char can have.
  return std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isspace(c); });
}

// Value is deduced from both the map and the fallback, so their types must match exactly: 0 for an
// int32 map, 0.0f for a float one. The result is a copy.
template <typename Value>
Value Lookup(const OrderedMap<std::string, Value>& map, std::string_view id, Value fallback) {
  const Value* found = map.Find(id);
  return found ? *found : fallback;
}

}  // namespace

SaveEventData* SaveEventData::Get() {
  SaveData* save = SaveData::Get();
  return save ? &save->event_data : nullptr;
}

std::int32_t SaveEventData::GetTriggerCount(std::string_view event_id) const {
  return Lookup(trigger_counts, event_id, 0);
}

void SaveEventData::SetTriggerCount(std::string_view event_id, std::int32_t value) {
  if (!IsBlank(event_id)) trigger_counts.Set(event_id, value);
}

float SaveEventData::GetLastInterval(std::string_view event_id) const {
  return Lookup(trigger_interval, event_id, kNeverRan);
}

void SaveEventData::SetLastInterval(std::string_view event_id, float value) {
  if (!IsBlank(event_id)) trigger_interval.Set(event_id, value);
}

std::int32_t SaveEventData::GetCustomInt(std::string_view id) const {
  return Lookup(custom_values_int, id, 0);
}

void SaveEventData::SetCustomInt(std::string_view id, std::int32_t value) {
  if (!IsBlank(id)) custom_values_int.Set(id, value);
}

float SaveEventData::GetCustomFloat(std::string_view id) const {
  return Lookup(custom_values_float, id, 0.0f);
}

void SaveEventData::SetCustomFloat(std::string_view id, float value) {
  if (!IsBlank(id)) custom_values_float.Set(id, value);
}

std::string SaveEventData::GetCustomString(std::string_view id) const {
  return Lookup(custom_values_str, id, std::string());
}

void SaveEventData::SetCustomString(std::string_view id, std::string_view value) {
  if (!IsBlank(id)) custom_values_str.Set(id, std::string(value));
}

}  // namespace Vessaro::Events
