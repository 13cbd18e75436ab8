/*
 * Turns styled characters into positioned glyphs. ShapeText splits the text into paragraphs,
 * resolves direction levels, picks a face and script for each character and hands HarfBuzz runs in
 * which these and the boldness agree. Its arrays advance, level, breakAfter and runOf share the
 * index of the text. LayoutText reads them to break lines, reorder run pieces and place glyphs
 * without shaping again; sizes enter there, through CharSize.
 */
#include "engine/ui/TextShaper.h"

#include <algorithm>
#include <cmath>

#include <hb.h>

#include "engine/ui/FontLibrary.h"

namespace engine {

namespace {

// Direction classes named as in the Unicode algorithm. B, WS and ON end up treated alike, as
// neutrals.
enum class Bidi : uint8_t { L, R, AL, EN, AN, ES, ET, CS, NSM, WS, B, ON };

hb_unicode_funcs_t* Ufuncs() {
  static hb_unicode_funcs_t* f = hb_unicode_funcs_get_default();
  return f;
}

bool IsMark(char32_t c) {
  auto gc = hb_unicode_general_category(Ufuncs(), c);
  return gc == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK || gc == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK ||
         gc == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK;
}

// The order of the tests matters. Digits come before the general category, which would make them
// L; 0x06F0 to 0x06F9 and the marks come before the script blocks that contain them, which would
// make them R or AL.
Bidi ClassOf(char32_t c) {
  if (c == U'\n') return Bidi::B;
  if (c == U' ' || c == U'\t' || c == 0x3000) return Bidi::WS;
  if (c >= U'0' && c <= U'9') return Bidi::EN;
  if (c >= 0x06F0 && c <= 0x06F9) return Bidi::EN;
  if ((c >= 0x0660 && c <= 0x0669) || c == 0x066B || c == 0x066C) return Bidi::AN;
  if (c == U'+' || c == U'-') return Bidi::ES;
  if (c == U'#' || c == U'$' || c == U'%' || c == 0x00B0 || c == 0x20AC || c == 0x00A3) return Bidi::ET;
  if (c == U',' || c == U'.' || c == U':' || c == U'/' || c == 0x00A0) return Bidi::CS;
  if (IsMark(c)) return Bidi::NSM;
  if ((c >= 0x0590 && c <= 0x05FF) || (c >= 0xFB1D && c <= 0xFB4F) || (c >= 0x07C0 && c <= 0x085F)) return Bidi::R;
  if ((c >= 0x0600 && c <= 0x07BF) || (c >= 0x0860 && c <= 0x08FF) || (c >= 0xFB50 && c <= 0xFDFF) ||
      (c >= 0xFE70 && c <= 0xFEFF))
    return Bidi::AL;
  auto gc = hb_unicode_general_category(Ufuncs(), c);
  switch (gc) {
    case HB_UNICODE_GENERAL_CATEGORY_LOWERCASE_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_UPPERCASE_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_TITLECASE_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_MODIFIER_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_OTHER_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_DECIMAL_NUMBER:
    case HB_UNICODE_GENERAL_CATEGORY_LETTER_NUMBER:
    case HB_UNICODE_GENERAL_CATEGORY_OTHER_NUMBER:
      return Bidi::L;
    default:
      return Bidi::ON;
  }
}

bool IsStrongR(Bidi b) { return b == Bidi::R || b == Bidi::AL; }

// Levels for one paragraph [from, to).
void ResolveLevels(const std::u32string& text, size_t from, size_t to, uint8_t base, std::vector<uint8_t>& levels) {
  const size_t n = to - from;
  std::vector<Bidi> cls(n);
  for (size_t i = 0; i < n; ++i) cls[i] = ClassOf(text[from + i]);
  // Stands in for the character before the first one, so a paragraph that opens with a mark or a
  // number still has a context.
  const Bidi sos = base ? Bidi::R : Bidi::L;
  // W1: marks take the class of what they sit on.
  for (size_t i = 0; i < n; ++i)
    if (cls[i] == Bidi::NSM) cls[i] = i ? cls[i - 1] : sos;
  // W2, W3: numbers after Arabic letters are Arabic numbers; AL is R.
  Bidi lastStrong = sos;
  // After an Arabic letter the digits of 12 become AN; after a Hebrew one they stay EN. AL must
  // survive until this loop is done, which is why it turns into R only afterwards.
  for (size_t i = 0; i < n; ++i) {
    if (cls[i] == Bidi::L || cls[i] == Bidi::R || cls[i] == Bidi::AL) lastStrong = cls[i];
    if (cls[i] == Bidi::EN && lastStrong == Bidi::AL) cls[i] = Bidi::AN;
  }
  for (auto& c : cls)
    if (c == Bidi::AL) c = Bidi::R;
  // W4: one separator between two numbers of the same kind joins them.
  for (size_t i = 1; i + 1 < n; ++i) {
    // A plus or minus joins European digits only, while the separators below join either kind. The
    // comma in 3,5 becomes EN and keeps the number whole; in "3, 5" a space follows, so it does
    // not.
    if (cls[i] == Bidi::ES && cls[i - 1] == Bidi::EN && cls[i + 1] == Bidi::EN) cls[i] = Bidi::EN;
    if (cls[i] == Bidi::CS && cls[i - 1] == cls[i + 1] && (cls[i - 1] == Bidi::EN || cls[i - 1] == Bidi::AN))
      cls[i] = cls[i - 1];
  }
  // W5: terminators touching European numbers belong to them.
  for (size_t i = 0; i < n; ++i) {
    if (cls[i] != Bidi::ET) continue;
    // The whole stretch is decided at once, so every sign in 20%% joins the number. Setting i to j
    // - 1 lets the loop go on just past the stretch.
    size_t j = i;
    while (j < n && cls[j] == Bidi::ET) ++j;
    bool touches = (i > 0 && cls[i - 1] == Bidi::EN) || (j < n && cls[j] == Bidi::EN);
    for (size_t k = i; k < j; ++k) cls[k] = touches ? Bidi::EN : Bidi::ON;
    i = j - 1;
  }
  // W6: leftover separators are neutral. W7: numbers in left-to-right text are L.
  lastStrong = sos;
  // An EN that is left after this loop follows a right-to-left letter or stands before any letter
  // in a right-to-left paragraph.
  for (size_t i = 0; i < n; ++i) {
    if (cls[i] == Bidi::ES || cls[i] == Bidi::ET || cls[i] == Bidi::CS) cls[i] = Bidi::ON;
    if (cls[i] == Bidi::L || cls[i] == Bidi::R) lastStrong = cls[i];
    if (cls[i] == Bidi::EN && lastStrong == Bidi::L) cls[i] = Bidi::L;
  }
  // N1, N2: neutrals between two of the same direction take it, others the
  // paragraph's. Numbers count as right-to-left here.
  auto dirOf = [](Bidi b) -> int {
    if (b == Bidi::L) return 0;
    if (b == Bidi::R || b == Bidi::EN || b == Bidi::AN) return 1;
    return -1;
  };
  for (size_t i = 0; i < n; ++i) {
    if (dirOf(cls[i]) >= 0) continue;
    size_t j = i;
    while (j < n && dirOf(cls[j]) < 0) ++j;
    int before = i ? dirOf(cls[i - 1]) : base;
    int after = j < n ? dirOf(cls[j]) : base;
    // A space between two Hebrew words becomes R even in a left-to-right paragraph, so the words
    // reverse as one phrase. Between a Latin and a Hebrew word the sides differ and it takes the
    // paragraph's direction.
    Bidi r = before == after ? (before ? Bidi::R : Bidi::L) : (base ? Bidi::R : Bidi::L);
    for (size_t k = i; k < j; ++k) cls[k] = r;
    i = j - 1;
  }
  // I1, I2.
  for (size_t i = 0; i < n; ++i) {
    uint8_t lv = base;
    // Even levels read left to right and odd ones right to left. With base 0, Hebrew gets 1 and a
    // number inside it 2; with base 1, Hebrew stays at 1 while Latin and numbers get 2.
    if (base % 2 == 0) {
      if (cls[i] == Bidi::R) lv = base + 1;
      else if (cls[i] == Bidi::EN || cls[i] == Bidi::AN) lv = base + 2;
    } else if (cls[i] == Bidi::L || cls[i] == Bidi::EN || cls[i] == Bidi::AN) {
      lv = base + 1;
    }
    levels[from + i] = lv;
  }
}

// Characters that allow a line break beside them without a space. Hangul syllables, from 0xAC00
// on, lie outside these ranges.
bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x20000 && c <= 0x2FFFF);
}

