// The title and the game scenes in other languages: every text they show
// comes from the translation sheet, which has it in all fifteen languages;
// the settings panel's Language entry (controller and mouse) relabels what
// is already on screen, hidden screens and Translation screens included,
// is saved and comes back on the next launch; Hebrew reads right to left.
//
// The system language is set through Localization::SetSystemLanguageSource,
// so these tests do not depend on the machine's LANG.

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputActions.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "engine/uibridge/InterfaceBridge.h"
#include "game/inventory/ItemCatalogue.h"
#include "game/ui/ButtonWithIcon.h"
#include "game/flow/FinishScreen.h"
#include "game/flow/GameManager.h"
#include "game/flow/StartMenu.h"
#include "game/economy/UIManager.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/localization/Localization.h"
#include "game/localization/Translation.h"
#include "game/localization/Translator.h"
#include "game/scenes/CityBuilderScene.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/MainMenuScene.h"
#include "game/shell/SettingsPanel.h"
#include "tests/game/foundation/TempDataDir.h"

namespace cubedig {
namespace {

namespace A = engine::InputAction;
using L = engine::SystemLanguage;

class LocalizedScenesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Preloader::ResetFeatureConfiguration();
    engine::Log::SetQuiet(true);
    Localization::Reset();
    Localization::SetDebugToolsEnabled(false);
    Localization::SetSystemLanguageSource([this] { return system; });
    std::string error;
    ASSERT_TRUE(LoadGamePlayContent(*content, error)) << error;
    input = &e.AddSystem<engine::InputSystem>();
    e.AddSystem<engine::AudioSystem>();
    e.AddSystem<engine::PhysicsSystem>();
    renderer = engine::Renderer::Install(e, {});
    engine::InstallInterfaceBridge(e, renderer, nullptr);
    StartMenu::firstInit = false;
    RegisterMainMenuScene(e);
    RegisterGamePlayScene(e, content);
    std::string cityError;
    ASSERT_GE(RegisterCityBuilderScene(e, cityError), 0) << cityError;
  }
  void TearDown() override {
    e.Shutdown();
    Localization::Reset();
    Localization::SetSystemLanguageSource({});
    Preloader::ResetFeatureConfiguration();
  }
  void Load(const char* scene) {
    e.LoadSceneImmediate(scene);
    Frames(3);
  }
  void Frames(int n) { e.RunFrames(n, 1.0f / 60.0f); }
  void Press(int action) {
    input->virtualInput().Press(action);
    Frames(2);
  }

  // The label at the end of a path of object names ("Card/LevelText"),
  // active or not.
  engine::Label* LabelAt(const std::string& path) {
    for (engine::Label* label : e.FindObjectsOfType<engine::Label>(true)) {
      std::string tail;
      for (engine::Transform* t = &label->transform(); t; t = t->parent()) {
        tail = tail.empty() ? t->gameObject().name() : t->gameObject().name() + "/" + tail;
        if (tail == path) return label;
      }
    }
    return nullptr;
  }
  std::string TextAt(const std::string& path) {
    engine::Label* label = LabelAt(path);
    return label ? label->text() : "<no label " + path + ">";
  }

  // Labels a Translation of the scene fills, by key.
  std::vector<std::pair<std::string, engine::Label*>> TranslationLabels() {
    std::vector<std::pair<std::string, engine::Label*>> out;
    for (Translation* t : e.FindObjectsOfType<Translation>(true))
      for (std::string_view key : Translation::kKeys)
        for (const auto& ref : *t->LabelsFor(key))
          if (ref) out.emplace_back(std::string(key), ref.Get());
    return out;
  }

  // What a player opens in each scene, so that the texts set on the way
  // (the settings' values, the machine list, the finish screen) are there.
  void OpenTheScreens(const char* scene) {
    if (std::string(scene) == "CityBuilder") return;
    if (std::string(scene) == "MainMenu") {
      SettingsPanel* panel = e.FindObjectOfType<SettingsPanel>();
      panel->Setup(true);
      Frames(2);
      return;
    }
    UIManager* ui = UIManager::Instance();
    ui->upgradesBtn->Press();  // the machine list
    Frames(3);
    e.FindObjectOfType<FinishScreen>(true)->Setup(2, 150);
    Frames(2);
  }

