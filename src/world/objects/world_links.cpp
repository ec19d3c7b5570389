/*
 * Holds the one set of links, built on the first call.
 */
#include "world/objects/world_links.h"

namespace Vessaro {

WorldLinks& WorldLinks::Get() {
  static WorldLinks links;
  return links;
}

}  // namespace Vessaro
