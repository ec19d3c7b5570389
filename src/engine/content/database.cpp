/*
 * Turns YAML content into definitions, template prototypes and scenes. Definitions are read once
 * and cached, with OnLoaded put off until the whole group that was loading together is read. A
 * template is first resolved to one node with its extends applied, then built once as an inactive
 * prototype in a private holding world, from which copies are cloned. Scenes are built from their
 * nodes in steps and activated at the end. In all three, fields are read with a LoadContext whose
 * deferred work runs once everything it may refer to has been made.
 */
#include "engine/content/database.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "engine/content/clone.h"
#include "engine/log/log.h"

namespace Engine {
namespace fs = std::filesystem;

namespace {

/// The databases alive, oldest first: the last is the current one, and when it goes the one made
/// before it is current again.
std::vector<ContentDatabase*>& LiveDatabases() {
  static std::vector<ContentDatabase*> live;
  return live;
}

constexpr std::string_view kExtension = ".yaml";
/// A scene is built in about this many steps, so that a loading screen's progress moves.
constexpr std::size_t kSceneBuildSteps = 8;
constexpr int kLayerCount = 32;

constexpr std::array<std::string_view, 11> kObjectKeys = {
    "extends",  "template", "name",  "tag",        "layer",   "active",
    "position", "rotation", "scale", "components", "children"};

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

/// A name inside the content folder: relative, and never climbing out of it.
bool IsInsideName(std::string_view relative) {
  // The test is on the text of the name alone: "items/wood" passes, while "", "/items" and
  // "items/../../x" fail. Any ".." part is refused, even one that would stay inside the folder.
  if (relative.empty()) return false;
  fs::path path{std::string(relative)};
  if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
  for (const auto& part : path) {
    if (part == "..") return false;
  }
  return true;
}

std::string Stem(std::string_view path) {
  auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// A misspelt key such as "postion" fails at its own place in the file instead of being silently
// ignored.
void CheckObjectKeys(const ContentNode& node) {
  for (const auto& [key, value] : node.entries()) {
    if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) == kObjectKeys.end()) {
      value.Fail("an object has no " + Quoted(key) +
                 " (it has name, tag, layer, active, position, rotation, scale, components, "
                 "children and extends)");
    }
  }
}

template <typename T>
T ReadValue(const ContentNode& node, LoadContext& context) {
  T value{};
  FieldCodec<T>::Read(node, value, context);
  return value;
}

}  // namespace

// What is known of one template. The node is a working text that can be dropped and resolved
// again; the prototype, once set, stays for the life of the record.
struct ContentDatabase::TemplateRecord {
  bool resolved = false;
  ContentNode node;  // with every extends applied
  SceneObject* prototype = nullptr;
  bool active = true;  // the template's own flag; the prototype itself is always inactive
};

// A scene build under way, kept between calls of Build. The roots hold their own resolved nodes,
// `next` is the first root not yet built, and `chunk` is how many are built in a step. One context
// serves all steps, so that references from one root to another can wait for the last.
struct ContentDatabase::SceneBuild {
  struct Root {
    ContentNode node;
    std::string name;
    SceneObject* object = nullptr;
  };
  Scene* scene = nullptr;
  std::vector<Root> roots;
  std::size_t next = 0;
  std::size_t chunk = 1;
  bool activate = true;
  LoadContext context;
};

ContentDatabase::ContentDatabase(std::string folder)
    : folder_(std::move(folder)), holding_(World::MakeHolding()) {
  // Error messages show the folder's last name, not its full path. "game/content/" has an empty
  // filename because of the slash, so the parent step gives "content". A bare "." says nothing, so
  // it is made absolute first: in /games/demo it becomes "/games/demo/" and then "demo".
  fs::path root = fs::path(folder_).lexically_normal();
  if (root.filename().empty()) root = root.parent_path();
  if (root.filename().empty() || root.filename() == ".")
    root = fs::absolute(root).lexically_normal();
  if (root.filename().empty()) root = root.parent_path();
  shown_root_ = root.filename().string();
  LiveDatabases().push_back(this);
}

