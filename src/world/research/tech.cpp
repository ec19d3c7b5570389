/*
 * Builds the shop's stock once, on the first frame, from the offers the research screen holds, and
 * opens or closes the buying window through hooks. Each usable offer becomes an item copied from
 * its first cost item and tied to its technology. Later changes to the offers do not reach the
 * stock built here.
 */
#include "world/research/tech.h"

#include "core/definitions/construction_data.h"
#include "core/definitions/item_data.h"
#include "core/game/the_game.h"
#include "engine/content/schema.h"
#include "world/workshops/economy_links.h"

namespace Vessaro {

void Tech::Describe(Engine::Schema<Tech>& schema) {
  schema.Field("title", &Tech::title)
      .Field("optionTitle", &Tech::optionTitle)
      .Field("required_items", &Tech::required_items)
      .Operation("OpenTrade", static_cast<void (Tech::*)()>(&Tech::OpenTrade))
      .Operation("CloseTrade", &Tech::CloseTrade);
}

void Tech::OnFirstFrame() {
  if (const auto& offers = EconomyLinks::Get().random_techs) random_tech = offers();
  if (!random_tech) return;
  for (const TechSet& offer : *random_tech) {
    // An offer is sold as its first cost item; one without a cost has nothing to be sold as.
    if (!offer.tech || offer.tech->craft_items.empty() || !offer.tech->craft_items[0].item)
      continue;
    // A fresh item per offer, so two technologies with the same first cost item still stay apart
    // through their tech field.
    auto item = std::make_unique<ItemTechData>(*offer.tech->craft_items[0].item);
    item->tech = offer.tech;
    // The stock holds a bare pointer while tech_items_ owns the item. Moving the unique_ptr leaves
    // the item at the same address, so both lists must be kept in step.
    all_techs.push_back(ItemSet{item.get(), offer.quantity});
    tech_items_.push_back(std::move(item));
  }
}

void Tech::OpenTrade(Engine::SceneObject* character) {
  if (const auto& show = EconomyLinks::Get().show_buy_tech) show(object(), character);
}

void Tech::CloseTrade() {
  // Script pause is lifted even when no window hook is set.
  if (TheGame* game = TheGame::Get()) game->UnpauseScript();
  if (const auto& hide = EconomyLinks::Get().hide_buy_tech) hide();
}

}  // namespace Vessaro
