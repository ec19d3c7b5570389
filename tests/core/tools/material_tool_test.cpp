/*
 * Runs one lit material through the render modes and checks that blend and depth writing change
 * together, then checks that unlit and null materials are left alone.
 */
#include "core/tools/material_tool.h"

#include <gtest/gtest.h>

#include "engine/render/material.h"

namespace Vessaro {
namespace {

TEST(MaterialTool, SwitchesLitMaterialsOnly) {
  struct Case {
    BlendMode mode;
    Engine::BlendMode blend;
    bool depth_write;
  };
  const Case cases[] = {
      {BlendMode::Fade, Engine::BlendMode::Transparent, false},
      {BlendMode::Opaque, Engine::BlendMode::Opaque, true},
      {BlendMode::Cutout, Engine::BlendMode::Cutout, true},
      {BlendMode::Transparent, Engine::BlendMode::Transparent, false},
  };
  Engine::Material wall;
  // The same wall is used throughout, so each mode must overwrite what the one before it set:
  // going from Fade to Opaque turns depth writing back on.
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    MaterialTool::ChangeRenderMode(&wall, c.mode);
    EXPECT_EQ(wall.blend, c.blend);
    EXPECT_EQ(wall.depth_write, c.depth_write);
  }
  // 7 is none of the four modes, and the wall still reads Transparent as after the last case.
  MaterialTool::ChangeRenderMode(&wall, static_cast<BlendMode>(7));
  EXPECT_EQ(wall.blend, Engine::BlendMode::Transparent);

  Engine::Material marker;
  marker.unlit = true;
  EXPECT_FALSE(MaterialTool::IsStandard(&marker));
  MaterialTool::ChangeRenderMode(&marker, BlendMode::Fade);
  EXPECT_EQ(marker.blend, Engine::BlendMode::Opaque);
  EXPECT_TRUE(marker.depth_write);

  EXPECT_FALSE(MaterialTool::IsStandard(nullptr));
  EXPECT_FALSE(MaterialTool::HasColor(nullptr));
  EXPECT_TRUE(MaterialTool::HasColor(&marker));
  // Returning without a crash is the whole check here.
  MaterialTool::ChangeRenderMode(nullptr, BlendMode::Fade);
}

}  // namespace
}  // namespace Vessaro