  // Presses the focused settings entry until the language is `code`.
  void ChooseWithTheController(const std::string& code) {
    for (int i = 0; i < 20 && Localization::forcedLanguage != code; ++i) Press(A::Action);
    ASSERT_EQ(Localization::forcedLanguage, code);
  }

  // The point of the screen (top-left pixels) where a click lands on `go`.
  bool PointOn(engine::GameObject& go, engine::Vec2& out) {
    engine::UiSystem& ui = engine::UiSystem::Of(e);
    for (float y = 10; y < 1080; y += 20)
      for (float x = 10; x < 1920; x += 20)
        for (engine::GameObject* hit = ui.Raycast({x, y}); hit; hit = hit->transform().parent()
                                                                       ? &hit->transform().parent()->gameObject()
                                                                       : nullptr)
          if (hit == &go) {
            out = {x, y};
            return true;
          }
    return false;
  }

  L system = L::English;
  testing::TempDataDir data;
  std::shared_ptr<GamePlayContent> content = std::make_shared<GamePlayContent>();
  engine::Engine e{5};
  engine::InputSystem* input = nullptr;
  engine::Renderer* renderer = nullptr;
};

TEST_F(LocalizedScenesTest, EveryKeyTheScreensUseHasATextInAllFifteenLanguages) {
  engine::LogCapture log;
  std::set<std::string> keys;
  for (const char* scene : {"MainMenu", "GamePlay", "CityBuilder"}) {
    SCOPED_TRACE(scene);
    Load(scene);
    OpenTheScreens(scene);
    for (Translator* t : e.FindObjectsOfType<Translator>(true))
      if (!t->key.empty()) keys.insert(t->key);
    for (const auto& [key, label] : TranslationLabels()) keys.insert(key);
  }
  // The world labels (the selling zone's sign, the field pickups) and the
  // catalogue's names.
  keys.insert({"Pickup_Fuel", "Pickup_Power", "Shop_Selected", "Shop_Owned", "Sell_Sign"});
  // The city's texts set from code (the panel, the yields).
  keys.insert({"City_Upgrade", "City_Unlock", "City_Maxed", "City_PerHourGem", "City_PerHourCash"});
  for (const ItemRef& item : ItemCatalogue::Default()) keys.insert("Item_" + item->ID);
  EXPECT_GT(keys.size(), 60u) << "the scenes were built with their texts";

  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(Localization::KeyExist(key));
    const std::string english = Localization::GetTranslation(key, "EN");
    for (const std::string& code : Localization::LanguageCodes()) {
      const std::string text = Localization::GetTranslation(key, code);
      EXPECT_FALSE(text.empty()) << code;
      // A value the English text shows must show in every language.
      for (const char* slot : {"{0}", "{1}"})
        EXPECT_EQ(text.find(slot) == std::string::npos, english.find(slot) == std::string::npos) << code << " " << slot;
    }
  }
  for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("doesn't exist"), std::string::npos) << line.text;
}

TEST_F(LocalizedScenesTest, NoWordOnTheScreensBypassesTheSheet) {
  // Words are two letters or more; markup and numbers with units ("1.2k$",
  // "X1", "1920x1080") are not words. The game's name and the pause sign
  // stay as they are.
  const std::regex word("[A-Za-z]{2,}");
  const std::regex markup("<[^>]*>");
  for (const char* scene : {"MainMenu", "GamePlay"}) {
    SCOPED_TRACE(scene);
    Load(scene);
    OpenTheScreens(scene);
    std::set<const engine::Label*> filled;
    for (const auto& [key, label] : TranslationLabels()) filled.insert(label);
    for (engine::Label* label : e.FindObjectsOfType<engine::Label>(true)) {
      const std::string text = std::regex_replace(label->text(), markup, "");
      if (!std::regex_search(text, word) || text == "cubedig" || text == "II" || filled.count(label)) continue;
      const Translator* t = label->gameObject().GetComponent<Translator>();
      EXPECT_TRUE(t && !t->key.empty()) << label->gameObject().name() << " shows \"" << text << "\" untranslated";
    }
  }
}

