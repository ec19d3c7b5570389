#pragma once

#include <string>
#include <string_view>

namespace Engine::Net {

/// The MD5 digest of the bytes, as 32 lowercase hexadecimal digits.
std::string Md5Hex(std::string_view bytes);

}  // namespace Engine::Net
