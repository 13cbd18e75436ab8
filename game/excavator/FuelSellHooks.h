#pragma once
// Calls from the fuel gauge, the selling zone and the pickups into parts of
// the game built around them (the bubble bonus and
// bonus levels, the duel, the transition counter, gems, the power timer,
// sound and vibration). Each module fills its slots when its scene pieces
// come alive; an empty slot means the feature is not in this scene and is
// skipped, as the game does for every missing optional component.

#include <functional>

namespace engine {
class Component;
class Engine;
}  // namespace engine

namespace cubedig {

class GameManager;

namespace FuelSellHooks {

// ---- fuel
// The bubble bonus manager's fuel multiplier (the gauge's
// _bubbleBonusManager is that manager's component).
inline std::function<float(engine::Component& bubbleBonusManager)> FuelMultiplicator;
// The bonus level manager forces the bonus level (fuel burns eleven times
// faster).
inline std::function<bool(engine::Engine&)> ForceBonusLevel;

// ---- duel (isPlayer selects the side)
// The side's duel upgrade level of a DuelUpgradeTypes value.
inline std::function<int(engine::Engine&, bool isPlayer, int duelUpgradeType)> DuelLevel;
inline std::function<void(engine::Engine&, bool isPlayer, float money)> DuelAddMoney;
inline std::function<void(engine::Engine&, bool isPlayer, const void* owner, std::function<void()>)>
    SubscribeDuelUpgrade;
inline std::function<void(engine::Engine&, const void* owner)> UnsubscribeDuelUpgrade;

// ---- transition scene counter (the Sell's _transitionMachine component)
inline std::function<void(engine::Component& transitionMachine, int multiplier)> TransitionSetMultiplier;
inline std::function<void(engine::Component& transitionMachine, float money)> TransitionRecord;

// ---- power timer (the field pickups)
inline std::function<void(engine::Engine&, float seconds)> StartPowerTimer;

// ---- the ad bridge's rewarded video by name, with the reward it may grant
inline std::function<void(engine::Engine&, const char* videoName, std::function<void()> reward)> RewardedVideo;

// ---- sound and vibration through the game manager's players; the values
// are those of HapticType and UISoundType. By default they ask the game
// manager's GameplayHaptic and UIAudio, and do nothing when those are
// absent; a scene (or a test) may route them elsewhere.
void DefaultPlayHaptic(GameManager& gm, int hapticType);
void DefaultPlayUISound(GameManager& gm, int uiSoundType);
inline std::function<void(GameManager&, int hapticType)> PlayHaptic = DefaultPlayHaptic;
inline std::function<void(GameManager&, int uiSoundType)> PlayUISound = DefaultPlayUISound;

inline constexpr int kHapticSmall = 3;
inline constexpr int kHapticBig = 4;

}  // namespace FuelSellHooks
}  // namespace cubedig
