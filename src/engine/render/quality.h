#pragma once

#include <array>
#include <string_view>

namespace Engine {

/// The quality presets a player chooses between; stored as their index.
enum class QualityLevel { VeryLow = 0, Low = 1, Medium = 2, High = 3, VeryHigh = 4, Ultra = 5 };

/// What a preset costs: each value scales the work of a frame.
struct QualitySettings {
  int shadow_resolution = 1024;  // 0 turns shadows off
  float shadow_distance = 60;
  int shadow_taps = 4;
  float render_scale = 1;
  float draw_distance = 250;
  float particle_density = 1;
  /// Models shorter than this on the picture, in pixels, draw their far versions.
  float far_detail_height = 200;
};

inline constexpr std::array<std::string_view, 6> kQualityNames = {"Very Low", "Low",       "Medium",
                                                                  "High",     "Very High", "Ultra"};

constexpr QualitySettings QualityPreset(QualityLevel level) {
  switch (level) {
    case QualityLevel::VeryLow: return {0, 0, 1, 0.4f, 90, 0.25f, 1e6f};
    case QualityLevel::Low: return {512, 35, 1, 0.75f, 130, 0.5f, 280};
    case QualityLevel::Medium: return {1024, 55, 1, 1, 180, 0.75f, 260};
    case QualityLevel::High: return {2048, 75, 4, 1, 250, 1, 140};
    case QualityLevel::VeryHigh: return {2048, 100, 4, 1, 350, 1, 100};
    case QualityLevel::Ultra: return {4096, 140, 4, 1, 500, 1, 0};
  }
  return {};
}

}  // namespace Engine
