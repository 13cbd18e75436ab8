#pragma once
// Small procedural pictures and paints for the fuel and selling pieces:
// round dots and coins for the interface, the belt's ridged rubber, and
// the materials of coins, tanks and belts.

#include <memory>

#include "engine/core/Math.h"

namespace engine {
struct Material;
struct Sprite;
}  // namespace engine

namespace cubedig::FuelSellArt {

// A filled disc with a soft edge; tinted by the image colour.
std::shared_ptr<engine::Sprite> Dot();
// A disc with a darker rim, for hit dots already scored.
std::shared_ptr<engine::Sprite> RingedDot();
// A gold coin with a rim and a "$"-like notch, for flying coins.
std::shared_ptr<engine::Sprite> CoinIcon();
// A rounded bar, for the gauge frame and the mini-game's track; its
// borders let it be drawn sliced at any size.
std::shared_ptr<engine::Sprite> RoundedBar();

// Dark rubber with cross ridges; repeats along u.
std::shared_ptr<engine::Material> BeltRubber();
std::shared_ptr<engine::Material> Lit(engine::Color c, const char* name);

}  // namespace cubedig::FuelSellArt
