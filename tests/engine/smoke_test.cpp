/*
 * Checks that the engine's version constant holds some text at all.
 */
#include <gtest/gtest.h>

#include "engine/version.h"

TEST(Version, IsSet) { EXPECT_STRNE(Engine::kVersion, ""); }
