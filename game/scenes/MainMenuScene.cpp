/*
 * Builds the title scene in code: a 3D backdrop with a swaying wall of cubes, and over it a canvas
 * with the title, the menu buttons, the settings card and a loading overlay. The registered
 * builder creates the backdrop first, then the canvas, and fills StartMenu's references as each
 * piece comes into being. The settings card has its own builder, which needs only an engine and a
 * parent transform; the caller then links its panel to the menu. Sounds come after the canvas
 * because the UI audio is given that canvas.
 */
#include "game/scenes/MainMenuScene.h"
#include "game/foundation/SceneNames.h"

#include "game/scenes/GamePlayAds.h"
#include "game/scenes/SceneKit.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CubeWallRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/GameplayHaptic.h"
#include "game/audio/SoundPlayers.h"
#include "game/audio/UIAudio.h"
#include "game/excavator/InputController.h"
#include "game/ui/ButtonWithIcon.h"
#include "game/flow/StartMenu.h"
#include "game/flow/ZoningScenery.h"
#include "game/foundation/GameProperties.h"
#include "game/foundation/ResolutionManager.h"
#include "game/shell/CursorController.h"
#include "game/shell/ResolutionUiWindowScaleChanger.h"
#include "engine/ui/LayoutGroup.h"
#include "game/shell/OpenNintendoShopButton.h"
#include "game/shell/SettingsPanel.h"

