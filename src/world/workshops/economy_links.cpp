/*
 * Holds the one shared EconomyLinks table, built on first use.
 */
#include "world/workshops/economy_links.h"

namespace Vessaro {

EconomyLinks& EconomyLinks::Get() {
  static EconomyLinks links;
  return links;
}

}  // namespace Vessaro