TEST_F(LocalizedScenesTest, TheLanguageEntryRelabelsEverythingOnScreenAndHebrewReadsRightToLeft) {
  Load("GamePlay");
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  FinishScreen* finish = e.FindObjectOfType<FinishScreen>(true);
  finish->Setup(4, 80);  // up, then hidden behind the pause menu
  Frames(1);
  finish->gameObject().SetActive(false);
  EXPECT_EQ(TextAt("PlayButton/Label"), "Play") << "filled by the shop's Translation";
  EXPECT_EQ(TextAt("Progress/LevelText"), "Level 1");
  EXPECT_EQ(TextAt("FinishScreen/Card/LevelText"), "Level 4");

  // The pause menu's settings, by controller: down to Language, then press.
  SettingsPanel* panel = e.FindObjectOfType<SettingsPanel>();
  ASSERT_NE(panel, nullptr);
  panel->Setup(false);
  Frames(2);
  for (int i = 0; i < 5; ++i) Press(A::Down);
  ASSERT_EQ(panel->btns[static_cast<size_t>(panel->BtnIndex())]->gameObject().name(), "Language");
  EXPECT_EQ(panel->languageTxt->text(), "System (English)");
  ChooseWithTheController("JA");
  EXPECT_EQ(PlatformPrefs::GetString(Localization::kForcedLanguageKey), "JA");

  // Already on screen: the panel itself and its values.
  EXPECT_EQ(TextAt("Settings/SettingsPanel/Card/Title"), "設定");
  EXPECT_EQ(panel->languageTxt->text(), "日本語");
  EXPECT_EQ(panel->sfxTxt->text(), "オン");
  // Hidden: the shop's Translation, the finish screen, and the out-of-fuel
  // screen, never shown so far, whose Translation reads the language when
  // it first starts.
  EXPECT_EQ(TextAt("PlayButton/Label"), "プレイ");
  EXPECT_EQ(TextAt("IncrementalLong/Title"), "長さ");
  EXPECT_EQ(TextAt("FinishScreen/Card/LevelText"), "レベル 4");
  gm->_outOfOilRv->SetActive(true);
  Frames(2);
  EXPECT_EQ(TextAt("OutOfFuel/Panel/Title"), "燃料切れ！");
  EXPECT_EQ(TextAt("OutOfFuel/Panel/Hint"), Localization::GetTranslation("Fuel_Hint", "JA"));
  gm->_outOfOilRv->SetActive(false);
  // The run's display, first shown now, with the level number.
  Press(A::Back);
  gm->StartGame();
  Frames(2);
  EXPECT_EQ(TextAt("Progress/LevelText"), "レベル 1");
  EXPECT_EQ(TextAt("Game/RunHint"), Localization::GetTranslation("Run_Hint", "JA"));

  // On to Hebrew, from the pause menu of the run: the rows read right to left, captions on the right and
  // values on the left; centred texts stay centred.
  panel->Setup(false);
  Frames(2);
  for (int i = 0; i < 5; ++i) Press(A::Down);
  ChooseWithTheController("HE");
  engine::Label* caption = LabelAt("Language/Face/Name");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text(), "שפה");
  EXPECT_TRUE(caption->isRightToLeftText());
  EXPECT_EQ(caption->alignment(), engine::TextAlignment::Right);
  EXPECT_EQ(panel->languageTxt->alignment(), engine::TextAlignment::Left);
  EXPECT_EQ(panel->resolutionTxt->alignment(), engine::TextAlignment::Left) << "a plain value follows too";
  EXPECT_EQ(LabelAt("Settings/SettingsPanel/Card/Title")->alignment(), engine::TextAlignment::Center);
  engine::Label* play = LabelAt("PlayButton/Label");
  EXPECT_TRUE(play->isRightToLeftText());
  EXPECT_EQ(play->alignment(), engine::TextAlignment::Center);
  EXPECT_EQ(play->text(), "שחק");

  // Arabic is laid out left to right; everything comes back.
  ChooseWithTheController("AR");  // wraps through the system's language
  EXPECT_FALSE(caption->isRightToLeftText());
  EXPECT_EQ(caption->alignment(), engine::TextAlignment::Left);
  EXPECT_EQ(panel->languageTxt->alignment(), engine::TextAlignment::Right);
  EXPECT_FALSE(play->isRightToLeftText());
  EXPECT_EQ(TextAt("Progress/LevelText"), "المستوى 1");
}

