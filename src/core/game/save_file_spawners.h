#pragma once

#include <functional>
#include <string_view>

#include "core/save/save_records.h"

namespace Engine {
class SceneObject;
}

namespace Vessaro {

/// Re-creates one saved run-time object from its record and returns its scene object; null for a
/// record of another scene or of a definition that no longer exists.
template <typename Record>
using SaveFileSpawner = std::function<Engine::SceneObject*(std::string_view uid, Record& record)>;

/// The re-creation of saved objects, one spawner per kind of record, filled by the Parts that own
/// those objects (buildings, characters, colonists, soldiers, other characters, props, zones and
/// world items). A kind without a spawner re-creates nothing.
class SaveFileSpawners {
 public:
  template <typename Record>
  static void Set(SaveFileSpawner<Record> spawner) {
    Slot<Record>() = std::move(spawner);
  }
  template <typename Record>
  static Engine::SceneObject* Spawn(std::string_view uid, Record& record) {
    const SaveFileSpawner<Record>& spawner = Slot<Record>();
    return spawner ? spawner(uid, record) : nullptr;
  }
  /// Forgets every spawner.
  static void Clear();

 private:
  template <typename Record>
  static SaveFileSpawner<Record>& Slot() {
    static SaveFileSpawner<Record> spawner;
    return spawner;
  }
};

}  // namespace Vessaro