// Marks that must not begin a line, so no CJK or sprite break is offered before them.
bool IsClosingPunct(char32_t c) {
  return c == 0x3001 || c == 0x3002 || c == 0xFF0C || c == 0xFF0E || c == 0x300D || c == 0x300F || c == 0xFF09 ||
         c == 0xFF01 || c == 0xFF1F || c == U'!' || c == U'?' || c == U'.' || c == U',';
}

hb_script_t ScriptOf(char32_t c) { return hb_unicode_script(Ufuncs(), c); }

bool IsCommonScript(hb_script_t s) {
  return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

}  // namespace

// The zero-width space 0x200B counts, giving a break that draws nothing; the no-break space 0x00A0
// is left out, so it gives none.
bool IsWhitespace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000 || c == 0x200B || c == U'\n'; }

ShapedText ShapeText(RichText rich, bool rightToLeft, const FontLibrary& fonts, const SpriteSheet* sprites,
                     int preferredFace) {
  if (preferredFace >= fonts.faceCount()) preferredFace = -1;
  ShapedText out;
  out.rich = std::move(rich);
  const std::u32string& text = out.rich.chars;
  const size_t n = text.size();
  out.advance.assign(n, 0.0f);
  out.level.assign(n, 0);
  out.breakAfter.assign(n, 0);
  out.runOf.assign(n, -1);
  if (n == 0) return out;

  // Paragraphs and their levels.
  std::vector<std::pair<size_t, size_t>> paragraphs;
  for (size_t s = 0; s < n;) {
    size_t e = s;
    while (e < n && text[e] != U'\n') ++e;
    uint8_t base = 0;
    if (rightToLeft) {
      base = 1;
    } else {
      // The first strong letter decides and digits are passed over: "12" followed by Hebrew is a
      // right-to-left paragraph. Without any letter the base stays 0.
      for (size_t i = s; i < e; ++i) {
        Bidi b = ClassOf(text[i]);
        if (b == Bidi::L) break;
        if (IsStrongR(b)) {
          base = 1;
          break;
        }
      }
    }
    if (s == 0) out.baseLevel = base;
    ResolveLevels(text, s, e, base, out.level);
    // The newline belongs to no paragraph and gets no run; its runOf stays -1.
    if (e < n) out.level[e] = base;
    paragraphs.emplace_back(s, e);
    s = e + 1;
  }

  // Font and script per character: characters without a script of their
  // own (spaces, marks, digits, punctuation) stay with what precedes them,
  // so Arabic words keep joining across them and marks sit on their base.
  std::vector<int> faceOf(n, 0);
  std::vector<hb_script_t> scriptOf(n, HB_SCRIPT_COMMON);
  for (size_t i = 0; i < n; ++i) {
    char32_t c = text[i];
    hb_script_t sc = ScriptOf(c);
    bool common = IsCommonScript(sc) || IsWhitespace(c);
    // The previous face is kept only if it has the character; otherwise a new face is looked up.
    // Nothing is inherited across a newline.
    if (common && i > 0 && text[i - 1] != U'\n' && fonts.Face(faceOf[i - 1], false).HasGlyph(c)) {
      faceOf[i] = faceOf[i - 1];
      scriptOf[i] = scriptOf[i - 1];
      continue;
    }
    int f = fonts.FaceFor(c, preferredFace);
    // With no face found, the preferred face or else face 0 is used, so the index stays usable
    // below.
    faceOf[i] = f >= 0 ? f : preferredFace >= 0 ? preferredFace : 0;
    scriptOf[i] = sc;
  }
  // Leading common characters take the script of what follows.
  for (size_t i = n; i-- > 0;)
    if (IsCommonScript(scriptOf[i]) && i + 1 < n && text[i + 1] != U'\n' && faceOf[i] == faceOf[i + 1])
      scriptOf[i] = scriptOf[i + 1];

  // One buffer serves all runs, so it is cleared before each.
  hb_buffer_t* buf = hb_buffer_create();
  for (auto [ps, pe] : paragraphs) {
    size_t i = ps;
    while (i < pe) {
      const TextStyle& st = out.rich.styles[out.rich.styleOf[i]];
      ShapedRun run;
      run.start = static_cast<uint32_t>(i);
      run.face = faceOf[i];
      run.bold = st.bold;
      run.level = out.level[i];
      if (text[i] == kSpriteChar && st.sprite >= 0) {
        run.sprite = st.sprite;
        run.end = static_cast<uint32_t>(i + 1);
        const Sprite* sp = sprites ? sprites->Get(st.sprite) : nullptr;
        // Inline sprites stand a little taller than capitals, on the baseline.
        out.advance[i] = sp ? 1.1f * sp->aspect() : 0.0f;
      } else {
        size_t j = i + 1;
        while (j < pe) {
          const TextStyle& sj = out.rich.styles[out.rich.styleOf[j]];
          // Size, colour and italics do not end a run, as they do not affect shaping; a word
          // coloured in part keeps its joined letters and ligatures.
          if (faceOf[j] != run.face || sj.bold != run.bold || out.level[j] != run.level || text[j] == kSpriteChar ||
              (scriptOf[j] != scriptOf[i] && !IsCommonScript(scriptOf[j])))
            break;
          ++j;
        }
        run.end = static_cast<uint32_t>(j);
        const FontFace& face = fonts.Face(run.face, run.bold);
        hb_buffer_clear_contents(buf);
        // HarfBuzz gets the whole paragraph with the run as a window in it, so Arabic letters at
        // the run's edges see their neighbours and join correctly. Clusters then count from the
        // paragraph's start, hence the ps added below.
        hb_buffer_add_utf32(buf, reinterpret_cast<const uint32_t*>(text.data() + ps), static_cast<int>(pe - ps),
                            static_cast<unsigned>(i - ps), static_cast<int>(j - i));
        hb_buffer_set_direction(buf, run.level % 2 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_set_script(buf, IsCommonScript(scriptOf[i]) ? HB_SCRIPT_LATIN : scriptOf[i]);
        // Direction and script are set already, so this only fills in the language.
        hb_buffer_guess_segment_properties(buf);
        hb_shape(face.hb(), buf, nullptr, 0);
        unsigned count = 0;
        hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
        hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
        // Scales font units to ems: an advance of 512 at 1024 units per em becomes 0.5.
        const float em = 1.0f / face.unitsPerEm();
        const float boldExtra = face.syntheticBold() ? 0.04f : 0.0f;
        run.glyphs.reserve(count);
        for (unsigned g = 0; g < count; ++g) {
          ShapedGlyph sg;
          sg.glyph = info[g].codepoint;
          sg.cluster = static_cast<uint32_t>(ps + info[g].cluster);
          // Thickened glyphs need more room, but a mark with no advance must keep none or it would
          // push the following letters away.
          sg.advance = static_cast<float>(pos[g].x_advance) * em + (pos[g].x_advance ? boldExtra : 0.0f);
          sg.xOffset = static_cast<float>(pos[g].x_offset) * em;
          sg.yOffset = static_cast<float>(pos[g].y_offset) * em;
          // A ligature's whole advance lands on its first character and the others keep 0, so
          // summing over characters gives the drawn width.
          if (sg.cluster < n) out.advance[sg.cluster] += sg.advance;
          run.glyphs.push_back(sg);
        }
      }
      // The run is not stored yet, so the current size of runs is the index it is about to get.
      for (uint32_t k = run.start; k < run.end; ++k) out.runOf[k] = static_cast<int>(out.runs.size());
      out.runs.push_back(std::move(run));
      i = out.runs.back().end;
    }
  }
  hb_buffer_destroy(buf);

  for (size_t i = 0; i < n; ++i) {
    char32_t c = text[i], next = i + 1 < n ? text[i + 1] : 0;
    // A hyphen allows a break only with a visible character after it; before a space, the space
    // offers the break.
    bool brk = IsWhitespace(c) || (c == U'-' && next && !IsWhitespace(next));
    if (!brk && next && (IsCjk(c) || IsCjk(next) || c == kSpriteChar || next == kSpriteChar) && !IsClosingPunct(next) &&
        !IsMark(next))
      brk = true;
    out.breakAfter[i] = brk ? 1 : 0;
  }
  return out;
}

namespace {

struct Line {
  size_t start, end;  // characters drawn [start, end), trailing spaces excluded
  float width;
  float ascent, height;
};

// Size of one character in units. An absolute size of 18 in a label of nominal size 36 laid out at
// 24 becomes 12, so it shrinks along with the rest.
float CharSize(const ShapedText& t, size_t i, const TextLayoutParams& p) {
  const TextStyle& s = t.rich.styles[t.rich.styleOf[i]];
  if (s.absoluteSize > 0.0f)
    return p.nominalSize > 0.0f ? s.absoluteSize * (p.fontSize / p.nominalSize) : s.absoluteSize;
  return p.fontSize * s.relativeSize;
}

}  // namespace

// Breaks lines greedily, sums their sizes, then places each line's glyphs from the top down. The
// totals are complete before any placing, since vertical alignment needs the full height.
TextLayout LayoutText(const ShapedText& t, const TextLayoutParams& p, const FontLibrary& fonts, bool measureOnly) {
  TextLayout out;
  const std::u32string& text = t.rich.chars;
  const size_t n = text.size();
  const FontFace& primary =
      p.lineFace >= 0 && p.lineFace < fonts.faceCount() ? fonts.Face(p.lineFace, false) : fonts.Primary();
  std::vector<Line> lines;
  auto lineMetrics = [&](Line& ln, size_t from, size_t to) {
    float maxSize = 0.0f;
    for (size_t i = from; i < to; ++i) maxSize = std::max(maxSize, CharSize(t, i, p));
    // An empty line takes the size of the newline that ends it, or the font size at the end of the
    // text, so blank lines keep their height.
    if (maxSize == 0.0f) maxSize = from < n ? CharSize(t, from, p) : p.fontSize;
    ln.ascent = primary.ascender() * maxSize;
    ln.height = primary.lineHeight() * maxSize * p.lineSpacing;
  };
  // Trailing spaces are left out of the width, so they do not shift centred or right-aligned
  // lines, but they still count for the height.
  auto finish = [&](size_t from, size_t to) {
    size_t e = to;
    while (e > from && IsWhitespace(text[e - 1])) --e;
    Line ln{from, e, 0.0f, 0.0f, 0.0f};
    for (size_t i = from; i < e; ++i) ln.width += t.advance[i] * CharSize(t, i, p);
    lineMetrics(ln, from, to);
    lines.push_back(ln);
  };

  size_t lineStart = 0;
  float width = 0.0f;
  size_t lastBreak = SIZE_MAX;  // break after this character
  for (size_t i = 0; i < n; ++i) {
    if (text[i] == U'\n') {
      finish(lineStart, i);
      lineStart = i + 1;
      width = 0.0f;
      lastBreak = SIZE_MAX;
      continue;
    }
    float adv = t.advance[i] * CharSize(t, i, p);
    // Spaces never cause a wrap and may hang over the edge. The 0.01 absorbs rounding when the box
    // is exactly as wide as the text, and i > lineStart gives each line at least one character,
    // even at width 0.
    if (!IsWhitespace(text[i]) && width + adv > p.wrapWidth + 0.01f && i > lineStart) {
      size_t cut;
      // In "hello world" overflowing inside the second word, lastBreak is 5, so the cut is at 6
      // and "world" moves down whole.
      if (lastBreak != SIZE_MAX && lastBreak >= lineStart) {
        cut = lastBreak + 1;
      } else {
        // A word wider than the line breaks between characters, never
        // before a mark.
        cut = i;
        while (cut > lineStart + 1 && IsMark(text[cut])) --cut;
      }
      finish(lineStart, cut);
      while (cut < n && (text[cut] == U' ' || text[cut] == U'\t')) ++cut;
      lineStart = cut;
      lastBreak = SIZE_MAX;
      width = 0.0f;
      // Characters from the cut up to i were already passed, so their width is counted again for
      // the new line.
      for (size_t k = lineStart; k <= i && k < n; ++k) width += t.advance[k] * CharSize(t, k, p);
      if (lineStart > i) continue;
      if (t.breakAfter[i]) lastBreak = i;
      continue;
    }
    width += adv;
    if (t.breakAfter[i]) lastBreak = i;
  }
  // Empty text still yields one line, and "ab" with a newline after it yields two, the second one
  // empty.
  if (lineStart < n || n == 0 || (n > 0 && text[n - 1] == U'\n')) finish(lineStart, n);

  for (const auto& ln : lines) {
    out.width = std::max(out.width, ln.width);
    out.height += ln.height;
  }
  out.lines = static_cast<int>(lines.size());
  if (measureOnly) return out;

  float y = 0.0f;
  // Text taller than the box gets a negative start and overflows evenly: a height of 140 in a box
  // of 100 starts at -20.
  if (p.alignV == TextAlignV::Middle) y = (p.boxHeight - out.height) * 0.5f;
  else if (p.alignV == TextAlignV::Bottom) y = p.boxHeight - out.height;
  out.glyphs.reserve(n);

  // The part of a run that falls on one line; a run cut by a wrap gives a piece to each line it
  // touches.
  struct Piece {
    int run;
    size_t from, to;
    uint8_t level;
  };
  std::vector<Piece> pieces;
  for (const auto& ln : lines) {
    const float baseline = y + ln.ascent;
    y += ln.height;
    if (ln.end <= ln.start) continue;
    pieces.clear();
    for (size_t i = ln.start; i < ln.end;) {
      int r = t.runOf[i];
      if (r < 0) {
        ++i;
        continue;
      }
      size_t to = std::min<size_t>(t.runs[static_cast<size_t>(r)].end, ln.end);
      pieces.push_back({r, i, to, t.runs[static_cast<size_t>(r)].level});
      i = to;
    }
    // L2: from the highest level down to the lowest odd one, reverse every
    // stretch at that level or above.
    uint8_t maxLevel = 0, minOdd = 255;
    for (const auto& pc : pieces) {
      maxLevel = std::max(maxLevel, pc.level);
      if (pc.level % 2) minOdd = std::min(minOdd, pc.level);
    }
    // Pieces at levels 0, 1, 2, 1 keep the first in place and reverse the other three, so the last
    // Hebrew piece comes right after the Latin one. Without an odd level minOdd stays 255 and
    // nothing moves. Glyphs inside a run are in visual order already.
    for (int lv = maxLevel; lv >= minOdd && lv > 0; --lv) {
      for (size_t a = 0; a < pieces.size();) {
        if (pieces[a].level < lv) {
          ++a;
          continue;
        }
        size_t b = a;
        while (b < pieces.size() && pieces[b].level >= lv) ++b;
        std::reverse(pieces.begin() + static_cast<long>(a), pieces.begin() + static_cast<long>(b));
        a = b;
      }
    }
    float x = 0.0f;
    if (p.alignH == TextAlignH::Center) x = (p.boxWidth - ln.width) * 0.5f;
    else if (p.alignH == TextAlignH::Right) x = p.boxWidth - ln.width;
    for (const auto& pc : pieces) {
      const ShapedRun& run = t.runs[static_cast<size_t>(pc.run)];
      if (run.sprite >= 0) {
        const TextStyle& st = t.rich.styles[t.rich.styleOf[pc.from]];
        float size = CharSize(t, pc.from, p);
        PlacedGlyph g;
        g.sprite = run.sprite;
        g.cluster = static_cast<uint32_t>(pc.from);
        g.size = size;
        g.spriteHeight = 1.1f * size;
        // The advance already holds 1.1 times the aspect, so the proportions are kept: aspect 2 at
        // size 10 gives 22 by 11.
        g.spriteWidth = t.advance[pc.from] * size;
        g.x = x;
        g.y = baseline;
        g.hasColor = st.hasColor;
        g.color = st.color;
        out.glyphs.push_back(g);
        x += g.spriteWidth;
        continue;
      }
      for (const auto& sg : run.glyphs) {
        // Takes only this piece's glyphs from the run. A ligature goes wholly to the line that
        // holds its first character.
        if (sg.cluster < pc.from || sg.cluster >= pc.to) continue;
        const TextStyle& st = t.rich.styles[t.rich.styleOf[sg.cluster]];
        float size = CharSize(t, sg.cluster, p);
        // Whitespace moves the pen but places no glyph.
        if (!IsWhitespace(text[sg.cluster])) {
          PlacedGlyph g;
          g.x = x + sg.xOffset * size;
          // HarfBuzz offsets point up while y here runs down, hence the minus.
          g.y = baseline - sg.yOffset * size;
          g.size = size;
          g.glyph = sg.glyph;
          g.cluster = sg.cluster;
          g.face = static_cast<int16_t>(run.face);
          g.bold = run.bold;
          g.italic = st.italic;
          g.hasColor = st.hasColor;
          g.color = st.color;
          out.glyphs.push_back(g);
        }
        x += sg.advance * size;
      }
    }
  }
  return out;
}

}  // namespace engine
