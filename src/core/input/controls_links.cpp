/*
 * Builds the shared link table on first use and hands out that one instance.
 */
#include "core/input/controls_links.h"

namespace Vessaro {

ControlsLinks& ControlsLinks::Get() {
  static ControlsLinks links;
  return links;
}

}  // namespace Vessaro