ContentDatabase::~ContentDatabase() {
  // Taken off the list first, so that Current does not return a database that is being torn down.
  // The build and the template records hold plain pointers to objects, so they go before the
  // holding world. Definitions go last, with the members, and outlive the components there that
  // may refer to them.
  std::erase(LiveDatabases(), this);
  build_.reset();
  templates_.clear();
  holding_.reset();
}

ContentDatabase* ContentDatabase::Current() {
  const auto& live = LiveDatabases();
  return live.empty() ? nullptr : live.back();
}

std::string ContentDatabase::ShownName(std::string_view relative) const {
  return shown_root_ + "/" + std::string(relative);
}

bool ContentDatabase::FileExists(std::string_view relative) const {
  if (!IsInsideName(relative)) return false;
  std::error_code error;
  // With the error code given, a file that cannot be examined counts as missing instead of
  // throwing.
  return fs::is_regular_file(fs::path(folder_) / std::string(relative), error);
}

std::string ContentDatabase::FullPath(std::string_view relative) const {
  return (fs::path(folder_) / std::string(relative)).string();
}

const std::vector<std::string>& ContentDatabase::ListFiles(const std::string& subfolder) const {
  // Content does not change while the game runs, so each folder is listed once.
  auto [found, added] = listings_.try_emplace(subfolder);
  std::vector<std::string>& names = found->second;
  if (!added) return names;
  fs::path root = fs::path(folder_) / subfolder;
  std::error_code error;
  // The entry made above stays, so a missing folder is remembered as an empty list.
  if (!fs::is_directory(root, error)) return names;
  for (auto it = fs::recursive_directory_iterator(root, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_regular_file() || it->path().extension() != kExtension) continue;
    // Names are relative to the listed folder, with forward slashes and no extension:
    // data/items/wood.yaml is "items/wood" when listing "data" and "wood" when listing
    // "data/items".
    fs::path relative = it->path().lexically_relative(root);
    relative.replace_extension();
    names.push_back(relative.generic_string());
  }
  // Directory iteration has no fixed order; sorting makes loading and checking run in the same
  // order everywhere.
  std::sort(names.begin(), names.end());
  return names;
}

// ---------------------------------------------------------------------------------------------
// Definitions

bool ContentDatabase::HasAsset(std::string_view path) const {
  return FileExists("data/" + std::string(path) + std::string(kExtension));
}

