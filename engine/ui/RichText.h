#pragma once
// Rich-text markup of labels: <b>, <i>, <color=#RRGGBB[AA]> or a colour
// name, <size=N>, <size=N%>, <sprite index= N> (also <sprite=N>), <br>, and
// their closing tags. A tag that is not understood is shown as written, so
// a stray "<" in a translation never swallows text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A character standing in for an inline sprite.
inline constexpr char32_t kSpriteChar = U'\uFFFC';

struct TextStyle {
  bool bold = false;
  bool italic = false;
  bool hasColor = false;
  Color color;
  float absoluteSize = 0.0f;  // units; 0 means relative to the label's size
  float relativeSize = 1.0f;
  int sprite = -1;            // for kSpriteChar
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct RichText {
  std::u32string chars;
  std::vector<uint16_t> styleOf;  // one per char
  std::vector<TextStyle> styles;
};

// richText false takes the text literally.
RichText ParseRichText(std::string_view utf8, bool richText, bool bold);

std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace engine
