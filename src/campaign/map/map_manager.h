#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {

class CityData;
struct SaveCityData;

/// The one way to read and change the state of the world map's cities: owners, defence,
/// relationship with the player, alliances and wars. It holds nothing itself and works on the
/// save record that is loaded, so its operations are static and stay usable after the scene
/// that placed it is gone (the battle scene reads defences through it). A city's record is made
/// with its starting values on first access; alliances and wars are written on both sides.
class MapManager : public Engine::Component {
 public:
  /// Set when a manager is created and never cleared; reads null once its scene is gone.
  static inline Engine::Handle<MapManager> instance;

  static void Describe(Engine::Schema<MapManager>& schema);

  /// The manager placed in the current scene, or null; never searches.
  static MapManager* Get() { return instance.Get(); }

  /// The stored owner id; an unset owner first takes the definition's.
  static std::string GetCityOwner(const CityData* city);
  static void SetCityOwner(const CityData* city, std::string_view name);

  static int GetCityAttack(const CityData* city);
  /// Never below 0.
  static void AddCityAttack(const CityData* city, int value);

  static int GetCityDefence(const CityData* city);
  /// Never below 0. When the sum falls below 0 and a source city is named, the city passes to
  /// the owner of the source.
  static void AddCityDefence(const CityData* city, int value, const CityData* source = nullptr);

  static int GetCityRelationship(const CityData* city);
  /// Clamped to -100..100.
  static void AddCityRelationship(const CityData* city, int value);

  static void AddAlly(const CityData* city, const CityData* ally);
  static bool IsAlly(const CityData* city, const CityData* ally);
  static void BreakAlly(const CityData* city, const CityData* ally);
  /// The city's live list of allied ids.
  static std::vector<std::string>& GetAlly(const CityData* city);

  /// Puts the pair at war, ending an alliance between them, and draws each side's allies in one
  /// level deep, except those allied with the other side. Outside the home city, each side with
  /// more than four fifths of its full defence loses 2.
  static void AddWar(const CityData* city, const CityData* war);
  static bool IsWaring(const CityData* city, const CityData* war);
  /// Ends the war of the pair only; allies drawn in stay at war.
  static void StopWar(const CityData* city, const CityData* war);
  /// The city's live list of ids it is at war with.
  static std::vector<std::string>& GetWaring(const CityData* city);

  /// The record of the city in the loaded save.
  static SaveCityData& Record(const CityData* city);

 protected:
  void OnCreate() override { instance = this; }
};

}  // namespace Vessaro
