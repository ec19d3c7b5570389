/*
 * Keeps the one shared set of battle links, made on first use.
 */
#include "campaign/battle/battle_links.h"

namespace Vessaro {

BattleLinks& BattleLinks::Get() {
  static BattleLinks links;
  return links;
}

}  // namespace Vessaro
