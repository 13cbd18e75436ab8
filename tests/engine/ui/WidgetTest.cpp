/*
 * Drives the interface widgets as a player or game code would and checks their values, callbacks
 * and drawn vertices. UiFixture supplies the engine, builds rectangles centred on their parent and
 * feeds pointer events in top-left-origin pixels. On the 1920 by 1080 screen with no scaler, one
 * canvas unit is one pixel and the centre is 960, 540, from which the expected coordinates follow.
 * ScrollFixture and JoystickFixture add a ready-made widget. Pointer steps depend on order: a
 * press comes before its drags and its release.
 */
#include <cmath>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/Texture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace uitest {
namespace {

using WidgetTest = UiFixture;

TEST(ImageFill, FillAmountIsClampedToZeroOne) {
  struct Case {
    float in, out;
  };
  // NaN needs its own case because it fails ordinary comparisons and can slip through a plain
  // clamp; it has to end up as 0.
  const Case cases[] = {{0.3f, 0.3f}, {-0.5f, 0.0f}, {1.7f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {NAN, 0.0f}};
  Engine engine;
  Image& img = engine.CreateGameObject("i").AddComponent<Image>();
  for (const auto& c : cases) {
    img.SetFillAmount(c.in);
    EXPECT_FLOAT_EQ(img.fillAmount(), c.out) << c.in;
  }
}

TEST_F(WidgetTest, FilledImagesDrawOnlyTheirFilledPart) {
  GameObject& canvas = MakeCanvas();
  // Centred at 960 and 400 wide, the bar spans 760 to 1160. A fill of 0.3 covers 120 pixels, so it
  // ends at 880 from the left or begins at 1040 from the right.
  Image& img = MakeImage("bar", canvas, {0, 0}, {400, 40});
  img.type = ImageType::Filled;
  img.SetFillAmount(0.3f);
  auto xs = [&] {
    const UiDrawList* l = ui.BuildDrawList(1920, 1080);
    float lo = 1e9f, hi = -1e9f;
    for (const auto& v : l->vertices) {
      lo = std::min(lo, v.x);
      hi = std::max(hi, v.x);
    }
    return std::pair<float, float>(lo, hi);
  };
  auto [l0, h0] = xs();
  EXPECT_NEAR(l0, 760, 1e-3f);
  EXPECT_NEAR(h0, 760 + 120, 1e-3f);
  img.fillOrigin = 1;  // from the right
  auto [l1, h1] = xs();
  EXPECT_NEAR(l1, 1160 - 120, 1e-3f);
  EXPECT_NEAR(h1, 1160, 1e-3f);
  img.SetFillAmount(0.0f);
  // A zero fill emits no vertices at all, so this checks the list directly; the bounds helper
  // would return its inverted starting values.
  EXPECT_TRUE(ui.BuildDrawList(1920, 1080)->vertices.empty());
  // A radial fill of a quarter from the top, clockwise, covers the top-right quadrant.
  img.fillMethod = FillMethod::Radial360;
  // The meaning of the origin number depends on the fill method: 1 was the right edge for the
  // straight fill, while 2 is the top for the radial one.
  img.fillOrigin = 2;
  img.SetFillAmount(0.25f);
  auto [l2, h2] = xs();
  EXPECT_NEAR(l2, 960, 1e-2f);
  EXPECT_NEAR(h2, 1160, 1e-2f);
}

TEST_F(WidgetTest, SlicedImagesKeepTheirCornersAndStretchTheMiddle) {
  GameObject& canvas = MakeCanvas();
  Image& img = MakeImage("panel", canvas, {0, 0}, {300, 100});
  auto tex = std::make_shared<Texture>(32, 32, Color::White());
  auto sprite = Sprite::FromTexture(tex, "rounded");
  // A border of 8 on a 32 pixel texture ends at 8 / 32 = 0.25 in texture coordinates.
  sprite->border = Vec4(8, 8, 8, 8);
  img.SetSprite(sprite);
  img.type = ImageType::Sliced;
  const UiDrawList* l = ui.BuildDrawList(1920, 1080);
  ASSERT_EQ(l->vertices.size(), 36u);  // nine quads
  // The first quad is the bottom-left corner: 8 x 8 pixels, uv 0..0.25.
  EXPECT_NEAR(l->vertices[2].x - l->vertices[0].x, 8, 1e-3f);
  // Screen y grows downwards, so the bottom corner at index 0 has the larger y and the difference
  // is positive.
  EXPECT_NEAR(l->vertices[0].y - l->vertices[1].y, 8, 1e-3f);
  EXPECT_NEAR(l->vertices[2].u, 0.25f, 1e-5f);
  // Smaller than its borders, the corners shrink to fit.
  img.rectTransform().SetSizeDelta({10, 10});
  l = ui.BuildDrawList(1920, 1080);
  // Two borders of 8 need 16 pixels but only 10 are there, so they share the width at 5 each.
  EXPECT_NEAR(l->vertices[2].x - l->vertices[0].x, 5, 1e-3f);
}

TEST_F(WidgetTest, SliderValueIsClampedRoundedAndFollowsThePointer) {
  GameObject& canvas = MakeCanvas();
  GameObject& sgo = MakeRect("slider", canvas, {0, 0}, {400, 40});
  sgo.AddComponent<Image>();
  // Anchors from 0, 0 to 1, 1 with zero size make the fill stretch over the slider; the slider
  // then narrows it to match its value.
  GameObject& fill = MakeRect("fill", sgo, {0, 0}, {0, 0}, {0, 0}, {1, 1});
  Slider& s = sgo.AddComponent<Slider>();
  s.fillRect = fill.GetComponent<RectTransform>();
  std::vector<float> changes;
  s.onValueChanged.AddListener([&](float v) { changes.push_back(v); });
  s.SetRange(0, 10);
  s.SetValue(4);
  // The value is clamped before listeners hear of it, so they receive 10 and not 25.
  s.SetValue(25);
  EXPECT_FLOAT_EQ(s.value(), 10);
  s.SetValue(10);  // unchanged: no notice
  s.SetValueWithoutNotify(2);
  EXPECT_EQ(changes, (std::vector<float>{4, 10}));
  // The silent setter skips the listeners but still updates the fill: 2 of 10 over 400 pixels is
  // 80.
  EXPECT_NEAR(fill.GetComponent<RectTransform>()->rect().width, 80, 1e-3f);
  s.SetWholeNumbers(true);
  s.SetValue(3.6f);
  EXPECT_FLOAT_EQ(s.value(), 4);
  // Pressing at three quarters of the way, then dragging to the end.
  Down(FromCenter(100, 0));
  EXPECT_FLOAT_EQ(s.value(), 8);  // 7.5 rounded
  // The slider ends 200 to the right of the centre, so this point lies past it and the value stops
  // at the maximum.
  Drag(FromCenter(300, 0));
  Up(FromCenter(300, 0));
  EXPECT_FLOAT_EQ(s.value(), 10);
}

// A 200 by 100 view over 600 by 500 content, which leaves 400 units of travel on both axes. The
// content is anchored and pivoted at its top-left corner, so an anchored position of zero lines it
// up with the view's top-left.
class ScrollFixture : public UiFixture {
 protected:
  void SetUp() override {
    GameObject& canvas = MakeCanvas();
    GameObject& view = MakeRect("view", canvas, {0, 0}, {200, 100});
    view.AddComponent<Image>();
    view.AddComponent<RectMask>();
    scroll = &view.AddComponent<ScrollRect>();
    // Without inertia the content stays where the pointer leaves it, so positions can be checked
    // right after the release.
    scroll->inertia = false;
    content = MakeRect("content", view, {0, 0}, {600, 500}, {0, 1}, {0, 1}, {0, 1}).GetComponent<RectTransform>();
    scroll->content = content;
    item = &MakeImage("item", view, {0, 0}, {10, 10});
    // Under its new parent the item is anchored to the content's centre, which lets the clipping
    // test grow it to cover the content.
    item->transform().SetParent(&content->transform(), false);
    ui.UpdateLayout();
  }
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  Image* item = nullptr;
};

TEST_F(ScrollFixture, NormalisedPositionsMapTheContentRange) {
  // Content top-left at the view's top-left: left edge (x 0), top (y 1).
  EXPECT_NEAR(scroll->normalizedPosition().x, 0, 1e-4f);
  EXPECT_NEAR(scroll->normalizedPosition().y, 1, 1e-4f);
  // Normalised y runs from 1 at the top to 0 at the bottom, so the content's y is (1 - n) * 400,
  // while its x is -n * 400.
  scroll->SetNormalizedPosition({1, 0});
  EXPECT_NEAR(content->anchoredPosition().x, -400, 1e-3f);  // right edges meet
  EXPECT_NEAR(content->anchoredPosition().y, 400, 1e-3f);   // bottom edges meet
  scroll->SetHorizontalNormalizedPosition(0.25f);
  EXPECT_NEAR(content->anchoredPosition().x, -100, 1e-3f);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.25f, 1e-4f);
  scroll->SetVerticalNormalizedPosition(7);  // clamped
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);
}

