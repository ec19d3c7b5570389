/*
 * Builds the one ColonyLinks object on the first call and hands it to every caller.
 */
#include "world/objects/colony_links.h"

namespace Vessaro {

ColonyLinks& ColonyLinks::Get() {
  static ColonyLinks links;
  return links;
}

}  // namespace Vessaro
