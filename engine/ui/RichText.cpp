/*
 * Turns UTF-8 label text into code points with a style index for each, and converts between UTF-8
 * and UTF-32. ParseRichText decodes first, then walks the code points once, either applying a tag
 * to the current style or emitting a character. Styles are stored once each in a table, and chars
 * and styleOf grow together, so they have equal length. Markup problems are not reported as
 * errors: a tag that cannot be handled is emitted as plain text.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <cstdlib>

namespace engine {

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    // Stays the replacement character when no branch below matches, as for a stray continuation
    // byte or a sequence cut off by the end of the text.
    char32_t cp = 0xFFFD;
    size_t len = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c >> 5) == 0x6 && i + 1 < s.size()) {
      cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
      len = 2;
    } else if ((c >> 4) == 0xE && i + 2 < s.size()) {
      // The lead byte holds the top 4 bits and each continuation byte 6 more: E2 82 AC gives
      // 0x20AC.
      cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6) |
           (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
      len = 3;
    } else if ((c >> 3) == 0x1E && i + 3 < s.size()) {
      cp = ((c & 0x07u) << 18) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 12) |
           ((static_cast<unsigned char>(s[i + 2]) & 0x3Fu) << 6) | (static_cast<unsigned char>(s[i + 3]) & 0x3Fu);
      len = 4;
    }
    // A malformed sequence becomes one replacement character per byte.
    for (size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
        cp = 0xFFFD;
        // Going back to a length of one lets the next byte be decoded afresh, so in E2 82 41 the
        // final "A" survives after two replacement characters.
        len = 1;
        break;
      }
    out.push_back(cp);
    i += len;
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    // The reverse of the three-byte decoding: 0x20AC is written as E2 82 AC.
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) AppendUtf8(out, c);
  return out;
}

namespace {

std::string Lower(std::u32string_view s) {
  std::string out;
  // Writes one byte per code point, with "?" for anything outside ASCII, so the result is good for
  // matching names but not for recovering the original text.
  for (char32_t c : s) out.push_back(c < 128 ? static_cast<char>(std::tolower(static_cast<int>(c))) : '?');
  return out;
}

// Strips spaces and both kinds of quote from each end without pairing them, so a value may be
// written as "red", 'red' or red.
std::string Trim(std::string s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '"' || s.front() == '\'')) s.erase(s.begin());
  while (!s.empty() && (s.back() == ' ' || s.back() == '"' || s.back() == '\'')) s.pop_back();
  return s;
}

bool NamedColor(const std::string& name, Color& out) {
  struct Named {
    const char* name;
    Color c;
  };
  static const Named kNames[] = {
      {"white", {1, 1, 1, 1}},          {"black", {0, 0, 0, 1}},         {"red", {1, 0, 0, 1}},
      {"green", {0, 1, 0, 1}},          {"blue", {0, 0, 1, 1}},          {"yellow", {1, 1, 0, 1}},
      {"orange", {1, 0.5f, 0, 1}},      {"purple", {0.63f, 0.13f, 0.94f, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}},  {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},
  };
  for (const auto& n : kNames)
    if (name == n.name) {
      out = n.c;
      return true;
    }
  return false;
}

bool ParseNumber(const std::string& s, float& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  // The whole string must be a number: "12" passes, "12px" does not.
  return end && *end == '\0';
}

}  // namespace

RichText ParseRichText(std::string_view utf8, bool richText, bool bold) {
  RichText rt;
  std::u32string src = DecodeUtf8(utf8);
  TextStyle base;
  base.bold = bold;
  // This stack only grows. Closing a tag pushes a corrected copy instead of removing entries, so
  // the indices kept for each tag kind below stay valid.
  std::vector<TextStyle> stack{base};
  auto styleIndex = [&](const TextStyle& s) -> uint16_t {
    // Reuses an equal style, so text that returns to an earlier look adds no new table entry.
    for (size_t i = 0; i < rt.styles.size(); ++i)
      if (rt.styles[i] == s) return static_cast<uint16_t>(i);
    rt.styles.push_back(s);
    return static_cast<uint16_t>(rt.styles.size() - 1);
  };
  // Each tag kind closes its own most recent opening.
  std::vector<int> boldDepth, italicDepth, colorDepth, sizeDepth;
  auto push = [&](const TextStyle& s, std::vector<int>& kind) {
    stack.push_back(s);
    kind.push_back(static_cast<int>(stack.size()) - 1);
  };
  auto pop = [&](std::vector<int>& kind, auto restore) {
    // A closing tag with nothing open changes no style, yet its caller still counts it as handled,
    // so it is not shown.
    if (kind.empty()) return;
    kind.pop_back();
    // The closing tag undoes only its own attribute, so mis-nested tags
    // still end where they say.
    TextStyle s = stack.back();
    // Must run before the push: the colour and size restorers hold a reference into the stack,
    // which push_back may invalidate.
    restore(s);
    stack.push_back(s);
  };
  auto emit = [&](char32_t c, const TextStyle& s) {
    rt.chars.push_back(c);
    rt.styleOf.push_back(styleIndex(s));
  };

  for (size_t i = 0; i < src.size(); ++i) {
    char32_t c = src[i];
    if (richText && c == U'<') {
      size_t close = src.find(U'>', i + 1);
      // Limits a tag to 126 characters between its brackets, so a distant ">" does not turn a long
      // run of text into a tag.
      if (close != std::u32string::npos && close - i < 128) {
        std::string tag = Lower(std::u32string_view(src).substr(i + 1, close - i - 1));
        // Names are matched in lower case, but values come from this unfolded copy. Offsets in the
        // two strings can differ when the tag holds non-ASCII characters, so "=" is searched for
        // in this one.
        std::string raw = EncodeUtf8(std::u32string_view(src).substr(i + 1, close - i - 1));
        std::string name = tag.substr(0, tag.find_first_of(" =")), value;
        if (size_t eq = raw.find('='); eq != std::string::npos) value = Trim(raw.substr(eq + 1));
        bool handled = true;
        TextStyle cur = stack.back();
        if (name == "b") {
          cur.bold = true;
          push(cur, boldDepth);
        } else if (name == "/b") {
          // A label that is bold by default stays bold after the last closing tag.
          pop(boldDepth, [&](TextStyle& s) { s.bold = boldDepth.empty() ? base.bold : true; });
        } else if (name == "i") {
          cur.italic = true;
          push(cur, italicDepth);
        } else if (name == "/i") {
          pop(italicDepth, [&](TextStyle& s) { s.italic = !italicDepth.empty(); });
        } else if (name == "color" || (name.size() > 1 && name[0] == '#')) {
          // In the short form the tag itself is the colour, so the whole text including "#" is
          // parsed.
          std::string v = name[0] == '#' ? raw : value;
          Color col;
          std::string lv = Lower(DecodeUtf8(v));
          if (Color::FromHex(v.c_str(), col) || NamedColor(lv, col)) {
            cur.hasColor = true;
            cur.color = col;
            push(cur, colorDepth);
          } else {
            handled = false;
          }
        } else if (name == "/color") {
          pop(colorDepth, [&](TextStyle& s) {
            // Returns to the colour of the enclosing tag. With red opened at stack index 1 and
            // blue at 2, the first closing tag leaves index 1 on top and restores red; the second
            // empties the list and falls back to the base style at index 0.
            const TextStyle& prev = stack[colorDepth.empty() ? 0 : static_cast<size_t>(colorDepth.back())];
            s.hasColor = colorDepth.empty() ? false : prev.hasColor;
            s.color = prev.color;
          });
        } else if (name == "size") {
          float n = 0;
          std::string v = value;
          bool percent = !v.empty() && v.back() == '%';
          if (percent) v.pop_back();
          if (ParseNumber(v, n) && n > 0) {
            if (percent) {
              // An absolute size of 0 makes the relative one count, so it must be cleared here:
              // 150% inside a fixed size stores 0 and 1.5.
              cur.absoluteSize = 0;
              cur.relativeSize = n / 100.0f;
            } else {
              cur.absoluteSize = n;
            }
            push(cur, sizeDepth);
          } else {
            handled = false;
          }
        } else if (name == "/size") {
          pop(sizeDepth, [&](TextStyle& s) {
            const TextStyle& prev = stack[sizeDepth.empty() ? 0 : static_cast<size_t>(sizeDepth.back())];
            s.absoluteSize = sizeDepth.empty() ? 0.0f : prev.absoluteSize;
            s.relativeSize = sizeDepth.empty() ? 1.0f : prev.relativeSize;
          });
        } else if (name == "sprite") {
          // "<sprite index= 0>", "<sprite index=0>" or "<sprite=0>".
          std::string v = value;
          size_t idx = tag.find("index");
          // Looks for the "=" after "index", because an earlier attribute may have its own and
          // value starts after the first one.
          if (idx != std::string::npos) {
            size_t eq = tag.find('=', idx);
            v = eq == std::string::npos ? std::string() : Trim(tag.substr(eq + 1));
          }
          float n = 0;
          if (ParseNumber(v, n) && n >= 0) {
            // The sprite number goes on a copy that is not pushed, so the text that follows does
            // not inherit it.
            TextStyle s = cur;
            s.sprite = static_cast<int>(n);
            emit(kSpriteChar, s);
          } else {
            handled = false;
          }
        } else if (name == "br") {
          emit(U'\n', cur);
        } else {
          handled = false;
        }
        if (handled) {
          // Jumps to the ">", and the loop's increment then moves past it. An unhandled tag falls
          // through and emits only its "<", so a real tag further on is still found: in "<3
          // <b>hi</b>" the first bracket is text and "hi" is bold.
          i = close;
          continue;
        }
      }
    }
    // Drops carriage returns, in literal text too, so a CRLF pair makes one line break.
    if (c == U'\r') continue;
    emit(c, stack.back());
  }
  // Text without any emitted character still gets one style, so the table is not empty.
  if (rt.styles.empty()) rt.styles.push_back(base);
  return rt;
}

}  // namespace engine
