/*
 * Keeps one process-wide settings record, built on first use and replaced whole by each set.
 */
#include "core/save/save_services.h"

namespace Vessaro {
namespace {

SaveServices& Services() {
  static SaveServices services;
  return services;
}

}  // namespace

const SaveServices& GetSaveServices() { return Services(); }

void SetSaveServices(SaveServices services) { Services() = std::move(services); }

}  // namespace Vessaro
