#include "engine/platform/memory.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(LargePages, AddedToTheSettingsOnceAndNeverOverAChoiceMade) {
  struct Case {
    const char* current;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {nullptr, "glibc.malloc.hugetlb=1"},
      {"", "glibc.malloc.hugetlb=1"},
      {"glibc.malloc.arena_max=2", "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1"},
      // Already said, whichever way: a start again with it changes nothing, so none is made.
      {"glibc.malloc.hugetlb=1", std::nullopt},
      {"glibc.malloc.hugetlb=0", std::nullopt},
      {"glibc.malloc.arena_max=2:glibc.malloc.hugetlb=2", std::nullopt},
      // A name that only begins alike is another setting.
      {"glibc.malloc.hugetlbx=1", "glibc.malloc.hugetlbx=1:glibc.malloc.hugetlb=1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WithLargePages(c.current), c.expected) << (c.current ? c.current : "(none)");
  }
}

}  // namespace
}  // namespace Engine
