#pragma once
// The hand-off from the drawing screen to the next level. The canvas is
// turned into a level picture (800 x 800, one flat 10 x 10 block per cube,
// each block the nearest cube colour of what was painted there or fully
// transparent), written as a PNG under the data directory and kept in
// memory, so the gameplay scene that loads next can build its wall from it,
// and the next launch still can while the drawing is not yet dug.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace cubedig::DrawnLevel {

inline constexpr int kGrid = 80;
inline constexpr int kCell = 10;
inline constexpr int kPictureSize = kGrid * kCell;
// Fewer cubes than this is not a level worth digging (nor one a player
// could tell from an empty wall).
inline constexpr int kMinFilledCells = 40;
// A cell becomes a cube when at least this share of its pixels is painted:
// a thin line through a cell counts, a brush's rim grazing it does not.
inline constexpr float kCellCoverage = 0.25f;

engine::Color NearestCubeColor(engine::Color c);

// The level picture of a canvas of any size (cells of w / 80 x h / 80).
std::shared_ptr<engine::Texture> FromCanvas(const engine::Texture& canvas, int* filledCells = nullptr);
// The level picture of a player's own picture of any size: fitted into the
// 80 x 80 grid keeping its shape, each cell opaque where at least half its
// pixels are (alpha 128 or more), in the nearest cube colour of their mean.
std::shared_ptr<engine::Texture> FromPicture(const engine::Texture& picture, int* filledCells = nullptr);
// Opaque cells of a level picture as the generator samples them.
int FilledCells(const engine::Texture& levelPicture);

// <data dir>/drawing/DrawnLevel.png
std::string PicturePath();
// Writes the picture and keeps it for the next scene; false with a message.
bool Keep(std::shared_ptr<engine::Texture> picture, std::string& error);
// The kept picture, else the PNG (checked to be a level picture); null with
// a message when there is none usable.
std::shared_ptr<engine::Texture> Load(std::string& error);
// A player's picture file made a level picture; null with a message (the
// file and the reason) when it cannot be read, is too large, or leaves
// fewer than the minimum of filled cells.
inline constexpr size_t kMaxPictureBytes = 32u * 1024u * 1024u;
inline constexpr int kMaxPictureSide = 8192;
std::shared_ptr<engine::Texture> Import(const std::string& file, std::string& error);
// <data dir>/pictures: the PNG files there, sorted by name.
std::string PicturesFolder();
std::vector<std::string> ListPictures();

// Forgets the kept copy (tests; the PNG stays).
void ForgetKept();

}  // namespace cubedig::DrawnLevel