TEST_F(LocalizedScenesTest, TheMouseOperatesTheLanguageEntryOnTheTitle) {
  system = L::German;
  Load("MainMenu");
  EXPECT_EQ(TextAt("Play/Face/Caption"), "Spielen");
  engine::GameObject* settings = e.Find("SettingsButton");
  ASSERT_NE(settings, nullptr);
  engine::Vec2 at;
  ASSERT_TRUE(PointOn(*settings, at));
  input->virtualInput().ClickPointer(at);
  Frames(3);
  SettingsPanel* panel = e.FindObjectOfType<SettingsPanel>();
  ASSERT_TRUE(panel->panelActive);
  EXPECT_EQ(panel->languageTxt->text(), "System (Deutsch)");

  engine::GameObject* entry = e.Find("Language");
  ASSERT_NE(entry, nullptr);
  ASSERT_TRUE(PointOn(*entry, at));
  const char* expected[] = {"EN", "ES"};
  for (const char* code : expected) {
    input->virtualInput().ClickPointer(at);
    Frames(3);
    EXPECT_EQ(Localization::forcedLanguage, code);
    EXPECT_EQ(PlatformPrefs::GetString(Localization::kForcedLanguageKey), code);
  }
  EXPECT_EQ(panel->languageTxt->text(), "Español");
  EXPECT_EQ(TextAt("Play/Face/Caption"), "Jugar") << "the hidden title menu too";
}

TEST_F(LocalizedScenesTest, TheSavedLanguageComesBackOnTheNextLaunchAndEmptyFollowsTheSystem) {
  struct Case {
    const char* saved;  // nullptr: never saved
    const char* code;
    const char* play;
  };
  const Case cases[] = {
      {nullptr, "FR", "Jouer"},  // the system's language by default
      {"", "FR", "Jouer"},       // "system language" chosen
      {"JA", "JA", "プレイ"},
      {"XX", "FR", "Jouer"},     // a code the sheet no longer has
  };
  system = L::French;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved ? c.saved : "(none)");
    SteamSaveable::DeleteSaveKey(Localization::kForcedLanguageKey);
    if (c.saved) PlatformPrefs::SetString(Localization::kForcedLanguageKey, c.saved);
    Localization::Reset();  // a new launch: the service starts from nothing
    Load("MainMenu");
    EXPECT_EQ(Localization::LanguageCode(), c.code);
    EXPECT_EQ(TextAt("Play/Face/Caption"), c.play);
  }
}

TEST_F(LocalizedScenesTest, TheFinishScreenShowsTheLevelInThePlayersLanguage) {
  Load("GamePlay");
  FinishScreen* finish = e.FindObjectOfType<FinishScreen>(true);
  ASSERT_NE(finish, nullptr);
  finish->Setup(3, 120);
  const std::pair<const char*, const char*> cases[] = {
      {"EN", "Level 3"}, {"JA", "レベル 3"}, {"ZH-CN", "第3关"}, {"RU", "Уровень 3"}, {"HE", "שלב 3"}};
  for (const auto& [code, text] : cases) {
    SCOPED_TRACE(code);
    Localization::ChooseLanguage(code);
    EXPECT_EQ(finish->levelTxt->text(), text);
  }
  // The earnings count up to their figure in any language.
  EXPECT_EQ(finish->_moneyValue, 120);
  Frames(120);
  EXPECT_EQ(finish->moneyTxt->text(), "+120$");
}

}  // namespace
}  // namespace cubedig
