#pragma once
// Text from characters to positioned glyphs, in two steps:
//   ShapeText: bidirectional levels, font fallback, script runs and
//     HarfBuzz shaping. The result is in ems, independent of the font size,
//     so a label shapes once per text change and lays out cheaply at any
//     size (auto-size tries several).
//   LayoutText: line breaking at a width, visual reordering of each line,
//     alignment; glyph pen positions in units from the rectangle's top-left
//     corner, y down.
// The bidirectional algorithm is a compact form of the Unicode one (no
// explicit embeddings): strong letters, European and Arabic numbers,
// neutrals resolved from their neighbours, and line-by-line reordering.

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/Sprite.h"

namespace engine {

class FontLibrary;

struct ShapedGlyph {
  uint32_t glyph = 0;
  uint32_t cluster = 0;  // index of the first character it draws
  float advance = 0, xOffset = 0, yOffset = 0;  // ems
};

struct ShapedRun {
  uint32_t start = 0, end = 0;  // characters [start, end)
  int face = 0;
  bool bold = false;
  uint8_t level = 0;            // odd levels run right to left
  int sprite = -1;              // an inline sprite instead of glyphs
  std::vector<ShapedGlyph> glyphs;  // visual order within the run
};

struct ShapedText {
  RichText rich;
  std::vector<ShapedRun> runs;
  std::vector<float> advance;   // per character, ems
  std::vector<uint8_t> level;   // per character
  std::vector<uint8_t> breakAfter;  // a line may break after this character
  std::vector<int> runOf;       // per character
  uint8_t baseLevel = 0;
  bool empty() const { return rich.chars.empty(); }
};

// preferredFace: a face asked before the chain for every character (a
// label's own font); -1 for the chain alone.
ShapedText ShapeText(RichText rich, bool rightToLeft, const FontLibrary& fonts, const SpriteSheet* sprites,
                     int preferredFace = -1);

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

struct TextLayoutParams {
  float fontSize = 36.0f;
  float nominalSize = 36.0f;  // the label's own size; absolute size tags scale with fontSize / nominalSize
  float wrapWidth = std::numeric_limits<float>::infinity();
  float boxWidth = 0.0f;      // alignment box
  float boxHeight = 0.0f;
  float lineSpacing = 1.0f;   // multiplies the line height
  TextAlignH alignH = TextAlignH::Left;
  TextAlignV alignV = TextAlignV::Top;
  int lineFace = -1;          // the face whose line metrics set line heights; -1: the chain's first
};

struct PlacedGlyph {
  float x = 0, y = 0;   // pen on the baseline, units from the box's top-left, y down
  float size = 0;       // font size in units
  uint32_t glyph = 0;
  uint32_t cluster = 0;  // the character it draws (first of its cluster)
  int16_t face = 0;
  bool bold = false;
  bool italic = false;  // drawn slanted
  bool hasColor = false;
  int sprite = -1;
  float spriteWidth = 0, spriteHeight = 0;  // units
  Color color;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  float width = 0;   // widest line
  float height = 0;  // all lines
  int lines = 0;
};

// measureOnly skips producing glyphs (preferred sizes, auto-size).
TextLayout LayoutText(const ShapedText& text, const TextLayoutParams& params, const FontLibrary& fonts,
                      bool measureOnly = false);

// Characters that take the paragraph's direction and no font of their own.
bool IsWhitespace(char32_t c);

}  // namespace engine
