#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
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

namespace detail {

/// Where each id first stands in one list of definitions, as the list was when it was taken: it
/// is taken again whenever the list's storage or length changes, or an answer proves stale.
struct IdIndex {
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view id) const { return std::hash<std::string_view>{}(id); }
  };
  const void* data = nullptr;
  std::size_t size = 0;
  std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> first;
};

/// This thread's index of the list at that address.
IdIndex& IndexOf(const void* list);

}  // namespace detail

/// The first definition in the list whose id equals the given one exactly, or null. The lists are
/// searched many times a frame, so an index of their ids answers; every answer it gives is checked
/// against the list, and an id it does not know is searched for in the list itself.
template <typename T>
T* FindById(const std::vector<T*>& list, std::string_view id) {
  detail::IdIndex& index = detail::IndexOf(&list);
  if (index.data != list.data() || index.size != list.size()) {
    index.first.clear();
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i]) index.first.try_emplace(list[i]->id, i);
    }
    index.data = list.data();
    index.size = list.size();
  }
  if (auto found = index.first.find(id); found != index.first.end()) {
    T* definition = list[found->second];
    if (definition && definition->id == id) return definition;
    index.data = nullptr;  // changed in place: taken again next time
  }
  for (T* definition : list) {
    if (definition && definition->id == id) return definition;
  }
  return nullptr;
}

}  // namespace Vessaro
