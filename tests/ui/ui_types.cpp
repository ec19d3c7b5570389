#include <gtest/gtest.h>

#include "core/register_types.h"
#include "engine/content/engine_types.h"
#include "ui/register_types.h"

namespace {

/// The described types, so that rows and slots copied from templates keep their components.
class UiTypes : public testing::Environment {
 public:
  void SetUp() override {
    Engine::RegisterEngineTypes();
    Vessaro::RegisterColonyTypes();
    Vessaro::RegisterGameTypes();
  }
};

const testing::Environment* const kUiTypes = testing::AddGlobalTestEnvironment(new UiTypes);

}  // namespace
