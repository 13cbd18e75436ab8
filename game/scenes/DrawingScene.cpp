/*
 * Assembles the drawing screen: a camera looking down on a flat board, and the interface that
 * works on its paint surface. BuildWorld runs first, because the DrawingCanvas it hands back goes
 * to the brush slider, the eraser, the ready button, the cursor and the tutorial. The colour row
 * is built before the palettes, which point at it. Click handlers added here capture an engine
 * reference and test it, so a press after the component is gone does nothing. The sound players
 * come last, when the buttons above exist.
 */
#include "game/scenes/DrawingScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/drawing/BrushPreview.h"
#include "game/drawing/BrushSizeController.h"
#include "game/drawing/ColorButton.h"
#include "game/drawing/DrawingCanvas.h"
#include "game/drawing/DrawingExit.h"
#include "game/drawing/DrawingPalettes.h"
#include "game/drawing/DrawingTutorial.h"
#include "game/drawing/EraserButton.h"
#include "game/drawing/PaletteSelectButton.h"
#include "game/drawing/PalettePopupToggle.h"
#include "game/drawing/PanZoom.h"
#include "game/drawing/PreSetColorController.h"
#include "game/audio/GameplayHaptic.h"
#include "game/audio/SoundPlayers.h"
#include "game/audio/UIAudio.h"
#include "game/economy/ShopArt.h"
#include "game/excavator/FuelSellArt.h"
#include "game/foundation/SceneNames.h"
#include "game/scenes/SceneKit.h"
#include "game/ui/ButtonWithIcon.h"

