/*
 * Checks the text path from markup to vertices: a string is parsed into characters and styles,
 * shaped into measured glyphs with a direction, laid out into lines, and finally drawn through
 * Label and WorldLabel. Shape and Lay run the first three stages, so the shaping and layout tests
 * compare only glyphs, clusters, line counts and sizes. They share one font library, and the
 * expected face indices depend on the order of its chain. The label tests get a fresh engine from
 * UiFixture and read the draw list that the interface system builds.
 */
#include <algorithm>
#include <stdexcept>

#include "UiFixture.h"
#include "engine/render/WorldLabel.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextShaper.h"

namespace uitest {
namespace {

const FontLibrary& Fonts() { return FontLibrary::Shared(); }

// Parses with tags on, then shapes. Setting rtl forces a right-to-left paragraph; with false the
// text itself decides, as the Hebrew test's base level of 1 shows.
ShapedText Shape(const std::string& s, bool rtl = false, const SpriteSheet* sheet = nullptr) {
  return ShapeText(ParseRichText(s, true, false), rtl, Fonts(), sheet);
}

// The wrap width decides where lines break and the box width where alignment puts them, so a test
// can vary one without the other. The default wrap of 1e9 is too wide to break any line used here.
// With the font size fixed at 40, an advance of 0.5 gives 20 units of width.
TextLayout Lay(const ShapedText& t, float wrap = 1e9f, TextAlignH h = TextAlignH::Left, float box = 1000) {
  TextLayoutParams p;
  p.fontSize = p.nominalSize = 40;
  p.wrapWidth = wrap;
  p.boxWidth = box;
  p.boxHeight = 400;
  p.alignH = h;
  return LayoutText(t, p, Fonts());
}

struct MarkupCase {
  const char* markup;
  const char* visible;  // the characters left after parsing
};

TEST(RichText, TagsAreTakenOutAndUnknownOnesShowAsWritten) {
  // A sprite tag leaves one U+FFFC character, written here as its UTF-8 bytes EF BF BC, so the
  // sprite keeps a place in the character sequence. In the nonsense colour case the opening tag
  // stays as text while its closing tag is still removed.
  const MarkupCase cases[] = {
      {"plain", "plain"},
      {"<b>bold</b> text", "bold text"},
      {"<color=#FF0000>red</color>", "red"},
      {"<color=red>red</color>", "red"},
      {"<size=50%>small</size>", "small"},
      {"250 <sprite index= 0>", "250 \xEF\xBF\xBC"},
      {"<sprite=1>", "\xEF\xBF\xBC"},
      {"a<br>b", "a\nb"},
      {"1 < 2 and <unknown> tag", "1 < 2 and <unknown> tag"},
      {"<color=nonsense>x</color>", "<color=nonsense>x"},
      {"unclosed <b", "unclosed <b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.markup);
    EXPECT_EQ(EncodeUtf8(ParseRichText(c.markup, true, false).chars), c.visible);
  }
  // With the second argument false the same tags come through as plain characters.
  EXPECT_EQ(EncodeUtf8(ParseRichText("<b>x</b>", false, false).chars), "<b>x</b>");
}

TEST(RichText, StylesNestAndCloseTheirOwnKind) {
  // The letters a to f are characters 0 to 5 and the sprite is 6. Bold closes while the colour
  // opened inside it is still open, so d at index 3 loses bold but keeps green.
  RichText rt = ParseRichText("a<b>b<color=#00FF00>c</b>d</color>e<size=20>f</size><sprite index= 3>", true, false);
  // Characters reach their style through styleOf, so a character index must not be used on styles
  // directly.
  auto style = [&](size_t i) { return rt.styles[rt.styleOf[i]]; };
  EXPECT_FALSE(style(0).bold);
  EXPECT_TRUE(style(1).bold);
  EXPECT_TRUE(style(2).bold && style(2).hasColor);
  EXPECT_EQ(style(2).color, Color(0, 1, 0, 1));
  EXPECT_FALSE(style(3).bold);
  EXPECT_TRUE(style(3).hasColor);
  EXPECT_FALSE(style(4).hasColor);
  EXPECT_FLOAT_EQ(style(5).absoluteSize, 20);
  EXPECT_EQ(style(6).sprite, 3);
}

TEST(Fonts, EveryScriptFindsAFaceInTheChain) {
  struct Case {
    const char* name;
    char32_t c;
    int face;
  };
  // The numbers are positions in the library's chain, so reordering the chain means changing this
  // table. Chinese and Japanese share face 4.
  const Case cases[] = {{"Latin", U'A', 0},          {"Cyrillic", U'Ж', 0},  {"Greek", U'Ω', 0},
                        {"Arabic", U'\u0628', 1},    {"Hebrew", U'\u05E9', 2}, {"Thai", U'\u0E01', 3},
                        {"Chinese", U'\u5173', 4},   {"Japanese", U'\u30EC', 4}, {"Korean", U'\uB808', 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Fonts().FaceFor(c.c), c.face);
  }
}

TEST(Fonts, AMissingFontNamesThePackageToInstall) {
  try {
    // The constructor itself has to throw. FAIL is reached only when it does not, and the message
    // must carry both the file name and the package of the entry.
    FontLibrary lib({{"NoSuchFont-Regular.ttf", "", "fonts-no-such"}});
    FAIL() << "loaded a font that does not exist";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("NoSuchFont-Regular.ttf"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("apt-get install fonts-no-such"), std::string::npos);
  }
}

// Glyph ids of a word in visual order.
std::vector<uint32_t> Glyphs(const TextLayout& l) {
  std::vector<uint32_t> g;
  for (const auto& p : l.glyphs) g.push_back(p.glyph);
  return g;
}

TEST(Shaping, ArabicLettersJoin) {
  // A letter alone and the same letter in the middle of a word are
  // different glyphs (isolated and medial forms).
  TextLayout alone = Lay(Shape("\u0628"));
  // Glyphs come in visual order, so in this right-to-left word index 0 is the leftmost letter with
  // the final form, 1 the medial and 2 the initial.
  TextLayout word = Lay(Shape("\u0628\u0628\u0628"));
  ASSERT_EQ(alone.glyphs.size(), 1u);
  ASSERT_EQ(word.glyphs.size(), 3u);
  auto g = Glyphs(word);
  EXPECT_NE(g[1], alone.glyphs[0].glyph);
  EXPECT_NE(g[0], g[1]);  // final and medial forms differ
  EXPECT_NE(g[2], g[1]);  // initial and medial forms differ
}

// Clusters (logical character indices) of the drawn glyphs, left to right.
std::vector<uint32_t> VisualClusters(const TextLayout& l) {
  // These pointers refer into the layout, so it must live until the clusters are copied out. A
  // temporary argument does, since it lasts to the end of the caller's full expression.
  std::vector<const PlacedGlyph*> g;
  for (const auto& p : l.glyphs) g.push_back(&p);
  // A stable sort keeps glyphs with equal x in their layout order, so ties give a repeatable
  // result.
  std::stable_sort(g.begin(), g.end(), [](const PlacedGlyph* a, const PlacedGlyph* b) { return a->x < b->x; });
  std::vector<uint32_t> out;
  for (const auto* p : g) out.push_back(p->cluster);
  return out;
}

TEST(Shaping, HebrewRunsRightToLeft) {
  ShapedText t = Shape("\u05D0\u05D1\u05D2");  // alef bet gimel
  EXPECT_EQ(VisualClusters(Lay(t)), (std::vector<uint32_t>{2, 1, 0}));
  // Odd levels run right to left, even ones left to right.
  EXPECT_EQ(t.level[0] % 2, 1);
  EXPECT_EQ(t.baseLevel, 1);  // the paragraph starts with a Hebrew letter
}

TEST(Shaping, NumbersInsideRightToLeftTextKeepTheirOrder) {
  // "שלום 12" reads, left to right on screen: 1 2, then the word with its
  // last letter leftmost.
  ShapedText t = Shape("\u05E9\u05DC\u05D5\u05DD 12");
  // Cluster 4, the space, is absent because layout places no glyph for it. The digits 5 and 6 keep
  // rising order while the word runs backwards from 3 to 0.
  EXPECT_EQ(VisualClusters(Lay(t)), (std::vector<uint32_t>{5, 6, 3, 2, 1, 0}));
  // Digits inside a level 1 paragraph rise to the next even level.
  EXPECT_EQ(t.level[5], 2);
}

TEST(Shaping, MixedDirectionsInALeftToRightParagraph) {
  ShapedText t = Shape("Level \u05D0\u05D1 5");
  // The Hebrew letters are 6 and 7 and the digit is 9. A number after right-to-left letters is
  // ordered with them, so it lands on their left: 9, 7, 6. The spaces 5 and 8 place no glyph.
  EXPECT_EQ(VisualClusters(Lay(t)), (std::vector<uint32_t>{0, 1, 2, 3, 4, 9, 7, 6}));
  EXPECT_EQ(t.baseLevel, 0);
  EXPECT_EQ(t.level[0], 0);
  EXPECT_EQ(t.level[6], 1);
  EXPECT_EQ(t.level[7], 1);
  // The right-to-left flag makes the paragraph right-to-left.
  ShapedText r = ShapeText(ParseRichText("Level 5", true, false), true, Fonts(), nullptr);
  EXPECT_EQ(r.baseLevel, 1);
  EXPECT_EQ(r.level[0], 2);
}

TEST(Shaping, ThaiMarksStackOnTheirBaseWithoutAdvancing) {
  // "ที่": tho thahan, sara ii, mai ek: one column of glyphs.
  ShapedText t = Shape("\u0E17\u0E35\u0E48");
  TextLayout l = Lay(t);
  ASSERT_EQ(l.glyphs.size(), 3u);
  EXPECT_GT(t.advance[0], 0.3f);
  EXPECT_FLOAT_EQ(t.advance[1] + t.advance[2], 0.0f);
  // Advances are fractions of the font size, hence the factor of 40.
  EXPECT_NEAR(l.width, t.advance[0] * 40, 1e-3f);  // the marks add no width
}

TEST(Layout, WrapsAtSpacesAndBetweenIdeographs) {
  ShapedText words = Shape("one two three four five six");
  EXPECT_EQ(Lay(words).lines, 1);
  TextLayout wrapped = Lay(words, 200);
  EXPECT_GT(wrapped.lines, 2);
  EXPECT_LE(wrapped.width, 200.01f);
  ShapedText cjk = Shape("\u5173\u5361\u5173\u5361\u5173\u5361\u5173\u5361");
  TextLayout c = Lay(cjk, 100);
  EXPECT_GE(c.lines, 3);  // no spaces needed
  // A word wider than the line breaks inside it rather than overflowing.
  TextLayout longWord = Lay(Shape("Supercalifragilistic"), 150);
  EXPECT_GT(longWord.lines, 1);
  EXPECT_LE(longWord.width, 150.01f);
}

TEST(Layout, AlignmentPlacesLinesInTheBox) {
  ShapedText t = Shape("abc");
  TextLayout left = Lay(t, 1e9f, TextAlignH::Left, 500);
  TextLayout right = Lay(t, 1e9f, TextAlignH::Right, 500);
  TextLayout centre = Lay(t, 1e9f, TextAlignH::Center, 500);
  EXPECT_NEAR(left.glyphs[0].x, 0, 3);
  EXPECT_NEAR(right.glyphs[0].x, 500 - left.width, 3);
  EXPECT_NEAR(centre.glyphs[0].x, (500 - left.width) / 2, 3);
}

TEST(Layout, SizeTagsAndSpritesTakeSpace) {
  ShapedText plain = Shape("ab");
  ShapedText big = Shape("a<size=80>b</size>");
  EXPECT_GT(Lay(big).width, Lay(plain).width);
  EXPECT_GT(Lay(big).height, Lay(plain).height);
  SpriteSheet sheet;
  // The sprite has no texture; its 20 by 10 size alone gives the 2 to 1 shape checked below.
  sheet.sprites.push_back(std::make_shared<Sprite>(Sprite{nullptr, 0, 0, 20, 10, "wide"}));
  ShapedText withSprite = Shape("ab <sprite index= 0>", false, &sheet);
  TextLayout l = Lay(withSprite);
  ASSERT_FALSE(l.glyphs.empty());
  const PlacedGlyph& s = l.glyphs.back();
  EXPECT_EQ(s.sprite, 0);
  EXPECT_NEAR(s.spriteWidth, 2.0f * s.spriteHeight, 1e-3f);
  // A sprite index the sheet does not have takes no room and draws nothing.
  ShapedText missing = Shape("ab <sprite index= 7>", false, &sheet);
  EXPECT_LT(Lay(missing).width - Lay(Shape("ab")).width, 12.0f);  // at most the space before it
}

using LabelTest = UiFixture;

TEST_F(LabelTest, AutoSizePicksTheLargestSizeThatFits) {
  GameObject& canvas = MakeCanvas();
  Label& l = MakeRect("l", canvas, {0, 0}, {300, 60}).AddComponent<Label>();
  l.SetWordWrapping(false);
  l.SetText("A fairly long label text");
  // With wrapping off the text can only fit by shrinking on its single line, which forces a size
  // below 80.
  l.SetAutoSize(true, 10, 80);
  float size = l.currentFontSize();
  EXPECT_LT(size, 80);
  EXPECT_GE(size, 10);
  EXPECT_LE(l.layout().width, 300.01f);
  // Half a point more would not fit.
  l.SetAutoSize(false);
  // Auto sizing is off by now, so this size is used as given and the search is held to within half
  // a point of the largest fit.
  l.SetFontSize(size + 0.5f);
  EXPECT_TRUE(l.layout().width > 300 || l.layout().height > 60);
  // Short text stops at the maximum.
  l.SetText("Hi");
  l.SetAutoSize(true, 10, 40);
  EXPECT_FLOAT_EQ(l.currentFontSize(), 40);
}

TEST_F(LabelTest, LabelsDrawAGlyphQuadPerVisibleCharacter) {
  GameObject& canvas = MakeCanvas();
  Label& l = MakeRect("l", canvas, {0, 0}, {800, 100}).AddComponent<Label>();
  l.SetText("<color=#FF0000>ab</color> c");
  const UiDrawList* list = ui.BuildDrawList(1920, 1080);
  // Colour is stored per vertex, so red and white glyphs can share one command.
  ASSERT_EQ(list->commands.size(), 1u);
  EXPECT_TRUE(list->commands[0].alphaOnly);
  EXPECT_EQ(list->vertices.size(), 12u);  // three letters, the space draws nothing
  EXPECT_EQ(list->vertices[0].r, 255);
  EXPECT_EQ(list->vertices[0].g, 0);
  // Four vertices make a quad, so index 8 is the first corner of the third letter.
  EXPECT_EQ(list->vertices[8].g, 255);  // "c" takes the label's white
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

using WorldLabelTest = UiFixture;

TEST_F(WorldLabelTest, WorldLabelsAreCentredGlyphQuadsKeptUntilTheyChange) {
  GameObject& go = engine.CreateGameObject("coin");
  WorldLabel& label = go.AddComponent<WorldLabel>();
  label.text = "500";
  label.fontSize = 48;
  label.color = Color(1, 0.8f, 0, 1);
  const UiDrawList* list = ui.LayoutWorldLabel(label);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->vertices.size(), 12u);
  ASSERT_EQ(list->commands.size(), 1u);
  EXPECT_TRUE(list->commands[0].alphaOnly);
  // The bounds start inverted so that the first vertex replaces them.
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  for (const auto& v : list->vertices) {
    x0 = std::min(x0, v.x);
    x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y);
    y1 = std::max(y1, v.y);
  }
  EXPECT_NEAR(x0 + x1, 0.0f, 4.0f);  // centred horizontally
  EXPECT_LT(y0, 0.0f);
  EXPECT_GT(y1, 0.0f);
  // 0.8 of 255 is 204.
  EXPECT_EQ(list->vertices[0].g, 204);
  // Comparing pointers shows that the kept list itself comes back, not an equal copy. The text is
  // then assigned as a plain field, so the next call has to notice the change by itself: four
  // digits at four vertices give 16.
  EXPECT_EQ(ui.LayoutWorldLabel(label), list);  // unchanged: the same list
  label.text = "1500";
  EXPECT_EQ(ui.LayoutWorldLabel(label)->vertices.size(), 16u);
}

}  // namespace
}  // namespace uitest
