/*
 * Clicks, hovers and presses a button through the fixture's pointer helpers and checks which
 * listeners ran and which tint the image shows. Listeners append numbers to a vector, so order and
 * repeats are visible. Several tests change the listener list or destroy the button from inside a
 * click, which pins down that a click works on the listeners it began with.
 */
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace uitest {
namespace {

class ButtonTest : public UiFixture {
 protected:
  // The button is 200 by 80 at the centre of the canvas, so ClickIt hits it and a point 500 to the
  // side misses.
  void SetUp() override {
    canvas_ = &MakeCanvas();
    image = &MakeImage("button", *canvas_, {0, 0}, {200, 80});
    button = &image->gameObject().AddComponent<Button>();
  }
  void ClickIt() { Click(FromCenter(0, 0)); }
  GameObject* canvas_ = nullptr;
  Image* image = nullptr;
  Button* button = nullptr;
  std::vector<int> calls;
};

TEST_F(ButtonTest, ListenersRunInOrderAndCanBeRemovedOneOrAll) {
  ListenerId a = button->onClick.AddListener([&] { calls.push_back(1); });
  button->onClick.AddListener([&] { calls.push_back(2); });
  ClickIt();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  EXPECT_TRUE(button->onClick.RemoveListener(a));
  // A removed id is no longer known, so a second removal reports false.
  EXPECT_FALSE(button->onClick.RemoveListener(a));
  ClickIt();
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
  // Only the address matters: it serves as a tag under which both listeners are removed in one
  // call.
  int owner = 0;
  button->onClick.AddListener([&] { calls.push_back(3); }, &owner);
  button->onClick.AddListener([&] { calls.push_back(4); }, &owner);
  button->onClick.RemoveListeners(&owner);
  ClickIt();
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 2, 2}));
  button->onClick.RemoveAllListeners();
  ClickIt();
  EXPECT_EQ(calls.size(), 4u);
}

// A click calls exactly the listeners it started with; changes made by a
// listener apply from the next click on.
TEST_F(ButtonTest, ListenersChangedDuringAClickTakeEffectOnTheNextClick) {
  struct Case {
    const char* name;
    // Runs inside the first listener. It receives the second listener's id so that it can remove a
    // listener that has not run yet in this click.
    std::function<void(Button&, std::vector<int>&, ListenerId second)> firstListenerDoes;
    std::vector<int> firstClick, secondClick;
  };
  const Case cases[] = {
      {"removes the next listener", [](Button& b, std::vector<int>&, ListenerId second) { b.onClick.RemoveListener(second); },
       {1, 2}, {1}},
      {"removes every listener", [](Button& b, std::vector<int>&, ListenerId) { b.onClick.RemoveAllListeners(); }, {1, 2},
       {}},
      {"rebinds: removes all and adds one",
       [](Button& b, std::vector<int>& calls, ListenerId) {
         b.onClick.RemoveAllListeners();
         b.onClick.AddListener([&calls] { calls.push_back(9); });
       },
       {1, 2}, {9}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The last case's listeners refer to got and second from a loop body that has ended, so they
    // must go before the next click.
    button->onClick.RemoveAllListeners();
    std::vector<int> got;
    // Declared before the first listener, which captures it by reference, and filled in once the
    // second is added. The click comes later, so the listener sees the real id.
    ListenerId second = 0;
    button->onClick.AddListener([&] {
      got.push_back(1);
      c.firstListenerDoes(*button, got, second);
    });
    second = button->onClick.AddListener([&] { got.push_back(2); });
    ClickIt();
    EXPECT_EQ(got, c.firstClick);
    got.clear();
    ClickIt();
    EXPECT_EQ(got, c.secondClick);
  }
}

TEST_F(ButtonTest, AListenerThatDestroysTheButtonEndsTheClickSafely) {
  button->onClick.AddListener([&] { engine.Destroy(image->gameObject()); });
  button->onClick.AddListener([&] { calls.push_back(2); });
  ClickIt();
  EXPECT_EQ(calls, (std::vector<int>{2}));  // the click's listeners all run
  // Destruction waits for the end of a frame, which is why the second listener above still ran and
  // why a tick is needed before the button is gone.
  engine.Tick(1.0f / 60.0f);
  ClickIt();  // nothing there any more
  EXPECT_EQ(calls, (std::vector<int>{2}));
}

TEST_F(ButtonTest, NotInteractableButtonsIgnoreClicksAndShowTheDisabledTint) {
  button->onClick.AddListener([&] { calls.push_back(1); });
  button->SetInteractable(false);
  ClickIt();
  // Calling Press directly must be refused as well, not just clicks from the pointer.
  button->Press();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(button->currentState(), SelectionState::Disabled);
  EXPECT_EQ(image->tint(), button->colors.disabledColor);
  button->SetInteractable(true);
  ClickIt();
  EXPECT_EQ(calls, (std::vector<int>{1}));
  // The element's own colour is never touched by the tint.
  EXPECT_EQ(image->color(), Color::White());
}

TEST_F(ButtonTest, TintFollowsHoverAndPress) {
  // Highlighted and pressed get colours of their own, so that each step below can be told from the
  // one before.
  button->colors.highlightedColor = Color(0.9f, 0.9f, 0.9f, 1);
  button->colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
  EXPECT_EQ(image->tint(), button->colors.normalColor);
  Hover(FromCenter(0, 0));
  EXPECT_EQ(image->tint(), button->colors.highlightedColor);
  Down(FromCenter(0, 0));
  EXPECT_EQ(image->tint(), button->colors.pressedColor);
  Up(FromCenter(0, 0));
  // The pointer has to leave as well: after Up alone it is still over the button.
  Hover(FromCenter(500, 0));
  EXPECT_EQ(image->tint(), button->colors.normalColor);
  // A canvas group that stops interaction disables the look too.
  canvas_->AddComponent<CanvasGroup>().interactable = false;
  // The tint is checked after a frame has passed since the group was switched off.
  engine.Tick(1.0f / 60.0f);
  EXPECT_EQ(image->tint(), button->colors.disabledColor);
}

}  // namespace
}  // namespace uitest
