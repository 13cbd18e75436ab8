// The debug overlay without a window: the canvas is built on first show,
// the notification fires on changes only, presses act by row and button
// name and explain what went wrong; and the physics figures it shows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/core/Engine.h"
#include "engine/debug/DebugOverlay.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {

TEST(DebugOverlayTest, ShowingBuildsTheCanvasOnceAndNotifiesOnChangesOnly) {
  Engine e;
  DebugOverlay* o = DebugOverlay::Install(e);
  EXPECT_FALSE(o->draws()) << "nothing to draw into without a window";
  std::vector<bool> seen;
  // Subscribed before the first show, so that the first notification is recorded too.
  o->shownOrHidden.Subscribe([&](bool shown) { seen.push_back(shown); });
  EXPECT_EQ(o->canvas(), nullptr);
  o->SetVisible(true);
  DebugCanvas* canvas = o->canvas();
  ASSERT_NE(canvas, nullptr);
  // Already visible, so this adds no entry: four calls leave three notifications.
  o->SetVisible(true);
  o->Toggle();
  o->Toggle();
  // The same pointer after hiding and showing means the canvas, and any rows added to it, are
  // kept.
  EXPECT_EQ(o->canvas(), canvas);
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
}

TEST(DebugOverlayTest, PressesActByNameAndSayWhyTheyCannot) {
  Engine e;
  DebugOverlay* o = DebugOverlay::Install(e);
  std::string why;
  // Until the first show there is no canvas and so no rows to search; the reason has to say that
  // instead of listing nothing.
  EXPECT_FALSE(o->Press("Level", "+1", &why));
  EXPECT_NE(why.find("never shown"), std::string::npos) << why;

  o->SetVisible(true);
  // The access button's parent is the list that Press searches. It exists because the overlay has
  // been shown.
  DebugRows& rows = *o->canvas()->accessButton()->parent();
  int level = 0, reloads = 0;
  bool frozen = false;
  auto lv = rows.Add("Level");
  lv->buttons = {{"-1", [&] { --level; }}, {"+1", [&] { ++level; }}};
  rows.Add("Reload")->buttons = {{"Reload", [&] { ++reloads; }}};
  auto time = rows.Add("Time");
  // The overlay keeps no state for a switch: it reads through one function and writes through the
  // other, both on the same variable here.
  time->switchState = [&] { return frozen; };
  time->onSwitch = [&](bool on) { frozen = on; };
  std::vector<std::string> pressed;
  o->pressed.Subscribe([&](const std::string& r, const std::string& b) { pressed.push_back(r + " " + b); });

  EXPECT_TRUE(o->Press("Level", "+1"));
  // An empty button name picks the row's single button, and the announcement carries that button's
  // real label.
  EXPECT_TRUE(o->Press("Reload", ""));
  // A switch row takes "on" and "off" in place of button names.
  EXPECT_TRUE(o->Press("Time", "on"));
  EXPECT_EQ(level, 1);
  EXPECT_EQ(reloads, 1);
  EXPECT_TRUE(frozen);
  EXPECT_EQ(pressed, (std::vector<std::string>{"Level +1", "Reload Reload", "Time on"}));

  struct Case {
    const char* row;
    const char* button;
    const char* mentions;
  };
  // The reasons list the valid choices. An empty name fails for Level because it has two buttons
  // and neither is the obvious one.
  for (const Case& c : {Case{"Lives", "+1", "rows: Level, Reload, Time"}, Case{"Level", "+2", "buttons: -1, +1"},
                        Case{"Level", "", "buttons: -1, +1"}, Case{"Time", "yes", "on or off"}}) {
    SCOPED_TRACE(std::string(c.row) + " " + c.button);
    EXPECT_FALSE(o->Press(c.row, c.button, &why));
    EXPECT_NE(why.find(c.mentions), std::string::npos) << why;
  }
  // The three come from the successful presses above.
  EXPECT_EQ(pressed.size(), 3u) << "a failed press was announced";

  rows.Remove(lv.get());
  EXPECT_EQ(rows.Find("Level"), nullptr);
}

