#pragma once

#include <cstdlib>
#include <string>

namespace Vessaro::Bench {

/// The content folder the drawing benchmarks read: the source tree's, unless VESSARO_CONTENT_DIR
/// names another (to time one build against the models of another).
inline std::string ContentDir() {
  if (const char* dir = std::getenv("VESSARO_CONTENT_DIR"); dir && *dir) return dir;
  return std::string(VESSARO_SOURCE_DIR) + "/content";
}

}  // namespace Vessaro::Bench
