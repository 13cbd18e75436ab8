#pragma once
// The shop's own art, drawn in code into textures: rounded panels with a
// soft vertical gradient and rim, and flat icons for the four upgrades, the
// machines and the two currencies. Every sprite is made once per process
// and shared.

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

namespace cubedig::ShopArt {

// A panel of exactly w x h pixels (drawn at the size it is shown, so the
// corners stay round): top colour fading to bottom colour, a rim.
std::shared_ptr<engine::Sprite> Panel(int w, int h, float radius, engine::Color top, engine::Color bottom,
                                      engine::Color rim, float rimWidth);
// A rounded outline only (focus highlights).
std::shared_ptr<engine::Sprite> Outline(int w, int h, float radius, float width);

// Icons by name: "Long", "Oil", "Power", "Size", "MULTIPLESAWS", "TREADMILL",
// "TANK", "MULTIPLIER", "DISCOUNT", "SERVO", "DRONE", "Prestige", "Gem",
// "Video", "Skins", "Machines", "Play", "Back". An unknown name gives a
// plain disc.
std::shared_ptr<engine::Sprite> Icon(const std::string& name);

}  // namespace cubedig::ShopArt
