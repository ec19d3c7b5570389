#pragma once

#include <string>

#include "engine/scene/object.h"

namespace Engine {

/// A loaded definition: authored data that is not in a scene. Loaded once a process, so that its
/// identity survives scene loads.
class Asset : public Object {
 public:
  /// The file's name without folder or extension.
  std::string name;

  /// Where it came from, relative to the definitions folder and without extension, such as
  /// "Data_en/items/wood".
  const std::string& path() const { return path_; }

  /// Runs once after the authored fields were read.
  virtual void OnLoaded() {}

 private:
  friend class ContentDatabase;
  std::string path_;
};

}  // namespace Engine
