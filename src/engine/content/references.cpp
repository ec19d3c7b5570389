/*
 * Resolves the references that content makes to scene objects, definitions, templates and files.
 * Object paths are checked for form while content is read, but followed in a deferred step,
 * because their targets may not be built yet. The other kinds are looked up in the context's
 * database at once, so a wrong name fails at the node that wrote it. Walk does the path following
 * for both FindByPath and the deferred references.
 */
#include "engine/content/references.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/content/database.h"
#include "engine/scene/scene.h"

namespace Engine {
namespace {

struct Walked {
  SceneObject* object = nullptr;
  bool escaped = false;  // left the bounding tree
};

// A relative path must start with "." or "..", so a bare "Child" is refused, as are "/" alone and
// an empty path.
bool WellFormed(std::string_view path) {
  if (path.empty()) return false;
  if (path.front() == '/') return path.size() > 1;
  auto parts = SplitPath(path);
  return !parts.empty() && (parts.front() == "." || parts.front() == "..");
}

// Follows a path one part at a time. With a boundary, neither a rooted path nor a ".." taken at
// the boundary itself is allowed. From Lamp under the boundary Beacon, "../Base" climbs to Beacon
// and goes down to Base, while "../../Base" escapes at its second "..". A null object without
// escaped means that nothing was found.
Walked Walk(SceneObject& from, std::string_view path, const SceneObject* boundary) {
  Walked walked;
  if (!WellFormed(path)) return walked;
  if (path.front() == '/') {
    if (boundary) {
      walked.escaped = true;
      return walked;
    }
    walked.object = from.scene().Find(path.substr(1));
    return walked;
  }
  SceneObject* at = &from;
  for (std::string_view part : SplitPath(path)) {
    if (part == ".") continue;
    if (part == "..") {
      if (at == boundary) {
        walked.escaped = true;
        return walked;
      }
      at = at->parent();
    } else {
      at = at->FindChild(part);
    }
    if (!at) return walked;
  }
  walked.object = at;
  return walked;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

// No boundary is set, so the walk may reach the whole scene; a malformed path gives null, just
// like a missing object.
SceneObject* FindByPath(SceneObject& from, std::string_view path) {
  return Walk(from, path, nullptr).object;
}

namespace content_detail {

bool IsEmptyReference(const ContentNode& node) {
  return node.IsNull() || (node.IsScalar() && node.text().empty());
}

void ResolveObjectLater(const ContentNode& node, LoadContext& context,
                        std::function<void(SceneObject& found)> use) {
  const std::string& path = node.text();
  if (!context.object) node.Fail("a reference to a scene object cannot be used here");
  if (!WellFormed(path)) {
    node.Fail(R"(a reference is written "./Child", "../Sibling" or "/Root/Child", got )" +
              Quoted(path));
  }
  SceneObject* from = context.object;
  const SceneObject* boundary = context.boundary;
  // The node is captured by value so that its text, file and line are still there for errors when
  // this runs. The objects are held as plain pointers and must outlive the deferred step.
  context.Defer([node, from, boundary, use = std::move(use)] {
    Walked walked = Walk(*from, node.text(), boundary);
    if (walked.escaped) node.Fail(Quoted(node.text()) + " leads out of the template");
    if (!walked.object) node.Fail(Quoted(node.text()) + " leads to no object");
    use(*walked.object);
  });
}

Asset* LoadAssetAt(const ContentNode& node, LoadContext& context) {
  const std::string& path = node.text();
  if (!context.database) node.Fail("definitions cannot be read here");
  // Asking first lets a missing definition be reported at the line that refers to it, as LoadAsset
  // would just return null.
  if (!context.database->HasAsset(path)) node.Fail("no definition " + Quoted(path));
  return context.database->LoadAsset(path);
}

// Checks that the template exists without fetching its prototype; TemplateRef::Get does that on
// demand.
void CheckTemplate(const ContentNode& node, LoadContext& context) {
  const std::string& path = node.text();
  if (!context.database) node.Fail("templates cannot be read here");
  if (!context.database->HasTemplate(path)) node.Fail("no template " + Quoted(path));
}

void CheckContentFile(const ContentNode& node, LoadContext& context) {
  const std::string& path = node.text();
  if (!context.database) node.Fail("files cannot be read here");
  if (!context.database->FileExists(path)) node.Fail("no file " + Quoted(path));
}

void CheckSpriteFile(const ContentNode& node, LoadContext& context) {
  const std::string& path = node.text();
  auto hash = path.find('#');
  if (hash == std::string::npos) return CheckContentFile(node, context);
  // For "sheet.png#3" the frame is "3" and the file checked below is "sheet.png". Splitting at the
  // first '#' matches SpriteRef::file() and frame(), so the three must change together.
  std::string frame = path.substr(hash + 1);
  if (frame.empty() ||
      !std::all_of(frame.begin(), frame.end(), [](unsigned char c) { return std::isdigit(c); }))
    node.Fail("a sprite's frame is a number, as in \"sheet.png#3\", got " + Quoted(path));
  if (!context.database) node.Fail("files cannot be read here");
  if (!context.database->FileExists(path.substr(0, hash)))
    node.Fail("no file " + Quoted(path.substr(0, hash)));
}

}  // namespace content_detail

SceneObject* TemplateRef::Get() const {
  ContentDatabase* database = ContentDatabase::Current();
  return path.empty() || !database ? nullptr : database->Template(path);
}

int SpriteRef::frame() const {
  auto hash = path.find('#');
  if (hash == std::string::npos) return -1;
  // from_chars leaves the value untouched when it finds no number, so the result stays -1, the
  // same as for a path without '#'.
  int value = -1;
  std::from_chars(path.data() + hash + 1, path.data() + path.size(), value);
  return value;
}
}  // namespace Engine
