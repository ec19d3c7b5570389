#include "engine/text/collation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Sorted(std::vector<std::string> titles, const char* language) {
  const Engine::Collator& collator = Engine::Collator::ForLanguage(language);
  std::stable_sort(titles.begin(), titles.end(),
                   [&](const std::string& a, const std::string& b) { return collator.Less(a, b); });
  return titles;
}

TEST(Collation, EnglishTitlesIgnoreCaseUntilATie) {
  EXPECT_EQ(
      Sorted({"banana", "Cherry", "Apple", "Banana", "apple", "Éclair", "eclair", "Fig"}, "en"),
      (std::vector<std::string>{"apple", "Apple", "banana", "Banana", "Cherry", "eclair", "Éclair",
                                "Fig"}));
  // Plain byte order would put every capital before every small letter.
  EXPECT_LT(Engine::Collator::ForLanguage("en").Compare("bread", "Wheat"), 0);
  EXPECT_EQ(Engine::Collator::ForLanguage("en").Compare("Wheat", "Wheat"), 0);
}

TEST(Collation, ChineseSortsByReading) {
  // bei, hua, shang, xi: by reading, not by code point (上 U+4E0A comes before 北 U+5317).
  EXPECT_EQ(Sorted({"西安", "上海", "北京", "华山"}, "zh"),
            (std::vector<std::string>{"北京", "华山", "上海", "西安"}));
}

TEST(Collation, AnyOtherLanguageSortsAsEnglish) {
  EXPECT_EQ(&Engine::Collator::ForLanguage("fr"), &Engine::Collator::ForLanguage("en"));
  EXPECT_NE(&Engine::Collator::ForLanguage("zh"), &Engine::Collator::ForLanguage("en"));
}

}  // namespace
