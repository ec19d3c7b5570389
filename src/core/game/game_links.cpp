/*
 * Builds the one shared GameLinks on first use and returns it.
 */
#include "core/game/game_links.h"

namespace Vessaro {

GameLinks& GameLinks::Get() {
  static GameLinks links;
  return links;
}

}  // namespace Vessaro
