/*
 * Reduces a canvas or a picture file to grid cells, then stores and reloads the result. Both
 * conversions leave a cell transparent when too little of it is covered, and otherwise average the
 * covered pixels, snap the mean to a cube colour and fill one flat block. Keep and Load share the
 * copy held by Kept(), which Load tries before the disk. Functions that can fail report through an
 * error string.
 */
#include "game/drawing/DrawnLevel.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

#include "game/drawing/DrawingPalettes.h"
#include "game/foundation/SteamSaveable.h"

namespace cubedig::DrawnLevel {

namespace {

// Lives as long as the process, so the picture survives the change of scene. Null means nothing is
// kept.
std::shared_ptr<engine::Texture>& Kept() {
  static std::shared_ptr<engine::Texture> kept;
  return kept;
}

// Writes one cell of a level picture.
void PaintCell(std::vector<uint8_t>& dst, int cx, int cy, engine::Color c) {
  // Adding 0.5 rounds to the nearest byte, where a bare cast would cut down.
  const uint8_t word[4] = {static_cast<uint8_t>(c.r * 255.0f + 0.5f), static_cast<uint8_t>(c.g * 255.0f + 0.5f),
                           static_cast<uint8_t>(c.b * 255.0f + 0.5f), 255};
  for (int y = cy * kCell; y < (cy + 1) * kCell; ++y)
    for (int x = cx * kCell; x < (cx + 1) * kCell; ++x)
      std::memcpy(&dst[(static_cast<size_t>(y) * kPictureSize + static_cast<size_t>(x)) * 4], word, 4);
}

}  // namespace

// Compares weighted squared distances and ignores alpha. A difference of 0.1 costs 0.0059 in green
// but 0.0011 in blue. On a tie the earlier colour in the list wins.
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
    // Each cell ends where the next begins, so sizes that don't divide by 80 leave no gap or
    // overlap: at 100 pixels, cells 2 and 3 cover 2..3 and 3..5, end excluded.
    const int y0 = cy * h / kGrid, y1 = (cy + 1) * h / kGrid;
    for (int cx = 0; cx < kGrid; ++cx) {
      const int x0 = cx * w / kGrid, x1 = (cx + 1) * w / kGrid;
      int painted = 0, total = 0;
      double r = 0, g = 0, b = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          const uint8_t* p = src + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
          ++total;
          // Even faintly painted pixels count here, as only alpha 0 is skipped.
          if (p[3] == 0) continue;
          ++painted;
          r += p[0];
          g += p[1];
          b += p[2];
        }
      // A 10 x 10 cell needs 25 painted pixels; 24 leave it transparent. The zero test matters for
      // canvases under 80 pixels, where some cells hold no pixels and the mean would divide by
      // zero.
      if (total == 0 || static_cast<float>(painted) < kCellCoverage * static_cast<float>(total)) continue;
      ++filled;
      // Divides by the painted pixels, not the total, so bare canvas doesn't darken the colour.
      const engine::Color mean(static_cast<float>(r / painted / 255.0), static_cast<float>(g / painted / 255.0),
                               static_cast<float>(b / painted / 255.0), 1.0f);
      PaintCell(dst, cx, cy, NearestCubeColor(mean));
    }
  }
  if (filledCells) *filledCells = filled;
  return out;
}

