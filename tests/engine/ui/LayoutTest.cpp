/*
 * Builds small trees of rectangles under a canvas, changes them or runs a layout pass, and
 * compares the resulting corners, sizes and positions with values worked out by hand. Unless a
 * test sets another screen, the numbers assume 1920 x 1080 pixels with y up, so a centred element
 * sits at (960, 540). World corners are indexed 0 bottom-left, 1 top-left and 2 top-right. Layout
 * groups and fitters place things during the pass, so their tests call UpdateLayout before
 * reading; plain rectangles are in places read straight after a change, to show that no pass is
 * needed.
 */
#include <cmath>

#include "UiFixture.h"
#include "engine/core/Transform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"

namespace uitest {
namespace {

using LayoutTest = UiFixture;

struct RectCase {
  const char* name;
  // The size is added to the span between the anchors: it is the full size when they coincide and
  // an inset, often negative, when they are apart. The position runs from the anchors to the
  // pivot.
  Vec2 anchorMin, anchorMax, pivot, pos, size;
  // Expected world corners (bottom-left, top-right) in screen pixels, y up,
  // inside a 400 x 200 parent centred on the screen.
  Vec2 min, max;
};

TEST_F(LayoutTest, AnchorsPivotPositionAndSizePlaceTheRectangle) {
  // The parent covers x 760..1160 and y 440..640. For "stretch all with insets" the size is 400 -
  // 20 by 200 - 40, or 380 x 160, which centred gives 770..1150 by 460..620. For "pivot off
  // centre" a quarter of the width lies left of 960 and three quarters of the height below 540,
  // giving the corner (935, 510).
  const RectCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {910, 515}, {1010, 565}},
      {"offset centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -20}, {100, 50}, {940, 495}, {1040, 545}},
      {"top-left corner, top-left pivot", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {80, 40}, {770, 590}, {850, 630}},
      {"bottom-right pivot", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {80, 40}, {1080, 440}, {1160, 480}},
      {"stretch all with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {770, 460}, {1150, 620}},
      {"horizontal stretch, top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 30}, {760, 605}, {1160, 635}},
      {"pivot off centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {0, 0}, {100, 40}, {935, 510}, {1035, 550}},
  };
  GameObject& canvas = MakeCanvas();
  GameObject& parent = MakeRect("parent", canvas, {0, 0}, {400, 200});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases pile up as siblings under one parent; with no layout group there, earlier ones do
    // not shift later ones.
    GameObject& go = MakeRect(c.name, parent, c.pos, c.size, c.anchorMin, c.anchorMax, c.pivot);
    ui.UpdateLayout();
    auto corners = go.GetComponent<RectTransform>()->GetWorldCorners();
    EXPECT_NEAR(corners[0].x, c.min.x, 1e-3f);
    EXPECT_NEAR(corners[0].y, c.min.y, 1e-3f);
    EXPECT_NEAR(corners[2].x, c.max.x, 1e-3f);
    EXPECT_NEAR(corners[2].y, c.max.y, 1e-3f);
  }
}

TEST_F(LayoutTest, OffsetsAndSizeFollowTheUsualRules) {
  GameObject& canvas = MakeCanvas();
  GameObject& parent = MakeRect("parent", canvas, {0, 0}, {400, 200});
  RectTransform& rt = *MakeRect("child", parent, {0, 0}, {0, 0}, {0, 0}, {1, 1}).GetComponent<RectTransform>();
  // Offsets run from each anchor to the matching corner. With the anchors on the parent's corners,
  // the width is 400 - 10 - 30 = 360 and the height 200 - 20 - 40 = 140.
  rt.SetOffsetMin({10, 20});
  rt.SetOffsetMax({-30, -40});
  EXPECT_EQ(rt.rect().size(), Vec2(360, 140));
  EXPECT_EQ(rt.offsetMin(), Vec2(10, 20));
  EXPECT_EQ(rt.offsetMax(), Vec2(-30, -40));
  // Keeping the anchors, a width of 100 is a size delta of 100 - 400.
  rt.SetSizeWithCurrentAnchors(RectAxis::Horizontal, 100);
  EXPECT_FLOAT_EQ(rt.rect().width, 100);
  EXPECT_FLOAT_EQ(rt.sizeDelta().x, -300);
  // Changing the pivot keeps the anchored position: the rectangle moves.
  RectTransform& p = *MakeRect("point", parent, {0, 0}, {100, 50}).GetComponent<RectTransform>();
  // The pivot stays on the parent's centre, (960, 540), but is now the top-left corner, so the
  // bottom-left corner goes from (910, 515) to (960, 490).
  p.SetPivot({0, 1});
  EXPECT_EQ(p.anchoredPosition(), Vec2(0, 0));
  EXPECT_NEAR(p.GetWorldCorners()[0].x, 960, 1e-3f);
  EXPECT_NEAR(p.GetWorldCorners()[0].y, 490, 1e-3f);
}

TEST_F(LayoutTest, ChildrenKeepTheirAnchoredPositionWhenTheParentResizes) {
  GameObject& canvas = MakeCanvas();
  GameObject& parent = MakeRect("parent", canvas, {0, 0}, {400, 200});
  RectTransform& child = *MakeRect("c", parent, {10, -10}, {50, 50}, {0, 1}, {0, 1}, {0, 1}).GetComponent<RectTransform>();
  // The parent grows about its centre, so its top-left corner moves from (760, 640) to (560, 740)
  // and takes the child, anchored there, along to (570, 730).
  parent.GetComponent<RectTransform>()->SetSizeDelta({800, 400});
  ui.UpdateLayout();
  EXPECT_EQ(child.anchoredPosition(), Vec2(10, -10));
  EXPECT_NEAR(child.GetWorldCorners()[1].x, 960 - 400 + 10, 1e-3f);  // top-left corner follows the parent's
  EXPECT_NEAR(child.GetWorldCorners()[1].y, 540 + 200 - 10, 1e-3f);
}

// A rectangle's size is kept between changes; any change above it, however
// far up, must show in the size asked for next, layout pass or not.
TEST_F(LayoutTest, SizesFollowEveryChangeAboveThem) {
  // Each of a, b and c is the parent of the next; d stands beside a under the canvas, as the new
  // parent for the reparenting case.
  struct Chain {
    RectTransform *a, *b, *c, *d;
  };
  struct Case {
    const char* change;
    // A plain function pointer is enough because the lambdas capture nothing; all they change
    // comes in through the arguments.
    void (*apply)(UiSystem&, Chain&);
    // Before the change b is 400 - 20 by 200 - 20, and c takes half its width: 190 x 180. With the
    // grandparent at 600 x 300, b becomes 580 x 280 and c 290 x 280. At 1280 x 720, a shrinks to
    // 80 x 20 and b to 60 x 0, which leaves c 30 x 0.
    Vec2 size;  // c afterwards; (190, 180) before
  } cases[] = {
      {"grandparent resized", [](UiSystem&, Chain& k) { k.a->SetSizeDelta({-360, -240}); }, {290, 280}},
      {"parent's anchors", [](UiSystem&, Chain& k) { k.b->SetAnchors({0, 0}, {0.5f, 1}); }, {90, 180}},
      {"parent's lower-left offset", [](UiSystem&, Chain& k) { k.b->SetOffsetMin({30, 10}); }, {180, 180}},
      {"parent set from an edge", [](UiSystem&, Chain& k) { k.b->SetInsetAndSizeFromParentEdge(RectEdge::Left, 0, 100); },
       {50, 180}},
      {"parent moved under a smaller rectangle",
       [](UiSystem&, Chain& k) { k.b->transform().SetParent(&k.d->transform(), false); }, {40, 80}},
      {"screen resized", [](UiSystem& ui, Chain&) { ui.UpdateLayout(1280, 720); }, {30, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    GameObject& canvas = MakeCanvas();
    // Sets the screen again for every case, so a case that resizes it cannot affect the one after.
    ui.UpdateLayout(1920, 1080);
    // a: 400 x 200 at 1920 x 1080, half the screen less a margin.
    Chain k{MakeRect("a", canvas, {0, 0}, {-560, -340}, {0.25f, 0.25f}, {0.75f, 0.75f}).GetComponent<RectTransform>()};
    // The initialiser above fills only a and leaves the other pointers null, so they must be set
    // in this order: c needs b as its parent.
    k.b = MakeRect("b", k.a->gameObject(), {0, 0}, {-20, -20}, {0, 0}, {1, 1}).GetComponent<RectTransform>();
    k.c = MakeRect("c", k.b->gameObject(), {0, 0}, {0, 0}, {0, 0}, {0.5f, 1}).GetComponent<RectTransform>();
    k.d = MakeRect("d", canvas, {0, 0}, {100, 100}).GetComponent<RectTransform>();
    // This read matters beyond its check: it makes c's size known before the change, so a kept
    // value that is not refreshed would show up below.
    ASSERT_EQ(k.c->rect().size(), Vec2(190, 180));
    c.apply(ui, k);
    EXPECT_EQ(k.c->rect().size(), c.size);
    canvas.SetActive(false);
  }
}

TEST_F(LayoutTest, MovingTheTransformIsReadBackAsAnAnchoredPosition) {
  GameObject& canvas = MakeCanvas();
  RectTransform& rt = *MakeRect("r", canvas, {0, 0}, {10, 10}).GetComponent<RectTransform>();
  // The anchors and pivot are centred, so the anchored position is the distance from the canvas
  // centre: 1000 - 960 = 40 and 600 - 540 = 60.
  rt.transform().SetPosition({1000, 600, 0});  // screen pixels, y up
  EXPECT_NEAR(rt.anchoredPosition().x, 40, 1e-3f);
  EXPECT_NEAR(rt.anchoredPosition().y, 60, 1e-3f);
}

TEST_F(LayoutTest, ReparentingKeepsTheWorldPlaceOrTheAnchoredPosition) {
  GameObject& canvas = MakeCanvas();
  GameObject& a = MakeRect("a", canvas, {-300, 0}, {200, 200});
  // Anchored to the canvas's bottom-left corner, unlike a, so the two parents differ in anchors,
  // place and size when the icon moves between them.
  GameObject& b = MakeRect("b", canvas, {300, 100}, {100, 100}, {0, 0}, {0, 0});
  RectTransform& icon = *MakeRect("icon", a, {10, 20}, {20, 20}).GetComponent<RectTransform>();
  // Copied before the move, since the corners are worked out again under the new parent.
  Vec3 before = icon.GetWorldCorners()[0];
  icon.transform().SetParent(&b.transform(), true);  // keep the world place
  ui.UpdateLayout();
  EXPECT_NEAR(icon.GetWorldCorners()[0].x, before.x, 1e-3f);
  EXPECT_NEAR(icon.GetWorldCorners()[0].y, before.y, 1e-3f);
  icon.SetAnchoredPosition({5, 5});
  icon.transform().SetParent(&a.transform(), false);  // keep the local values
  ui.UpdateLayout();
  EXPECT_EQ(icon.anchoredPosition(), Vec2(5, 5));
  EXPECT_NEAR(icon.GetWorldCorners()[0].x, 960 - 300 + 5 - 10, 1e-3f);
}

struct ScaleCase {
  int w, h;
  float match;
  ScreenMatchMode mode;
  float expected;
};

TEST_F(LayoutTest, ScalerFitsTheReferenceLayoutToEveryScreen) {
  // The reference layout is 1920 x 1080. A match of 0 uses the width ratio and 1 the height ratio;
  // 0.5 gives their geometric mean, so 1920 x 1200 yields sqrt(1 x 1.111), about 1.054. At 1024 x
  // 768 the ratios are 0.533 and 0.711: Expand takes the smaller, Shrink the larger.
  const ScaleCase cases[] = {
      {1920, 1080, 0.5f, ScreenMatchMode::MatchWidthOrHeight, 1.0f},
      {1280, 720, 0.5f, ScreenMatchMode::MatchWidthOrHeight, 2.0f / 3.0f},
      {2560, 1600, 0.0f, ScreenMatchMode::MatchWidthOrHeight, 4.0f / 3.0f},
      {2560, 1600, 1.0f, ScreenMatchMode::MatchWidthOrHeight, 1600.0f / 1080.0f},
      // 16:10 and 4:3 blend width and height in log space.
      {1920, 1200, 0.5f, ScreenMatchMode::MatchWidthOrHeight, std::sqrt(1200.0f / 1080.0f)},
      {1024, 768, 0.5f, ScreenMatchMode::MatchWidthOrHeight, std::sqrt((1024.0f / 1920.0f) * (768.0f / 1080.0f))},
      {1024, 768, 0.0f, ScreenMatchMode::Expand, 1024.0f / 1920.0f},
      {1024, 768, 0.0f, ScreenMatchMode::Shrink, 768.0f / 1080.0f},
  };
  GameObject& go = engine.CreateGameObject("scaled");
  go.AddComponent<RectTransform>();
  CanvasScaler& scaler = go.AddComponent<CanvasScaler>();
  Canvas& canvas = go.AddComponent<Canvas>();
  RectTransform& corner = *MakeRect("corner", go, {20, -20}, {100, 50}, {0, 1}, {0, 1}, {0, 1}).GetComponent<RectTransform>();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    // One canvas serves all the cases; the new settings are picked up by the layout pass that
    // follows.
    scaler.matchWidthOrHeight = c.match;
    scaler.screenMatchMode = c.mode;
    ui.UpdateLayout(c.w, c.h);
    EXPECT_NEAR(canvas.scaleFactor(), c.expected, 1e-4f);
    // The canvas covers the screen and the corner element stays in the corner.
    auto cc = canvas.rectTransform().GetWorldCorners();
    EXPECT_NEAR(cc[0].x, 0, 1e-2f);
    EXPECT_NEAR(cc[2].x, c.w, 1e-2f);
    EXPECT_NEAR(cc[2].y, c.h, 1e-2f);
    auto k = corner.GetWorldCorners();
    // The 20 unit inset is in reference units, so it scales too: at 1280 x 720 it is 13.33 pixels
    // from the left and top edges.
    EXPECT_NEAR(k[1].x, 20 * c.expected, 1e-2f);
    EXPECT_NEAR(k[1].y, c.h - 20 * c.expected, 1e-2f);
  }
}

TEST_F(LayoutTest, ScreenPointsMapIntoScaledAndRotatedRectangles) {
  GameObject& canvas = MakeCanvas();
  RectTransform& rt = *MakeRect("r", canvas, {100, 0}, {200, 100}).GetComponent<RectTransform>();
  rt.transform().SetLocalScale({2, 2, 1});
  rt.transform().SetLocalEulerAngles({0, 0, 90});
  Vec2 local;
  // Local +x points up the screen after a quarter turn, twice as long.
  ASSERT_TRUE(RectUtility::ScreenPointToLocalPoint(rt, {1060, 560}, local));
  EXPECT_NEAR(local.x, 10, 1e-3f);
  EXPECT_NEAR(local.y, 0, 1e-3f);
  // Scaled and turned, the rectangle is 200 wide and 400 high on screen, covering x 960..1160 and
  // y 340..740. Locally it still reaches only 100 either way in x and 50 in y.
  EXPECT_TRUE(RectUtility::RectangleContainsScreenPoint(rt, {1060, 640}));   // 100 px up = local x 50
  EXPECT_FALSE(RectUtility::RectangleContainsScreenPoint(rt, {1260, 540}));  // local y -100: outside
}

TEST_F(LayoutTest, HorizontalGroupPlacesChildrenInARowWithSpacingAndPadding) {
  GameObject& canvas = MakeCanvas();
  GameObject& row = MakeRect("row", canvas, {0, 0}, {500, 100});
  auto& hl = row.AddComponent<HorizontalLayoutGroup>();
  hl.padding = {10, 10, 5, 5};
  hl.spacing = 20;
  // With expansion off and widths not controlled, the children keep their own sizes and the spare
  // room stays at the right of the row.
  hl.childForceExpandWidth = false;
  hl.childForceExpandHeight = false;
  hl.childAlignment = TextAlignment::Left;
  RectTransform* a = MakeRect("a", row, {0, 0}, {100, 40}).GetComponent<RectTransform>();
  RectTransform* b = MakeRect("b", row, {0, 0}, {60, 80}).GetComponent<RectTransform>();
  // Inactive children must take neither room nor spacing; counted, this one would swell the
  // preferred width from 200 to far more.
  GameObject& hidden = MakeRect("hidden", row, {0, 0}, {999, 10});
  hidden.SetActive(false);
  ui.UpdateLayout();
  const float left = 960 - 250;
  EXPECT_NEAR(a->GetWorldCorners()[0].x, left + 10, 1e-3f);
  EXPECT_NEAR(b->GetWorldCorners()[0].x, left + 10 + 100 + 20, 1e-3f);
  // Middle-left alignment centres them vertically.
  EXPECT_NEAR(a->GetWorldCorners()[0].y, 540 - 20, 1e-3f);
  EXPECT_NEAR(b->GetWorldCorners()[0].y, 540 - 40, 1e-3f);
  EXPECT_FLOAT_EQ(hl.preferredWidth(), 10 + 100 + 20 + 60 + 10);
  // Across the row the tallest child counts, not the sum, so b's 80 plus the vertical padding
  // gives 90.
  EXPECT_FLOAT_EQ(hl.preferredHeight(), 5 + 80 + 5);
}

TEST_F(LayoutTest, ControlledChildrenShareTheLeftoverByFlexibleWeight) {
  GameObject& canvas = MakeCanvas();
  GameObject& row = MakeRect("row", canvas, {0, 0}, {400, 50});
  auto& hl = row.AddComponent<HorizontalLayoutGroup>();
  hl.childControlWidth = hl.childControlHeight = true;
  // Forced expansion gives both children a share of the spare width although neither asks for one.
  hl.childForceExpandWidth = true;
  RectTransform* a = MakeRect("a", row, {0, 0}, {0, 0}).GetComponent<RectTransform>();
  RectTransform* b = MakeRect("b", row, {0, 0}, {0, 0}).GetComponent<RectTransform>();
  auto& le = b->gameObject().AddComponent<LayoutElement>();
  // Only b states a preferred width; a has nothing to measure and starts from 0, so 400 - 100 is
  // left to share.
  le.preferredW = 100;
  ui.UpdateLayout();
  // 300 left over, split evenly: a gets 150, b 100 + 150.
  EXPECT_NEAR(a->rect().width, 150, 1e-3f);
  EXPECT_NEAR(b->rect().width, 250, 1e-3f);
  EXPECT_NEAR(a->rect().height, 50, 1e-3f);
}

TEST_F(LayoutTest, GridFillsRowsOfEqualCells) {
  GameObject& canvas = MakeCanvas();
  GameObject& grid = MakeRect("grid", canvas, {0, 0}, {330, 400});
  auto& g = grid.AddComponent<GridLayoutGroup>();
  g.cellSize = {100, 50};
  g.spacing = {10, 10};
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(MakeRect("c" + std::to_string(i), grid, {0, 0}, {1, 1}).GetComponent<RectTransform>());
  ui.UpdateLayout();
  // Three cells and two gaps need 320 of the 330 available; a fourth would need 430.
  EXPECT_EQ(g.Columns(), 3);
  const float left = 960 - 165, top = 540 + 200;
  // Cell 4 is the fifth child, so with three columns it falls at row 1, column 1, one step of 100
  // + 10 across and 50 + 10 down.
  EXPECT_NEAR(cells[4]->GetWorldCorners()[1].x, left + 110, 1e-3f);  // second column
  EXPECT_NEAR(cells[4]->GetWorldCorners()[1].y, top - 60, 1e-3f);    // second row
  // Five cells fill two rows, 50 + 10 + 50; the grid's own height of 400 plays no part.
  EXPECT_FLOAT_EQ(g.preferredHeight(), 110);
}

TEST_F(LayoutTest, FitterSizesALabelToItsTextAndAGroupToItsChildren) {
  GameObject& canvas = MakeCanvas();
  GameObject& lgo = MakeRect("label", canvas, {0, 0}, {10, 10});
  Label& label = lgo.AddComponent<Label>();
  label.SetText("Fitted text");
  label.SetFontSize(40);
  auto& fit = lgo.AddComponent<ContentSizeFitter>();
  fit.horizontalFit = FitMode::PreferredSize;
  fit.verticalFit = FitMode::PreferredSize;
  ui.UpdateLayout();
  RectTransform& rt = *lgo.GetComponent<RectTransform>();
  EXPECT_NEAR(rt.rect().width, label.preferredWidth(), 1e-3f);
  // Rules out a match between two tiny or zero widths, and shows that the initial width of 10 was
  // replaced.
  EXPECT_GT(rt.rect().width, 100);
  EXPECT_NEAR(rt.rect().height, label.preferredHeight(), 1e-3f);

  // A column of wrapped labels: widths come first, so heights are right.
  GameObject& col = MakeRect("col", canvas, {0, 0}, {300, 0});
  auto& vl = col.AddComponent<VerticalLayoutGroup>();
  vl.childControlWidth = vl.childControlHeight = true;
  vl.childForceExpandHeight = false;
  // Only the height is fitted. The column keeps its width of 300, which the group hands to the
  // labels before their wrapped heights are added up.
  col.AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
  for (int i = 0; i < 3; ++i) {
    Label& l = MakeRect("l" + std::to_string(i), col, {0, 0}, {0, 0}).AddComponent<Label>();
    l.SetText("one line");
    l.SetFontSize(30);
  }
  ui.UpdateLayout();
  float line = col.transform().GetChild(0)->gameObject().GetComponent<Label>()->preferredHeight();
  EXPECT_LT(line, 60);  // one line at 300 wide, not one letter per line
  EXPECT_NEAR(col.GetComponent<RectTransform>()->rect().height, 3 * line, 1e-2f);
}

}  // namespace
}  // namespace uitest
