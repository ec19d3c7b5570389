/*
 * Turns content paths into file paths and keeps loaded clips in one cache for the process, keyed
 * by path and mode; changing the root empties it, since a path may then name another file.
 */
#include "engine/audio/media_library.h"

#include "engine/content/database.h"

namespace Engine {

MediaLibrary& MediaLibrary::Shared() {
  static MediaLibrary library;
  return library;
}

void MediaLibrary::SetRoot(std::string root) {
  root_ = std::move(root);
  sounds_.clear();
}

std::string MediaLibrary::Resolve(const std::string& path) const {
  std::string root = root_;
  if (root.empty()) {
    if (const ContentDatabase* content = ContentDatabase::Current()) root = content->folder();
  }
  if (root.empty() || (!path.empty() && path.front() == '/')) return path;
  return root.back() == '/' ? root + path : root + "/" + path;
}

std::shared_ptr<const AudioClip> MediaLibrary::Sound(const std::string& path,
                                                     AudioClip::Mode mode) {
  if (path.empty()) return nullptr;
  auto key = std::make_pair(path, mode);
  auto found = sounds_.find(key);
  if (found != sounds_.end()) return found->second;
  std::shared_ptr<const AudioClip> clip = AudioClip::Load(Resolve(path), mode);
  // A null clip is stored as well, so a sound that failed to load is not tried again until the
  // cache is emptied.
  sounds_.emplace(std::move(key), clip);
  return clip;
}

}  // namespace Engine