Asset* ContentDatabase::LoadAsset(std::string_view path) {
  // This also finds a definition whose fields are still being read, which is what ends a ring: if
  // A loads B and B asks for A, B gets A's pointer before A is filled in. Its address is final,
  // but its fields can be relied on only from OnLoaded onwards.
  if (auto found = assets_.find(path); found != assets_.end()) return found->second.get();
  if (!HasAsset(path)) return nullptr;

  std::string relative = "data/" + std::string(path) + std::string(kExtension);
  ContentNode node = ParseContentFile((fs::path(folder_) / relative).string(), ShownName(relative));
  if (!node.IsMap()) node.Fail("a definition is a map that starts with its type");
  // "class:" names the type where the definition has a field called "type" of its own.
  const char* type_key = node.Has("class") ? "class" : "type";
  const ContentNode* type_node = node.Find(type_key);
  if (!type_node) node.Fail("a definition needs a type, such as \"type: ItemData\"");
  const TypeInfo* type = TypeRegistry::Global().Find(type_node->text());
  if (!type || !type->is_asset())
    type_node->Fail("unknown definition type " + Quoted(type_node->text()));
  std::unique_ptr<Object> made = type->MakeAsset();
  // Ownership moves from the Object pointer to an Asset pointer. The failed cast leaves `made` as
  // the owner, so the object is freed when Fail throws; release comes only after `owned` has taken
  // over.
  auto* asset = dynamic_cast<Asset*>(made.get());
  if (!asset) type_node->Fail(Quoted(type_node->text()) + " is not a definition type");
  std::unique_ptr<Asset> owned(asset);
  static_cast<void>(made.release());  // owned as a definition from here on

  // Listed before its fields are read, so that definitions may refer to each other in a ring.
  asset->path_ = std::string(path);
  // The default name for "Data_en/items/wood" is "wood"; a "name" in the file replaces it below.
  asset->name = Stem(path);
  std::string key(path);
  assets_.emplace(key, std::move(owned));
  // Counts the loads nested inside one another. Only the outermost, which brings it back to zero,
  // may finish the group or throw it away.
  ++asset_depth_;
  try {
    if (const ContentNode* name = node.Find("name")) asset->name = name->text();
    LoadContext context;
    context.database = this;
    ReadFields(*type, type->Cast(asset), node, context, type->name(), {type_key, "name"});
    // Still inside the try, so an unresolved reference undoes the load just as a bad field does.
    context.RunDeferred();
  } catch (...) {
    // Nothing of a failed load stays: what was read with it may point into it.
    --asset_depth_;
    assets_.erase(key);
    if (asset_depth_ == 0) {
      // Definitions that were read completely are dropped too, as they may point at the one that
      // failed. The path is copied before erasing because the original string belongs to the asset
      // being destroyed.
      for (Asset* loaded : just_loaded_) {
        std::string gone = loaded->path();
        assets_.erase(gone);
      }
      just_loaded_.clear();
    }
    throw;
  }
  --asset_depth_;
  // Inner loads finish first, so when A loads B the list is B, A, and OnLoaded runs in that order.
  just_loaded_.push_back(asset);
  // Definitions that refer to each other are all read before any of them finishes itself.
  if (asset_depth_ == 0) {
    // Moved to a local list because OnLoaded may itself load definitions: that load starts again
    // from depth zero, and fills and empties just_loaded_ while this loop runs.
    std::vector<Asset*> finished = std::move(just_loaded_);
    just_loaded_.clear();
    for (Asset* loaded : finished) loaded->OnLoaded();
  }
  return asset;
}

std::vector<Asset*> ContentDatabase::LoadFolder(std::string_view folder) {
  std::vector<Asset*> found;
  if (!IsInsideName(folder)) return found;
  std::string prefix(folder);
  while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
  for (const std::string& name : ListFiles("data/" + prefix)) {
    // Listed names are relative to the folder, so they are put back under it: "items" and "wood"
    // load as "items/wood".
    std::string path = prefix;
    path.append("/").append(name);
    if (Asset* asset = LoadAsset(path)) found.push_back(asset);
  }
  return found;
}

// ---------------------------------------------------------------------------------------------
// Templates: resolving extends

bool ContentDatabase::HasTemplate(std::string_view path) const {
  return FileExists("templates/" + std::string(path) + std::string(kExtension));
}

