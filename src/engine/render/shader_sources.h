#pragma once

#include <string_view>

// The GLSL sources of the renderer. Variants are made by defines put after the version line.
namespace Engine::ShaderSources {

extern const std::string_view kLitVertex;
extern const std::string_view kLitFragment;
extern const std::string_view kSkyVertex;
extern const std::string_view kSkyFragment;
extern const std::string_view kWaterVertex;
extern const std::string_view kWaterFragment;
extern const std::string_view kSpriteVertex;
extern const std::string_view kSpriteFragment;
extern const std::string_view kBlitVertex;
extern const std::string_view kBlitFragment;

}  // namespace Engine::ShaderSources
