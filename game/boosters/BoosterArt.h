#pragma once
// The boosters' pictures, drawn in code: the icons of the in-run booster
// button (missile, selling multiplier, fuel can), the drill boost, the
// drone offer, the solar panel, the bubble and its bonus pictures, and the
// soft star of the bonus level. Each is made once and shared.

#include <memory>
#include <string>

namespace engine {
struct Sprite;
}

namespace cubedig::BoosterArt {

// "Missile", "Multiplier", "ExtraOil", "Drill", "Drone", "Solar", "Bubble",
// "Coins", "Fuel", "Star", "Gear"; an unknown name draws a plain disc.
std::shared_ptr<engine::Sprite> Icon(const std::string& name);

// A rounded card w x h with a vertical gradient and a thin light rim.
std::shared_ptr<engine::Sprite> Card(int w, int h, float radius, unsigned top, unsigned bottom);

// A diagonal band of light, fading at both edges: the shine that sweeps
// over an offer button.
std::shared_ptr<engine::Sprite> ShineBand();

}  // namespace cubedig::BoosterArt
