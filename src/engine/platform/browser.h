#pragma once

#include <string>
#include <string_view>

namespace Engine {

/// The address as it may be opened: trimmed, and only when it is an http or https address with a
/// host; empty otherwise.
std::string NormaliseWebAddress(std::string_view address);

/// Opens a web address in the player's browser: the desktop's opener is started with the address
/// as its one argument, never through a shell. False when the address is no web address or the
/// opener cannot be started.
bool OpenInBrowser(std::string_view address);

}  // namespace Engine
