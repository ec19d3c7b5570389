/*
 * Chooses between a base text and its Chinese alternative; the result refers into the arguments,
 * which must outlive it.
 */
#include "core/definitions/localized.h"

#include "engine/platform/language.h"

namespace Vessaro {

bool IsChinese() { return Engine::CurrentLanguage() == "zh"; }

const std::string& Localized(const std::string& base, const OptionTexts& options) {
  if (!IsChinese() || options.empty() || !options.front()) return base;
  return *options.front();
}

}  // namespace Vessaro
