#include "core/save/save_services.h"

#include "core/save/save_records.h"

namespace Vessaro {
namespace {

SaveServices& Services() {
  static SaveServices services;
  return services;
}

}  // namespace

const SaveServices& GetSaveServices() { return Services(); }

void SetSaveServices(SaveServices services) { Services() = std::move(services); }

std::int32_t ItemCargoSize(std::string_view item) {
  const auto& lookup = Services().find_item_cargo_size;
  if (!lookup) return 1;
  return lookup(item).value_or(1);
}

}  // namespace Vessaro
