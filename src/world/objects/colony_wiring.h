#pragma once

namespace Vessaro {

/// Lets the definitions, the input and the scene controller reach the colony's world objects:
/// the stock and building counts, the tag test of objects, selection and the placement ghost,
/// and the re-creation of saved buildings, props and item stacks.
void WireColonyWorld();

}  // namespace Vessaro
