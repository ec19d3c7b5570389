#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Vessaro {

/// Authored alternatives of a text: entry 0 is the Chinese one. An entry may be absent (null).
using OptionTexts = std::vector<std::optional<std::string>>;

/// The language rule of every bilingual text: under "zh", entry 0 of the options when it exists
/// and is not null (an empty text is returned as it is); the base text otherwise and in every
/// other language.
const std::string& Localized(const std::string& base, const OptionTexts& options);

/// True when the current language is Chinese.
bool IsChinese();

}  // namespace Vessaro
