/*
 * Draws a UiDrawList on the CPU into an image of RGBA bytes. RasterizeDrawList takes the commands
 * in order, limits each triangle to the image and the clip rectangle, interpolates uv and colour
 * at the covered pixels, reads the texture through Sample and blends the result over what the
 * image holds. Each blend builds on the earlier ones, so the order of commands and triangles
 * decides what ends up on top. UiImage provides the filled background and gives the result back by
 * pixel or as a PNG.
 */
#include "engine/ui/UiRasterizer.h"

#include <algorithm>
#include <cmath>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include "engine/render/Texture.h"

namespace engine {

// Channels of the fill are expected within 0..1, as they are rounded to bytes without clamping:
// 0.5 becomes 128.
UiImage::UiImage(int w, int h, Color fill) : width(w), height(h), rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4) {
  const uint8_t c[4] = {static_cast<uint8_t>(fill.r * 255.0f + 0.5f), static_cast<uint8_t>(fill.g * 255.0f + 0.5f),
                        static_cast<uint8_t>(fill.b * 255.0f + 0.5f), static_cast<uint8_t>(fill.a * 255.0f + 0.5f)};
  for (size_t i = 0; i < rgba.size(); i += 4) std::copy(c, c + 4, rgba.begin() + static_cast<long>(i));
}

// Coordinates outside the image read the nearest edge pixel, so x = -1 gives column 0. The image
// must not be empty.
Color UiImage::At(int x, int y) const {
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

bool UiImage::SavePng(const std::string& path) const {
  // Rows are packed without padding, so the stride is width * 4 bytes. The library returns 0 on
  // failure.
  return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

namespace {

struct Texel {
  float r, g, b, a;
};

Texel Sample(const Texture* t, float u, float v) {
  // A missing or empty texture reads as opaque white, which leaves the vertex colour unchanged.
  if (!t || t->width() <= 0 || t->height() <= 0) return {1, 1, 1, 1};
  const int w = t->width(), h = t->height();
  const auto& px = t->pixels();
  auto fetch = [&](int x, int y) {
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
    // v runs down from the top row; storage runs up from the bottom row.
    const uint8_t* p = &px[(static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
    return Texel{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
  };
  // Texel centres sit at half steps, so 0.5 is taken off to make whole numbers land on them: with
  // w = 4, u = 0.375 gives 1.0, exactly texel 1.
  float fx = u * static_cast<float>(w) - 0.5f, fy = v * static_cast<float>(h) - 0.5f;
  // Adding the half back leaves floor(u * w): with w = 4, u = 0.6 gives 2.4 and texel 2.
  if (t->filter == TextureFilter::Point) return fetch(static_cast<int>(std::floor(fx + 0.5f)), static_cast<int>(std::floor(fy + 0.5f)));
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  float ax = fx - static_cast<float>(x0), ay = fy - static_cast<float>(y0);
  // The four neighbours are mixed along x, then along y. At the borders fetch clamps, so edge
  // texels repeat instead of wrapping round.
  Texel a = fetch(x0, y0), b = fetch(x0 + 1, y0), c = fetch(x0, y0 + 1), d = fetch(x0 + 1, y0 + 1);
  auto mix = [](const Texel& p, const Texel& q, float k) {
    return Texel{p.r + (q.r - p.r) * k, p.g + (q.g - p.g) * k, p.b + (q.b - p.b) * k, p.a + (q.a - p.a) * k};
  };
  return mix(mix(a, b, ax), mix(c, d, ax), ay);
}

}  // namespace

void RasterizeDrawList(const UiDrawList& list, UiImage& img) {
  for (const UiDrawCommand& cmd : list.commands) {
    int cx0 = 0, cy0 = 0, cx1 = img.width, cy1 = img.height;
    if (cmd.clip) {
      cx0 = std::max(cx0, cmd.clipRect.x);
      cy0 = std::max(cy0, cmd.clipRect.y);
      cx1 = std::min(cx1, cmd.clipRect.x + cmd.clipRect.w);
      cy1 = std::min(cy1, cmd.clipRect.y + cmd.clipRect.h);
    }
    // The range is held to the index list, and the loop condition leaves out an incomplete
    // triangle at its end.
    const uint32_t end = std::min<uint32_t>(cmd.firstIndex + cmd.indexCount, static_cast<uint32_t>(list.indices.size()));
    for (uint32_t i = cmd.firstIndex; i + 2 < end; i += 3) {
      const UiVertex& A = list.vertices[list.indices[i]];
      const UiVertex& B = list.vertices[list.indices[i + 1]];
      const UiVertex& C = list.vertices[list.indices[i + 2]];
      // Twice the signed area. The sign is kept so that the weights below come out positive inside
      // for either winding; slivers are skipped, since the weights divide by this value.
      float area = (B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x);
      if (std::fabs(area) < 1e-6f) continue;
      // The bounding box is rounded outwards and its far end is exclusive: x from 2.3 to 5.1
      // visits columns 2 to 5.
      int x0 = std::max(cx0, static_cast<int>(std::floor(std::min({A.x, B.x, C.x}))));
      int x1 = std::min(cx1, static_cast<int>(std::ceil(std::max({A.x, B.x, C.x}))));
      int y0 = std::max(cy0, static_cast<int>(std::floor(std::min({A.y, B.y, C.y}))));
      int y1 = std::min(cy1, static_cast<int>(std::ceil(std::max({A.y, B.y, C.y}))));
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          // Sampling just off the pixel centre keeps pixels on an edge shared
          // by two triangles from being drawn by both.
          float px = static_cast<float>(x) + 0.5003f, py = static_cast<float>(y) + 0.5007f;
          // Each weight is the share of the area opposite its corner. They add up to 1, and a
          // negative one means that the sample point lies outside.
          float w0 = ((B.x - px) * (C.y - py) - (B.y - py) * (C.x - px)) / area;
          float w1 = ((C.x - px) * (A.y - py) - (C.y - py) * (A.x - px)) / area;
          float w2 = 1.0f - w0 - w1;
          if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
          float u = A.u * w0 + B.u * w1 + C.u * w2, v = A.v * w0 + B.v * w1 + C.v * w2;
          Texel t = Sample(cmd.texture, u, v);
          // Only the texture's alpha counts here, as coverage; the colour comes from the vertices.
          if (cmd.alphaOnly) t.r = t.g = t.b = 1.0f;
          float r = (A.r * w0 + B.r * w1 + C.r * w2) / 255.0f * t.r;
          float g = (A.g * w0 + B.g * w1 + C.g * w2) / 255.0f * t.g;
          float b = (A.b * w0 + B.b * w1 + C.b * w2) / 255.0f * t.b;
          float a = (A.a * w0 + B.a * w1 + C.a * w2) / 255.0f * t.a;
          if (a <= 0.0f) continue;
          uint8_t* d = &img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4];
          float da = d[3] / 255.0f;
          // Source-over with colours not premultiplied, hence the division by the resulting alpha.
          // White at alpha 0.5 over black at alpha 0.5 gives alpha 0.75 and colour 0.5 / 0.75,
          // stored as 170.
          float oa = a + da * (1.0f - a);
          auto blend = [&](uint8_t& dst, float src) {
            float dv = dst / 255.0f;
            float o = oa > 0 ? (src * a + dv * da * (1.0f - a)) / oa : 0.0f;
            dst = static_cast<uint8_t>(std::lround(Mathf::Clamp01(o) * 255.0f));
          };
          blend(d[0], r);
          blend(d[1], g);
          blend(d[2], b);
          d[3] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(oa) * 255.0f));
        }
    }
  }
}

}  // namespace engine