std::shared_ptr<engine::Texture> FromPicture(const engine::Texture& picture, int* filledCells) {
  auto out = std::make_shared<engine::Texture>(kPictureSize, kPictureSize, engine::Color::Clear());
  out->SetName("DrawnLevel");
  out->filter = engine::TextureFilter::Point;
  const int w = picture.width(), h = picture.height();
  int filled = 0;
  if (w > 0 && h > 0) {
    // The longer side spans the grid; the other is centred.
    const int side = std::max(w, h);
    // Rounded to the nearest cell, and at least 1 so a thin strip survives. A 400 x 200 picture
    // gets 80 columns and 40 rows, with 20 empty rows below.
    const int cols = std::max(1, (w * kGrid + side / 2) / side), rows = std::max(1, (h * kGrid + side / 2) / side);
    const int left = (kGrid - cols) / 2, bottom = (kGrid - rows) / 2;
    const uint8_t* src = picture.pixels().data();
    std::vector<uint8_t>& dst = out->MutablePixels();
    for (int cy = 0; cy < rows; ++cy) {
      // At least one source pixel per cell, so a picture smaller than the grid is enlarged: 8
      // pixels across 80 columns repeat each one 10 times. y0 stays below h, so the extra pixel is
      // never past the edge.
      const int y0 = cy * h / rows, y1 = std::max(y0 + 1, (cy + 1) * h / rows);
      for (int cx = 0; cx < cols; ++cx) {
        const int x0 = cx * w / cols, x1 = std::max(x0 + 1, (cx + 1) * w / cols);
        long long opaque = 0, total = 0;
        double r = 0, g = 0, b = 0;
        for (int y = y0; y < y1; ++y)
          for (int x = x0; x < x1; ++x) {
            const uint8_t* p = src + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
            ++total;
            if (p[3] < 128) continue;
            ++opaque;
            r += p[0];
            g += p[1];
            b += p[2];
          }
        // Exactly half is enough: 2 opaque pixels of 4 fill the cell, 1 of 4 doesn't.
        if (opaque * 2 < total) continue;
        ++filled;
        // Folds the mean and the scaling from bytes to 0..1 into one divisor.
        const double n = static_cast<double>(opaque) * 255.0;
        PaintCell(dst, left + cx, bottom + cy,
                  NearestCubeColor(engine::Color(static_cast<float>(r / n), static_cast<float>(g / n),
                                                 static_cast<float>(b / n), 1.0f)));
      }
    }
  }
  if (filledCells) *filledCells = filled;
  return out;
}

std::shared_ptr<engine::Texture> Import(const std::string& file, std::string& error) {
  std::string why;
  auto picture = engine::Texture::LoadUntrustedFile(file, kMaxPictureBytes, kMaxPictureSide, &why);
  if (!picture) {
    error = why;
    return nullptr;
  }
  int filled = 0;
  auto level = FromPicture(*picture, &filled);
  // The longer side spans 80 cells, so even a one-row opaque strip fills 80. Falling below 40
  // therefore means transparency, as the message says.
  if (filled < kMinFilledCells) {
    error = file + ": too few filled cells (" + std::to_string(filled) + ", at least " +
            std::to_string(kMinFilledCells) + "): the picture is nearly all transparent";
    return nullptr;
  }
  return level;
}

std::string PicturesFolder() { return (std::filesystem::path(SteamSaveable::DataDirectory()) / "pictures").string(); }

// Errors go to ec instead of being thrown, so a missing folder gives an empty list. The extension
// is lowered first, so .PNG counts too, and the sort is needed because directory order is
// unspecified.
std::vector<std::string> ListPictures() {
  std::vector<std::string> out;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(PicturesFolder(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::filesystem::path& p = it->path();
    std::string ext = p.extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".png" && it->is_regular_file(ec)) out.push_back(p.string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

int FilledCells(const engine::Texture& picture) {
  int n = 0;
  // One pixel inside each flat block, at offset (5, 5), stands for the whole cell.
  for (int y = 0; y < kGrid; ++y)
    for (int x = 0; x < kGrid; ++x) n += picture.GetPixel(kCell * x + 5, kCell * y + 5).a > 0.0f;
  return n;
}

std::string PicturePath() {
  return (std::filesystem::path(SteamSaveable::DataDirectory()) / "drawing" / "DrawnLevel.png").string();
}

// The kept copy is replaced last, after the rename, so a failure at an earlier step leaves both
// the previous PNG and the previous kept picture in place.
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

// A kept picture is returned without the checks below, which apply to the file. A file that passes
// them is kept in turn, so later calls don't read the disk.
std::shared_ptr<engine::Texture> Load(std::string& error) {
  if (Kept()) return Kept();
  const std::string path = PicturePath();
  std::error_code ec;
  // An error while looking also gives false, so it is reported as no drawing saved.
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
  // Set again because these belong to the texture object and not to the PNG.
  picture->SetName("DrawnLevel");
  picture->filter = engine::TextureFilter::Point;
  Kept() = picture;
  return picture;
}

void ForgetKept() { Kept().reset(); }

}  // namespace cubedig::DrawnLevel
