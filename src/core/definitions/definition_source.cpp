/*
 * Holds the one definition reader that the whole program shares, plus a set of id indexes for each
 * thread, so FindById calls on different threads never touch the same index.
 */
#include "core/definitions/definition_source.h"

#include "engine/content/asset.h"

namespace Vessaro {
namespace {
DefinitionSource& Source() {
  static DefinitionSource source;
  return source;
}
}  // namespace

namespace detail {
IdIndex& IndexOf(const void* list) {
  thread_local std::unordered_map<const void*, IdIndex> indexes;
  return indexes[list];
}
}  // namespace detail

void SetDefinitionSource(DefinitionSource source) { Source() = std::move(source); }

std::vector<Engine::Asset*> ReadDefinitions(std::string_view folder) {
  // Until a reader is installed, every folder reads as empty.
  if (!Source()) return {};
  return Source()(folder);
}

}  // namespace Vessaro
