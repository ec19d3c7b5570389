/*
 * Supplies the record code that needs complete item types, so the header can make do with a
 * forward declaration of ItemSet.
 */
#include "core/save/save_records.h"

#include <fmt/format.h>

#include "core/definitions/item_data.h"

namespace Vessaro {

std::string Vector3Data::ToString() const { return fmt::format("[{}, {}, {}]", x, y, z); }

std::string QuaternionData::ToString() const { return fmt::format("[{}, {}, {}, {}]", x, y, z, w); }

template <typename Record>
void ItemCountOperations<Record>::AddItem(const ItemSet* set) {
  if (set && set->item) AddItem(set->item->id, set->quantity);
}

template <typename Record>
void ItemCountOperations<Record>::AddItem(const std::vector<ItemSet>& sets) {
  for (const ItemSet& set : sets) AddItem(&set);
}

// The AddItem bodies above are visible only in this source, so a further record type needs its own
// instantiation here or its callers fail to link.
template class ItemCountOperations<InventoryData>;
template class ItemCountOperations<BarrackInventoryData>;

std::int32_t ItemCargoSize(std::string_view item) {
  const ItemData* definition = ItemData::Get(item);
  return definition ? definition->cargo_size : 1;
}

}  // namespace Vessaro
