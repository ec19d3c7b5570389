#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {

/// Gives a persistent scene object its stable text id, under which the save keeps everything about
/// it, and stores small per-object values in the save under that id and a tag.
class UniqueID : public Engine::Component {
 public:
  static constexpr std::string_view kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  /// Generated ids have 11 to 16 characters.
  static constexpr int kMinLength = 11;
  static constexpr int kMaxLength = 17;

  std::string uid_prefix;
  std::string uid;

  static void Describe(Engine::Schema<UniqueID>& schema);

  bool HasUID() const { return !uid.empty(); }
  void SetUID(std::string new_uid);
  void GenerateUID();
  /// Draws an id without touching the registry or the cache.
  void GenerateUIDEditor();
  /// The key of this object's value under a tag; "" without an id.
  std::string GetSubUID(std::string_view sub_tag);

  void SetString(std::string_view tag, std::string_view value);
  std::string GetString(std::string_view tag);
  bool HasString(std::string_view tag);
  void SetInt(std::string_view tag, std::int32_t value);
  std::int32_t GetInt(std::string_view tag);
  bool HasInt(std::string_view tag);
  void SetFloat(std::string_view tag, float value);
  float GetFloat(std::string_view tag);
  bool HasFloat(std::string_view tag);
  void RemoveSubUID(std::string_view tag);
  /// Removes the values of every tag used through this component since its id was set.
  void RemoveAllSubUIDs();

  /// Hides the object for good (the save remembers it), or shows it again.
  void Hide();
  void Show();

  /// `min` to `max - 1` characters of the alphabet from the shared random source.
  static std::string GenerateUniqueID(int min, int max);
  /// The id of an object made during play: drawn again while the save or the registry already
  /// knows it, so that it never takes over another object's records.
  static std::string GenerateRuntimeUID();
  static bool HasID(std::string_view id);
  static Engine::SceneObject* GetByID(std::string_view id);
  /// Gives every component of the list a distinct id: the first holder of a repeated id keeps it,
  /// the others and those without one draw prefix + random part. Registry untouched.
  static void GenerateAll(const std::vector<UniqueID*>& objs);
  static void ClearAll(const std::vector<UniqueID*>& objs);

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroy() override;

 private:
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };
  using Registry =
      std::unordered_map<std::string, Engine::Handle<UniqueID>, TextHash, std::equal_to<>>;
  static Registry& dict_id();
  void Register();
  void Unregister();

  std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> sub_dict;
};

}  // namespace Vessaro
