#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/save/ordered_map.h"
#include "core/save/save_records.h"

namespace Vessaro::Events {

/// The narrative part of the save: how often each event ran and when it last ended, the event
/// variables, and the event running when the game was saved.
struct SaveEventData {
  static constexpr std::string_view kTypeName = "Vessaro.Events.SaveEventData";
  /// The run time of an event that never ran: the lowest float.
  static constexpr float kNeverRan = -3.4028235e38f;

  OrderedMap<std::string, std::int32_t> trigger_counts;
  OrderedMap<std::string, float> trigger_interval;
  OrderedMap<std::string, std::int32_t> custom_values_int;
  OrderedMap<std::string, float> custom_values_float;
  OrderedMap<std::string, std::string> custom_values_str;
  NullableText current_event;
  /// How far the running event had taken effect when the record was written: 1 once its opening
  /// effects ran, and one more with each of its lines that played; 0 while none runs. A load
  /// replays the event without doing again what it already did.
  std::int32_t current_event_steps = 0;

  /// The record of the current save; null when no game is in memory.
  static SaveEventData* Get();

  // Setters ignore an empty or blank id; getters of an absent id give 0, kNeverRan or "".
  std::int32_t GetTriggerCount(std::string_view event_id) const;
  void SetTriggerCount(std::string_view event_id, std::int32_t value);
  float GetLastInterval(std::string_view event_id) const;
  void SetLastInterval(std::string_view event_id, float value);

  std::int32_t GetCustomInt(std::string_view id) const;
  void SetCustomInt(std::string_view id, std::int32_t value);
  bool HasCustomInt(std::string_view id) const { return custom_values_int.Contains(id); }
  void DeleteCustomInt(std::string_view id) { custom_values_int.Erase(id); }

  float GetCustomFloat(std::string_view id) const;
  void SetCustomFloat(std::string_view id, float value);
  bool HasCustomFloat(std::string_view id) const { return custom_values_float.Contains(id); }
  void DeleteCustomFloat(std::string_view id) { custom_values_float.Erase(id); }

  std::string GetCustomString(std::string_view id) const;
  void SetCustomString(std::string_view id, std::string_view value);
  bool HasCustomString(std::string_view id) const { return custom_values_str.Contains(id); }
  void DeleteCustomString(std::string_view id) { custom_values_str.Erase(id); }

  template <typename Self, typename Visitor>
  static void Fields(Self& self, Visitor& visit) {
    visit("trigger_counts", self.trigger_counts);
    visit("trigger_interval", self.trigger_interval);
    visit("custom_values_int", self.custom_values_int);
    visit("custom_values_float", self.custom_values_float);
    visit("custom_values_str", self.custom_values_str);
    visit("current_event", self.current_event);
    visit("current_event_steps", self.current_event_steps);
  }
};

}  // namespace Vessaro::Events
