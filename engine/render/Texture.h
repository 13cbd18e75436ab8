#pragma once
// A texture as the game sees it: RGBA8 pixels in memory that code can read
// and write (row 0 is the bottom row, x grows right), uploaded to the GPU
// by the renderer whenever its version changes. The null backend never
// uploads; pixels stay readable.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Clamp, Repeat };

class Texture {
 public:
  Texture() = default;
  Texture(int width, int height, Color fill = Color::Clear());
  // A copy shares no GPU handle with its source; the destructor hands the
  // handle back to the renderer that made it.
  ~Texture();
  Texture(const Texture& other);
  Texture& operator=(const Texture& other);

  // Reads a PNG (or any format stb_image knows). On failure returns null and
  // sets `error` to a message naming the file and the reason.
  static std::shared_ptr<Texture> LoadFile(const std::string& path, std::string* error = nullptr);
  static std::shared_ptr<Texture> LoadMemory(const uint8_t* data, size_t size, std::string* error = nullptr);
  // For files from outside the game (a player's own picture): refuses a
  // file over `maxBytes`, or one whose width or height is over `maxSide`,
  // before decoding it, so a small file cannot ask for gigabytes of pixels.
  static std::shared_ptr<Texture> LoadUntrustedFile(const std::string& path, size_t maxBytes, int maxSide,
                                                    std::string* error = nullptr);
  // Writes a PNG; false on failure.
  bool SavePng(const std::string& path) const;

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }

  // Out-of-range coordinates are clamped, as a sampler with clamp would.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  // Raw RGBA8, bottom row first.
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  std::vector<uint8_t>& MutablePixels() { Changed(); return pixels_; }
  void Resize(int width, int height, Color fill = Color::Clear());
  // Call after writing through SetPixel in bulk (SetPixel bumps it too).
  void Apply() { Changed(); }
  uint64_t version() const { return version_; }

  // A change confined to a rectangle (pixels [x, x + width) x [y, y + height)).
  // A texture painted a little every frame (the drawing canvas) would
  // otherwise send all of itself to the GPU each time.
  struct Region {
    int x = 0, y = 0, width = 0, height = 0;
  };
  // The raw pixels for writing inside `r` (clamped to the texture); the
  // renderer then sends only the union of such rectangles since its copy.
  std::vector<uint8_t>& RegionPixels(Region r);
  // What a GPU copy of version `uploaded` lacks: true with the rectangle
  // when only a region changed since then, false when the whole texture
  // must go (or nothing changed: compare the versions first).
  bool PendingRegion(uint64_t uploaded, Region& out) const;
  // The renderer's copy is current; later regions count from here.
  void MarkUploaded() { regionBase_ = 0; }

  TextureFilter filter = TextureFilter::Bilinear;
  TextureWrap wrap = TextureWrap::Clamp;
  // Filled in by the renderer; 0 while not on the GPU.
  uint32_t gpuHandle = 0;
  uint64_t gpuVersion = 0;
  // Which renderer instance made gpuHandle; a handle from another (or a
  // destroyed) context is never used.
  uint64_t gpuOwner = 0;

 private:
  int width_ = 0;
  int height_ = 0;
  std::string name_;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
  // The version the pending region counts from; 0 when a change touched
  // more than a region (or none is pending).
  uint64_t regionBase_ = 0;
  Region region_;

  void Changed() {
    ++version_;
    regionBase_ = 0;
  }
};

}  // namespace engine
