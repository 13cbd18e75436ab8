// A label's own font ahead of the shared chain.

#include <stdexcept>
#include <string>

#include "UiFixture.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextShaper.h"

namespace uitest {
namespace {

const FontFile kDejaVu{"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "fonts-dejavu-core"};
const FontFile kNoto{"NotoSans-Regular.ttf", "NotoSans-Bold.ttf", "fonts-noto-core"};

// The size check must come first: with a tail longer than the string, the unsigned subtraction
// would wrap round and compare() would throw out_of_range.
bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(FontRegistry, NamedFontsLoadOnceAndReuseTheChainsFiles) {
  FontLibrary& lib = FontLibrary::Shared();
  // Read before anything is loaded here, so the checks below hold for a chain of any length and
  // for fonts other tests have already put in the shared library.
  const int chain = lib.chainCount();

  auto noto = lib.LoadFont("Noto Sans", kNoto);
  ASSERT_NE(noto, nullptr);
  EXPECT_EQ(noto->face(), 0) << "the chain's own file is not opened a second time";

  auto dejavu = lib.LoadFont("DejaVu Sans", kDejaVu);
  ASSERT_NE(dejavu, nullptr);
  // A face is an index into the library's list. The chain owns 0 to chain - 1, so a file opened
  // just for a named font must come after those.
  EXPECT_GE(dejavu->face(), chain);
  EXPECT_TRUE(EndsWith(lib.Face(dejavu->face(), false).path(), "DejaVuSans.ttf"));
  EXPECT_TRUE(EndsWith(lib.Face(dejavu->face(), true).path(), "DejaVuSans-Bold.ttf"));
  EXPECT_EQ(lib.LoadFont("DejaVu Sans", kDejaVu), dejavu);
  EXPECT_EQ(lib.FindFont("DejaVu Sans"), dejavu);
  EXPECT_EQ(lib.FindFont("Nothing"), nullptr);
  EXPECT_EQ(lib.chainCount(), chain) << "a named font never joins the chain";

  // Loaded fonts change nothing for text that does not ask for them.
  EXPECT_EQ(lib.FaceFor(U'Ж'), 0);
  EXPECT_EQ(lib.FaceFor(U'Ж', dejavu->face()), dejavu->face());
  EXPECT_EQ(lib.FaceFor(U'\u5173', dejavu->face()), 4) << "what the font lacks comes from the chain";
}

TEST(FontRegistry, BadRequestsFailLoudly) {
  FontLibrary& lib = FontLibrary::Shared();
  // Takes the name first, so the next call clashes over its files even when this test runs alone.
  // Repeating the same name with the same files is allowed.
  lib.LoadFont("DejaVu Sans", kDejaVu);
  EXPECT_THROW(lib.LoadFont("DejaVu Sans", kNoto), std::invalid_argument);
  try {
    lib.LoadFont("Ghost", {"GhostSans.ttf", "", "fonts-ghost"});
    FAIL() << "loaded a font that does not exist";
  } catch (const std::runtime_error& e) {
    // The package name, the third field of the request, has to reach the message so that the
    // reader knows what to install.
    EXPECT_NE(std::string(e.what()).find("apt-get install fonts-ghost"), std::string::npos) << e.what();
  }
  EXPECT_EQ(lib.FindFont("Ghost"), nullptr);
}

using LabelFontTest = UiFixture;

TEST_F(LabelFontTest, ALabelsFontShapesItsTextAndSetsItsLineHeight) {
  GameObject& canvas = MakeCanvas();
  Label& l = MakeRect("l", canvas, {0, 0}, {800, 200}).AddComponent<Label>();
  l.SetText("Уровень 关");
  // Calls shaped() afresh each time, so the same lambda reports the runs for whichever font the
  // label has at that moment.
  auto faceOfRun = [&](size_t i) { return l.shaped().runs.at(i).face; };
  ASSERT_FALSE(l.shaped().runs.empty());
  EXPECT_EQ(faceOfRun(0), 0);
  const float chainHeight = l.preferredHeight();

  auto dejavu = FontLibrary::Shared().LoadFont("DejaVu Sans", kDejaVu);
  l.SetFont(dejavu);
  // Must be an ASSERT: with no runs, size() - 1 below would wrap round and at() would throw.
  ASSERT_GE(l.shaped().runs.size(), 2u);
  EXPECT_EQ(faceOfRun(0), dejavu->face()) << "Cyrillic from the label's font";
  EXPECT_EQ(faceOfRun(l.shaped().runs.size() - 1), 4) << "the ideograph from the chain";
  EXPECT_NE(l.preferredHeight(), chainHeight) << "line metrics come from the label's font";

  // It draws: one quad per visible character, from the atlas.
  const UiDrawList* list = ui.BuildDrawList(1920, 1080);
  ASSERT_NE(list, nullptr);
  // Seven Cyrillic letters and one ideograph make 8 quads of 4 vertices, 32 in all; the space adds
  // none.
  EXPECT_EQ(list->vertices.size(), 8u * 4u);

  l.SetFont(nullptr);
  EXPECT_EQ(faceOfRun(0), 0);
  EXPECT_FLOAT_EQ(l.preferredHeight(), chainHeight);
}

TEST_F(LabelFontTest, AFontOfAnotherLibraryIsRefused) {
  GameObject& canvas = MakeCanvas();
  Label& l = MakeRect("l", canvas, {0, 0}, {800, 200}).AddComponent<Label>();
  // Face indexes mean something only within their own library, so a font loaded here could point
  // at an unrelated face in the shared one. The refusal must also leave the label without a font.
  FontLibrary other({kNoto});
  auto foreign = other.LoadFont("DejaVu Sans", kDejaVu);
  EXPECT_THROW(l.SetFont(foreign), std::invalid_argument);
  EXPECT_EQ(l.font(), nullptr);
}

}  // namespace
}  // namespace uitest
