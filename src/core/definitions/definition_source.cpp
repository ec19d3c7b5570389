#include "core/definitions/definition_source.h"

#include "engine/content/asset.h"

namespace Vessaro {
namespace {
DefinitionSource& Source() {
  static DefinitionSource source;
  return source;
}
}  // namespace

void SetDefinitionSource(DefinitionSource source) { Source() = std::move(source); }

std::vector<Engine::Asset*> ReadDefinitions(std::string_view folder) {
  if (!Source()) return {};
  return Source()(folder);
}

}  // namespace Vessaro
