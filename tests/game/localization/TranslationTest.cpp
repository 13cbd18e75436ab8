/*
 * Tests the Translation component, which holds one array of labels per text key and fills them
 * with the current language's text and font. Russian takes a Cyrillic font and the other languages
 * tested take the base font, with missing letters found in other faces. A test sets the system
 * language, builds a screen and runs a frame to start it; later changes go through the forced
 * language and TranslateAll. The texts come from the shipped sheet. Localization is static, so the
 * fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/localization/Localization.h"
#include "game/localization/LocalizationDebugger.h"
#include "game/localization/Translation.h"

namespace cubedig {
namespace {

using L = engine::SystemLanguage;
constexpr float kDt = 1.0f / 60.0f;

// The size test comes first because the subtraction is unsigned and would wrap for a string
// shorter than the tail.
bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Gives the file behind a face index, so the tests can name the font they expect instead of
// relying on an index.
std::string FacePath(int face) { return engine::FontLibrary::Shared().Face(face, false).path(); }

class TranslationTest : public ::testing::Test {
 protected:
  TranslationTest() {
    engine::Log::SetQuiet(true);
    Localization::Reset();
    Localization::SetDebugToolsEnabled(false);
    // The system language is read through this fixture when the service asks for it, so tests
    // assign `system` before they build a screen. The destructor has to remove the source again
    // because it captures `this`.
    Localization::SetSystemLanguageSource([this] { return system; });
  }
  ~TranslationTest() override {
    Localization::Reset();
    Localization::SetSystemLanguageSource({});
  }

  // A canvas with a screen whose Translation has one label per key, as a
  // screen author would wire it.
  Translation& BuildScreen() {
    engine.RegisterScene("S", [](engine::Scene& s) {
      engine::Engine& e = s.engine();
      e.BuildTree([&] {
        auto& canvas = e.CreateGameObject("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        auto& screen = e.CreateGameObject("Screen", &canvas.transform());
        screen.AddComponent<engine::RectTransform>();
        Translation& t = screen.AddComponent<Translation>();
        // Rows are 36 high and 38 apart, which leaves a gap of 2 so the labels do not overlap.
        float y = 500;
        for (std::string_view key : Translation::kKeys) {
          auto& go = e.CreateGameObject(std::string(key), &screen.transform());
          auto& rt = go.AddComponent<engine::RectTransform>();
          rt.SetSizeDelta({900, 36});
          rt.SetAnchoredPosition({0, y});
          y -= 38;
          auto& label = go.AddComponent<engine::Label>();
          label.SetFontSize(28);
          // LabelsFor returns null for a key outside its list. Looping over kKeys itself keeps
          // this dereference valid.
          t.LabelsFor(key)->push_back(&label);
        }
      });
    });
    engine.LoadSceneImmediate("S");
    // The labels are wired by now, and this frame starts the Translation, which fills them for the
    // first time.
    engine.Tick(kDt);
    return *engine.FindObjectOfType<Translation>();
  }
  // Works because BuildScreen names each label's object after its key. The label must still exist,
  // since the result of Find is dereferenced unchecked.
  engine::Label& LabelOf(std::string_view key) {
    return *engine.Find(std::string(key))->GetComponent<engine::Label>();
  }

  L system = L::English;
  // Members are destroyed after the destructor body, so the service is reset while the engine and
  // its screens still exist.
  engine::Engine engine;
};

TEST_F(TranslationTest, EveryKeyHasItsOwnArray) {
  Translation& t = engine.CreateGameObject("Screen").AddComponent<Translation>();
  // Collects the array addresses. insert reports false for an address already seen, which means
  // two keys lead to the same array.
  std::set<const Translation::Labels*> seen;
  for (std::string_view key : Translation::kKeys) {
    const Translation::Labels* labels = t.LabelsFor(key);
    ASSERT_NE(labels, nullptr) << key;
    EXPECT_TRUE(seen.insert(labels).second) << key << " shares an array";
  }
  // Distinct arrays could still be swapped among themselves, so two keys are compared with the
  // members they are named after.
  EXPECT_EQ(t.LabelsFor("Generic_Play"), &t.Generic_Play);
  EXPECT_EQ(t.LabelsFor("Generic_Ok"), &t.Generic_Ok);
  EXPECT_EQ(t.LabelsFor("Generic_Level"), nullptr) << "asked of the service directly, not in the list";
}

TEST_F(TranslationTest, RussianFillsEveryLabelInTheCyrillicFaceAndSwitchingLanguageRetranslates) {
  system = L::Russian;
  Translation& t = BuildScreen();
  EXPECT_EQ(t._lKode, "RU");
  ASSERT_NE(t._rusFont, nullptr);
  ASSERT_NE(t._baseFont, nullptr);
  EXPECT_TRUE(EndsWith(FacePath(t._rusFont->face()), "DejaVuSans.ttf"));
  EXPECT_TRUE(EndsWith(FacePath(t._baseFont->face()), "NotoSans-Regular.ttf"));
  // Without this check the font comparisons below would prove nothing, since both fonts could be
  // the same face.
  EXPECT_NE(t._rusFont->face(), t._baseFont->face());

  for (std::string_view key : Translation::kKeys) {
    SCOPED_TRACE(std::string(key));
    engine::Label& label = LabelOf(key);
    EXPECT_EQ(label.text(), Localization::GetTranslation(key, "RU"));
    EXPECT_FALSE(label.text().empty());
    EXPECT_EQ(label.font(), t._rusFont);
    // Guards the front() call on the next line, which is undefined on an empty list. The assigned
    // font alone is not enough: the shaped run shows which face really draws the letters.
    ASSERT_FALSE(label.shaped().runs.empty());
    EXPECT_EQ(label.shaped().runs.front().face, t._rusFont->face()) << "the Cyrillic face shapes it";
  }

  // A label showing "Уровень" draws with the Cyrillic face.
  engine::Label& level = LabelOf("Generic_LevelCompleted");
  // Translate fills one array for one key and sets the font. The text is then replaced by hand,
  // and the new one must still be shaped with the Cyrillic face, digit included.
  t.Translate(t.Generic_LevelCompleted, "Generic_LevelCompleted");
  level.SetText(Localization::Format(Localization::GetTranslation("Generic_Level"), {"3"}));
  ASSERT_EQ(level.text(), "Уровень 3");
  for (const auto& run : level.shaped().runs) EXPECT_TRUE(EndsWith(FacePath(run.face), "DejaVuSans.ttf"));
  // Carries the check through to drawing: the screen has to produce geometry at this size, not
  // only shaped text.
  const engine::UiDrawList* list = engine::UiSystem::Of(engine).BuildDrawList(1920, 1080);
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(list->vertices.empty());

  // The language changes: every label is translated again, in the base face.
  Localization::forcedLanguage = "EN";
  // TranslateAll reaches the screen that is already running, so its code, texts and fonts change
  // without rebuilding it or ticking the engine.
  Localization::TranslateAll();
  EXPECT_EQ(t._lKode, "EN");
  for (std::string_view key : Translation::kKeys) {
    SCOPED_TRACE(std::string(key));
    engine::Label& label = LabelOf(key);
    EXPECT_EQ(label.text(), Localization::GetTranslation(key, "EN"));
    EXPECT_EQ(label.font(), t._baseFont);
    EXPECT_EQ(label.shaped().runs.front().face, t._baseFont->face());
  }
  EXPECT_EQ(LabelOf("Generic_Play").text(), "Play");

  // And back to Russian through the debug key handler.
  Localization::forcedLanguage = "RU";
  // Going back is a case of its own: a switch that only ever moved to the base font would pass the
  // English part and fail here.
  Localization::TranslateAll();
  EXPECT_EQ(LabelOf("Generic_Play").font(), t._rusFont);
  EXPECT_EQ(LabelOf("Generic_Play").text(), Localization::GetTranslation("Generic_Play", "RU"));
}

TEST_F(TranslationTest, OtherLanguagesUseTheBaseFontAndMixedScriptsStillFindTheirFaces) {
  struct Case {
    L language;
    const char* code;
  };
  const Case cases[] = {{L::English, "EN"}, {L::German, "DE"}, {L::Japanese, "JA"}, {L::Hebrew, "HE"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // Resetting first makes the service ask for the system language again; otherwise the language
    // settled in the case before would stay in use.
    Localization::Reset();
    system = c.language;
    engine::GameObject& go = engine.CreateGameObject("label");
    auto& label = go.AddComponent<engine::Label>();
    Translation& t = go.AddComponent<Translation>();
    t.Generic_Play.push_back(&label);
    // The label was added to the array before this frame, so the component finds it when it
    // starts.
    engine.Tick(kDt);  // start
    EXPECT_EQ(t._lKode, c.code);
    EXPECT_EQ(label.text(), Localization::GetTranslation("Generic_Play", c.code));
    EXPECT_EQ(label.font(), t._baseFont);
    // Letters the base face lacks (kana, Hebrew) still come from the chain.
    const engine::ShapedText& shaped = label.shaped();
    ASSERT_FALSE(shaped.runs.empty());
    // A run is a stretch of text drawn with one face. The check looks up the run's first character
    // in that face, so Japanese and Hebrew pass only if a face with the right letters was picked,
    // though the label's font is still the base one.
    for (const auto& run : shaped.runs)
      EXPECT_TRUE(engine::FontLibrary::Shared().Face(run.face, false).HasGlyph(shaped.rich.chars[run.start]));
    // The object is removed and a frame is run before the next case creates another one with the
    // same name.
    engine.Destroy(go);
    engine.Tick(kDt);
  }
}

TEST_F(TranslationTest, DestroyedOrUnsetLabelsAreSkippedAndDestroyedScreensStopListening) {
  system = L::Russian;
  Translation& t = BuildScreen();
  // The label goes, but its entry stays in the Translation's array. The line below adds the other
  // kind of dead entry, a reference that was never set.
  engine.Destroy(*engine.Find("Generic_Play"));
  t.Generic_Ok.push_back(engine::Ref<engine::Label>());
  engine.Tick(kDt);
  Localization::forcedLanguage = "EN";
  Localization::TranslateAll();  // must not touch the gone label
  // Generic_Ok now holds a live label and an empty reference. The live one must still be
  // translated, so a bad entry may be skipped but must not spoil its array.
  EXPECT_EQ(LabelOf("Generic_Ok").text(), "OK");

  // Destroying the screen takes its Translation along, which must then no longer be called. The
  // TranslateAll below has no result to compare, so the test passes by getting through it.
  engine.Destroy(*engine.Find("Screen"));
  engine.Tick(kDt);
  Localization::forcedLanguage = "RU";
  Localization::TranslateAll();  // the screen is gone: nothing to call
  SUCCEED();
}

}  // namespace
}  // namespace cubedig
