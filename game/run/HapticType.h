#pragma once
// The kinds of vibration request. The values never change.

namespace cubedig {

enum class HapticType { Dig = 0, Win = 1, LostFuel = 2, Small = 3, Big = 4, Button = 5 };

}  // namespace cubedig
