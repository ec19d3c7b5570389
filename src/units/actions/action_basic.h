#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/asset.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {

class Character;
class Interactable;

/// One thing a character can do to a target: the authored kind holds no state of a character,
/// which keeps its current action, target and progress and calls these operations.
class ActionBasic : public Engine::Asset {
 public:
  std::string id;

  static void Describe(Engine::Schema<ActionBasic>& schema);

  virtual void StartAction(Character& character, Interactable* target);
  virtual void StopAction(Character& character, Interactable* target);
  virtual void UpdateAction(Character& character, Interactable* target);
  virtual void TriggerAction(Character& character, Interactable* target,
                             const std::string& trigger);
  virtual bool CanDoAction(Character& character, Interactable* target);

  static inline std::vector<ActionBasic*> list;
  static void Load(std::string_view folder);
  static ActionBasic* Get(std::string_view id);
  static std::vector<ActionBasic*>& GetAll() { return list; }
  /// The first loaded action of kind T or one derived from it.
  template <typename T>
  static T* Get() {
    for (ActionBasic* action : list) {
      if (T* match = dynamic_cast<T*>(action)) return match;
    }
    return nullptr;
  }
};

}  // namespace Vessaro