const ContentNode& ContentDatabase::ResolvedTemplate(const std::string& path,
                                                     const ContentNode* asked_at) {
  auto& slot = templates_[path];
  // The record lives on the heap, so the reference to it stays good while resolving a base adds
  // further entries to templates_. After a failure the record stays unresolved, and the next
  // request tries again.
  if (!slot) slot = std::make_unique<TemplateRecord>();
  TemplateRecord& record = *slot;
  if (record.resolved) return record.node;

  // The error points at the line that asked for the template, or at the template's own file when
  // no content did.
  auto fail = [&](const std::string& message) {
    if (asked_at) asked_at->Fail(message);
    throw ContentError(ShownName("templates/" + path + std::string(kExtension)), 0, message);
  };
  // resolving_ is the stack of templates being read. If a extends b and b extends a, it holds a, b
  // when a is asked for again, and the message reads "a -> b -> a". Templates that merely led into
  // the ring are left out, as the text starts at the first repeat.
  if (std::find(resolving_.begin(), resolving_.end(), path) != resolving_.end()) {
    std::string ring;
    for (auto it = std::find(resolving_.begin(), resolving_.end(), path); it != resolving_.end();
         ++it)
      ring += *it + " -> ";
    fail("templates extend each other: " + ring + path);
  }
  if (!HasTemplate(path)) fail("no template " + Quoted(path));

  std::string relative = "templates/" + path + std::string(kExtension);
  ContentNode node = ParseContentFile((fs::path(folder_) / relative).string(), ShownName(relative));
  // An empty file is allowed and gives an object with defaults throughout.
  if (!node.IsMap() && !node.IsNull()) node.Fail("a template is a map: name, components, children");
  resolving_.push_back(path);
  try {
    // The template is pushed before its own extends is followed, so a ring meets it on the stack.
    // Both ways out pop it; a name left behind would make later requests look like a ring.
    ContentNode resolved = ResolveObjectNode(node);
    resolving_.pop_back();
    record.node = std::move(resolved);
    record.resolved = true;
  } catch (...) {
    resolving_.pop_back();
    throw;
  }
  // The reference is good until LetResolvedTextsGo empties the node, so callers copy it or read it
  // while realising_ is above zero.
  return record.node;
}

ContentNode ContentDatabase::ResolveObjectNode(const ContentNode& node) {
  if (!node.IsMap() && !node.IsNull())
    node.Fail("expected an object: a map of name, components, children and the like");
  ContentNode result;
  if (const ContentNode* extends = node.Find("extends")) {
    // This is a copy: the changes applied below must not reach the base, which other templates may
    // extend.
    result = ResolvedTemplate(extends->text(), extends);
  } else {
    result.MakeMap();
  }
  result.SetPlace(node);
  ApplyOver(result, node);
  return result;
}

