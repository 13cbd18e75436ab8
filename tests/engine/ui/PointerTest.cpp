#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"

namespace uitest {
namespace {

// Records the pointer events an element receives.
class Probe : public Component,
              public PointerDownHandler,
              public PointerUpHandler,
              public PointerClickHandler,
              public PointerEnterHandler,
              public PointerExitHandler,
              public BeginDragHandler,
              public DragHandler,
              public EndDragHandler {
 public:
  std::vector<std::string>* log = nullptr;
  void OnPointerDown(const PointerEventData&) override { Add("down"); }
  void OnPointerUp(const PointerEventData&) override { Add("up"); }
  void OnPointerClick(const PointerEventData&) override { Add("click"); }
  void OnPointerEnter(const PointerEventData&) override { Add("enter"); }
  void OnPointerExit(const PointerEventData&) override { Add("exit"); }
  void OnBeginDrag(const PointerEventData&) override { Add("begindrag"); }
  void OnDrag(const PointerEventData&) override { Add("drag"); }
  void OnEndDrag(const PointerEventData&) override { Add("enddrag"); }

 private:
  void Add(const char* what) { log->push_back(name() + "." + what); }
};

class PointerTest : public UiFixture {
 protected:
  std::vector<std::string> log;
  Probe& ProbeOn(GameObject& go) {
    Probe& p = go.AddComponent<Probe>();
    p.log = &log;
    return p;
  }
};

TEST_F(PointerTest, TopmostTargetWinsAcrossSiblingsAndCanvasSortOrder) {
  GameObject& low = MakeCanvas("low", 0);
  GameObject& high = MakeCanvas("high", 5);
  Image& back = MakeImage("back", low, {0, 0}, {400, 400});
  Image& front = MakeImage("front", low, {50, 0}, {200, 200});
  Image& overlay = MakeImage("overlay", high, {-100, 0}, {100, 100});
  EXPECT_EQ(ui.Raycast(FromCenter(100, 0)), &front.gameObject());    // later sibling draws on top
  EXPECT_EQ(ui.Raycast(FromCenter(-170, 0)), &back.gameObject());
  EXPECT_EQ(ui.Raycast(FromCenter(-100, 0)), &overlay.gameObject());  // higher sort order on top
  EXPECT_EQ(ui.Raycast(FromCenter(300, 0)), nullptr);
  // A graphic that is not a pointer target lets the pointer through.
  front.raycastTarget = false;
  EXPECT_EQ(ui.Raycast(FromCenter(100, 0)), &back.gameObject());
  // Raising the low canvas above the high one changes the order.
  low.GetComponent<Canvas>()->sortingOrder = 10;
  EXPECT_EQ(ui.Raycast(FromCenter(-100, 0)), &back.gameObject());
}

TEST_F(PointerTest, CanvasGroupsDecideWhatTakesThePointer) {
  GameObject& canvas = MakeCanvas();
  Image& back = MakeImage("back", canvas, {0, 0}, {400, 400});
  GameObject& panel = MakeRect("panel", canvas, {0, 0}, {200, 200});
  panel.AddComponent<Image>();
  CanvasGroup& group = panel.AddComponent<CanvasGroup>();
  Image& inner = MakeImage("inner", panel, {0, 0}, {100, 100});
  Button& button = inner.gameObject().AddComponent<Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });

  EXPECT_EQ(ui.Raycast(FromCenter(0, 0)), &inner.gameObject());
  Click(FromCenter(0, 0));
  EXPECT_EQ(clicks, 1);

  // Not interactable: still takes the pointer (blocks what is behind) but
  // the button ignores it.
  group.interactable = false;
  EXPECT_EQ(ui.Raycast(FromCenter(0, 0)), &inner.gameObject());
  EXPECT_FALSE(button.IsInteractable());
  Click(FromCenter(0, 0));
  EXPECT_EQ(clicks, 1);

  // Not blocking: the pointer passes through the whole group, even though
  // the group is fully opaque.
  group.interactable = true;
  group.blocksRaycasts = false;
  EXPECT_EQ(ui.Raycast(FromCenter(0, 0)), &back.gameObject());
  Click(FromCenter(0, 0));
  EXPECT_EQ(clicks, 1);

  // Alpha zero does not stop the pointer by itself.
  group.blocksRaycasts = true;
  group.SetAlpha(0.0f);
  EXPECT_EQ(ui.Raycast(FromCenter(0, 0)), &inner.gameObject());

  // Inherited: an outer group that does not block wins over an inner one.
  GameObject& outer = MakeRect("outer", canvas, {0, 0}, {400, 400});
  panel.transform().SetParent(&outer.transform(), false);
  outer.AddComponent<CanvasGroup>().blocksRaycasts = false;
  EXPECT_EQ(ui.Raycast(FromCenter(0, 0)), &back.gameObject());
  group.ignoreParentGroups = true;
  EXPECT_EQ(ui.Raycast(FromCenter(0, 0)), &inner.gameObject());
}

TEST_F(PointerTest, InactiveObjectsAndMasksHideTargets) {
  GameObject& canvas = MakeCanvas();
  GameObject& view = MakeRect("view", canvas, {0, 0}, {100, 100});
  view.AddComponent<RectMask>();
  Image& wide = MakeImage("wide", view, {0, 0}, {400, 40});
  EXPECT_EQ(ui.Raycast(FromCenter(30, 0)), &wide.gameObject());
  EXPECT_EQ(ui.Raycast(FromCenter(150, 0)), nullptr);  // outside the mask
  wide.gameObject().SetActive(false);
  EXPECT_EQ(ui.Raycast(FromCenter(30, 0)), nullptr);
}

