#pragma once
// The four incremental upgrades; their names are also their save keys.

namespace cubedig {

enum class UpgradeType { Long = 0, Oil = 1, Power = 2, Size = 3 };

inline const char* UpgradeKey(UpgradeType t) {
  switch (t) {
    case UpgradeType::Long: return "Long";
    case UpgradeType::Oil: return "Oil";
    case UpgradeType::Power: return "Power";
    case UpgradeType::Size: return "Size";
  }
  return "Long";
}

}  // namespace cubedig
