/*
 * Declares the settings screen's state: handles to its widgets, the chosen width, height and
 * window flag, and a fixed table of resolutions addressed by index. The change handlers take an
 * index, a flag or nothing, so the meaning of a resolution index rests on the order of
 * kResolutions. Other code reaches the panel through Get(), which reads one shared static handle.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "ui/framework/ui_panel.h"

namespace Engine {
// Forward declarations are enough because this header only names these types in handles and
// references; a source file that calls into a widget needs that widget's own header.
template <typename T>
class Schema;
class AudioListener;
class Dropdown;
class Slider;
class Toggle;
}  // namespace Engine

namespace Vessaro {

/// Screen resolution, window mode, master volume and the graphics quality preset.
class SettingPanel : public UIPanel {
 public:
  static constexpr std::string_view kQualityKey = "QualityLevel";
  static constexpr int kDefaultQuality = 2;
  static constexpr int kRefreshRate = 60;

  struct Resolution {
    int width;
    int height;
  };
  /// The resolution dropdown's entries, by index.
  static constexpr std::array<Resolution, 9> kResolutions = {{{1920, 1080},
                                                              {1680, 1050},
                                                              {1600, 1024},
                                                              {1600, 900},
                                                              {1400, 900},
                                                              {1366, 768},
                                                              {1360, 768},
                                                              {1280, 1024},
                                                              {1280, 960}}};

  Engine::Handle<Engine::Dropdown> ResolutionDropdown;
  Engine::Handle<Engine::Toggle> WindowToggle;
  Engine::Handle<Engine::Slider> VolumeSlider;
  Engine::Handle<Engine::AudioListener> AudioListener;
  // The starting size equals the first entry of kResolutions, so a change to that entry should be
  // matched here.
  int Wide = 1920;
  int High = 1080;
  bool IsWindow = false;
  Engine::Handle<Engine::Dropdown> QualityPresets;

  // Being inline, the handle is a single object shared by all source files that include this
  // header, with no separate definition.
  static inline Engine::Handle<SettingPanel> instance;

  static void Describe(Engine::Schema<SettingPanel>& schema);
  static SettingPanel* Get() { return instance.Get(); }

  /// The six preset names of a language: English for "en", Chinese for "zh", none otherwise.
  static std::vector<std::string> QualityNames(std::string_view language);

  void ResolutionChange(int value);
  void WindowStateChange(bool value);
  void OnVolumeChanged();
  void OnQualityDropdownValueChanged(int index);
  void LoadPlayerSettings();
  void ResolutionSet(int wide, int high, bool isFullscreen);

 protected:
  void OnCreate() override;
  void OnEnable() override;
};

}  // namespace Vessaro
