#pragma once

namespace Vessaro {

/// Registers the online services' described types.
void RegisterOnlineTypes();

}  // namespace Vessaro
