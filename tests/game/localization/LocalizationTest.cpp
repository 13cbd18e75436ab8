/*
 * Tests the localization service from sheet parsing up to labels on screen. Most tests mount a
 * small sheet built in memory, while a few let the service load the shipped one on first use. The
 * language comes from a forced code if there is one, otherwise from a replaceable system source,
 * and a code the sheet lacks falls back to English. That state is static and outlives a test, so
 * the fixture resets it before and after each one. The last two tests run an engine, where
 * Translator components copy the current text into labels and the debugger steps through the
 * sheet's languages.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Label.h"
#include "game/localization/Localization.h"
#include "game/localization/LocalizationDebugger.h"
#include "game/localization/LocalizationLanguageCode.h"
#include "game/localization/LocalizationSheetLoader.h"
#include "game/localization/Translator.h"
#include "game/foundation/PlatformPrefs.h"
#include "tests/game/foundation/TempDataDir.h"

namespace cubedig {
namespace {

using L = engine::SystemLanguage;

// Builds a set with one sheet version and selects it. Each row lists its translations in the order
// of `codes`, so with {"EN", "pt"} the second text of a row is the Portuguese one.
LocalizationData Sheet(std::vector<std::string> codes, std::vector<LocalizationRow> rows) {
  LocalizationData d;
  d.selectedSheetIndex = 0;
  d.sheetVersions.push_back({"Test", std::move(codes), std::move(rows)});
  return d;
}

// The service holds its state in statics, so the fixture clears whatever an earlier test left and
// puts the defaults back afterwards. Tests that mount no sheet read the shipped one.
class LocalizationTest : public ::testing::Test {
 protected:
  LocalizationTest() {
    engine::Log::SetQuiet(true);
    Localization::Reset();
    Localization::SetDebugToolsEnabled(false);
    // The lambda reads `system` when the service asks, not now, so a test can still choose its
    // system language by assigning the member before the first lookup.
    Localization::SetSystemLanguageSource([this] { return system; });
  }
  // The language source captures `this` and has to be replaced before the fixture goes away, or a
  // later lookup would read a dead object. The empty sheet path undoes the test that points at a
  // missing file.
  ~LocalizationTest() override {
    Localization::Reset();
    Localization::SetSheetPath({});
    Localization::SetSystemLanguageSource({});
  }
  L system = L::English;
  // The player's saved language is read on first use: never the machine's.
  testing::TempDataDir data;
};

TEST_F(LocalizationTest, SystemLanguageMapping) {
  // Plain Chinese shares ZH-CN with the simplified form. Dutch and Unknown have no code of their
  // own and end at EN, the same result as English itself.
  const std::pair<L, const char*> cases[] = {
      {L::Arabic, "AR"},     {L::Chinese, "ZH-CN"},   {L::ChineseSimplified, "ZH-CN"},
      {L::ChineseTraditional, "ZH-TW"}, {L::French, "FR"}, {L::German, "DE"}, {L::Hebrew, "HE"},
      {L::Indonesian, "ID"}, {L::Italian, "IT"},      {L::Japanese, "JA"},    {L::Korean, "KO"},
      {L::Portuguese, "PT"}, {L::Russian, "RU"},      {L::Spanish, "ES"},     {L::Thai, "TH"},
      {L::English, "EN"},    {L::Dutch, "EN"},        {L::Unknown, "EN"},
  };
  for (const auto& [lang, code] : cases)
    EXPECT_EQ(LocalizationLanguageCode::SystemLanguageToLanguageCode(lang), code) << code;
}

TEST_F(LocalizationTest, PicksTheSystemLanguageOrFallsBackToEnglishWithTheError) {
  // The system language must be set before the service settles on one. Codes are compared in upper
  // case, which is why the header "pt" matches Portuguese.
  system = L::Portuguese;
  Localization::Mount(Sheet({"EN", "pt"}, {{"Generic_Play", {"Play", "Jogar"}}}));
  EXPECT_EQ(Localization::LanguageCode(), "PT") << "a header \"pt\" is stored as \"PT\"";
  EXPECT_EQ(Localization::GetTranslation("Generic_Play"), "Jogar");
  // A code passed as the second argument overrides the current language for that one lookup.
  EXPECT_EQ(Localization::GetTranslation("Generic_Play", "EN"), "Play");

  // Without the reset the language picked above would remain. The capture starts before the mount
  // so that it sees the error whether mounting or the first question about the language raises it.
  Localization::Reset();
  engine::LogCapture log;
  Localization::Mount(Sheet({"EN", "FR"}, {{"Generic_Play", {"Play", "Jouer"}}}));
  EXPECT_EQ(Localization::LanguageCode(), "EN");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "PT is not defined in the localization registry. Switching to English as default."));
}

TEST_F(LocalizationTest, MissingKeyLogsAndIsEmpty) {
  Localization::Mount(Sheet({"EN"}, {{"Generic_Play", {"Play"}}}));
  engine::LogCapture log;
  // Keys are case-sensitive, unlike language codes: "generic_play" misses although "Generic_Play"
  // is in the sheet. A miss gives an empty string and an error that names the key.
  EXPECT_EQ(Localization::GetTranslation("generic_play"), "");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Key: <color=cyan>generic_play</color> doesn't exist."));
  EXPECT_FALSE(Localization::KeyExist("generic_play"));
  EXPECT_TRUE(Localization::KeyExist("Generic_Play"));
}

TEST_F(LocalizationTest, RepeatedKeyOrCodeIsRefusedClearly) {
  struct Case {
    LocalizationData data;
    const char* reason;
  };
  // Rows and columns are counted from 1 in the messages, without the header row or the key column.
  // In the first sheet the keys run A, B, A, hence rows 1 and 3. In the second, "en" becomes "EN"
  // once upper-cased and collides with column 1.
  const Case cases[] = {
      {Sheet({"EN", "FR"}, {{"A", {"a", "a"}}, {"B", {"b", "b"}}, {"A", {"c", "c"}}}),
       "Localization sheet 'Test' has the key 'A' twice (rows 1 and 3)"},
      {Sheet({"EN", "en"}, {{"A", {"a", "a"}}}),
       "Localization sheet 'Test' has the language code 'EN' twice (columns 1 and 2)"},
  };
  // A refused sheet is not used in part: the language is EN and even a key that stood in it
  // translates to nothing. The reset keeps one case from leaning on the set or the language of the
  // case before.
  for (const auto& c : cases) {
    Localization::Reset();
    engine::LogCapture log;
    Localization::Mount(c.data);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.reason)) << c.reason;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No valid Localization dataset could be load."));
    EXPECT_EQ(Localization::LanguageCode(), "EN");
    EXPECT_EQ(Localization::GetTranslation("A"), "");
  }
}

TEST_F(LocalizationTest, MissingOrMalformedSheetFileSaysWhereAndWhy) {
  engine::LogCapture log;
  // The path is static too, and the fixture's destructor clears it. No sheet is mounted here, so
  // the lookup below has to load from this path, and two errors follow: the general one and the
  // one with the path and the system's reason.
  Localization::SetSheetPath("/nonexistent/LocData.tsv");
  EXPECT_EQ(Localization::GetTranslation("Generic_Play"), "");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No valid Localization dataset could be load."));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "Localization: /nonexistent/LocData.tsv: cannot open (No such file or directory)"));

  LocalizationSheet sheet;
  std::string error;
  EXPECT_FALSE(ParseLocalizationSheet("Key\tEN\tFR\nA\tonly one\n", "s", sheet, error));
  EXPECT_EQ(error, "line 2: expected 3 cells, found 2");
  EXPECT_FALSE(ParseLocalizationSheet("EN\tFR\n", "s", sheet, error));
  EXPECT_NE(error.find("line 1"), std::string::npos);
  // The parser receives a backslash followed by q, which is not an escape it knows. It refuses the
  // sheet instead of keeping the characters as they are.
  EXPECT_FALSE(ParseLocalizationSheet("Key\tEN\nA\tbad\\q\n", "s", sheet, error));
  EXPECT_NE(error.find("bad escape"), std::string::npos);
  // Comment lines, blank lines and a carriage return at the end of a line are all accepted. The
  // cell holds the written escapes for tab, newline and backslash, which turn into the three real
  // characters; the wrong header width or a leftover return would show up in the comparison.
  ASSERT_TRUE(ParseLocalizationSheet("# c\n\nKey\tEN\r\nA\tx\\ty\\nz\\\\\n", "s", sheet, error)) << error;
  EXPECT_EQ(sheet.translationRows[0].translations[0], "x\ty\nz\\");
}

// The start-up check refuses a sheet the game could not show texts from,
// and names the file and the reason.
TEST(LocalizationSheetCheck, DamagedSheetsAreRefusedWithTheirReason) {
  // This test stands outside the fixture and works on real files. The content directory variable
  // set below makes the check look for its sheet in this temporary folder.
  testing::TempDataDir dir;
  const std::string sheet = dir.path() + "/localization/LocData.tsv";
  // Each case damages the sheet in one way and names a fragment the error has to contain. The byte
  // 0xFF never occurs in UTF-8, so the second case fails whatever follows it. In the column case
  // the header gives 2 cells and the row has 3.
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;  // empty with `folder`: a directory in its place
    bool folder;
    const char* reason;
  } cases[] = {
      {"empty", {}, false, "no header line"},
      {"random bytes", {0xFF, 0xFE, 0x00, 0x13, 0x88}, false, "not valid UTF-8"},
      {"header only", {'K', 'e', 'y', '\t', 'E', 'N', '\n'}, false, "no translations"},
      {"duplicate key", {'K', 'e', 'y', '\t', 'E', 'N', '\n', 'A', '\t', 'x', '\n', 'A', '\t', 'y', '\n'}, false,
       "the key 'A' twice"},
      {"wrong column count", {'K', 'e', 'y', '\t', 'E', 'N', '\n', 'A', '\t', 'x', '\t', 'y', '\n'}, false,
       "expected 2 cells, found 3"},
      {"a directory", {}, true, "a directory, not a file"},
  };
  ::setenv("CUBEDIG_CONTENT_DIR", dir.path().c_str(), 1);
  for (const auto& c : cases) {
    // The previous case may have left a file or a directory at this path, and either would get in
    // the way of the other kind. remove_all takes both and does not mind if nothing is there.
    std::filesystem::remove_all(sheet);
    if (c.folder) std::filesystem::create_directories(sheet);
    else testing::TempDataDir::WriteFile(sheet, c.bytes);
    // A fresh string for each case, so that a message left from the case before cannot satisfy the
    // searches below.
    std::string error;
    EXPECT_FALSE(CheckLocalizationSheet(error)) << c.name;
    EXPECT_NE(error.find(sheet), std::string::npos) << c.name << ": " << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
  // The last damage is having no sheet at all, which must be reported as missing and not as empty.
  std::filesystem::remove_all(sheet);
  std::string error;
  EXPECT_FALSE(CheckLocalizationSheet(error));
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;
  ::unsetenv("CUBEDIG_CONTENT_DIR");
  // With the variable gone the check turns to the default content directory, so this also guards
  // the sheet that ships. The string still holds the earlier error, but it is printed only if the
  // check fails.
  EXPECT_TRUE(CheckLocalizationSheet(error)) << "the shipped sheet: " << error;
}

TEST_F(LocalizationTest, RightToLeftIsHebrewOnly) {
  // Arabic has a column and is translated as usual, yet the right-to-left question is answered yes
  // for HE alone. Adding AR to that rule would change this test.
  Localization::Mount(Sheet({"EN", "HE", "AR"}, {{"A", {"a", "א", "ا"}}}));
  Localization::forcedLanguage = "HE";
  EXPECT_TRUE(Localization::IsRightToLeftLanguage());
  Localization::forcedLanguage = "AR";
  EXPECT_FALSE(Localization::IsRightToLeftLanguage());
  EXPECT_EQ(Localization::GetTranslation("A"), "ا");
}

TEST_F(LocalizationTest, RoughLengthAndLongestString) {
  // Characters carry weights instead of counting as one each: M is 4, i and l are 1, a and b are
  // 2. "Mil" therefore comes to 6 and "ab" to 4.
  EXPECT_EQ(Localization::GetRoughLength("Mil"), 4 + 1 + 1);
  EXPECT_EQ(Localization::GetRoughLength("ab"), 4);
  EXPECT_EQ(Localization::GetRoughLength(""), 0);
  // "WW" (8) beats "abc" (6); the later "abcd" (8) only ties and does not replace it.
  Localization::Mount(Sheet({"EN", "FR", "DE"}, {{"K", {"abc", "WW", "abcd"}}, {"E", {"", "", ""}}}));
  // The candidates are the key's texts in all languages, taken in column order, and only a
  // strictly greater length replaces the best so far. If every text is empty the result is empty
  // as well.
  EXPECT_EQ(Localization::GetLongestString("K"), "WW");
  EXPECT_EQ(Localization::GetLongestString("E"), "");
}

TEST_F(LocalizationTest, RoughLengthCountsCharactersNotBytes) {
  struct Case {
    const char* word;
    int length;
  };
  // The expected values hold only if the text is walked by UTF-8 character: six Cyrillic letters
  // at 2 each give 12, where their twelve bytes would give 24.
  const Case cases[] = {
      {"Mil", 6},          // 4 + 1 + 1
      {"プレイ", 6},        // three characters of three bytes each
      {"Играть", 12},      // six two-byte characters
      {"שחק", 6},
      {"Mé", 6},           // 4 + an accented letter counted once
      {"🎮", 2},           // four bytes, one character
  };
  for (const Case& c : cases) EXPECT_EQ(Localization::GetRoughLength(c.word), c.length) << c.word;
  // By bytes the Japanese text (18) would beat the wider English one.
  Localization::Mount(Sheet({"EN", "JA"}, {{"K", {"Play it", "プレイ"}}}));
  EXPECT_EQ(Localization::GetLongestString("K"), "Play it");
}

TEST_F(LocalizationTest, ChoosingALanguageSavesItAndTheNextLaunchReadsIt) {
  // No sheet is mounted, so the shipped one supplies the columns that ChooseLanguage checks a code
  // against.
  system = L::Spanish;
  EXPECT_EQ(Localization::LanguageCode(), "ES");
  EXPECT_TRUE(Localization::ChooseLanguage("KO"));
  EXPECT_EQ(Localization::LanguageCode(), "KO");
  EXPECT_EQ(PlatformPrefs::GetString(Localization::kForcedLanguageKey), "KO");
  // A refused code changes neither the language in use nor the saved one, as the next two lines
  // confirm.
  EXPECT_FALSE(Localization::ChooseLanguage("XX")) << "not a column of the sheet";
  EXPECT_EQ(Localization::LanguageCode(), "KO");
  EXPECT_EQ(PlatformPrefs::GetString(Localization::kForcedLanguageKey), "KO");

  // Reset drops what is in memory but not the saved preference in the temporary data folder, so it
  // can stand in for a restart. The system's own code is still reported as ES beside the chosen
  // KO.
  Localization::Reset();  // the next launch
  EXPECT_EQ(Localization::LanguageCode(), "KO");
  EXPECT_EQ(Localization::SystemLanguageCode(), "ES");
  EXPECT_TRUE(Localization::ChooseLanguage(""));  // back to the system's
  Localization::Reset();
  EXPECT_EQ(Localization::LanguageCode(), "ES");
  // The default "unset" tells a missing entry from an empty one: getting "" back shows that
  // choosing the system language stores an empty string.
  EXPECT_EQ(PlatformPrefs::GetString(Localization::kForcedLanguageKey, "unset"), "");
}

TEST_F(LocalizationTest, DisposeFreesTheSetAndALaterUseLoadsItAgain) {
  // The explicit FR column is read although the system language is English. The same lookup after
  // Dispose has to load the sheet again, since nothing is mounted by hand.
  EXPECT_EQ(Localization::GetTranslation("Generic_Play", "FR"), "Jouer");
  Localization::Dispose();
  Localization::Dispose();  // twice is harmless
  EXPECT_EQ(Localization::GetTranslation("Generic_Play", "FR"), "Jouer");
}

TEST_F(LocalizationTest, FormatAndTheShippedSheet) {
  EXPECT_EQ(Localization::Format("Level {0}", {"12"}), "Level 12");
  // Arguments are placed by index, so {1}/{0} with a and b gives b/a. {2} has no argument and {x}
  // is not a number, and both stay in the text as written.
  EXPECT_EQ(Localization::Format("{1}/{0} {2} {x}", {"a", "b"}), "b/a {2} {x}");
  // Capturing starts before the first use of the sheet, so the load itself must be silent too.
  engine::LogCapture log;
  system = L::German;
  EXPECT_EQ(Localization::LanguageCode(), "DE");
  // The streamed message is evaluated only when the expectation fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
  EXPECT_EQ(Localization::Format(Localization::GetTranslation("Generic_Level"), {"7"}), "Level 7");
  // The order matters as well as the content: it is the column order of the shipped sheet.
  const std::vector<std::string> expectedCodes = {"EN", "ES", "ZH-CN", "ZH-TW", "TH", "AR", "FR", "DE",
                                                  "HE", "ID", "IT", "JA", "KO", "PT", "RU"};
  EXPECT_EQ(Localization::LanguageCodes(), expectedCodes);
  const char* keys[] = {"Generic_NoThanks", "Generic_Play", "Generic_Back", "Generic_OutOfFuel",
                        "Generic_LevelCompleted", "Generic_Free", "Generic_Skins", "Generic_Upgrades",
                        "Generic_Max", "Generic_Unlocked", "Generic_New", "Generic_FillTank", "NoInternetPopup",
                        "Options_PrivacyPolicy", "Increment_Length", "Increment_Fuel", "Increment_Power",
                        "Increment_Size", "RocketLauncher", "BonusLevel_Header", "BonusLevel_Go",
                        "BonusLevel_Description", "SkinUnlockedPopup_Header", "SkinUnlockedPopup_Select",
                        "CashBoost", "DrillBoost", "Generic_Ok", "Generic_Level", "Mission_LevelComplete",
                        "Mission_UpgradeLength", "Mission_PlayDays", "Mission_MakeMoney"};
  // Every key is checked in every language, so a text added for English alone fails here with its
  // key and code.
  for (const char* key : keys)
    for (const auto& code : expectedCodes) {
      const std::string t = Localization::GetTranslation(key, code);
      EXPECT_FALSE(t.empty()) << key << " " << code;
      // Format puts the level number at {0}. A translation that lost the marker would show no
      // number and raise no error.
      if (std::string(key) == "Generic_Level") {
        EXPECT_NE(t.find("{0}"), std::string::npos) << code;
      }
      // rfind with position 0 is a prefix test. Mission texts take two values, so both markers
      // must be present, in whatever order the language needs.
      if (std::string(key).rfind("Mission_", 0) == 0) {
        EXPECT_NE(t.find("{0}"), std::string::npos) << key << " " << code;
        EXPECT_NE(t.find("{1}"), std::string::npos) << key << " " << code;
      }
    }
}

TEST_F(LocalizationTest, TranslatorsFollowTheLanguageAndTheDebugger) {
  // The fixture switches the debug tools off, and this test needs the debugger that Localization
  // hands out while they are on.
  Localization::SetDebugToolsEnabled(true);
  Localization::Mount(Sheet({"EN", "HE", "RU"}, {{"Generic_Play", {"Play", "שחק", "Играть"}},
                                                  {"Long", {"Mmm", "ab", "abcdefgh"}}}));
  engine::Engine engine;
  engine.RegisterScene("S", [](engine::Scene& s) {
    engine::Engine& e = s.engine();
    e.BuildTree([&] {
      auto& go = e.CreateGameObject("label");
      go.AddComponent<engine::Label>().SetAlignment(engine::TextAlignment::Left);
      go.AddComponent<Translator>().key = "Generic_Play";
      auto& centred = e.CreateGameObject("centred");
      centred.AddComponent<engine::Label>().SetAlignment(engine::TextAlignment::Top);
      centred.AddComponent<Translator>().key = "Generic_Play";
    });
  });
  engine.LoadSceneImmediate("S");
  // The first frame starts the Translators, which fill in the text of their labels.
  engine.Tick(1.0f / 60.0f);
  auto* label = engine.Find("label")->GetComponent<engine::Label>();
  auto* centred = engine.Find("centred")->GetComponent<engine::Label>();
  auto* translator = engine.Find("label")->GetComponent<Translator>();
  EXPECT_EQ(label->text(), "Play");
  LocalizationDebugger* debugger = Localization::Debugger();
  ASSERT_NE(debugger, nullptr);
  // The debugger keeps its own position, which does not start from the current language: the first
  // step lands on column 0 although English is already showing.
  debugger->NextLanguage();  // index 0: EN
  debugger->NextLanguage();  // HE
  EXPECT_EQ(Localization::forcedLanguage, "HE");
  EXPECT_EQ(label->text(), "שחק");
  // A switch to Hebrew lays every translated label out right to left at
  // once; a second call changes nothing; a centred one stays centred.
  EXPECT_EQ(label->alignment(), engine::TextAlignment::Right);
  // Direction and alignment are separate: the centred label keeps its Top alignment but its text
  // still runs right to left.
  EXPECT_TRUE(label->isRightToLeftText());
  translator->UpdateRightToLeft();
  EXPECT_EQ(label->alignment(), engine::TextAlignment::Right);
  EXPECT_EQ(centred->alignment(), engine::TextAlignment::Top);
  EXPECT_TRUE(centred->isRightToLeftText());
  debugger->NextLanguage();  // RU
  // Leaving Hebrew has to bring back the alignment the label was given at first, not just mirror
  // whatever it has now.
  translator->UpdateRightToLeft();
  EXPECT_EQ(label->text(), "Играть");
  EXPECT_EQ(label->alignment(), engine::TextAlignment::Left);
  EXPECT_FALSE(label->isRightToLeftText());
  EXPECT_FALSE(centred->isRightToLeftText());
  debugger->EnableLongestStringMode();
  EXPECT_EQ(Localization::GetTranslation("Long", "EN"), "abcdefgh") << "whatever the language";
  // L and O come from the keyboard, through the engine's input.
  engine::InputSystem& input = engine.AddSystem<engine::InputSystem>();
  // The press is only queued here and takes effect in the next Tick. RU is the last of three
  // columns, so the step wraps to EN, and stepping also ends the longest-text mode.
  input.virtualInput().PressKey('L');
  engine.Tick(1.0f / 60.0f);
  EXPECT_FALSE(debugger->longestStringModeEnabled);
  EXPECT_EQ(Localization::forcedLanguage, "EN") << "wrapped around";
  EXPECT_EQ(label->text(), "Play");
}

TEST_F(LocalizationTest, DebuggerKeysActOncePerPress) {
  Localization::SetDebugToolsEnabled(true);
  Localization::Mount(Sheet({"EN", "FR", "RU"}, {{"Generic_Play", {"Play", "Jouer", "Играть"}},
                                                  {"Long", {"Mmm", "ab", "abcdefgh"}}}));
  engine::Engine engine;
  engine::InputSystem& input = engine.AddSystem<engine::InputSystem>();
  engine.RegisterScene("S", [](engine::Scene& s) {
    engine::Engine& e = s.engine();
    e.BuildTree([&] {
      auto& go = e.CreateGameObject("label");
      go.AddComponent<engine::Label>();
      go.AddComponent<Translator>().key = "Long";
    });
  });
  engine.LoadSceneImmediate("S");
  engine.Tick(1.0f / 60.0f);
  auto* label = engine.Find("label")->GetComponent<engine::Label>();
  ASSERT_NE(Localization::Debugger(), nullptr);
  const LocalizationDebugger& debugger = *Localization::Debugger();
  // Key presses go through the virtual input, so the debugger meets them in a frame like real
  // ones.
  engine::VirtualInput& keys = input.virtualInput();

  struct Step {
    const char* what;
    char key;        // 0: no key this frame
    bool hold;       // held down over the following frames instead of pressed
    const char* forced;
    bool longest;
    const char* text;
  };
  // The steps build on each other and must stay in this order. Lower-case 'l' counts as the same
  // key. In the step to RU the text does not change, because RU's own text is also the longest
  // one, so only the `longest` column shows that the mode went off.
  const Step steps[] = {
      {"nothing pressed", 0, false, "", false, "Mmm"},
      {"L: the first language", 'L', false, "EN", false, "Mmm"},
      {"L again: the next one", 'l', false, "FR", false, "ab"},
      {"O: the longest text of every key", 'O', false, "FR", true, "abcdefgh"},
      {"L: the mode goes off", 'L', true, "RU", false, "abcdefgh"},
      {"L still held: no second step", 0, false, "RU", false, "abcdefgh"},
  };
  // A held key stays down into the next step, which proves that holding does not repeat. A pressed
  // key gets one extra frame to come up, so that the next press of the same letter counts as a new
  // one.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.key && step.hold) keys.HoldKey(step.key, true);
    else if (step.key) keys.PressKey(step.key);
    engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(Localization::forcedLanguage, step.forced);
    EXPECT_EQ(debugger.longestStringModeEnabled, step.longest);
    EXPECT_EQ(label->text(), step.text);
    if (step.key && !step.hold) {
      engine.Tick(1.0f / 60.0f);  // the key comes up: nothing more happens
      EXPECT_EQ(Localization::forcedLanguage, step.forced);
      EXPECT_EQ(debugger.longestStringModeEnabled, step.longest);
    }
  }
  // Other keys and actions leave it alone.
  keys.ReleaseAll();
  // The L held since the table has just been released, so a change after this frame could only
  // come from K or the Action input.
  keys.PressKey('K');
  keys.Press(engine::InputAction::Action);
  engine.Tick(1.0f / 60.0f);
  EXPECT_EQ(Localization::forcedLanguage, "RU");
}

}  // namespace
}  // namespace cubedig
