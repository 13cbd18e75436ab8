/*
 * Names the two states a shop tab can be in.
 */
#pragma once

namespace cubedig {

enum class ShopButtonState { Showing = 0, Hidden = 1 };

}  // namespace cubedig
