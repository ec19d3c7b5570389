/*
 * Holds the one shared UnitLinks table, built on first use.
 */
#include "units/characters/unit_links.h"

namespace Vessaro {

UnitLinks& UnitLinks::Get() {
  static UnitLinks links;
  return links;
}

}  // namespace Vessaro
