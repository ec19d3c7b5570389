#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace Engine {
class Asset;
}

namespace Vessaro {

/// Yields every definition stored under a folder of the content, in the content's stable order.
/// The application points it at the content database; tests point it at their own records.
using DefinitionSource = std::function<std::vector<Engine::Asset*>(std::string_view folder)>;

void SetDefinitionSource(DefinitionSource source);
std::vector<Engine::Asset*> ReadDefinitions(std::string_view folder);

/// Every definition of kind T (subkinds included) under the folder, in the content's order.
template <typename T>
std::vector<T*> ReadDefinitionsOf(std::string_view folder) {
  std::vector<T*> found;
  for (Engine::Asset* asset : ReadDefinitions(folder)) {
    if (T* match = dynamic_cast<T*>(asset)) found.push_back(match);
  }
  return found;
}

/// The first definition in the list whose id equals the given one exactly, or null.
template <typename T>
T* FindById(const std::vector<T*>& list, std::string_view id) {
  for (T* definition : list) {
    if (definition && definition->id == id) return definition;
  }
  return nullptr;
}

}  // namespace Vessaro
