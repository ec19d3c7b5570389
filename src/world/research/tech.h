#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/definitions/craft_data.h"
#include "core/definitions/localized.h"
#include "engine/scene/component.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {

class ItemTechData;

/// The technology shop: sells the technologies that the research screen offers today, each as an
/// item of its first cost, for a fixed price of items.
class Tech : public Engine::Component {
 public:
  std::string title;
  OptionTexts optionTitle;
  std::vector<ItemSet> required_items;
  std::vector<ItemSet> all_techs;
  /// The research screen's own list of offers; null until the first frame.
  std::vector<TechSet>* random_tech = nullptr;

  static void Describe(Engine::Schema<Tech>& schema);

  const std::string& GetTitle() const { return Localized(title, optionTitle); }
  void OpenTrade(Engine::SceneObject* character);
  void OpenTrade() { OpenTrade(nullptr); }
  void CloseTrade();

 protected:
  void OnFirstFrame() override;

 private:
  std::vector<std::unique_ptr<ItemTechData>> tech_items_;
};

}  // namespace Vessaro
