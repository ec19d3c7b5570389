#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vessaro {
namespace {

std::uint32_t SeedOf(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "vessaro");
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  AppOptions options;
  EXPECT_FALSE(ParseOptions(static_cast<int>(argv.size()), argv.data(), options).has_value());
  return options.seed;
}

// A game played draws a seed of its own at each start; a counted run of frames and the screens'
// pictures keep the fixed one, so that they come out the same every time.
TEST(Options, APlayedGameIsSeededAfreshAndCountedOrPicturedRunsAreNot) {
  EXPECT_NE(SeedOf({}), 0u);
  EXPECT_NE(SeedOf({"--lang", "zh"}), 0u);
  EXPECT_EQ(SeedOf({"--frames", "120"}), 0u);
  EXPECT_EQ(SeedOf({"--screenshots", "pictures"}), 0u);
}

}  // namespace
}  // namespace Vessaro
