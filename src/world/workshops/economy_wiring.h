#pragma once

namespace Vessaro {

/// Connects the workshops, resource nodes, zones, trade buildings, research and spawners to the
/// selection, placement, buildings, stores and units beside them, and offers their answers to
/// those parts in turn.
void WireEconomy();

}  // namespace Vessaro