namespace cubedig {

namespace {

using engine::Color;
using engine::TextAlignment;
using engine::Vec2;
using engine::Vec3;
using SceneKit::Fill;
using SceneKit::MenuButton;
using SceneKit::Node;
using SceneKit::Rgb;
using SceneKit::Stretch;
using SceneKit::TextKey;

// Sizes the paper and the paint surface, and with 0.3 added the frame, which shows 0.15 on each
// side. The camera sees 5 units up and down from its centre, so 1 unit stays free above and below;
// a larger canvas needs a larger orthographicSize.
constexpr float kCanvasWorld = 8.0f;  // world units across the canvas
const Color kPanel = Rgb(30, 36, 60, 225);
const Color kInk = Rgb(236, 240, 255);

// Takes raycasts on purpose: a press on an empty part of the panel lands on the panel and not on
// what lies behind it.
engine::Image& Panel(engine::GameObject& go, int w, int h) {
  auto& img = go.AddComponent<engine::Image>();
  img.SetSprite(ShopArt::Panel(w, h, 28.0f, Rgb(58, 68, 108), Rgb(34, 40, 70), Rgb(150, 170, 255, 120), 3.0f));
  img.raycastTarget = true;
  return img;
}

// Raycasts are off unless asked for, as most discs here are decoration. The swatch's face asks for
// them because its button is pressed there.
engine::Image& Disc(engine::GameObject& go, Color c, bool raycast = false) {
  auto& img = go.AddComponent<engine::Image>();
  img.SetSprite(FuelSellArt::Dot());
  img.preserveAspect = true;
  img.SetColor(c);
  img.raycastTarget = raycast;
  return img;
}

// The swatch template: a glow of the colour behind a round swatch.
engine::Prefab SwatchPrefab(engine::Engine& e) {
  // Runs whenever a swatch is made from the prefab, long after this function has returned. It
  // holds the engine by reference, so the engine must outlive the prefab.
  return engine::Prefab{"ColorButton", [&e](engine::GameObject& root) {
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({84, 84});
    auto& button = root.AddComponent<ColorButton>();
    engine::GameObject& shadow = Node(e, "Shadow", root.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                      {3, -4}, {84, 84});
    // Made before the face so that it is drawn beneath it. At 84 against 72 and shifted by 3 and
    // -4, it shows as a soft rim, mostly to the lower right.
    engine::Image& shadowImg = Disc(shadow, Color::White());
    shadowImg.SetAlpha(0.45f);
    engine::GameObject& face = Node(e, "Swatch", root.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                    {0, 0}, {72, 72});
    engine::Image& faceImg = Disc(face, Color::White(), true);
    auto& b = face.AddComponent<engine::Button>();
    b.SetTargetGraphic(&faceImg);
    face.SetTag(UIAudio::kButtonTag);
    button.m_ButtonImage = &faceImg;
    button.m_ButtonShadowImage = &shadowImg;
    button.m_Button = &b;
  }};
}

// Sets up the camera and the board, and returns the paint canvas and the camera through the two
// reference parameters, both set on each call.
void BuildWorld(engine::Engine& e, DrawingCanvas*& canvasOut, engine::Camera*& camOut) {
  engine::GameObject& camGo = e.CreateGameObject("Main Camera");
  camGo.SetTag("MainCamera");
  auto& cam = camGo.AddComponent<engine::Camera>();
  cam.orthographic = true;
  cam.orthographicSize = 5.0f;
  cam.nearClipPlane = 0.1f;
  cam.farClipPlane = 50.0f;
  cam.clearFlags = engine::CameraClearFlags::SolidColor;
  cam.backgroundColor = Rgb(46, 58, 96);
  // Looking straight down: screen right is world +x, screen up world +z.
  camGo.transform().SetPosition({0.0f, 10.0f, 0.0f});
  camGo.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
  auto& pan = camGo.AddComponent<PanZoom>();
  pan.camera = &cam;
  // The limits lie inside the canvas's half width of 4, so a camera held to them is still centred
  // over the paper.
  pan.MinCamPos = {-3.0f, -3.0f};
  pan.MaxCamPos = {3.0f, 3.0f};
  // One wheel notch or a short pinch is a visible step at 60 frames a second.
  pan.ScrollMultiply = 40.0f;
  pan.SnapMultiply = 0.6f;
  camOut = &cam;

  engine::GameObject& board = e.CreateGameObject("Board");
  auto quad = engine::Primitives::Quad();
  // The frame and the white paper under the transparent canvas.
  SceneKit::Part(board, "Frame", quad, engine::Material::Unlit(Rgb(24, 28, 44), "Frame"), {0.0f, -0.02f, 0.0f},
                 {kCanvasWorld + 0.3f, kCanvasWorld + 0.3f, 1.0f}, {90.0f, 0.0f, 0.0f});
  // The frame, the paper and the paint lie at -0.02, -0.01 and 0. The small steps keep their order
  // clear to the camera above; at equal heights they would flicker through each other. The quads
  // are turned by 90 degrees to lie flat.
  SceneKit::Part(board, "Paper", quad, engine::Material::Unlit(Rgb(250, 248, 240), "Paper"), {0.0f, -0.01f, 0.0f},
                 {kCanvasWorld, kCanvasWorld, 1.0f}, {90.0f, 0.0f, 0.0f});
  auto paint = engine::Material::Unlit(Color::White(), "Paint");
  // Without blending, the unpainted, transparent parts of the texture would hide the paper.
  paint->blend = engine::BlendMode::Alpha;
  engine::GameObject& surface =
      SceneKit::Part(board, "Canvas", quad, paint, {0.0f, 0.0f, 0.0f}, {kCanvasWorld, kCanvasWorld, 1.0f},
                     {90.0f, 0.0f, 0.0f});
  auto& canvas = surface.AddComponent<DrawingCanvas>();
  // The texture belongs to the DrawingCanvas, so it can be assigned only after the component
  // exists. The material is already on the quad by then and is reached through the shared pointer.
  paint->mainTexture = canvas.canvas().texture();
  canvas.camera = &cam;
  canvas.quad = &surface.transform();
  canvasOut = &canvas;
}

// Puts a centred line in a band 60 high at the top of its parent; `top` is the band's upper edge,
// negative going down. With -20 it covers -80 to -20, which is why the contents of the panels
// begin at -100.
engine::Label& Caption(engine::Engine& e, engine::Transform& parent, const char* name, const char* key, float top) {
  engine::Label& l = TextKey(e, parent, name, key, 40, TextAlignment::Center, kInk, {0, 1}, {1, 1}, {20, top - 60},
                             {-20, top});
  l.SetBold(true);
  return l;
}

// Makes the popup with the palettes on sale, and the button that opens it. The popup is a child of
// the colour panel and starts at 500, 40 to the right of that panel's 460. `row` is the colour row
// a chosen palette is meant for, so it has to exist already.
void BuildPalettes(engine::Engine& e, engine::Transform& left, PreSetColorController& row) {
  engine::GameObject& popup = Node(e, "PalettePopup", left, {0, 0}, {0, 0}, {0, 0}, {500, 0}, {580, 560});
  Panel(popup, 580, 560);
  Caption(e, popup.transform(), "Title", "Drawing_Palettes", -20);
  // Rows are 130 high and 145 apart. Three of them end at 520, inside the popup's 560; a fourth
  // would end at 665 and needs a taller popup.
  float y = -100;
  for (const DrawingPalettes::Offer& offer : DrawingPalettes::OnSale()) {
    engine::GameObject& item = Node(e, "Palette" + std::to_string(offer.id), popup.transform(), {0, 1}, {1, 1},
                                    {0.5f, 1}, {0, y}, {-40, 130});
    // The row's whole background is its button's graphic, so the palette can be picked anywhere
    // outside the purchase button.
    engine::Image& back = Fill(item, Rgb(20, 24, 42, 200));
    auto& face = item.AddComponent<engine::Button>();
    face.SetTargetGraphic(&back);
    for (size_t i = 0; i < offer.palette->colors.size(); ++i) {
      // Dots are 42 apart and 36 wide, starting 18 from the left. The purchase button begins at
      // 380 in a row 540 wide: the eighth dot ends at 348, while a ninth would reach 390 and run
      // under it.
      engine::GameObject& dot = Node(e, "Color", item.transform(), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f},
                                     {36.0f + 42.0f * static_cast<float>(i), 0}, {36, 36});
      Disc(dot, offer.palette->colors[i]);
    }
    auto& select = item.AddComponent<PaletteSelectButton>();
    select.palette = offer.palette;
    select.PaletteID = offer.id;
    select.price = offer.price;
    select.colorController = &row;
    ButtonWithIcon& buy = MenuButton(e, item.transform(), "PurchaseBtn", "", {-10, 0}, {150, 90}, Rgb(255, 190, 40),
                                     Rgb(196, 120, 16), {1, 0.5f});
    // The price is put on the button's first child, so that it belongs to the face. This needs
    // MenuButton to have made a child, since front() of an empty list is undefined.
    engine::Transform& buyFace = *buy.transform().children().front();
    SceneKit::Text(e, buyFace, "Price", std::to_string(offer.price) + "$", 36, TextAlignment::Center,
                   Color::White()).SetBold(true);
    select.PurchaseBtn = buy.btn;
    engine::GameObject& badge = Node(e, "RVIcon", item.transform(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-30, 0},
                                     {90, 90});
    auto& badgeImg = badge.AddComponent<engine::Image>();
    badgeImg.SetSprite(ShopArt::Icon("Video"));
    badgeImg.preserveAspect = true;
    badgeImg.raycastTarget = false;
    // The badge lies over the purchase button's place, so it starts hidden and the price shows.
    badge.SetActive(false);
    select.RVIcon = &badge;
    y -= 145;
  }
  // Closed until the toggle below opens it. The toggle is a child of the colour panel and not of
  // the popup, or it would vanish along with it.
  popup.SetActive(false);

