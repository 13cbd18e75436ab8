/*
 * Builds a fixed demonstration screen in one pass, from the canvas down to the joystick caption.
 * Node makes each child object with its rect, TextAt puts a label on such a node, and the two
 * sprite makers paint their textures pixel by pixel, so no image file is loaded here. A parent has
 * to exist before its children, since both helpers take the parent's transform, and a widget
 * receives its rect pointers after the objects they point at are made. No state is kept between
 * calls; the caller gets back the canvas that everything hangs from.
 */
#include "engine/ui/UiTestScreen.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace engine {

namespace {

// Our own small art, drawn in code: an anti-aliased disc and a gem.
std::shared_ptr<Sprite> DiscSprite(int size) {
  auto t = std::make_shared<Texture>(size, size, Color::Clear());
  float r = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Distances are taken from pixel centres, hence the half, and the alpha falls from 1 to 0
      // over the last pixel before the radius. For size 128 the radius is 64: a pixel beside the
      // centre is fully opaque, while the one at x = 0, y = 64 lies 63.5 away and gets an alpha of
      // about 0.5, which smooths the rim.
      float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r);
      t->SetPixel(x, y, Color(1, 1, 1, Mathf::Clamp01(r - d)));
    }
  return Sprite::FromTexture(std::move(t), "disc");
}

std::shared_ptr<Sprite> GemSprite(int size) {
  auto t = std::make_shared<Texture>(size, size, Color::Clear());
  float c = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Both offsets are scaled by half the size, so the outline does not depend on the
      // resolution. dx is folded by fabs to mirror the left and right halves, while dy keeps its
      // sign, from about -1 in row 0 to about 1 in the last row. The two halves of the outline
      // meet at dy = 0 with the same half width of 0.9; the upper one narrows to 0.625 at its flat
      // edge, the lower one to nothing at the point.
      float dx = std::fabs(static_cast<float>(x) + 0.5f - c) / c, dy = (static_cast<float>(y) + 0.5f - c) / c;
      // A cut gem: flat top crown, pointed bottom.
      bool inside = dy > 0 ? (dy < 0.55f && dx < 0.9f - dy * 0.5f) : (dx < 0.9f * (1.0f + dy));
      if (!inside) continue;
      // The crown has full brightness; below it a middle facet (dx under 0.3) is also at 1.0 and
      // the flanks drop to 0.75. The edges have hard steps here, unlike the disc.
      float shade = dy > 0 ? 1.0f : 0.75f + 0.25f * (dx < 0.3f ? 1.0f : 0.0f);
      t->SetPixel(x, y, Color(0.3f * shade, 0.85f * shade, 1.0f * shade, 1));
    }
  return Sprite::FromTexture(std::move(t), "gem");
}

// The rect settings shared by the whole screen. Where the two anchors are equal, size is the plain
// size; where they span the parent, size is added to the parent's, so {0, 0} fills it and {-16,
// -16} leaves a margin of 8 on each side with a centred pivot.
GameObject& Node(Engine& e, const std::string& name, Transform& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                 Vec2 pos, Vec2 size) {
  GameObject& go = e.CreateGameObject(name, &parent);
  RectTransform& rt = go.AddComponent<RectTransform>();
  rt.SetAnchors(anchorMin, anchorMax);
  rt.SetPivot(pivot);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(pos);
  return go;
}

// Anchors and pivot are all the parent's top-left corner, so x runs right and y must be negative
// to go down. The label is taken out of pointer hits, so that text lying over a button does not
// catch the press meant for it.
Label& TextAt(Engine& e, Transform& parent, const std::string& name, const std::string& text, Vec2 pos, Vec2 size,
              float fontSize, TextAlignment align = TextAlignment::Left, Color color = Color::White()) {
  GameObject& go = Node(e, name, parent, {0, 1}, {0, 1}, {0, 1}, pos, size);
  Label& l = go.AddComponent<Label>();
  l.SetText(text);
  l.SetFontSize(fontSize);
  l.SetAlignment(align);
  l.SetColor(color);
  l.raycastTarget = false;
  return l;
}

}  // namespace

