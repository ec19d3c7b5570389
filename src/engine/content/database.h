#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/content/asset.h"
#include "engine/content/node.h"
#include "engine/content/references.h"
#include "engine/scene/scene.h"

namespace Engine {

/// Everything authored under one content folder: definitions (data/), templates (templates/) and
/// scenes (scenes/). Definitions load once and keep their identity for the whole process; each
/// template is realised once as an inactive prototype whose values game code may change, and every
/// later instance copies the prototype as it is then. Any mistake raises a ContentError.
class ContentDatabase : public SceneSource {
 public:
  explicit ContentDatabase(std::string folder);
  ~ContentDatabase() override;
  ContentDatabase(const ContentDatabase&) = delete;
  ContentDatabase& operator=(const ContentDatabase&) = delete;

  /// The database made last and still alive: what game code loads from.
  static ContentDatabase* Current();

  const std::string& folder() const { return folder_; }
  /// True for a file inside the content folder, named relative to it.
  bool FileExists(std::string_view relative) const;
  /// Where a file named relative to the content folder is on disk, for those who open it.
  std::string FullPath(std::string_view relative) const;

  // Definitions, named by their path under data/ without extension ("Data_en/items/wood").
  bool HasAsset(std::string_view path) const;
  /// The definition, loaded on first use; null when there is no such file.
  Asset* LoadAsset(std::string_view path);
  template <typename T>
  T* Load(std::string_view path) {
    return dynamic_cast<T*>(LoadAsset(path));
  }
  /// Every definition under data/<folder>/, at any depth, sorted by path.
  std::vector<Asset*> LoadFolder(std::string_view folder);
  /// The definitions of the folder that are a T, sorted by path.
  template <typename T>
  std::vector<T*> LoadFolder(std::string_view folder) {
    std::vector<T*> found;
    for (Asset* asset : LoadFolder(folder)) {
      if (T* typed = dynamic_cast<T*>(asset)) found.push_back(typed);
    }
    return found;
  }

  // Templates, named by their path under templates/ without extension ("buildings/beacon").
  bool HasTemplate(std::string_view path) const;
  /// The template's prototype, realised on first use; null when there is no such template. Its
  /// component values may be changed: later instances see the change.
  SceneObject* Template(std::string_view path);
  /// Copies a template into a scene (as a root) or under a parent, keeping the template's own
  /// placement or putting the copy at a world position and rotation. The copy's creation hooks run
  /// in one batch once the whole copy exists, unless it is inactive. Null when there is no such
  /// template.
  SceneObject* Instantiate(std::string_view path, Scene& scene);
  SceneObject* Instantiate(std::string_view path, Scene& scene, const glm::vec3& position,
                           const glm::quat& rotation);
  SceneObject* Instantiate(std::string_view path, SceneObject& parent);
  SceneObject* Instantiate(std::string_view path, SceneObject& parent, const glm::vec3& position,
                           const glm::quat& rotation);
  SceneObject* Instantiate(const TemplateRef& ref, Scene& scene) {
    return Instantiate(ref.path, scene);
  }
  SceneObject* Instantiate(const TemplateRef& ref, Scene& scene, const glm::vec3& position,
                           const glm::quat& rotation) {
    return Instantiate(ref.path, scene, position, rotation);
  }
  SceneObject* Instantiate(const TemplateRef& ref, SceneObject& parent) {
    return Instantiate(ref.path, parent);
  }
  SceneObject* Instantiate(const TemplateRef& ref, SceneObject& parent, const glm::vec3& position,
                           const glm::quat& rotation) {
    return Instantiate(ref.path, parent, position, rotation);
  }

  // Scenes, named by their file under scenes/ ("Bagdad" for scenes/Bagdad.yaml).
  bool Exists(std::string_view name) const override;
  /// Step 0 reads the file, the following steps build a share of the objects each, and the last
  /// resolves references and returns 1.
  float Build(Scene& scene, std::string_view name, int step) override;

  /// What CheckAll went through.
  struct CheckReport {
    int definitions = 0;
    int templates = 0;
    int scenes = 0;
  };
  /// Loads every definition, template and scene; the first mistake is raised as a ContentError.
  CheckReport CheckAll();

  /// How a content file is named in messages: the content folder's own name, then the path
  /// inside it ("content/templates/buildings/beacon.yaml").
  std::string ShownName(std::string_view relative) const;

 private:
  struct TemplateRecord;
  struct SceneBuild;

  const ContentNode& ResolvedTemplate(const std::string& path, const ContentNode* asked_at);
  ContentNode ResolveObjectNode(const ContentNode& node);
  void ApplyOver(ContentNode& base, const ContentNode& over);
  SceneObject* BuildObject(const ContentNode& node, Scene& scene, SceneObject* parent,
                           const std::string& name, LoadContext& context, bool bounds_references);
  void BuildComponents(const ContentNode& components, SceneObject& object, LoadContext& context);
  SceneObject* Realise(const std::string& path, TemplateRecord& record);
  void LetResolvedTextsGo();
  SceneObject* Place(std::string_view path, Scene& scene, SceneObject* parent,
                     const glm::vec3* position, const glm::quat* rotation);
  const std::vector<std::string>& ListFiles(const std::string& subfolder) const;

  std::string folder_;
  std::string shown_root_;
  std::map<std::string, std::unique_ptr<Asset>, std::less<>> assets_;
  int asset_depth_ = 0;              // definitions being read, counting those they refer to
  std::vector<Asset*> just_loaded_;  // read but not yet told so
  std::map<std::string, std::unique_ptr<TemplateRecord>, std::less<>> templates_;
  mutable std::map<std::string, std::vector<std::string>, std::less<>> listings_;
  std::vector<std::string> resolving_;  // templates being resolved, to tell a cycle of extends
  int realising_ = 0;                   // prototypes being built, counting those they place
  std::unique_ptr<World> holding_;      // owns the prototypes; never runs a frame
  std::unique_ptr<SceneBuild> build_;
  bool checking_ = false;
};

}  // namespace Engine
