#include "game/drawing/DrawnLevel.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

#include "game/drawing/DrawingPalettes.h"
#include "game/foundation/SteamSaveable.h"

namespace cubedig::DrawnLevel {

namespace {

std::shared_ptr<engine::Texture>& Kept() {
  static std::shared_ptr<engine::Texture> kept;
  return kept;
}

}  // namespace

engine::Color NearestCubeColor(engine::Color c) {
  const auto& colors = DrawingPalettes::CubeColors();
  float best = std::numeric_limits<float>::max();
  engine::Color out = colors.front();
  for (const engine::Color& k : colors) {
    // Weighted as the eye weighs the channels, so a dark green stays green.
    const float dr = c.r - k.r, dg = c.g - k.g, db = c.b - k.b;
    const float d = 0.30f * dr * dr + 0.59f * dg * dg + 0.11f * db * db;
    if (d < best) {
      best = d;
      out = k;
    }
  }
  return out;
}

std::shared_ptr<engine::Texture> FromCanvas(const engine::Texture& canvas, int* filledCells) {
  auto out = std::make_shared<engine::Texture>(kPictureSize, kPictureSize, engine::Color::Clear());
  out->SetName("DrawnLevel");
  out->filter = engine::TextureFilter::Point;
  const int w = canvas.width(), h = canvas.height();
  const uint8_t* src = canvas.pixels().data();
  std::vector<uint8_t>& dst = out->MutablePixels();
  int filled = 0;
  for (int cy = 0; cy < kGrid; ++cy) {
    const int y0 = cy * h / kGrid, y1 = (cy + 1) * h / kGrid;
    for (int cx = 0; cx < kGrid; ++cx) {
      const int x0 = cx * w / kGrid, x1 = (cx + 1) * w / kGrid;
      int painted = 0, total = 0;
      double r = 0, g = 0, b = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          const uint8_t* p = src + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
          ++total;
          if (p[3] == 0) continue;
          ++painted;
          r += p[0];
          g += p[1];
          b += p[2];
        }
      if (total == 0 || static_cast<float>(painted) < kCellCoverage * static_cast<float>(total)) continue;
      ++filled;
      const engine::Color mean(static_cast<float>(r / painted / 255.0), static_cast<float>(g / painted / 255.0),
                               static_cast<float>(b / painted / 255.0), 1.0f);
      const engine::Color c = NearestCubeColor(mean);
      const uint8_t word[4] = {static_cast<uint8_t>(c.r * 255.0f + 0.5f), static_cast<uint8_t>(c.g * 255.0f + 0.5f),
                               static_cast<uint8_t>(c.b * 255.0f + 0.5f), 255};
      for (int y = cy * kCell; y < (cy + 1) * kCell; ++y)
        for (int x = cx * kCell; x < (cx + 1) * kCell; ++x)
          std::memcpy(&dst[(static_cast<size_t>(y) * kPictureSize + static_cast<size_t>(x)) * 4], word, 4);
    }
  }
  if (filledCells) *filledCells = filled;
  return out;
}

int FilledCells(const engine::Texture& picture) {
  int n = 0;
  for (int y = 0; y < kGrid; ++y)
    for (int x = 0; x < kGrid; ++x) n += picture.GetPixel(kCell * x + 5, kCell * y + 5).a > 0.0f;
  return n;
}

std::string PicturePath() {
  return (std::filesystem::path(SteamSaveable::DataDirectory()) / "drawing" / "DrawnLevel.png").string();
}

bool Keep(std::shared_ptr<engine::Texture> picture, std::string& error) {
  if (!picture) {
    error = "no drawing to keep";
    return false;
  }
  const std::filesystem::path path = PicturePath();
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) {
    error = path.parent_path().string() + ": " + ec.message();
    return false;
  }
  // Written beside and renamed, so a crash mid-write never leaves half a picture.
  const std::filesystem::path temp = path.string() + ".tmp";
  if (!picture->SavePng(temp.string())) {
    error = temp.string() + ": cannot write the picture";
    return false;
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    error = path.string() + ": " + ec.message();
    return false;
  }
  Kept() = std::move(picture);
  return true;
}

std::shared_ptr<engine::Texture> Load(std::string& error) {
  if (Kept()) return Kept();
  const std::string path = PicturePath();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    error = path + ": no drawing saved";
    return nullptr;
  }
  std::string loadError;
  auto picture = engine::Texture::LoadFile(path, &loadError);
  if (!picture) {
    error = loadError.empty() ? path + ": cannot read the picture" : loadError;
    return nullptr;
  }
  if (picture->width() != kPictureSize || picture->height() != kPictureSize) {
    error = path + ": not an " + std::to_string(kPictureSize) + " x " + std::to_string(kPictureSize) + " picture";
    return nullptr;
  }
  if (FilledCells(*picture) < kMinFilledCells) {
    error = path + ": too few painted cells";
    return nullptr;
  }
  picture->SetName("DrawnLevel");
  picture->filter = engine::TextureFilter::Point;
  Kept() = picture;
  return picture;
}

void ForgetKept() { Kept().reset(); }

}  // namespace cubedig::DrawnLevel