TEST_F(ScrollFixture, DragAndWheelMoveTheContentWithinBounds) {
  std::vector<Vec2> seen;
  scroll->onValueChanged.AddListener([&](Vec2 n) { seen.push_back(n); });
  Down(FromCenter(0, 0));
  Drag(FromCenter(-20, 0));
  Drag(FromCenter(-50, 30));
  Up(FromCenter(-50, 30));
  // The content follows the full distance from the press, -50 and 30, so no part of the movement
  // is lost before the drag takes hold.
  EXPECT_NEAR(content->anchoredPosition().x, -50, 1e-3f);
  EXPECT_NEAR(content->anchoredPosition().y, 30, 1e-3f);
  EXPECT_FALSE(seen.empty());
  // Dragging far past the end stops at the end.
  Down(FromCenter(0, 0));
  Drag(FromCenter(900, 0));
  Up(FromCenter(900, 0));
  EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-3f);
  // The wheel turned towards the user scrolls down.
  scroll->horizontal = false;
  // Horizontal scrolling is off, so the wheel acts on y alone. The earlier drags left y at 30,
  // with room to scroll further down.
  float before = content->anchoredPosition().y;
  Wheel(FromCenter(0, 0), -1);
  EXPECT_NEAR(content->anchoredPosition().y, before + scroll->scrollSensitivity, 1e-3f);
  // Content outside the view is clipped from pointer hits.
  item->rectTransform().SetSizeDelta({600, 500});
  ui.UpdateLayout();
  // The item now spans the content, from 100 left of the centre to 500 right of it. Both points
  // lie on it, but the view reaches only 100 to the right, so the mask rejects the one at 150.
  EXPECT_EQ(ui.Raycast(FromCenter(0, 0)), &item->gameObject());
  EXPECT_EQ(ui.Raycast(FromCenter(150, 0)), nullptr);
}

