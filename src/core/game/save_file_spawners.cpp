/*
 * Resets the eight spawner slots; a kind left out of Clear would keep its old spawner.
 */
#include "core/game/save_file_spawners.h"

namespace Vessaro {

void SaveFileSpawners::Clear() {
  Set<SaveConstructionData>({});
  Set<SaveCharacterData>({});
  Set<SaveColonistData>({});
  Set<SaveSoldierData>({});
  Set<SaveNPCData>({});
  Set<SaveSpawnedData>({});
  Set<SaveZoneData>({});
  Set<SaveItemData>({});
}

}  // namespace Vessaro
