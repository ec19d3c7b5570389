#pragma once

#include <memory>
#include <string_view>

namespace Engine {

/// Orders texts the way a reader of the current language expects titles in a list: letters first
/// by their base form, so case and accents only break ties ("apple" < "Apple" < "banana"), and
/// Chinese by its reading.
class Collator {
 public:
  /// "zh" orders as Chinese; any other code as English.
  explicit Collator(std::string_view language);
  ~Collator();
  Collator(const Collator&) = delete;
  Collator& operator=(const Collator&) = delete;

  /// One collator per language for the process, made on first use.
  static const Collator& ForLanguage(std::string_view language);

  /// Negative, zero or positive as `a` sorts before, with or after `b`. Both are UTF-8.
  int Compare(std::string_view a, std::string_view b) const;
  bool Less(std::string_view a, std::string_view b) const { return Compare(a, b) < 0; }

 private:
  struct Rules;
  std::unique_ptr<Rules> rules_;
};

}  // namespace Engine
