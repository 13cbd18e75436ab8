#pragma once
// The drawing screen's palettes: the free one and those on sale, and the
// cube colours a drawing is built from (every palette colour is one of
// them, so what the player paints is what the wall shows).
#include <vector>

#include "game/drawing/PaletteScriptable.h"

namespace cubedig::DrawingPalettes {

struct Offer {
  int id;
  int price;
  PaletteRef palette;
};

PaletteRef Default();
const std::vector<Offer>& OnSale();
const std::vector<engine::Color>& CubeColors();

}  // namespace cubedig::DrawingPalettes
