#include <gtest/gtest.h>

#include "core/register_types.h"
#include "narrative/register_narrative_types.h"

namespace {

/// The colony's and the story's types, so that templates of the story load in tests.
class NarrativeTypes : public testing::Environment {
 public:
  void SetUp() override {
    Vessaro::RegisterColonyTypes();
    Vessaro::RegisterNarrativeTypes();
  }
};

const testing::Environment* const kNarrativeTypes =
    testing::AddGlobalTestEnvironment(new NarrativeTypes);

}  // namespace