GameObject& BuildUiTestScreen(Scene& scene) {
  Engine& e = scene.engine();
  GameObject& canvasGo = e.CreateGameObject("UiTestCanvas");
  canvasGo.AddComponent<RectTransform>();
  canvasGo.AddComponent<CanvasScaler>();
  canvasGo.AddComponent<Canvas>();
  Transform& root = canvasGo.transform();

  GameObject& bg = Node(e, "Background", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  bg.AddComponent<Image>().SetColor(Color::FromBytes(38, 44, 62));
  // The background covers the whole canvas, so it is kept out of pointer hits as well.
  bg.GetComponent<Image>()->raycastTarget = false;

  // Left column: one label per script.
  struct Line {
    // Alignment and reading direction are separate settings: the Hebrew and Arabic rows need both,
    // as right alignment alone would not set the direction.
    const char* name;
    const char* text;
    TextAlignment align;
    bool rtl;
  };
  const Line lines[] = {
      {"English", "Dig the wall, sell the cubes!", TextAlignment::Left, false},
      {"Chinese", "关卡 12", TextAlignment::Left, false},
      {"Hebrew", "שלום! ברוכים הבאים למכרה", TextAlignment::Right, true},
      {"Arabic", "مرحبا بكم في المنجم", TextAlignment::Right, true},
      {"Thai", "ยินดีต้อนรับที่นี่", TextAlignment::Left, false},
      {"Russian", "Уровень пройден!", TextAlignment::Left, false},
      {"Japanese", "レベルクリア！", TextAlignment::Left, false},
      {"Korean", "레벨 완료!", TextAlignment::Left, false},
  };
  // Strips are 84 high and start 96 apart, which leaves gaps of 12. Eight of them take y from -40
  // to -808, and the price line below continues from there at -816, so adding a language moves it
  // down by itself.
  float y = -40;
  for (const Line& ln : lines) {
    GameObject& strip = Node(e, std::string(ln.name) + "Strip", root, {0, 1}, {0, 1}, {0, 1}, {40, y}, {760, 84});
    strip.AddComponent<Image>().SetColor(Color(1, 1, 1, 0.06f));
    Label& l = TextAt(e, strip.transform(), ln.name, ln.text, {16, -8}, {728, 68}, 48, ln.align);
    l.SetRightToLeft(ln.rtl);
    y -= 96;
  }

  // An inline sprite in rich text.
  auto sheet = std::make_shared<SpriteSheet>();
  // The gem is the sheet's single sprite, so index 0 in the price text refers to it. Another
  // sprite pushed in front of it would change what the tag shows.
  sheet->sprites.push_back(GemSprite(64));
  Label& price = TextAt(e, root, "Price", "<b>Price:</b> <color=#FFD54A>250</color> <sprite index= 0> <i>new!</i>", {40, y - 8},
                        {760, 70}, 52);
  price.SetSpriteSheet(sheet);

  // Right column, held to the top-right corner so narrower screens (4:3)
  // keep it in view.
  GameObject& right = Node(e, "RightColumn", root, {1, 1}, {1, 1}, {1, 1}, {-40, 0}, {800, 700});
  Transform& col = right.transform();
  // A horizontal fill bar at 0.3.
  GameObject& barBg = Node(e, "FillBar", col, {0, 1}, {0, 1}, {0, 1}, {0, -60}, {800, 56});
  barBg.AddComponent<Image>().SetColor(Color::FromBytes(20, 22, 30));
  // The fill is inset by 4 on each side, so the dark bar shows as a frame. The caption below is
  // fixed text and has to be changed together with the fill amount.
  GameObject& fill = Node(e, "Fill", barBg.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-8, -8});
  Image& fillImg = fill.AddComponent<Image>();
  fillImg.SetColor(Color::FromBytes(92, 214, 92));
  fillImg.type = ImageType::Filled;
  fillImg.fillMethod = FillMethod::Horizontal;
  fillImg.SetFillAmount(0.3f);
  TextAt(e, col, "FillCaption", "Fill 0.3", {540, -126}, {260, 50}, 34, TextAlignment::Right,
         Color(1, 1, 1, 0.8f));

  // A faded canvas group.
  GameObject& faded = Node(e, "FadedGroup", col, {0, 1}, {0, 1}, {0, 1}, {0, -190}, {390, 200});
  // The alpha sits on the group and not in the colours, so the panel and its child text fade
  // together.
  faded.AddComponent<CanvasGroup>().SetAlpha(0.35f);
  faded.AddComponent<Image>().SetColor(Color::FromBytes(230, 90, 70));
  TextAt(e, faded.transform(), "FadedText", "Faded group (0.35)", {15, -20}, {360, 160}, 40, TextAlignment::Center);

  // A button and a slider.
  GameObject& button = Node(e, "PlayButton", col, {0, 1}, {0, 1}, {0, 1}, {410, -190}, {390, 96});
  button.AddComponent<Image>().SetColor(Color::FromBytes(255, 176, 32));
  button.AddComponent<Button>();
  TextAt(e, button.transform(), "PlayText", "<b>PLAY</b>", {0, 0}, {390, 96}, 48, TextAlignment::Center,
         Color::FromBytes(40, 30, 10));
  GameObject& slider = Node(e, "Slider", col, {0, 1}, {0, 1}, {0, 1}, {410, -320}, {390, 40});
  slider.AddComponent<Image>().SetColor(Color::FromBytes(20, 22, 30));
  GameObject& area = Node(e, "FillArea", slider.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-12, -12});
  GameObject& sfill = Node(e, "Fill", area.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  sfill.AddComponent<Image>().SetColor(Color::FromBytes(80, 160, 255));
  Slider& sl = slider.AddComponent<Slider>();
  // This fill is a plain image whose rect is handed to the slider, whereas the bar above cuts a
  // Filled image by its amount.
  sl.fillRect = sfill.GetComponent<RectTransform>();
  sl.SetValue(0.65f);

  // A scroll view with more rows than fit.
  GameObject& view = Node(e, "ScrollView", col, {0, 1}, {0, 1}, {0, 1}, {0, -420}, {800, 270});
  view.AddComponent<Image>().SetColor(Color::FromBytes(24, 28, 40));
  ScrollRect& scroll = view.AddComponent<ScrollRect>();
  scroll.horizontal = false;
  GameObject& viewport = Node(e, "Viewport", view.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-16, -16});
  viewport.AddComponent<RectMask>();
  viewport.AddComponent<Image>().SetColor(Color(1, 1, 1, 0.02f));
  // The content spans the viewport's width and hangs from its top edge by a top pivot, so it grows
  // downwards as the fitter sets its height from the rows.
  GameObject& content = Node(e, "Content", viewport.transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  auto& vlg = content.AddComponent<VerticalLayoutGroup>();
  vlg.spacing = 8;
  vlg.padding = {8, 8, 8, 8};
  vlg.childControlHeight = true;
  vlg.childControlWidth = true;
  vlg.childForceExpandHeight = false;
  auto& fitter = content.AddComponent<ContentSizeFitter>();
  fitter.verticalFit = FitMode::PreferredSize;
  for (int i = 1; i <= 12; ++i) {
    // Rows and their texts start with zero size because the layout groups set it: the vertical
    // group sizes the row, the row's own group sizes the text. Odd rows get the lighter colour,
    // and row 3 reads 450$.
    GameObject& row = Node(e, "Row" + std::to_string(i), content.transform(), {0, 1}, {0, 1}, {0, 1}, {0, 0}, {0, 0});
    row.AddComponent<Image>().SetColor(i % 2 ? Color::FromBytes(52, 60, 84) : Color::FromBytes(44, 50, 72));
    auto& hl = row.AddComponent<HorizontalLayoutGroup>();
    hl.padding = {16, 16, 6, 6};
    hl.childControlWidth = hl.childControlHeight = true;
    GameObject& t = Node(e, "Text", row.transform(), {0, 1}, {0, 1}, {0, 1}, {0, 0}, {0, 0});
    Label& l = t.AddComponent<Label>();
    l.SetText("Scroll row " + std::to_string(i) + " — upgrade " + std::to_string(i * 150) + "$");
    l.SetFontSize(34);
    l.raycastTarget = false;
  }
  scroll.content = content.GetComponent<RectTransform>();
  scroll.viewport = viewport.GetComponent<RectTransform>();

  // The joystick, bottom right, with the knob pushed up and to the right.
  GameObject& joy = Node(e, "Joystick", root, {1, 0}, {1, 0}, {0.5f, 0.5f}, {-210, 230}, {300, 300});
  auto disc = DiscSprite(128);
  Image& joyBg = joy.AddComponent<Image>();
  joyBg.SetSprite(disc);
  joyBg.SetColor(Color(1, 1, 1, 0.3f));
  GameObject& knob = Node(e, "Handle", joy.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {130, 130});
  Image& knobImg = knob.AddComponent<Image>();
  knobImg.SetSprite(disc);
  knobImg.SetColor(Color(1, 1, 1, 0.85f));
  knobImg.raycastTarget = false;
  FixedJoystick& stick = joy.AddComponent<FixedJoystick>();
  stick.handle = knob.GetComponent<RectTransform>();
  // This moves the drawn handle alone; no input is given to the stick. The offset is about 78 long
  // and the knob's radius is 65, together 143, so the knob stays within the base's radius of 150.
  knob.GetComponent<RectTransform>()->SetAnchoredPosition({60, 50});
  GameObject& caption = Node(e, "JoystickCaption", joy.transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0, -6}, {200, 40});
  Label& captionText = caption.AddComponent<Label>();
  captionText.SetText("Joystick");
  captionText.SetFontSize(28);
  captionText.SetAlignment(TextAlignment::Top);
  captionText.SetColor(Color(1, 1, 1, 0.7f));
  captionText.raycastTarget = false;
  return canvasGo;
}

}  // namespace engine
