#pragma once
// The "height_width" size that pools, platforms and gates read from their spawn point's
// parameter string.

#include <optional>
#include <string>

#include "engine/scene/math_types.h"

namespace level {

// "height_width" as (width, height); nothing for a string that is not two finite numbers
// above 0.
std::optional<engine::Vector2> ParsePointSize(const std::string& parameter);

}  // namespace level
