/*
 * Orders UTF-8 strings with an ICU collator for Chinese or English, falling back to plain byte
 * comparison when ICU gives no rules or fails on a comparison. ForLanguage folds the language code
 * to one of two keys and keeps one collator under each for the life of the process. Compare works
 * from the rules its constructor loaded.
 */
#include "engine/text/collation.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>

#include <map>
#include <string>

#include "engine/log/log.h"

namespace Engine {

struct Collator::Rules {
  std::unique_ptr<icu::Collator> icu;
};

Collator::Collator(std::string_view language) : rules_(std::make_unique<Rules>()) {
  const char* locale = language == "zh" ? "zh" : "en";
  UErrorCode status = U_ZERO_ERROR;
  rules_->icu.reset(icu::Collator::createInstance(icu::Locale(locale), status));
  if (U_FAILURE(status) || !rules_->icu) {
    Log::Warning("No collation rules for \"{}\" ({}); titles sort by code point", locale,
                 u_errorName(status));
    // Compare takes a null pointer here as the sign to skip ICU, so a failed load must leave none
    // behind.
    rules_->icu.reset();
    return;
  }
  // Tertiary strength: base letters decide, then accents, then case.
  rules_->icu->setStrength(icu::Collator::TERTIARY);
}

Collator::~Collator() = default;

const Collator& Collator::ForLanguage(std::string_view language) {
  static std::map<std::string, std::unique_ptr<Collator>, std::less<>> collators;
  const std::string_view key = language == "zh" ? "zh" : "en";
  auto found = collators.find(key);
  if (found == collators.end())
    found = collators.emplace(std::string(key), std::make_unique<Collator>(key)).first;
  return *found->second;
}

int Collator::Compare(std::string_view a, std::string_view b) const {
  if (rules_->icu) {
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result = rules_->icu->compareUTF8(
        icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
        icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    if (U_SUCCESS(status)) return static_cast<int>(result);
  }
  // Bytes compare as unsigned values, which for valid UTF-8 is also code point order.
  return a.compare(b);
}

}  // namespace Engine
