#pragma once
// The two tints of "can act on it" and "cannot". Stored as authored, with
// red, green and blue written on a 0..255 scale; drawing clamps each
// component to 1, so they show as opaque white and white at 45 %.

#include "engine/core/Math.h"

namespace cubedig::ActivityUtility {

inline constexpr engine::Color ACTIVE{255.0f, 255.0f, 255.0f, 1.0f};
inline constexpr engine::Color UNACTIVE{159.0f, 159.0f, 159.0f, 0.45f};

}  // namespace cubedig::ActivityUtility