namespace cubedig {

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

constexpr const char* kBackdropPicture = "levels/main/rocket.png";
// Edge of one cube in world units: with 80 cells a side, the full wall measures 80 * 0.1 = 8
// units.
constexpr float kCube = 0.1f;
constexpr int kGrid = 80;

using SceneKit::ContentPath;
using SceneKit::Fill;
using SceneKit::MenuButton;
using SceneKit::Node;
using SceneKit::Rgb;
using SceneKit::Text;
using SceneKit::TextKey;

// One settings row: the caption (a translation key) on the left, the value
// on the right.
ButtonWithIcon& SettingRow(engine::Engine& e, engine::Transform& parent, const std::string& name,
                           const std::string& caption, float y, engine::Ref<engine::Button>& btnOut,
                           engine::Ref<engine::Label>* valueOut) {
  // The button's own caption stays empty because the row carries two labels instead of one. The
  // new button is also written to btnOut, so a single call both builds the row and fills the
  // panel's field.
  ButtonWithIcon& row = MenuButton(e, parent, name, "", {60, y}, {720, 84}, Rgb(58, 72, 110), Rgb(34, 42, 70));
  // The labels hang on the row's first child, so MenuButton has to create that face before
  // anything else under the row; with no child, front() would be undefined.
  engine::Transform& face = row.gameObject().transform().children().front()->gameObject().transform();
  // Both inset on both sides: in Hebrew the two swap sides.
  TextKey(e, face, "Name", caption, 38, engine::TextAlignment::Left, Rgb(236, 240, 255), {0, 0}, {1, 1}, {32, 0},
          {-32, 0});
  // Null means a row without a value. Otherwise the label starts blank and its handle goes to the
  // caller, who supplies the text.
  if (valueOut)
    *valueOut = &Text(e, face, "Value", "", 38, engine::TextAlignment::Right, Rgb(255, 214, 64), {0, 0}, {1, 1},
                      {32, 0}, {-32, 0});
  if (valueOut) (*valueOut)->SetBold(true);
  btnOut = row.btn;
  return row;
}

// Sets up camera, light and scenery before loading the picture, so a failed load costs only the
// cube wall and the menu still has a scene behind it.
void BuildBackdrop(engine::Engine& e) {
  engine::GameObject& camGo = e.CreateGameObject("Main Camera");
  camGo.SetTag("MainCamera");
  auto& cam = camGo.AddComponent<engine::Camera>();
  cam.fieldOfView = 42.0f;
  cam.nearClipPlane = 0.1f;
  cam.farClipPlane = 300.0f;
  camGo.transform().SetPosition({-2.6f, 5.2f, -14.0f});
  // Position and target share x = -2.6, so the camera looks straight ahead and slightly down. The
  // wall, centred on x = 3, covers about -1 to 7 and so stands to the right, leaving the left side
  // to the title and buttons.
  camGo.transform().LookAt({-2.6f, 4.1f, 0.0f});

  engine::GameObject& sun = e.CreateGameObject("Directional Light");
  sun.AddComponent<engine::Light>().intensity = 0.95f;
  sun.transform().SetEulerAngles({40.0f, 25.0f, 0.0f});

  // The meadow day of our scenery: sky colours, sun, clouds, trees.
  e.Instantiate(ZoningScenery::Sky(ZoningScenery::Day::MeadowDay));
  e.Instantiate(ZoningScenery::Ground(ZoningScenery::Day::MeadowDay));

  const std::string path = ContentPath(kBackdropPicture);
  std::string error;
  std::shared_ptr<engine::Texture> picture = engine::Texture::LoadFile(path, &error);
  if (!picture) {
    engine::Log::Error("MainMenu: the backdrop picture is missing: " + error);
    return;
  }
  // Point filtering takes the nearest texel, so neighbouring picture colours do not blend into
  // each other.
  picture->filter = engine::TextureFilter::Point;
  // A pivot at the wall's foot so it sways in place.
  engine::GameObject& pivot = e.CreateGameObject("Backdrop");
  pivot.transform().SetPosition({3.0f, 0.0f, 2.0f});
  engine::GameObject& wallGo = e.CreateGameObject("BackdropWall", &pivot.transform());
  auto& wall = wallGo.AddComponent<engine::CubeWallRenderer>();
  wall.picture = picture;
  // The level grid: one cube per opaque sample of an 80 x 80 sampling.
  const int w = picture->width(), h = picture->height();
  for (int gy = 0; gy < kGrid; ++gy)
    for (int gx = 0; gx < kGrid; ++gx) {
      // Samples at cell centres: u runs from 0.5 / 80 = 0.00625 to 79.5 / 80 = 0.99375. As it
      // stays below 1, the pixel index stays inside the picture; at a width of 400 the first and
      // last columns read are 2 and 397.
      const float u = (static_cast<float>(gx) + 0.5f) / kGrid, v = (static_cast<float>(gy) + 0.5f) / kGrid;
      if (picture->GetPixel(static_cast<int>(u * static_cast<float>(w)), static_cast<int>(v * static_cast<float>(h))).a < 0.5f)
        continue;
      engine::GameObject& cube = e.CreateGameObject("Cube", &wallGo.transform());
      cube.transform().SetLocalScale(Vec3(kCube));
      // Centres the columns on the pivot, from (0 - 39.5) * 0.1 = -3.95 to 3.95. Rows start at 0.6
      // + 0.05 = 0.65, which puts the lowest cubes' bottom edge at 0.6; the last row is centred at
      // 8.55.
      cube.transform().SetLocalPosition(
          {(static_cast<float>(gx) - (kGrid - 1) * 0.5f) * kCube, 0.6f + (static_cast<float>(gy) + 0.5f) * kCube, 0.0f});
      // Uses the same u, v that passed the alpha test, so a cube's picture coordinate matches the
      // sample that created it.
      wall.AddCube(cube.transform(), {u, v});
    }
  pivot.transform().SetEulerAngles({0.0f, -16.0f, 0.0f});
  // The turn begins at the -16 degrees set just before, so that line must come first. One swing to
  // +16 takes 7 seconds and Yoyo plays it back, giving a 14 second cycle. The link ties the
  // endless tween to the pivot's life.
  engine::Tweens::Rotate(pivot.transform(), {0.0f, 16.0f, 0.0f}, 7.0f)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetUpdate(true)
      .SetLink(pivot);
}

void BuildMainMenu(engine::Scene& scene) {
  engine::Engine& e = scene.engine();

  // Process-wide services; the copies of later visits remove themselves.
  engine::GameObject& services = e.CreateGameObject("Services");
  services.AddComponent<InputController>().dontDestroyOnLoad = true;
  auto& resolutions = e.CreateGameObject("ResolutionManager").AddComponent<ResolutionManager>();
  resolutions.dontDestroyOnLoad = true;
  e.CreateGameObject("CursorController").AddComponent<CursorController>().dontDestroyOnLoad = true;

  BuildBackdrop(e);

  engine::GameObject& canvasGo = e.CreateGameObject("MenuCanvas");
  canvasGo.AddComponent<engine::RectTransform>();
  auto& scaler = canvasGo.AddComponent<engine::CanvasScaler>();
  // Sizes and offsets below are laid out for a 1920 x 1080 canvas.
  scaler.referenceResolution = {1920.0f, 1080.0f};
  scaler.matchWidthOrHeight = 0.5f;
  canvasGo.AddComponent<engine::Canvas>();
  engine::GameObject& safe = Node(e, "SafeArea", canvasGo.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // Title, menu, settings and loading overlay hang under this node, so a change to its transform
  // carries over to them together.
  safe.AddComponent<ResolutionUiWindowScaleChanger>();
  engine::Transform& root = safe.transform();

  // The name, big and friendly: a warm yellow over a soft dark drop.
  engine::GameObject& titleGo = Node(e, "Title", root, {0, 1}, {0, 1}, {0, 1}, {110, -70}, {900, 260});
  // Created before the yellow text so that it is drawn behind it. Equal offsets on both corners
  // move the stretched rectangle 10 right and 12 down without resizing it.
  Text(e, titleGo.transform(), "TitleShadow", "cubedig", 210, engine::TextAlignment::Left, Rgb(60, 30, 10, 150),
       {0, 0}, {1, 1}, {10, -12}, {10, -12})
      .SetBold(true);
  Text(e, titleGo.transform(), "TitleText", "cubedig", 210, engine::TextAlignment::Left, Rgb(255, 206, 48))
      .SetBold(true);
  TextKey(e, root, "Tagline", "Menu_Tagline", 46, engine::TextAlignment::Left, Color::White(),
       {0, 1}, {0, 1}, {124, -400}, {1100, -330});

  engine::GameObject& menuGo = Node(e, "Menu", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto& menu = menuGo.AddComponent<StartMenu>();
  const Vec2 size{500, 104};
  // Rows are 132 apart and 104 high, which leaves a gap of 28; they sit at -450, -582, -714 and
  // -846.
  const float x = 124, y0 = -450, step = -132;
  ButtonWithIcon& play = MenuButton(e, menuGo.transform(), "Play", "Generic_Play", {x, y0}, size, Rgb(255, 140, 26), Rgb(190, 86, 8));
  ButtonWithIcon& settings =
      MenuButton(e, menuGo.transform(), "SettingsButton", "Settings_Header", {x, y0 + step}, size, Rgb(46, 120, 220), Rgb(26, 70, 150));
  ButtonWithIcon& quit =
      MenuButton(e, menuGo.transform(), "Quit", "Menu_Quit", {x, y0 + 2 * step}, size, Rgb(70, 78, 100), Rgb(40, 46, 64));
  // The console store: there is none on this platform, and the button hides
  // itself when the menu starts; its row is the last so that no gap is left.
  ButtonWithIcon& store =
      MenuButton(e, menuGo.transform(), "Store", "Menu_Store", {x, y0 + 3 * step}, size, Rgb(46, 120, 220), Rgb(26, 70, 150));
  store.gameObject().AddComponent<OpenNintendoShopButton>();
  // The component was added before its buttons existed, so these references are still unset while
  // it is being added. The list follows the rows from top to bottom.
  menu.btns = {&play, &settings, &quit, &store};
  menu.playBtn = play.btn;
  menu.settingsBtn = settings.btn;
  menu.eShopBtn = store.btn;
  menu.quitBtn = quit.btn;
  TextKey(e, menuGo.transform(), "Hint", "Menu_Hint", 28, engine::TextAlignment::Left,
       Rgb(255, 255, 255, 200), {0, 0}, {0, 0}, {124, 30}, {1100, 76});

  SettingsPanel& panel = BuildSettingsPanel(e, root);
  menu.settingsPanel = &panel;
  // The link runs both ways: the menu knows its panel and the panel its menu. BuildSettingsPanel
  // leaves this side unset, so the caller has to fill it.
  panel.startMenu = &menu;

  // Built after the menu and settings, and stretched over the same area, so that as the last
  // sibling it covers both.
  engine::GameObject& loading = Node(e, "LoadingPanel", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Fill(loading, Rgb(16, 22, 40, 235));
  TextKey(e, loading.transform(), "LoadingText", "Menu_Loading", 64, engine::TextAlignment::Center, Color::White(),
       {0.5f, 0.5f}, {0.5f, 0.5f}, {-400, 40}, {400, 140});
  engine::GameObject& barBg = Node(e, "Bar", loading.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                   {0, -30}, {900, 44});
  Fill(barBg, Rgb(8, 10, 20), false);
  // Stretched to the bar with 10 taken off each dimension: 890 x 34 inside 900 x 44, a rim of 5
  // all round.
  engine::GameObject& fillGo = Node(e, "Fill", barBg.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, -10});
  auto& fill = Fill(fillGo, Rgb(255, 184, 40), false);
  // A filled image is cropped by an amount from 0 to 1, so progress needs no change to the node's
  // size; 0 starts it empty.
  fill.type = engine::ImageType::Filled;
  fill.fillMethod = engine::FillMethod::Horizontal;
  fill.SetFillAmount(0.0f);
  menu.loadingPanel = &loading;
  menu.loadingProgress = &fill;
  loading.SetActive(false);

  // The title's buttons click and buzz like the game's, within the saved
  // sound and vibration settings, and the ambience plays under it.
  engine::GameObject& soundsGo = e.CreateGameObject("Sounds");
  SoundPlayers sounds = BuildSoundPlayers(soundsGo);
  if (sounds.uiAudio) {
    sounds.uiAudio->_canvases = {&canvasGo};
    // The lambda keeps its own handle because the local sounds struct is gone once this function
    // returns, and it looks the object up anew on each call.
    engine::Ref<GameplayHaptic> haptic(sounds.haptic);
    sounds.uiAudio->gameManagerHaptic = [haptic] { return haptic.Get(); };
  }
  BuildAdLayer(e, false);
}

}  // namespace

// The host holds the components and stays active, while the visible window is a child that is
// switched on and off. Closing the window therefore does not deactivate the SettingsPanel
// component.
SettingsPanel& BuildSettingsPanel(engine::Engine& e, engine::Transform& root) {
  engine::GameObject& host = Node(e, "Settings", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  host.AddComponent<GameProperties>();
  auto& panel = host.AddComponent<SettingsPanel>();

  engine::GameObject& shade = Node(e, "SettingsPanel", host.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Fill(shade, Rgb(10, 14, 30, 170));
  engine::GameObject& card = Node(e, "Card", shade.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                  {840, 916});
  Fill(card, Rgb(24, 30, 52, 245));
  engine::GameObject& band = Node(e, "Band", card.transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 12});
  Fill(band, Rgb(255, 168, 38), false);
  TextKey(e, card.transform(), "Title", "Settings_Header", 64, engine::TextAlignment::Center, Color::White(), {0, 1}, {1, 1},
       {0, -130}, {0, -30})
      .SetBold(true);

  // Each later row advances y inside its own call, so adding, removing or moving a row shifts what
  // follows. Settings rows land at -150 down to -630, and the button row at -630 - 110.4 = -740.4;
  // with a height of 84 it ends about 92 above the card's lower edge, clear of the hint, which
  // reaches up to 60.
  float y = -150;
  const float step = -96;
  panel.btns.emplace_back(&SettingRow(e, card.transform(), "Sfx", "Settings_Sfx", y, panel.sfxBtn, &panel.sfxTxt));
  panel.btns.emplace_back(&SettingRow(e, card.transform(), "Music", "Settings_Music", y += step, panel.musicBtn, &panel.musicTxt));
  panel.btns.emplace_back(
      &SettingRow(e, card.transform(), "Vibration", "Settings_Vibration", y += step, panel.vibrationBtn, &panel.vibrationTxt));
  panel.btns.emplace_back(&SettingRow(e, card.transform(), "Fullscreen", "Settings_Fullscreen", y += step, panel.fullscreenBtn,
                                      &panel.fullscreenTxt));
  panel.btns.emplace_back(&SettingRow(e, card.transform(), "Resolution", "Settings_Resolution", y += step,
                                      panel.resolutionBtn, &panel.resolutionTxt));
  panel.btns.emplace_back(&SettingRow(e, card.transform(), "Language", "Settings_Language", y += step,
                                      panel.languageBtn, &panel.languageTxt));
  // Back, and during a run the way out of it; a row that centres whichever
  // of them the panel shows.
  engine::GameObject& row = Node(e, "Buttons", card.transform(), {0, 1}, {0, 1}, {0, 1}, {40, y += step * 1.15f},
                                 {760, 84});
  auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
  layout.spacing = 30;
  // Without forced expansion the buttons are not spread over the row. Two of them take 360 + 30 +
  // 360 = 750 of its 760 units; three would need 1140, so at most two fit at once.
  layout.childForceExpandWidth = false;
  layout.childForceExpandHeight = false;
  layout.childAlignment = engine::TextAlignment::Center;
  ButtonWithIcon& back =
      MenuButton(e, row.transform(), "Close", "Generic_Back", {0, 0}, {360, 84}, Rgb(255, 140, 26), Rgb(196, 92, 10));
  panel.closeBtn = back.btn;
  // Only Back joins the panel's button list; the two exits below are reachable through their own
  // fields alone.
  panel.btns.emplace_back(&back);
  panel.mainMenuBtn =
      MenuButton(e, row.transform(), "MainMenuButton", "Settings_Restart", {0, 0}, {360, 84}, Rgb(70, 78, 100), Rgb(40, 46, 64))
          .btn;
  panel.startMenuBtn =
      MenuButton(e, row.transform(), "StartMenuButton", "Settings_TitleMenu", {0, 0}, {360, 84}, Rgb(70, 78, 100),
                 Rgb(40, 46, 64))
          .btn;
  // Both exits start hidden, which leaves Back alone in the row until they are switched on.
  panel.mainMenuBtn->gameObject().SetActive(false);
  panel.startMenuBtn->gameObject().SetActive(false);
  TextKey(e, card.transform(), "Hint", "Settings_Hint", 28, engine::TextAlignment::Center, Rgb(170, 180, 210),
       {0, 0}, {1, 0}, {0, 14}, {0, 60});
  // The panel is given the shade, not the host, as its window, so hiding it takes the dimming and
  // the card away together.
  panel.settingsPanel = &shade;
  shade.SetActive(false);
  return panel;
}

int RegisterMainMenuScene(engine::Engine& engine) {
  // The lambda captures nothing, so it can safely outlive this call; each run builds the menu from
  // the scene it is handed.
  return engine.RegisterScene(SceneNames::MainMenu, [](engine::Scene& s) { BuildMainMenu(s); });
}

}  // namespace cubedig
