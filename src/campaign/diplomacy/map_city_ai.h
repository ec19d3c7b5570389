#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {

class CityData;

/// The computer side of the world map. Once a game day it walks every city: warm relations cool,
/// weak defences recover, tributaries pay (or rebel once they hate the player), hostile cities
/// declare war on the player, and each computer city takes one random step of diplomacy towards
/// another. Every change is announced in the notification feed.
class MapCityAi : public Engine::Component {
 public:
  int autoUpdateRelationship = 1;
  int autoUpdateDefence = 1;

  /// The narrative event of a rebellion and of an attack on the home city; the scene's event of
  /// that id is found once the narrative is in.
  std::string EventRebel = "rebel";

  /// Queues a narrative event by id, to start when no event runs. Filled by the narrative.
  static inline std::function<void(const std::string& event_id)> trigger_event;

  static void Describe(Engine::Schema<MapCityAi>& schema);

  void AutoUpdateCityStats();
  void PayTribute(CityData* city);
  void Rebel(CityData* city);
  void CityAiAction(CityData* city);
  void RefreshDailySpendingLimit(CityData* city);

 protected:
  void OnFirstFrame() override;

 private:
  void QueueRebelEvent();
};

}  // namespace Vessaro
