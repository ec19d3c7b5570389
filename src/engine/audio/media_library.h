#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/audio/audio_clip.h"

namespace Engine {

/// Sound and film files below the content folder; each sound is read once for the process.
class MediaLibrary {
 public:
  static MediaLibrary& Shared();

  /// The folder that content paths start from; when empty, the folder of the content being read,
  /// else the working folder.
  void SetRoot(std::string root);
  const std::string& Root() const { return root_; }
  std::string Resolve(const std::string& path) const;

  /// The clip at a content path, or null (logged once) when it cannot be read.
  std::shared_ptr<const AudioClip> Sound(const std::string& path,
                                         AudioClip::Mode mode = AudioClip::Mode::Whole);
  void Clear() { sounds_.clear(); }

 private:
  std::string root_;
  std::map<std::pair<std::string, AudioClip::Mode>, std::shared_ptr<const AudioClip>> sounds_;
};

}  // namespace Engine