void ContentDatabase::ApplyOver(ContentNode& base, const ContentNode& over) {
  for (const auto& [key, value] : over.entries()) {
    // The base was already merged in before this call, so a resolved node carries no extends.
    if (key == "extends") continue;
    if (key == "children") {
      if (!value.IsMap() && !value.IsNull()) value.Fail("children are a map from names to objects");
      ContentNode* children = base.Find("children");
      if (!children || !children->IsMap()) {
        ContentNode empty;
        empty.MakeMap();
        empty.SetPlace(value);
        children = &base.Set("children", std::move(empty));
      }
      for (const auto& [name, child] : value.entries()) {
        // A child that names its own template starts afresh from it; otherwise it changes the
        // inherited child of that name.
        ContentNode* inherited = children->Find(name);
        if (inherited && !child.Has("extends")) {
          if (!child.IsMap() && !child.IsNull())
            child.Fail("expected an object: a map of name, components, children and the like");
          ApplyOver(*inherited, child);
        } else {
          children->Set(name, ResolveObjectNode(child));
        }
      }
    } else if (key == "components") {
      if (!value.IsMap() && !value.IsNull())
        value.Fail("components are a map from type names to their fields");
      ContentNode* components = base.Find("components");
      // With no inherited components there is nothing to merge, so the whole map is taken as it
      // is.
      if (!components || !components->IsMap()) {
        base.Set(key, value);
        continue;
      }
      for (const auto& [type_name, fields] : value.entries()) {
        ContentNode* inherited = components->Find(type_name);
        // Naming an inherited component without fields changes nothing.
        if (inherited && fields.IsNull()) continue;
        if (inherited) {
          inherited->Overlay(fields);
        } else {
          components->Set(type_name, fields);
        }
      }
    } else {
      // Other keys replace the inherited value whole: a position that is given replaces the old
      // one, it is not added to it.
      base.Set(key, value);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Building objects

SceneObject* ContentDatabase::BuildObject(const ContentNode& node, Scene& scene,
                                          SceneObject* parent, const std::string& name,
                                          LoadContext& context, bool bounds_references) {
  CheckObjectKeys(node);
  std::string object_name = name;
  if (const ContentNode* named = node.Find("name")) object_name = named->text();
  SceneObject* object = scene.CreateObject(object_name, parent);
  // Set before any field is read. Realise asks for it on a template's root; scene roots and the
  // recursive calls for children do not.
  if (bounds_references) context.boundary = object;
  if (!parent) {
    // A root waits inactive until everything below it is built.
    object->SetActive(false);
  } else if (const ContentNode* active = node.Find("active")) {
    // A child takes its flag now, since the inactive root holds it back. A root's own "active" is
    // left to the caller: Realise records it and Build applies it at the end.
    object->SetActive(active->AsBool());
  }
  if (const ContentNode* tag = node.Find("tag")) object->SetTag(tag->text());
  if (const ContentNode* layer = node.Find("layer")) {
    int value = layer->AsInt();
    if (value < 0 || value >= kLayerCount)
      layer->Fail("a layer is from 0 to " + std::to_string(kLayerCount - 1));
    object->SetLayer(value);
  }
  Transform& transform = object->transform();
  // The placement is set before components are read, and parents are placed before their children.
  if (const ContentNode* position = node.Find("position"))
    transform.SetLocalPosition(ReadValue<glm::vec3>(*position, context));
  if (const ContentNode* rotation = node.Find("rotation"))
    transform.SetLocalRotation(ReadValue<glm::quat>(*rotation, context));
  if (const ContentNode* scale = node.Find("scale"))
    transform.SetLocalScale(ReadValue<glm::vec3>(*scale, context));

  if (const ContentNode* components = node.Find("components"))
    BuildComponents(*components, *object, context);
  if (const ContentNode* children = node.Find("children")) {
    // The key in the children map is the child's name unless the child gives a "name" of its own.
    for (const auto& [child_name, child] : children->entries())
      BuildObject(child, scene, object, child_name, context, false);
  }
  return object;
}

void ContentDatabase::BuildComponents(const ContentNode& components, SceneObject& object,
                                      LoadContext& context) {
  for (const auto& [key, fields] : components.entries()) {
    // "Type#label" lets one object carry several components of a type.
    std::string type_name = key.substr(0, key.find('#'));
    const TypeInfo* type = TypeRegistry::Global().Find(type_name);
    if (!type) fields.Fail("unknown component " + Quoted(type_name));
    if (!type->is_component()) fields.Fail(Quoted(type_name) + " is not a component");
    Component* component = type->AddTo(object);
    if (!component) fields.Fail(Quoted(type_name) + " cannot be added to an object");
    // Fields may be null when a component is named with nothing under it, hence the map test.
    // "enabled" belongs to the component itself, so it is handled here and passed to ReadFields as
    // a key already dealt with.
    if (const ContentNode* enabled = fields.IsMap() ? fields.Find("enabled") : nullptr)
      component->SetEnabled(enabled->AsBool());
    // The context is shared by the whole tree, so it must be pointed at this object before its
    // fields are read.
    context.object = &object;
    ReadFields(*type, type->Cast(component), fields, context, type->name(), {"enabled"});
  }
}

SceneObject* ContentDatabase::Realise(const std::string& path, TemplateRecord& record) {
  const ContentNode& node = record.node;
  LoadContext context;
  context.database = this;
  SceneObject* root = nullptr;
  try {
    root = BuildObject(node, holding_->scene(), nullptr, Stem(path), context, true);
    // References inside the template can be found only now that its whole tree stands.
    context.RunDeferred();
  } catch (...) {
    if (root) root->DestroyImmediate();
    throw;
  }
  record.active = node.Has("active") ? node.Find("active")->AsBool() : true;
  // Set last, so a template that failed to build has no prototype and is built anew when next
  // asked for.
  record.prototype = root;
  return root;
}

SceneObject* ContentDatabase::Template(std::string_view path) {
  if (!IsInsideName(path) || !HasTemplate(path)) return nullptr;
  std::string key(path);
  if (auto found = templates_.find(key); found != templates_.end() && found->second->prototype)
    return found->second->prototype;
  ResolvedTemplate(key, nullptr);
  TemplateRecord& record = *templates_.find(key)->second;
  // Reading a template's fields may ask for other templates. The count keeps an inner call from
  // letting the texts go, which would empty the node that the outer BuildObject is still walking.
  ++realising_;
  try {
    Realise(key, record);
  } catch (...) {
    --realising_;
    throw;
  }
  if (--realising_ == 0) LetResolvedTextsGo();
  return record.prototype;
}

void ContentDatabase::LetResolvedTextsGo() {
  // A prototype holds all its template says, and a resolved text copies in every template it
  // extends: kept, they would hold the content several times over. One is read again only for
  // a template that extends it and is first built later.
  for (auto& [path, record] : templates_) {
    record->node = {};
    record->resolved = false;
  }
}

SceneObject* ContentDatabase::Place(std::string_view path, Scene& scene, SceneObject* parent,
                                    const glm::vec3* position, const glm::quat* rotation) {
  SceneObject* prototype = Template(path);
  if (!prototype) {
    Log::Warning("no template \"{}\" to copy", path);
    return nullptr;
  }
  // Template has just succeeded, so the record is there. The flag comes from it because the
  // prototype is inactive whatever its file says.
  bool active = templates_.find(path)->second->active;
  SceneObject* copy = CloneInactive(*prototype, scene, parent);
  // The copy is moved while still inactive, so creation hooks find it in its final place. Position
  // and rotation come as a pair: the callers pass both or neither.
  if (position) copy->transform().SetPositionAndRotation(*position, *rotation);
  copy->SetActive(active);
  return copy;
}

SceneObject* ContentDatabase::Instantiate(std::string_view path, Scene& scene) {
  return Place(path, scene, nullptr, nullptr, nullptr);
}

SceneObject* ContentDatabase::Instantiate(std::string_view path, Scene& scene,
                                          const glm::vec3& position, const glm::quat& rotation) {
  return Place(path, scene, nullptr, &position, &rotation);
}

SceneObject* ContentDatabase::Instantiate(std::string_view path, SceneObject& parent) {
  return Place(path, parent.scene(), &parent, nullptr, nullptr);
}

SceneObject* ContentDatabase::Instantiate(std::string_view path, SceneObject& parent,
                                          const glm::vec3& position, const glm::quat& rotation) {
  return Place(path, parent.scene(), &parent, &position, &rotation);
}

// ---------------------------------------------------------------------------------------------
// Scenes

bool ContentDatabase::Exists(std::string_view name) const {
  // Scenes lie directly in their folder, so a name with a slash is not a scene, and CheckAll
  // passes over files in subfolders for the same reason.
  if (name.empty() || name.find('/') != std::string_view::npos ||
      name.find('\\') != std::string_view::npos || name == "." || name == "..")
    return false;
  return FileExists("scenes/" + std::string(name) + std::string(kExtension));
}

// Does one step of building and returns the progress, with 1 meaning finished; the caller repeats
// it with rising steps. The first step reads and resolves the file, later ones build a chunk of
// roots each, and the one that builds the last root also resolves references and activates. An
// empty scene finishes in the first step.
float ContentDatabase::Build(Scene& scene, std::string_view name, int step) {
  // Step 0 starts afresh, dropping any unfinished build; so does a call for another scene or with
  // no build under way.
  if (step == 0 || !build_ || build_->scene != &scene) {
    build_ = std::make_unique<SceneBuild>();
    build_->scene = &scene;
    build_->context.database = this;
    build_->activate = !checking_;
    std::string relative = "scenes/" + std::string(name) + std::string(kExtension);
    ContentNode node =
        ParseContentFile((fs::path(folder_) / relative).string(), ShownName(relative));
    if (!node.IsNull() && !node.IsSequence()) node.Fail("a scene is a list of objects");
    for (const ContentNode& item : node.items()) {
      SceneBuild::Root root;
      if (!item.IsMap()) item.Fail("expected an object: a map of name, components, children");
      if (const ContentNode* from = item.Find("template")) {
        if (item.Has("extends")) from->Fail("an object takes either template or extends");
        // Each root gets its own copy of the template's node, so the scene's changes stay with
        // this object and the text survives LetResolvedTextsGo. "template" also gives the default
        // name, which "extends" does not: that object is called "Object".
        root.node = ResolvedTemplate(from->text(), from);
        root.name = Stem(from->text());
        ApplyOver(root.node, item);
        root.node.Remove("template");
      } else {
        root.node = ResolveObjectNode(item);
        root.name = "Object";
      }
      build_->roots.push_back(std::move(root));
    }
    // Rounded up, so that no more than kSceneBuildSteps chunks are needed: 20 roots give (20 + 7)
    // / 8 = 3 a step, done in 7 steps. Fewer than 8 roots are built one at a time.
    build_->chunk =
        std::max<std::size_t>(1, (build_->roots.size() + kSceneBuildSteps - 1) / kSceneBuildSteps);
  } else {
    SceneBuild& build = *build_;
    std::size_t end = std::min(build.roots.size(), build.next + build.chunk);
    for (; build.next < end; ++build.next) {
      auto& root = build.roots[build.next];
      root.object = BuildObject(root.node, scene, nullptr, root.name, build.context, false);
    }
  }

  SceneBuild& build = *build_;
  if (build.next < build.roots.size()) {
    // The two extra parts stand for reading and finishing, and keep this below 1 while roots
    // remain. With 3 roots the calls return 1/5, 2/5, 3/5 and then 1.
    return static_cast<float>(build.next + 1) / static_cast<float>(build.roots.size() + 2);
  }
  // References may lead from one root to another, so they wait until the last root is built;
  // activation waits for them in turn, so that hooks see complete fields.
  build.context.RunDeferred();
  if (build.activate) {
    for (auto& root : build.roots) {
      const ContentNode* active = root.node.Find("active");
      root.object->SetActive(active ? active->AsBool() : true);
    }
  }
  build_.reset();
  LetResolvedTextsGo();
  return 1;
}

// Loads all definitions, templates and scenes to find faults in them. The first fault ends the run
// with its exception, so a returned report means that everything listed was gone through.
ContentDatabase::CheckReport ContentDatabase::CheckAll() {
  CheckReport report;
  for (const std::string& path : ListFiles("data")) {
    LoadAsset(path);
    ++report.definitions;
  }
  {
    // Built together, the templates read each base they share once.
    ++realising_;
    // Lowers the count on the way out even when a template throws; otherwise it would stay above
    // zero and the resolved texts would be kept from then on.
    struct Done {
      ContentDatabase& content;
      ~Done() {
        if (--content.realising_ == 0) content.LetResolvedTextsGo();
      }
    } done{*this};
    for (const std::string& path : ListFiles("templates")) {
      Template(path);
      ++report.templates;
    }
  }
  for (const std::string& name : ListFiles("scenes")) {
    if (!Exists(name)) continue;
    // Built apart and never activated, so that no game code runs.
    Scene scene(holding_.get(), name);
    // Build reads this flag when it starts a scene, so it must be set before step 0.
    checking_ = true;
    try {
      for (int step = 0; Build(scene, name, step) < 1; ++step) {
      }
    } catch (...) {
      checking_ = false;
      // The unfinished build points at the local scene, which is destroyed as the exception leaves
      // this block.
      build_.reset();
      throw;
    }
    checking_ = false;
    ++report.scenes;
  }
  return report;
}

}  // namespace Engine
