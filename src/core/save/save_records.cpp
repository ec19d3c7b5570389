#include "core/save/save_records.h"

#include <fmt/format.h>

namespace Vessaro {

std::string Vector3Data::ToString() const { return fmt::format("[{}, {}, {}]", x, y, z); }

std::string QuaternionData::ToString() const { return fmt::format("[{}, {}, {}, {}]", x, y, z, w); }

}  // namespace Vessaro