  ButtonWithIcon& toggleBtn = MenuButton(e, left, "PalettePopupToggle", "Drawing_Palettes", {30, 40}, {400, 100},
                                         Rgb(122, 92, 220), Rgb(70, 46, 150), {0, 0});
  auto& toggle = toggleBtn.gameObject().AddComponent<PalettePopupToggle>();
  toggle.palettePopup = &popup;
  engine::Ref<PalettePopupToggle> t(&toggle);
  toggleBtn.btn->onClick.AddListener([t] {
    if (t) t->OnToggle();
  });
}

}  // namespace

namespace {

void BuildDrawing(engine::Scene& s) {
  engine::Engine& e = s.engine();
  DrawingCanvas* canvas = nullptr;
  engine::Camera* cam = nullptr;
  BuildWorld(e, canvas, cam);

  engine::GameObject& ui = SceneKit::Canvas(e, "DrawingCanvasUI");
  engine::Transform& root = ui.transform();
  engine::Label& title = TextKey(e, root, "Title", "Drawing_Title", 56, TextAlignment::Center, kInk, {0, 1}, {1, 1},
                                 {0, -90}, {0, -20});
  title.SetBold(true);

  // ---- colours (left)
  engine::GameObject& left = Node(e, "Colors", root, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {40, 0}, {460, 760});
  Panel(left, 460, 760);
  Caption(e, left.transform(), "Caption", "Drawing_Colors", -20);
  engine::GameObject& rowGo = Node(e, "PreSetColorController", left.transform(), {0, 1}, {1, 1}, {0.5f, 1},
                                   {0, -100}, {-40, 400});
  auto& grid = rowGo.AddComponent<engine::GridLayoutGroup>();
  // Four columns take 4 * 96 + 3 * 8 = 408 of the row's 420. A fifth column or wider gaps would
  // spill over the panel's edge.
  grid.cellSize = {96, 96};
  grid.spacing = {8, 8};
  grid.constraint = engine::GridConstraint::FixedColumnCount;
  grid.constraintCount = 4;
  auto& row = rowGo.AddComponent<PreSetColorController>();
  // The prefab and the default palette have to be in place before the row starts, as it makes its
  // swatches then.
  row.colorButtonPrefab = SwatchPrefab(e);
  row.defaultPalette = DrawingPalettes::Default();
  // Fits between its neighbours: the palette toggle ends 140 above the panel's bottom, this button
  // covers 150 to 240, and the colour row ends at 260.
  ButtonWithIcon& basic = MenuButton(e, left.transform(), "DefaultPalette", "Drawing_DefaultPalette", {30, 150}, {400, 90},
                                     Rgb(88, 96, 122), Rgb(48, 54, 74), {0, 0});
  engine::Ref<PreSetColorController> rowRef(&row);
  basic.btn->onClick.AddListener([rowRef] {
    if (rowRef) rowRef->ResetPalette();
  });
  BuildPalettes(e, left.transform(), row);

  // ---- brush (right)
  engine::GameObject& right = Node(e, "Brush", root, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-40, 120}, {420, 520});
  Panel(right, 420, 520);
  Caption(e, right.transform(), "Caption", "Drawing_Brush", -20);
  engine::GameObject& previewBox = Node(e, "BrushPreviewBox", right.transform(), {0.5f, 1}, {0.5f, 1},
                                        {0.5f, 1}, {0, -100}, {160, 160});
  // The same colour as the paper, so the brush is previewed as it will look on the board.
  Fill(previewBox, Rgb(250, 248, 240), false);
  engine::GameObject& dot = Node(e, "BrushPreview", previewBox.transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                 {0.5f, 0.5f}, {0, 0}, {150, 150});
  auto& preview = dot.AddComponent<BrushPreview>();
  preview.m_BrushPreview = &Disc(dot, Color(1, 0, 0, 1));