TEST_F(WidgetTest, InputFieldTakesTypedTextAtTheCaret) {
  GameObject& canvas = MakeCanvas();
  GameObject& fgo = MakeRect("field", canvas, {0, 0}, {400, 60});
  fgo.AddComponent<Image>();
  Label& text = MakeRect("text", fgo, {0, 0}, {380, 50}).AddComponent<Label>();
  // The label lies over the field's centre; taking it out of hit testing leaves the field's own
  // image to receive the click.
  text.raycastTarget = false;
  InputField& field = fgo.AddComponent<InputField>();
  field.textComponent = &text;
  field.characterLimit = 8;
  std::vector<std::string> changes, ends;
  field.onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
  field.onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
  std::vector<bool> textInput;
  ui.textInputChanged().Subscribe([&](bool on) { textInput.push_back(on); });

  ui.FeedText("ignored");  // not selected yet
  Click(FromCenter(0, 0));
  EXPECT_TRUE(field.isFocused());
  EXPECT_TRUE(ui.textInputActive());
  ui.FeedText("Dig");
  ui.FeedText("ер");  // Cyrillic counts as two characters
  EXPECT_EQ(field.text(), "Digер");
  // Two steps left pass both Cyrillic letters, so the caret sits after g and backspace removes
  // that letter.
  ui.FeedKey(UiKey::Left);
  ui.FeedKey(UiKey::Left);
  ui.FeedKey(UiKey::Backspace);
  EXPECT_EQ(field.text(), "Diер");
  // Four characters are present, so only the first four of these six fit, and they go in at the
  // caret after Di. The limit counts characters: the result is eight of them but ten bytes.
  ui.FeedText("<b>xyz");  // the limit stops at eight characters
  EXPECT_EQ(field.text(), "Di<b>xер");
  EXPECT_EQ(text.text(), field.text());
  // Rich text must be off, or the typed tag would vanish from the display and no longer match the
  // field's text.
  EXPECT_FALSE(text.richText());
  ui.FeedKey(UiKey::Enter);
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"Di<b>xер"}));
  EXPECT_EQ(textInput, (std::vector<bool>{true, false}));
  // The four notices are the two typed pieces, the backspace and the shortened insertion. Caret
  // moves and the text fed before focus raise none.
  EXPECT_EQ(changes.size(), 4u);

  field.contentType = InputContentType::IntegerNumber;
  field.SetText("-12a3");
  // Only the letter is dropped; the leading minus sign is kept.
  EXPECT_EQ(field.text(), "-123");
}

