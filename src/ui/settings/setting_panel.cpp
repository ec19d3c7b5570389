/*
 * Applies display, quality and volume choices as the player changes the widgets. Of these, only
 * the quality level is written to the preferences here, and it is read back and applied when the
 * panel is enabled. The resolution and window handlers share Wide, High and IsWindow, so each
 * sends a complete display mode that includes the other's last choice.
 */
#include "ui/settings/setting_panel.h"

#include "core/audio/the_audio.h"
#include "engine/audio/audio_listener.h"
#include "engine/content/schema.h"
#include "engine/platform/display.h"
#include "engine/platform/language.h"
#include "engine/storage/preferences.h"
#include "engine/widgets/dropdown.h"
#include "engine/widgets/selectable.h"

namespace Vessaro {
namespace {

constexpr std::array<const char*, 6> kEnglishQuality = {"Very Low", "Low",       "Medium",
                                                        "High",     "Very High", "Ultra"};
constexpr std::array<const char*, 6> kChineseQuality = {"超低", "低", "中等", "高", "很高", "超高"};

}  // namespace

void SettingPanel::Describe(Engine::Schema<SettingPanel>& schema) {
  schema.Base<UIPanel>()
      .Field("ResolutionDropdown", &SettingPanel::ResolutionDropdown)
      .Field("WindowToggle", &SettingPanel::WindowToggle)
      .Field("VolumeSlider", &SettingPanel::VolumeSlider)
      .Field("AudioListener", &SettingPanel::AudioListener)
      .Field("Wide", &SettingPanel::Wide)
      .Field("High", &SettingPanel::High)
      .Field("IsWindow", &SettingPanel::IsWindow)
      .Field("QualityPresets", &SettingPanel::QualityPresets)
      .Operation("OnVolumeChanged", &SettingPanel::OnVolumeChanged)
      .Operation("ResolutionChange", &SettingPanel::ResolutionChange)
      .Operation("WindowStateChange", &SettingPanel::WindowStateChange)
      .Operation("OnQualityDropdownValueChanged", &SettingPanel::OnQualityDropdownValueChanged);
}

// A name's position is its quality level, so both lists must keep the same order: index 2 is
// "Medium" in one and "中等" in the other. Any other language code gives an empty list.
std::vector<std::string> SettingPanel::QualityNames(std::string_view language) {
  if (language == "en") return {kEnglishQuality.begin(), kEnglishQuality.end()};
  if (language == "zh") return {kChineseQuality.begin(), kChineseQuality.end()};
  return {};
}

void SettingPanel::OnCreate() {
  UIPanel::OnCreate();
  instance = this;
  if (Engine::Dropdown* resolutions = ResolutionDropdown.Get())
    resolutions->onValueChanged.Subscribe(this, [this](int value) { ResolutionChange(value); });
  if (Engine::Toggle* window = WindowToggle.Get())
    window->onValueChanged.Subscribe(this, [this](bool value) { WindowStateChange(value); });
  if (Engine::Slider* volume = VolumeSlider.Get())
    volume->onValueChanged.Subscribe(this, [this](float) { OnVolumeChanged(); });
}

void SettingPanel::OnEnable() {
  Engine::Dropdown* presets = QualityPresets.Get();
  if (!presets) return;
  presets->SetOptions(QualityNames(Engine::CurrentLanguage()));
  LoadPlayerSettings();
  // The panel can be enabled many times, so the old listener is dropped first; otherwise one
  // choice would run the handler once per enabling.
  presets->onValueChanged.Unsubscribe(this);
  presets->onValueChanged.Subscribe(this,
                                    [this](int index) { OnQualityDropdownValueChanged(index); });
}

void SettingPanel::LoadPlayerSettings() {
  Engine::Dropdown* presets = QualityPresets.Get();
  if (!presets) return;
  // Set silently and then applied by the explicit call below, so the level takes effect even
  // before a listener exists. That call also saves it, which stores the default when no level was
  // saved.
  presets->SetValueWithoutNotify(Engine::PlayerPreferences().GetInt(kQualityKey, kDefaultQuality));
  OnQualityDropdownValueChanged(presets->value());
}

void SettingPanel::OnQualityDropdownValueChanged(int index) {
  Engine::Display::SetQualityLevel(index);
  Engine::PlayerPreferences().SetInt(kQualityKey, index);
}

void SettingPanel::ResolutionChange(int value) {
  // An index outside the list keeps the current width and height, and the mode is still set again
  // with them.
  if (value >= 0 && value < static_cast<int>(kResolutions.size())) {
    Wide = kResolutions[value].width;
    High = kResolutions[value].height;
  }
  ResolutionSet(Wide, High, !IsWindow);
}

void SettingPanel::WindowStateChange(bool value) {
  IsWindow = value;
  ResolutionSet(Wide, High, !value);
}

void SettingPanel::ResolutionSet(int wide, int high, bool isFullscreen) {
  Engine::Display::SetMode({wide, high, isFullscreen, kRefreshRate});
}

void SettingPanel::OnVolumeChanged() {
  Engine::Slider* slider = VolumeSlider.Get();
  if (!slider) return;
  // TheAudio takes precedence when it exists. Otherwise the master volume is set through a static
  // call, and the `AudioListener` field serves only as the condition for it.
  if (TheAudio* audio = TheAudio::Get()) {
    audio->SetVolume(slider->value());
  } else if (AudioListener) {
    Engine::AudioListener::SetMasterVolume(slider->value());
  }
}

}  // namespace Vessaro
