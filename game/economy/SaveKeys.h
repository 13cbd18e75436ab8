#pragma once
// The saved keys of the shop: their names are part of the save files and
// never change.
namespace cubedig::EconomyKeys {
inline constexpr const char* OnboardingGameCount = "onboarding_game_count";  // runs started while the onboarding counts
}  // namespace cubedig::EconomyKeys
