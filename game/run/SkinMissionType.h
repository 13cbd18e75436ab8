#pragma once
// What a skin mission counts. The values never change.
namespace cubedig {
enum class SkinMissionType { CompleteLevel = 0, UpgradeLength = 1, Days = 2, Money = 3 };
}  // namespace cubedig
