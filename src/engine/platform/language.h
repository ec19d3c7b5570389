#pragma once

#include <string>

namespace Engine {

/// The current language code of the interface, such as "en" or "zh". It comes from outside (the
/// command line or the locale) and is set once before play.
const std::string& CurrentLanguage();
void SetCurrentLanguage(std::string code);

}  // namespace Engine
