#pragma once

#include <cstdint>
#include <string_view>

namespace Engine {

/// Compiles and links a GLSL ES 3.00 program; 0 and a logged line naming it when that fails.
std::uint32_t CompileProgram(std::string_view name, std::string_view vertex,
                             std::string_view fragment);
void DeleteProgram(std::uint32_t program);

}  // namespace Engine