  engine::GameObject& sliderGo = Node(e, "BrushSizeSlider", right.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1},
                                      {0, -300}, {340, 44});
  engine::Image& track = Fill(sliderGo, Rgb(16, 20, 34));
  (void)track;
  // Starts with no width. The slider gets it as fillRect and stretches it according to the value,
  // so a size set here would not last.
  engine::GameObject& fillGo = Node(e, "Fill", sliderGo.transform(), {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
  engine::Image& fill = Fill(fillGo, Color(1, 0, 0, 1), false);
  engine::GameObject& handleGo = Node(e, "Handle", sliderGo.transform(), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f},
                                      {0, 0}, {64, 64});
  // The handle takes no raycasts, so a press on it goes to the track behind, on the object that
  // carries the slider.
  Disc(handleGo, Color::White());
  auto& slider = sliderGo.AddComponent<engine::Slider>();
  slider.fillRect = fillGo.GetComponent<engine::RectTransform>();
  slider.handleRect = handleGo.GetComponent<engine::RectTransform>();
  auto& size = sliderGo.AddComponent<BrushSizeController>();
  size.m_FillBar = &fill;
  size.canvas = canvas;
  // 0.25 is the 10-pixel pen the canvas starts with.
  slider.SetValueWithoutNotify(0.25f);
  engine::Ref<BrushSizeController> sizeRef(&size);
  slider.onValueChanged.AddListener([sizeRef](float x) {
    if (sizeRef) sizeRef->OnValueChanged(x);
  });

  ButtonWithIcon& eraserBtn = MenuButton(e, right.transform(), "EraserButton", "Drawing_Eraser", {0, 40},
                                         {340, 100}, Rgb(232, 86, 86), Rgb(160, 40, 40), {0.5f, 0});
  auto& eraser = eraserBtn.gameObject().AddComponent<EraserButton>();
  eraser.canvas = canvas;
  engine::Ref<EraserButton> eraserRef(&eraser);
  eraserBtn.btn->onClick.AddListener([eraserRef] {
    if (eraserRef) eraserRef->OnButtonClicked();
  });

  // ---- leaving (bottom right)
  ButtonWithIcon& ready = MenuButton(e, root, "DrawingReadyButton", "Drawing_Ready", {-40, 60}, {420, 120},
                                     Rgb(94, 190, 70), Rgb(50, 120, 40), {1, 0});
  // No click handler is added for the two leaving buttons; their components are given the Button
  // itself. This one also gets the canvas and the hint, since it depends on what has been drawn,
  // while the other needs neither.
  auto& readyC = ready.gameObject().AddComponent<DrawingReadyButton>();
  readyC.button = ready.btn;
  readyC.canvas = canvas;
  ButtonWithIcon& no = MenuButton(e, root, "DrawingNoThanksButton", "Drawing_NoThanks", {-40, 200}, {420, 100},
                                  Rgb(88, 96, 122), Rgb(48, 54, 74), {1, 0});
  auto& noC = no.gameObject().AddComponent<DrawingNoThanksButton>();
  noC.button = no.btn;
  engine::GameObject& hint = Node(e, "EmptyDrawingHint", root, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40},
                                  {820, 110});
  Fill(hint, Rgb(150, 30, 40, 230), false);
  engine::Label& hintText = TextKey(e, hint.transform(), "Text", "Drawing_TooEmpty", 36, TextAlignment::Center,
                                    Color::White(), {0, 0}, {1, 1}, {20, 0}, {-20, 0});
  hintText.SetWordWrapping(true);
  readyC.emptyHint = &hint;

  // ---- the controller's cursor, over the panels
  engine::GameObject& cursor = Node(e, "DrawingCursor", root, {0, 1}, {0, 1}, {0.5f, 0.5f}, {960, -540}, {40, 40});
  auto& ring = cursor.AddComponent<engine::Image>();
  ring.SetSprite(FuelSellArt::RingedDot());
  // The cursor lies right over whatever it points at, so it must not catch the press itself.
  ring.raycastTarget = false;
  canvas->cursor = cursor.GetComponent<engine::RectTransform>();

  // ---- first visit
  engine::GameObject& tutorialGo = e.CreateGameObject("DrawingTutorial");
  tutorialGo.transform().SetParent(&root, false);
  // The tutorial sits on an object of its own beside the shade, so switching the shade off does
  // not switch the tutorial off with it.
  auto& tutorial = tutorialGo.AddComponent<DrawingTutorial>();
  tutorial.canvas = canvas;
  // Made after the cursor and the panels, so it darkens all of them; the tip, the hand and the
  // skip button are its children and stay bright on top.
  engine::GameObject& shade = Stretch(e, "DrawingTutorialBackground", root);
  Fill(shade, Rgb(8, 10, 24, 150));
  tutorial.m_BackgroundImage = &shade;
  engine::GameObject& tipBox = Node(e, "TipBox", shade.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -170},
                                    {1000, 170});
  Panel(tipBox, 1000, 170);
  engine::Label& tip = TextKey(e, tipBox.transform(), "Text", "Drawing_Tutorial", 46, TextAlignment::Center, kInk,
                               {0, 0}, {1, 1}, {40, 10}, {-40, -10});
  tip.SetWordWrapping(true);
  tip.SetBold(true);
  engine::GameObject& hand = Node(e, "Hand", shade.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                  {-240, -60}, {70, 70});
  Disc(hand, Rgb(255, 214, 64));
  auto& anim = hand.AddComponent<engine::Animator>();
  auto clip = std::make_shared<engine::AnimationClip>(DrawingTutorial::kAnimation, 2.4f, true);
  // Three moves of 0.8 seconds each: up to the middle, down to the right and back to the left. The
  // last key equals the first, and both equal the position given to the hand above, so neither the
  // start nor the loop shows a jump.
  clip->AddTrack("", engine::AnimProperty::LocalPosition,
                 {{0.0f, Vec3(-240, -60, 0)}, {0.8f, Vec3(0, 60, 0)}, {1.6f, Vec3(240, -60, 0)},
                  {2.4f, Vec3(-240, -60, 0)}});
  // A clip without tracks: while it plays, the hand rests where it was placed.
  anim.AddState("Idle", std::make_shared<engine::AnimationClip>("Idle", 1.0f));
  anim.AddState(DrawingTutorial::kAnimation, clip);
  tutorial.animator = &anim;
  ButtonWithIcon& skip = MenuButton(e, shade.transform(), "SkipTutorialButton", "Drawing_Skip", {0, 120},
                                    {360, 100}, Rgb(255, 170, 40), Rgb(200, 100, 16), {0.5f, 0});
  // Despite its name, the field gets the whole skip button, so hiding it also removes the place to
  // press.
  tutorial.m_SkipText = &skip.gameObject();
  engine::Ref<DrawingTutorial> tutRef(&tutorial);
  skip.btn->onClick.AddListener([tutRef] {
    if (tutRef) tutRef->SkipTutorialButtonClicked();
  });

  // The game's sound players, last: their click sounds find the buttons
  // the colour row makes when it starts.
  engine::GameObject& managerGo = e.CreateGameObject("Manager");
  SoundPlayers sounds = BuildSoundPlayers(managerGo);
  // Without an interface sound player there is nothing to connect, and the screen works silently.
  if (sounds.uiAudio) {
    sounds.uiAudio->_canvases = {&ui};
    engine::Ref<GameplayHaptic> haptic(sounds.haptic);
    // Handed over as a function so that the haptic component is looked up at the moment of use;
    // once it is gone, the answer is null and not a stale pointer.
    sounds.uiAudio->gameManagerHaptic = [haptic] { return haptic.Get(); };
  }
}

}  // namespace

// The builder needs no content file, so unlike the city's registration this one has no error to
// report and passes on the index the engine gives.
int RegisterDrawingScene(engine::Engine& engine) {
  return engine.RegisterScene(SceneNames::Drawing, [](engine::Scene& s) { BuildDrawing(s); });
}

}  // namespace cubedig