TEST(DebugOverlayTest, PanelClicksActAtTheStartOfTheNextFrame) {
  Engine e;
  // Starting visible builds the canvas during Install, so rows can be added without a call to
  // SetVisible.
  DebugOverlay* o = DebugOverlay::Install(e, {.toggleKey = true, .startVisible = true});
  int clicks = 0;
  o->canvas()->accessButton()->parent()->Add("Row")->buttons = {{"Go", [&] { ++clicks; }}};
  // Queued and not run here, so that handlers act inside a frame and not in the middle of drawing
  // the panel.
  o->QueueClick("Row", "Go");
  EXPECT_EQ(clicks, 0);
  e.RunFrames(1, 1.0f / 60.0f);
  EXPECT_EQ(clicks, 1);
  // A second frame shows that the click was taken off the queue and does not repeat.
  e.RunFrames(1, 1.0f / 60.0f);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(o->frameTimes().size(), 2u);
}

TEST(DebugOverlayTest, APointerOverThePanelKeepsItsPressesFromTheGame) {
  Engine e;
  auto& input = e.AddSystem<InputSystem>();
  bool overPanel = true;
  // The function holds the flag by reference, so the test moves the pointer on and off the panel
  // by changing it.
  input.SetPointerCapture([&] { return overPanel; });
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  // Copied so that the release names the same button as the press.
  SDL_Event up = down;
  up.type = SDL_MOUSEBUTTONUP;
  input.HandleEvent(down);
  e.RunFrames(1, 1.0f / 60.0f);
  EXPECT_FALSE(input.GetMouseButton(0)) << "a press on the panel reached the game";
  overPanel = false;
  input.HandleEvent(down);
  e.RunFrames(1, 1.0f / 60.0f);
  EXPECT_TRUE(input.GetMouseButton(0));
  // Moving onto the panel while held must not leave the button stuck down.
  overPanel = true;
  // Capture holds back presses but lets this release through, or the game would go on seeing the
  // button held.
  input.HandleEvent(up);
  e.RunFrames(1, 1.0f / 60.0f);
  EXPECT_FALSE(input.GetMouseButton(0));
}

TEST(DebugOverlayTest, TheHandleReadsNullOnceTheOverlayIsGone) {
  // Declared outside the block so that it outlives the engine. It is a weak reference and does not
  // keep the overlay alive.
  std::weak_ptr<DebugOverlay> handle;
  {
    Engine e;
    handle = DebugOverlay::Install(e)->handle();
    EXPECT_FALSE(handle.expired());
  }
  EXPECT_TRUE(handle.expired());
}

}  // namespace
}  // namespace engine

namespace physicstest {
namespace {

using PhysicsStatsTest = PhysicsTest;

TEST_F(PhysicsStatsTest, AwakeBodiesAndContactsFollowTheWorld) {
  Box("floor", Vec3(0, -0.5f, 0), Vec3(10, 1, 10));
  // The spheres start 4 apart on x, so the two contacts counted later are one for each with the
  // floor.
  Dynamic(Sphere("a", Vec3(-2, 3, 0), 0.5f));
  Dynamic(Sphere("b", Vec3(2, 3, 0), 0.5f));
  Steps(5);
  // The floor is not made dynamic and so does not count as awake.
  EXPECT_EQ(physics.lastStep().awakeBodies, 2);
  EXPECT_EQ(physics.lastStep().contacts, 0) << "touching nothing while falling";
  EXPECT_EQ(physics.lastStep().stepsInFrame, 1);
  Steps(100);
  EXPECT_EQ(physics.lastStep().contacts, 2) << "both resting on the floor";
  // Resting bodies fall asleep after a while and stop costing steps.
  Steps(300);
  EXPECT_EQ(physics.lastStep().awakeBodies, 0);
  // The figure stored for the last step and the world's own count must agree.
  EXPECT_EQ(world().awakeBodyCount(), 0);
}

}  // namespace
}  // namespace physicstest
