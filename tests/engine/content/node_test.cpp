/*
 * Pins the tree that ParseContent builds from YAML text: entry order, the line and file kept by a
 * node, scalar conversions, error wording and overlaying. Failures are thrown as ContentError, and
 * ErrorOf turns one into its message so that whole strings can be compared. A message starts with
 * the file name given to the parser, so the names in the calls and in the expected strings must
 * change together.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/content/node.h"

namespace {

using Engine::ContentError;
using Engine::ContentNode;
using Engine::ParseContent;

// Only ContentError is caught, so another exception type escapes and fails the test. An action
// that throws nothing gives "no error", which matches none of the expected messages.
std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const ContentError& error) {
    return error.what();
  }
  return "no error";
}

TEST(ContentNode, KeepsOrderAndTheLineOfEveryEntry) {
  ContentNode root = ParseContent(
      "zeta: 1\n"
      "alpha:\n"
      "  - 2\n"
      "  - {x: 3}\n"
      "mid:\n"
      "  deep: true\n",
      "a.yaml");
  ASSERT_TRUE(root.IsMap());
  // The assertion ends the test on a wrong count, because the indexing below would run past a
  // shorter list.
  ASSERT_EQ(root.entries().size(), 3u);
  EXPECT_EQ(root.entries()[0].first, "zeta");
  EXPECT_EQ(root.entries()[1].first, "alpha");
  EXPECT_EQ(root.At("zeta").line(), 1);
  // A block value is placed at its key, where the author looks for it.
  EXPECT_EQ(root.At("alpha").line(), 2);
  EXPECT_EQ(root.At("alpha")[1].line(), 4);
  EXPECT_EQ(root.At("alpha")[1].At("x").AsInt(), 3);
  EXPECT_EQ(root.At("mid").At("deep").line(), 6);
  EXPECT_TRUE(root.At("mid").At("deep").AsBool());
  EXPECT_EQ(root.At("mid").file(), "a.yaml");
}

TEST(ContentNode, ScalarConversionsFailAtTheirPlace) {
  struct Case {
    const char* text;
    std::function<void(const ContentNode&)> convert;
    const char* message;
  };
  // 3000000000 is above the int limit of 2147483647 and 1e39 above the float limit of about
  // 3.4e38: both are well-formed numbers that must fail on range, not on syntax.
  const Case cases[] = {
      {"abc", [](const ContentNode& n) { n.AsFloat(); },
       "f.yaml:2: expected a number, got \"abc\""},
      {"1.5", [](const ContentNode& n) { n.AsInt(); },
       "f.yaml:2: expected a whole number, got \"1.5\""},
      {"3000000000", [](const ContentNode& n) { n.AsInt(); },
       "f.yaml:2: number out of range: \"3000000000\""},
      {"1e39", [](const ContentNode& n) { n.AsFloat(); },
       "f.yaml:2: number out of range: \"1e39\""},
      {"maybe", [](const ContentNode& n) { n.AsBool(); },
       "f.yaml:2: expected true or false, got \"maybe\""},
      {"[1, 2]", [](const ContentNode& n) { n.text(); }, "f.yaml:2: expected a single value"},
  };
  for (const Case& c : cases) {
    ContentNode root = ParseContent(std::string("first: 0\nvalue: ") + c.text + "\n", "f.yaml");
    EXPECT_EQ(ErrorOf([&] { c.convert(root.At("value")); }), c.message) << c.text;
  }
  ContentNode numbers = ParseContent("[+7, -2, 0.25, .5]", "n.yaml");
  EXPECT_EQ(numbers[0].AsInt(), 7);
  EXPECT_EQ(numbers[1].AsInt64(), -2);
  EXPECT_FLOAT_EQ(numbers[2].AsFloat(), 0.25f);
  EXPECT_DOUBLE_EQ(numbers[3].AsDouble(), 0.5);
}

TEST(ContentNode, SyntaxErrorsAndDuplicateKeysNameTheLine) {
  EXPECT_EQ(ErrorOf([] { ParseContent("a: 1\nb: [1, 2\n", "s.yaml"); }).substr(0, 9), "s.yaml:3:");
  EXPECT_EQ(ErrorOf([] { ParseContent("a: 1\nb: 2\na: 3\n", "d.yaml"); }),
            "d.yaml:3: duplicate key \"a\"");
  EXPECT_EQ(ErrorOf([] { Engine::ParseContentFile("/nonexistent/x.yaml", "x.yaml"); }),
            "x.yaml: cannot read the file");
}

TEST(ContentNode, OverlayMergesMapsAndReplacesEverythingElse) {
  ContentNode base = ParseContent("a: 1\nmap: {x: 1, y: 2}\nlist: [1, 2, 3]\n", "base.yaml");
  ContentNode over = ParseContent("map: {y: 5, z: 6}\nlist: [9]\nb: 2\n", "over.yaml");
  base.Overlay(over);
  ASSERT_EQ(base.entries().size(), 4u);
  EXPECT_EQ(base.At("a").AsInt(), 1);
  EXPECT_EQ(base.At("map").At("x").AsInt(), 1);
  EXPECT_EQ(base.At("map").At("y").AsInt(), 5);
  // A replaced value keeps the file it came from, so a later conversion error can point at the
  // overlay.
  EXPECT_EQ(base.At("map").At("y").file(), "over.yaml");
  EXPECT_EQ(base.At("map").entries().back().first, "z");
  ASSERT_EQ(base.At("list").size(), 1u);
  EXPECT_EQ(base.entries().back().first, "b");
}

}  // namespace
