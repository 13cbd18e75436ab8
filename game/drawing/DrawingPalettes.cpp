/*
 * Builds the palettes and the combined cube colours from packed RGB numbers. Each list is a
 * function-local static, made on first call and shared by reference or pointer afterwards, so
 * CubeColors can draw on the other two in whatever order they are first asked for.
 */
#include "game/drawing/DrawingPalettes.h"

#include <memory>

namespace cubedig::DrawingPalettes {

namespace {

// Red is in the high byte: 0xff9b21 gives 255, 155, 33.
engine::Color Hex(unsigned rgb) {
  return engine::Color::FromBytes(static_cast<int>((rgb >> 16) & 255u), static_cast<int>((rgb >> 8) & 255u),
                                  static_cast<int>(rgb & 255u));
}

PaletteRef Make(std::initializer_list<unsigned> colors) {
  auto p = std::make_shared<PaletteScriptable>();
  for (unsigned c : colors) p->colors.push_back(Hex(c));
  return p;
}

}  // namespace

PaletteRef Default() {
  // Red first: the pen starts red.
  static const PaletteRef p = Make({0xe8342e, 0xff9b21, 0xffd93b, 0x5cc23a, 0x2e8fe0, 0x7a4fd6, 0x6b3f24, 0x1f1f24});
  return p;
}

const std::vector<Offer>& OnSale() {
  static const std::vector<Offer> offers = {
      {1, 1000, Make({0xffb3c7, 0xffd6a5, 0xfdffb6, 0xcaffbf, 0x9bf6ff, 0xa0c4ff, 0xbdb2ff, 0xffffff})},
      {2, 1000, Make({0x0b3d20, 0x1f7a3a, 0x7cc242, 0xc9e265, 0x8b5a2b, 0xd9a066, 0x4a90c2, 0x9ad0f5})},
      {3, 1000, Make({0x3a0ca3, 0x7209b7, 0xf72585, 0xff5d8f, 0x4cc9f0, 0xffe066, 0xff8500, 0xb3b3b3})},
  };
  return offers;
}

// The free palette comes first, then the offers in order: 8 + 3 x 8 = 32 colours. A new offer
// joins the cube colours by itself.
const std::vector<engine::Color>& CubeColors() {
  static const std::vector<engine::Color> colors = [] {
    std::vector<engine::Color> all = Default()->colors;
    for (const Offer& o : OnSale()) all.insert(all.end(), o.palette->colors.begin(), o.palette->colors.end());
    return all;
  }();
  return colors;
}

}  // namespace cubedig::DrawingPalettes