class JoystickFixture : public UiFixture {
 protected:
  void SetUp() override {
    GameObject& canvas = MakeCanvas();
    GameObject& bg = MakeRect("joystick", canvas, {0, 0}, {200, 200});
    bg.AddComponent<Image>();
    handle = MakeRect("handle", bg, {0, 0}, {80, 80}).GetComponent<RectTransform>();
    stick = &bg.AddComponent<FixedJoystick>();
    stick->handle = handle;
  }
  FixedJoystick* stick = nullptr;
  RectTransform* handle = nullptr;
};

TEST_F(JoystickFixture, DirectionIsClampedToTheUnitCircleWithADeadZone) {
  struct Case {
    Vec2 from;  // pixels from the centre, y up
    Vec2 expected;
  };
  // Offsets are divided by the background's half width of 100. So 100, 100 becomes 1, 1 with
  // length 1.41 and is scaled back to 0.707 on both axes, while 3, 2 has length 0.036 and falls in
  // the dead zone. The 0.5 case shows that values beyond the dead zone are not rescaled.
  const Case cases[] = {
      {{50, 0}, {0.5f, 0}},     {{0, -100}, {0, -1}},  {{100, 100}, {0.70710678f, 0.70710678f}},
      {{3, 2}, {0, 0}},         {{-60, 80}, {-0.6f, 0.8f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from.x) + "," + std::to_string(c.from.y));
    Down(FromCenter(c.from.x, c.from.y));
    EXPECT_NEAR(stick->Direction().x, c.expected.x, 1e-4f);
    EXPECT_NEAR(stick->Direction().y, c.expected.y, 1e-4f);
    EXPECT_LE(glm::length(stick->Direction()), 1.0001f);
    // The release resets the stick, so the next case starts from rest.
    Up(FromCenter(c.from.x, c.from.y));
    EXPECT_EQ(stick->Direction(), Vec2(0.0f));
  }
}

TEST_F(JoystickFixture, DragMovesTheKnobAndReleaseSnapsItBack) {
  Down(FromCenter(10, 0));
  Drag(FromCenter(40, 0));
  Drag(FromCenter(500, 0));  // far outside: still full right
  EXPECT_NEAR(stick->Direction().x, 1, 1e-4f);
  // The knob stops at the background's radius of 100 however far the pointer goes.
  EXPECT_NEAR(handle->anchoredPosition().x, 100, 1e-3f);
  EXPECT_TRUE(stick->isHeld());
  Up(FromCenter(500, 0));
  EXPECT_FALSE(stick->isHeld());
  EXPECT_EQ(handle->anchoredPosition(), Vec2(0.0f));
  EXPECT_EQ(stick->Direction(), Vec2(0.0f));
}

TEST_F(JoystickFixture, TheFingerThatPressedOwnsTheStick) {
  Down(FromCenter(0, 50), 0);
  Drag(FromCenter(0, 60), 0);
  Down(FromCenter(-50, 0), 1);  // a second finger on the stick is ignored
  // Finger 0 at 60 of 100 still sets the direction, and lifting finger 1 below must not release
  // the stick.
  EXPECT_NEAR(stick->Direction().y, 0.6f, 1e-4f);
  Up(FromCenter(-50, 0), 1);
  EXPECT_TRUE(stick->isHeld());
  Up(FromCenter(0, 60), 0);
  EXPECT_FALSE(stick->isHeld());
  // The mouse drives it the same way.
  Down(FromCenter(-100, 0), -1);
  EXPECT_NEAR(stick->Direction().x, -1, 1e-4f);
  // Disabling it lets go.
  stick->SetEnabled(false);
  // No release has been fed for the mouse here, so disabling alone has to clear the direction.
  EXPECT_EQ(stick->Direction(), Vec2(0.0f));
}

}  // namespace
}  // namespace uitest
