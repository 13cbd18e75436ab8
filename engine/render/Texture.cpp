/*
 * Keeps an image as RGBA bytes in memory, loads and saves it through stb, and tracks what a GPU
 * copy still lacks. Each edit raises version_; a general edit also drops the pending rectangle,
 * while RegionPixels grows it, so a renderer can choose between a full and a partial upload. The
 * loaders all end in LoadMemory, which turns the rows so that the bottom one comes first, and
 * SavePng turns them back.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/render/GpuRelease.h"

namespace engine {

namespace {
// Clamps to 0..1 and rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128.
uint8_t ToByte(float v) {
  v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
  return static_cast<uint8_t>(v * 255.0f + 0.5f);
}
}  // namespace

Texture::Texture(int width, int height, Color fill) { Resize(width, height, fill); }

Texture::~Texture() {
  // The handle is queued together with its owner rather than deleted here, so it can be matched to
  // the renderer that made it.
  if (gpuHandle != 0) gpu::QueueTextureRelease(gpuHandle, gpuOwner);
}

// The GPU fields are left at 0 on purpose: with a shared handle, both destructors would release
// it.
Texture::Texture(const Texture& o)
    : filter(o.filter), wrap(o.wrap), width_(o.width_), height_(o.height_), name_(o.name_),
      pixels_(o.pixels_), version_(o.version_) {}

// Keeps this texture's own handle and raises its own version instead of taking the source's, which
// might equal gpuVersion and hide the new pixels from a version check.
Texture& Texture::operator=(const Texture& o) {
  if (this == &o) return *this;
  filter = o.filter;
  wrap = o.wrap;
  width_ = o.width_;
  height_ = o.height_;
  name_ = o.name_;
  pixels_ = o.pixels_;
  // A copy is new content for whatever handle this texture already owns.
  Changed();
  return *this;
}

// Discards the old pixels; nothing is scaled or kept. Negative sizes become 0 and leave an empty
// buffer.
void Texture::Resize(int width, int height, Color fill) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
  const uint8_t c[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
  for (size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], c, 4);
  Changed();
}

std::vector<uint8_t>& Texture::RegionPixels(Region r) {
  const int x0 = std::clamp(r.x, 0, width_), y0 = std::clamp(r.y, 0, height_);
  const int x1 = std::clamp(r.x + std::max(0, r.width), 0, width_);
  const int y1 = std::clamp(r.y + std::max(0, r.height), 0, height_);
  // Nothing of the rectangle lies inside the texture, so no version change is recorded and writes
  // through the result would go unnoticed.
  if (x1 <= x0 || y1 <= y0) return pixels_;
  if (regionBase_ == 0) {
    // Remembers the version before this change. If a full edit made version 10, the first region
    // sets the base to 10 and the version to 11; a GPU copy at 10 can take the rectangle, while
    // one at 9 needs everything.
    regionBase_ = version_;
    region_ = {x0, y0, x1 - x0, y1 - y0};
  } else {
    // Grows to the box around both: {0, 0, 4, 4} and {10, 2, 2, 2} give {0, 0, 12, 4}, including
    // the untouched pixels between them.
    const int ux0 = std::min(region_.x, x0), uy0 = std::min(region_.y, y0);
    const int ux1 = std::max(region_.x + region_.width, x1), uy1 = std::max(region_.y + region_.height, y1);
    region_ = {ux0, uy0, ux1 - ux0, uy1 - uy0};
  }
  ++version_;
  return pixels_;
}

// Only a copy at exactly the base version can be patched. On false, `out` is left as it was.
bool Texture::PendingRegion(uint64_t uploaded, Region& out) const {
  if (regionBase_ == 0 || uploaded != regionBase_) return false;
  out = region_;
  return true;
}

Color Texture::GetPixel(int x, int y) const {
  // An empty texture has no pixel to clamp to, and the upper bound of -1 would be invalid for
  // std::clamp.
  if (width_ == 0 || height_ == 0) return Color::Clear();
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

// Writes outside the texture are ignored, unlike reads, which clamp. Each call drops the pending
// region, so the next upload is a full one.
void Texture::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
  Changed();
}

std::shared_ptr<Texture> Texture::LoadMemory(const uint8_t* data, size_t size, std::string* error) {
  // stb takes the length as an int, so larger sizes are refused before the cast.
  if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX)) {
    if (error) *error = "empty or oversized image data";
    return nullptr;
  }
  int w = 0, h = 0, channels = 0;
  // Files store the top row first; our pixels start at the bottom row.
  stbi_uc* decoded;
  {
    // stb's flip switch is process-wide state.
    static std::mutex m;
    // Held from setting the flip until it is reset, so loads running at once through here cannot
    // change each other's row order.
    std::lock_guard<std::mutex> lock(m);
    stbi_set_flip_vertically_on_load(1);
    // The final 4 asks for RGBA whatever the file holds, which is why the copy below can count
    // four bytes per pixel.
    decoded = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    stbi_set_flip_vertically_on_load(0);
  }
  if (!decoded) {
    if (error) *error = std::string("cannot decode image: ") + stbi_failure_reason();
    return nullptr;
  }
  auto tex = std::make_shared<Texture>();
  tex->width_ = w;
  tex->height_ = h;
  tex->pixels_.assign(decoded, decoded + static_cast<size_t>(w) * h * 4);
  stbi_image_free(decoded);
  return tex;
}

// The checks run from cheap to costly: file type, size on disk, picture dimensions, then the full
// decode. Values equal to a limit pass. Unlike LoadFile, this leaves the texture unnamed.
std::shared_ptr<Texture> Texture::LoadUntrustedFile(const std::string& path, size_t maxBytes, int maxSide,
                                                    std::string* error) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<Texture> {
    if (error) *error = path + ": " + why;
    return nullptr;
  };
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return fail("not a readable file");
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return fail("cannot read its size");
  if (size == 0) return fail("the file is empty");
  if (size > maxBytes) return fail("the file is too large (" + std::to_string(size / (1024 * 1024)) + " MB, at most " +
                                   std::to_string(maxBytes / (1024 * 1024)) + " MB)");
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("cannot open file");
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int w = 0, h = 0, channels = 0;
  // Reads the dimensions without decoding the pixels.
  if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels))
    return fail(std::string("not a picture (") + stbi_failure_reason() + ")");
  if (w <= 0 || h <= 0 || w > maxSide || h > maxSide)
    return fail("the picture is too large (" + std::to_string(w) + " x " + std::to_string(h) + ", at most " +
                std::to_string(maxSide) + " on a side)");
  std::string why;
  auto tex = LoadMemory(bytes.data(), bytes.size(), &why);
  if (!tex) return fail(why);
  return tex;
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& path, std::string* error) {
  // A directory opens as a stream and then throws on the first read.
  std::error_code ec;
  if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
    if (error) *error = path + ": not a regular file";
    return nullptr;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = path + ": cannot open file";
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string why;
  auto tex = LoadMemory(bytes.data(), bytes.size(), &why);
  if (!tex) {
    if (error) *error = path + ": " + why;
    return nullptr;
  }
  // The name is the file name without its last extension: "ui/icon.big.png" becomes "icon.big".
  auto slash = path.find_last_of('/');
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  auto dot = base.find_last_of('.');
  tex->SetName(dot == std::string::npos ? base : base.substr(0, dot));
  return tex;
}

bool Texture::SavePng(const std::string& path) const {
  if (width_ <= 0 || height_ <= 0) return false;
  // Image files store the top row first.
  const size_t stride = static_cast<size_t>(width_) * 4;
  std::vector<uint8_t> flipped(pixels_.size());
  // Output row y comes from row height - 1 - y; with three rows, row 0 is read from row 2.
  for (int y = 0; y < height_; ++y)
    std::memcpy(&flipped[static_cast<size_t>(y) * stride],
                &pixels_[static_cast<size_t>(height_ - 1 - y) * stride], stride);
  return stbi_write_png(path.c_str(), width_, height_, 4, flipped.data(), static_cast<int>(stride)) != 0;
}

}  // namespace engine
