/*
 * Holds one process-wide language code, "en" until set; readers get a reference that later sets
 * change.
 */
#include "engine/platform/language.h"

namespace Engine {
namespace {
std::string& Code() {
  static std::string code = "en";
  return code;
}
}  // namespace

const std::string& CurrentLanguage() { return Code(); }
void SetCurrentLanguage(std::string code) { Code() = std::move(code); }

}  // namespace Engine