TEST_F(PointerTest, DownUpClickGoToTheNearestHandlerAboveTheTarget) {
  GameObject& canvas = MakeCanvas();
  GameObject& card = MakeRect("card", canvas, {0, 0}, {300, 300});
  ProbeOn(card);
  Image& icon = MakeImage("icon", card, {0, 0}, {50, 50});
  Click(FromCenter(0, 0));
  EXPECT_EQ(log, (std::vector<std::string>{"card.enter", "card.down", "card.up", "card.click"}));
  (void)icon;
}

TEST_F(PointerTest, ReleasingElsewhereIsNoClickAndMovingOffSendsExit) {
  GameObject& canvas = MakeCanvas();
  Image& a = MakeImage("a", canvas, {-200, 0}, {100, 100});
  Image& b = MakeImage("b", canvas, {200, 0}, {100, 100});
  ProbeOn(a.gameObject());
  ProbeOn(b.gameObject());
  Down(FromCenter(-200, 0));
  Drag(FromCenter(-195, 0));  // less than the drag threshold
  Up(FromCenter(200, 0));
  EXPECT_EQ(log, (std::vector<std::string>{"a.enter", "a.down", "a.exit", "b.enter", "a.up"}));
}

TEST_F(PointerTest, DraggingPastTheThresholdDragsTheElementThatPressed) {
  GameObject& canvas = MakeCanvas();
  Image& a = MakeImage("a", canvas, {0, 0}, {300, 300});
  ProbeOn(a.gameObject());
  Down(FromCenter(0, 0));
  Drag(FromCenter(4, 0));
  Drag(FromCenter(40, 0));
  Drag(FromCenter(60, 0));
  Up(FromCenter(60, 0));
  // The pressed element also handles the drag, so the press stands and the
  // release over it is still a click.
  EXPECT_EQ(log, (std::vector<std::string>{"a.enter", "a.down", "a.begindrag", "a.drag", "a.drag", "a.up",
                                           "a.click", "a.enddrag"}));
}

TEST_F(PointerTest, ADragTakenByAParentCancelsTheButtonsClick) {
  GameObject& canvas = MakeCanvas();
  Image& list = MakeImage("list", canvas, {0, 0}, {400, 400});
  ProbeOn(list.gameObject());
  Button& button = MakeImage("item", list.gameObject(), {0, 0}, {100, 100}).gameObject().AddComponent<Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  Down(FromCenter(0, 0));
  EXPECT_TRUE(button.isPointerDown());
  Drag(FromCenter(0, 30));
  EXPECT_FALSE(button.isPointerDown());  // the drag ended the press
  Up(FromCenter(0, 30));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"list.enter", "list.begindrag", "list.drag", "list.enddrag"}));
  Click(FromCenter(0, 0));
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, PointerOverInterfaceAndTheDispatcherSwitch) {
  GameObject& canvas = MakeCanvas();
  Button& button = MakeImage("b", canvas, {0, 0}, {100, 100}).gameObject().AddComponent<Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  Hover(FromCenter(0, 0));
  EXPECT_TRUE(ui.IsPointerOverUi());
  Hover(FromCenter(300, 300));
  EXPECT_FALSE(ui.IsPointerOverUi());

  Down(FromCenter(0, 0));
  ui.SetDispatcherEnabled(false);  // a press in progress is dropped
  Up(FromCenter(0, 0));
  Click(FromCenter(0, 0));
  EXPECT_EQ(clicks, 0);
  ui.SetDispatcherEnabled(true);
  Up(FromCenter(0, 0));  // the stale release of the dropped press clicks nothing
  EXPECT_EQ(clicks, 0);
  Click(FromCenter(0, 0));
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, TouchesAreTrackedApartFromTheMouse) {
  GameObject& canvas = MakeCanvas();
  Image& a = MakeImage("a", canvas, {-200, 0}, {100, 100});
  ProbeOn(a.gameObject());
  Down(FromCenter(-200, 0), 0);
  EXPECT_TRUE(ui.IsPointerOverUi(0));
  EXPECT_FALSE(ui.IsPointerOverUi(-1));
  Click(FromCenter(200, 0), 1);  // another finger elsewhere
  Up(FromCenter(-200, 0), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"a.enter", "a.down", "a.up", "a.click", "a.exit"}));
  EXPECT_FALSE(ui.IsPointerOverUi(0));
}

TEST_F(PointerTest, DestroyingThePressedElementMidPressIsHarmless) {
  GameObject& canvas = MakeCanvas();
  Image& a = MakeImage("a", canvas, {0, 0}, {100, 100});
  ProbeOn(a.gameObject());
  Down(FromCenter(0, 0));
  engine.Destroy(a.gameObject());
  engine.Tick(1.0f / 60.0f);
  Up(FromCenter(0, 0));
  EXPECT_EQ(log, (std::vector<std::string>{"a.enter", "a.down"}));
}

// A headless game lays the interface out for the pointer and never draws:
// what it keeps on objects of a scene must go with the scene.
TEST_F(PointerTest, ObjectsDestroyedAreForgottenWithoutDrawing) {
  GameObject& canvas = MakeCanvas();
  Hover(FromCenter(0, 0));
  const size_t before = ui.trackedObjects();
  for (int load = 0; load < 5; ++load) {
    GameObject& panel = MakeRect("panel", canvas, {0, 0}, {400, 400});
    for (int i = 0; i < 50; ++i) MakeImage("cell", panel, {0, 0}, {10, 10});
    Hover(FromCenter(0, 0));
    engine.Destroy(panel);
    for (int frame = 0; frame < 130; ++frame) {
      engine.Tick(1.0f / 60.0f);
      Hover(FromCenter(0, 0));
    }
  }
  EXPECT_LE(ui.trackedObjects(), before + 1);
}

}  // namespace
}  // namespace uitest
