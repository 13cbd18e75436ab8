// Every screen a player meets, laid out headless at the window sizes the
// game ships for: each visible interface rectangle stays on the screen (or
// inside the scroll view that clips it), named elements keep clear of each
// other, and single-line texts fit their boxes. No pixels: the rectangles
// come from the layout pass the renderer uses.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/uibridge/InterfaceBridge.h"
#include "game/excavator/Oil.h"
#include "game/flow/FinishScreen.h"
#include "game/flow/GameManager.h"
#include "game/flow/StartMenu.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/MainMenuScene.h"
#include "tests/game/foundation/TempDataDir.h"

namespace cubedig {
namespace {

// An axis-aligned rectangle in screen pixels with y growing upwards, so (x0, y0) is the lower-left
// corner. The comparisons below expect x0 <= x1 and y0 <= y1, which BoxOf guarantees.
struct Box {
  float x0, y0, x1, y1;
  // The outer box is widened by slack on each side, so rounding does not fail a test: with slack
  // 1, a left edge at -0.5 still counts as inside a screen that starts at 0, while -1.5 does not.
  bool Inside(const Box& o, float slack) const {
    return x0 >= o.x0 - slack && y0 >= o.y0 - slack && x1 <= o.x1 + slack && y1 <= o.y1 + slack;
  }
  // The shared stretch must exceed slack on both axes. Boxes spanning x 0..100 and 99.5..200 share
  // only 0.5 and pass with slack 1; boxes that lie apart give a negative stretch.
  bool Overlaps(const Box& o, float slack) const {
    return std::min(x1, o.x1) - std::max(x0, o.x0) > slack && std::min(y1, o.y1) - std::max(y0, o.y0) > slack;
  }
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "(" << b.x0 << ", " << b.y0 << ")-(" << b.x1 << ", " << b.y1 << ")";
}

// Starts from one corner and grows over the rest, so the edges come out in order even if the
// rectangle is rotated or mirrored. The corners are only as fresh as the last layout pass.
Box BoxOf(const engine::RectTransform& rt) {
  const auto c = rt.GetWorldCorners();
  Box b{c[0].x, c[0].y, c[0].x, c[0].y};
  for (const auto& p : c) {
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

// Where a label's text actually is: a line narrower than its box sits where
// the alignment puts it, so a wide box hanging off the screen is harmless
// while the words themselves are not.
Box InkOf(const engine::Label& label, const engine::RectTransform& rt, Box box) {
  // The box is in pixels, but size() and the preferred sizes are in the rectangle's own units. A
  // rectangle 200 units wide drawn over 300 pixels gives 1.5, so text that wants 100 units takes
  // 150 pixels. The floor of 1 avoids dividing by zero on a collapsed rectangle.
  const float scaleX = (box.x1 - box.x0) / std::max(1.0f, rt.size().x);
  const float scaleY = (box.y1 - box.y0) / std::max(1.0f, rt.size().y);
  // Capped at the box, so a text that is too wide counts as just filling it. The overflow itself
  // is caught by the single-line check in the test.
  const float w = std::min(box.x1 - box.x0, label.preferredWidth() * scaleX);
  const float h = std::min(box.y1 - box.y0, label.preferredHeight() * scaleY);
  // Relies on the enum listing its alignments row by row, three to a row: value 5 gives column 2
  // and row 1, the right end of the middle row. Reordering the enum would silently misplace the
  // text.
  const int a = static_cast<int>(label.alignment());
  const int col = a % 3, row = a / 3;  // left / centre / right; top / middle / bottom
  // For a box spanning x 0..300 and a 150 pixel line, left starts at 0, right at 150 and centre at
  // 75.
  const float x0 = col == 0 ? box.x0 : col == 2 ? box.x1 - w : (box.x0 + box.x1 - w) / 2;
  // The y axis points up, so a top-aligned text hangs from y1 and a bottom-aligned one stands on
  // y0.
  const float y0 = row == 2 ? box.y0 : row == 0 ? box.y1 - h : (box.y0 + box.y1 - h) / 2;
  return {x0, y0, x0 + w, y0 + h};
}

// Labels with text are measured by their words, everything else by the full rectangle, so a
// generous label box does not raise false overlaps.
Box VisibleBoxOf(const engine::RectTransform& rt) {
  const Box box = BoxOf(rt);
  if (auto* label = rt.gameObject().GetComponent<engine::Label>(); label && !label->text().empty())
    return InkOf(*label, rt, box);
  return box;
}

std::string PathOf(const engine::Transform& t) {
  std::string path = t.gameObject().name();
  for (const engine::Transform* p = t.parent(); p; p = p->parent()) path = p->gameObject().name() + "/" + path;
  return path;
}

// The first enabled Graphic that is not fully transparent decides; if it is a label, it counts
// only when it has text. Parents are not looked at here, Collect deals with those.
bool Shows(const engine::GameObject& go) {
  for (const auto& c : go.components())
    if (auto* g = dynamic_cast<const engine::Graphic*>(c.get()); g && g->enabled() && g->color().a > 0.0f) {
      if (auto* l = dynamic_cast<const engine::Label*>(g)) return !l->text().empty();
      return true;
    }
  return false;
}

// What a screen leaves visible: every active rectangle that draws
// something, with the clip of the nearest scroll view above it.
struct Element {
  // Points into the live scene, so an Element must not outlive the Rig it came from.
  const engine::RectTransform* rect;
  Box box;
  bool clipped;
  // Means something only when clipped is true; outside a scroll view it is just the empty box
  // Layout starts with.
  Box clip;
};

// Walks the tree depth first. The clip is passed by value, so a mask narrows its own subtree and
// leaves its siblings alone.
void Collect(const engine::Transform& t, bool clipped, Box clip, std::vector<Element>& out) {
  const engine::GameObject& go = t.gameObject();
  if (!go.activeInHierarchy()) return;
  // A fully faded group hides everything below it, so the whole branch is dropped, just as for an
  // inactive object.
  if (auto* group = go.GetComponent<engine::CanvasGroup>(); group && group->alpha() <= 0.0f) return;
  const auto* rt = go.GetComponent<engine::RectTransform>();
  if (rt) {
    const Box box = BoxOf(*rt);
    // Recorded before the object's own mask is applied: a scroll view is held against what
    // surrounds it, and only its children against its own rectangle.
    if (Shows(go)) out.push_back({rt, VisibleBoxOf(*rt), clipped, clip});
    if (auto* mask = go.GetComponent<engine::RectMask>(); mask && mask->enabled()) {
      clipped = true;
      clip = box;
    }
  }
  for (const engine::Transform* child : t.children()) Collect(*child, clipped, clip, out);
}

// Objects by name, or by a path of names ending at the object; ancestors in
// between may be skipped ("UpgradesContainer/Back").
bool Matches(const engine::Transform& t, const std::vector<std::string>& parts) {
  if (t.gameObject().name() != parts.back()) return false;
  size_t i = parts.size() - 1;
  for (const engine::Transform* p = t.parent(); p && i > 0; p = p->parent())
    if (p->gameObject().name() == parts[i - 1]) --i;
  return i == 0;
}

// Inactive branches are skipped, so a hidden object counts as not found. Matches are appended in
// depth-first order, which is what makes "the first match" well defined for the callers.
void FindAll(const engine::Transform& t, const std::vector<std::string>& parts,
             std::vector<const engine::RectTransform*>& out) {
  if (!t.gameObject().activeInHierarchy()) return;
  if (Matches(t, parts))
    if (auto* rt = t.gameObject().GetComponent<engine::RectTransform>()) out.push_back(rt);
  for (const engine::Transform* child : t.children()) FindAll(*child, parts, out);
}

struct ScreenSize {
  int w, h;
};

// GoogleTest finds this by name when it prints the parameter, and shows 1280x720 instead of the
// raw bytes of the struct.
void PrintTo(const ScreenSize& s, std::ostream* os) { *os << s.w << "x" << s.h; }

// Each size runs every TEST_P below. 1366x768 is the one that is not exactly 16:9, so its scale
// factors do not divide evenly.
constexpr ScreenSize kSizes[] = {{1280, 720}, {1366, 768}, {1920, 1080}, {2560, 1440}};

// A complete headless game for one window size. It is a plain class and not the fixture, so that
// one test can build a fresh one for each screen it looks at.
class Rig {
 public:
  explicit Rig(ScreenSize size) : size_(size) {
    // Feature switches are global and outlive a Rig. They are reset here and again in the
    // destructor, because the "end screen" case turns one on and the next case must not inherit
    // it.
    Preloader::ResetFeatureConfiguration();
    engine::Log::SetQuiet(true);
    PlatformPrefs::SetInt("FIRST_RUN_KEY", 1);
    e.AddSystem<engine::InputSystem>();
    e.AddSystem<engine::PhysicsSystem>();
    renderer = engine::Renderer::Install(e, {});
    // The shop picks its layout from the screen it is built for.
    e.screen().ReportSize(size.w, size.h, false);
    engine::InstallInterfaceBridge(e, renderer, nullptr);
  }
  ~Rig() {
    // Shut down explicitly while all the members still exist, before their own destructors run.
    e.Shutdown();
    Preloader::ResetFeatureConfiguration();
  }

  // Registers and loads the scene, then runs ten frames so that it has started before anyone looks
  // at it. Any name but "MainMenu" gets the GamePlay registration. On false the failure is already
  // recorded and the caller only has to stop.
  bool Load(const std::string& scene) {
    if (scene == "MainMenu") {
      StartMenu::firstInit = false;
      RegisterMainMenuScene(e);
    } else {
      std::string error;
      if (!LoadGamePlayContent(*content, error)) {
        // The ASSERT macros return without a value and cannot be used in a function that returns
        // bool, hence a recorded failure and an explicit return.
        ADD_FAILURE() << error;
        return false;
      }
      RegisterGamePlayScene(e, content);
    }
    e.LoadSceneImmediate(scene);
    Frames(10);
    return true;
  }
  void Frames(int n) { e.RunFrames(n, 1.0f / 60.0f); }
  // Presses the first active match that has a Button, through the component and without a pointer,
  // so it works even if something covers the button. The 60 frames give the screen it opens one
  // simulated second to settle.
  void Press(const std::string& name) {
    auto rects = Find(name);
    for (const auto* rt : rects)
      if (auto* b = rt->gameObject().GetComponent<engine::Button>()) {
        b->Press();
        Frames(60);
        return;
      }
    ADD_FAILURE() << "no active button " << name;
  }
  // Unlike Press, this reaches inactive objects too and takes a bare name, not a path. Only the
  // object itself is switched on: under an inactive parent it stays invisible.
  void Show(const std::string& name) {
    if (engine::GameObject* go = FindAnywhere(name)) go->SetActive(true);
    else ADD_FAILURE() << "no object " << name;
    Frames(2);
  }
  // Dereferences the instance, so a GameManager must exist; the cases below call it only after
  // loading "GamePlay".
  GameManager& Manager() { return *GameManager::Instance(); }

  // Splits the path at the slashes and searches every canvas: "UpgradesContainer/Back" becomes two
  // names. An empty result means that nothing active matches, and callers decide whether that is a
  // failure.
  std::vector<const engine::RectTransform*> Find(const std::string& path) {
    std::vector<std::string> parts;
    std::stringstream ss(path);
    for (std::string p; std::getline(ss, p, '/');) parts.push_back(p);
    std::vector<const engine::RectTransform*> out;
    for (engine::Canvas* c : engine::UiSystem::Of(e).canvases()) FindAll(c->transform(), parts, out);
    return out;
  }

  std::vector<Element> Layout() {
    // Laid out again here, so that the rectangles include whatever the last frame or SetActive
    // changed. Call this before measuring anything with BoxOf.
    engine::UiSystem::Of(e).UpdateLayout(size_.w, size_.h);
    std::vector<Element> out;
    for (engine::Canvas* c : engine::UiSystem::Of(e).canvases()) Collect(c->transform(), false, {}, out);
    return out;
  }

  Box screen() const { return {0, 0, static_cast<float>(size_.w), static_cast<float>(size_.h)}; }

  // Declared before the engine, so it is constructed first and destroyed after it.
  testing::TempDataDir data;
  std::shared_ptr<GamePlayContent> content = std::make_shared<GamePlayContent>();
  engine::Engine e{3};
  engine::Renderer* renderer = nullptr;

 private:
  engine::GameObject* FindAnywhere(const std::string& name) {
    // A lambda cannot name itself, so the recursion goes through a std::function captured by
    // reference. The search is depth first and ignores the active state.
    std::function<engine::GameObject*(engine::Transform&)> walk = [&](engine::Transform& t) -> engine::GameObject* {
      if (t.gameObject().name() == name) return &t.gameObject();
      for (engine::Transform* c : t.children())
        if (auto* hit = walk(*c)) return hit;
      return nullptr;
    };
    for (engine::Canvas* c : engine::UiSystem::Of(e).canvases())
      if (auto* hit = walk(c->transform())) return hit;
    return nullptr;
  }
  ScreenSize size_;
};

struct ScreenCase {
  const char* name;
  const char* scene;
  // Runs after the scene has loaded and brings it to the state to be measured.
  std::function<void(Rig&)> open;
  // Elements (names or paths) of which no two may overlap; every match of
  // a name counts, so "Machine" keeps the cards apart from each other.
  std::vector<const char*> apart;
  // {inner, outer}: every match of inner lies inside the first match of outer.
  std::vector<std::pair<const char*, const char*>> inside;
};

void StartRun(Rig& r) {
  r.Manager().StartGame();
  r.Frames(30);
}

// Built once and shared by all sizes. Each name listed in a case must be active once its open step
// has run; a renamed or hidden object then fails the test instead of dropping out of it unnoticed.
const std::vector<ScreenCase>& Cases() {
  static const std::vector<ScreenCase> cases = {
      {"title", "MainMenu", [](Rig&) {}, {"Title", "Tagline", "Play", "SettingsButton", "Quit", "Menu/Hint"}, {}},
      {"title settings",
       "MainMenu",
       [](Rig& r) { r.Press("SettingsButton"); },
       {"Sfx", "Music", "Vibration", "Fullscreen", "Resolution", "Close"},
       {{"Settings/Card/Title", "Settings/Card"}, {"Settings/Card/Hint", "Settings/Card"},
        {"Settings/Card/Buttons", "Settings/Card"}}},
      {"shop",
       "GamePlay",
       [](Rig&) {},
       {"IncrementalLong", "IncrementalOil", "IncrementalPower", "IncrementalSize", "SkinButton", "UpgradesButton",
        "PlayButton", "PrestigeButton", "Money", "PrestigePointsCounter"},
       {}},
      {"upgrade card",
       "GamePlay",
       [](Rig&) {},
       {"IncrementalOil/Stage", "IncrementalOil/Icon", "IncrementalOil/Title", "IncrementalOil/Next",
        "IncrementalOil/PricePill"},
       {{"IncrementalOil/Stage", "IncrementalOil"}, {"IncrementalOil/Next", "IncrementalOil"},
        {"IncrementalOil/Title", "IncrementalOil"}}},
      {"shop with the boosted start",
       "GamePlay",
       [](Rig& r) { r.Show("BoostButton"); },
       {"IncrementalSize", "PlayButton", "PrestigeButton", "BoostButton"},
       {}},
      {"machines",
       "GamePlay",
       [](Rig& r) { r.Press("UpgradesButton"); },
       {"Machine", "UpgradesContainer/Back"},
       {{"Machine", "UpgradesContainer/Viewport"}, {"UpgradesContainer/Back", "UpgradesContainer"}}},
      {"prestige",
       "GamePlay",
       [](Rig& r) { r.Press("PrestigeButton"); },
       {"MainPanel/Title", "MainPanel/Description", "MainPanel/YouGet", "Reward", "MainPanel/Rule",
        "PrestigeNowButton", "PrestigeCloseButton"},
       {{"PrestigeNowButton", "PrestigePanel/Card"}, {"PrestigeCloseButton", "PrestigePanel/Card"},
        {"MainPanel/Description", "PrestigePanel/Card"}}},
      {"run",
       "GamePlay",
       [](Rig& r) {
         StartRun(r);
         // Nearly empty: the warning shows, and the power-saving bar with it.
         r.Manager().state().currentOilUI->CurrentOilValue = 1.0f;
         // Lets the game react to the lowered fuel before the optional elements are switched on,
         // so that the display is measured at its most crowded.
         r.Frames(2);
         r.Show("Eco");
         r.Show("Multiplier");
         r.Show("PickupMultiplier");
       },
       {"Oil/Frame", "Oil/Caption", "LowFuel", "Joystick", "Progress", "RunBadge", "PauseButton", "Money",
        "Multiplier", "PickupMultiplier", "RunHint"},
       {}},
      {"pause menu",
       "GamePlay",
       [](Rig& r) {
         StartRun(r);
         r.Press("PauseButton");
       },
       {"Sfx", "Music", "Vibration", "Fullscreen", "Resolution", "Close", "MainMenuButton"},
       {{"Settings/Card/Buttons", "Settings/Card"}, {"MainMenuButton", "Settings/Card"}}},
      {"out of fuel",
       "GamePlay",
       [](Rig& r) {
         StartRun(r);
         r.Manager().OilLostOilRV();
         r.Frames(30);
       },
       {"OutOfFuel/Panel", "StopButton", "GiveUpButton"},
       {{"OutOfFuel/Panel/Title", "OutOfFuel/Panel"}, {"OutOfFuel/Panel/Hint", "OutOfFuel/Panel"},
        {"Track", "OutOfFuel/Panel"}, {"OutOfFuel/Panel/Controls", "OutOfFuel/Panel"}}},
      {"run over",
       "GamePlay",
       [](Rig& r) {
         StartRun(r);
         r.Manager().OilLostNoRV();
         r.Frames(2);
       },
       {"Result/Card/Title", "Result/Card/Earned"},
       {{"Result/Card/Title", "Result/Card"}, {"Result/Card/Earned", "Result/Card"}}},
      {"end screen",
       "GamePlay",
       [](Rig& r) {
         // Set before the run ends, because the same OilLostNoRV call leads to the plain result
         // card in the "run over" case, where this switch is off.
         Preloader::BetterWinScreen.IsEnabled = true;
         StartRun(r);
         r.Manager().OilLostNoRV();
         r.Frames(30);
       },
       {"FailedTitle", "EndScreen/Card/Earned", "OfferButton", "NoThanksButton"},
       {{"OfferButton", "EndScreen/Card"}, {"NoThanksButton", "EndScreen/Card"}}},
      {"finish",
       "GamePlay",
       [](Rig& r) {
         StartRun(r);
         // Called directly, so no level has to be dug out first; the five-digit sum gives the
         // money text a realistic length.
         r.Manager()._finish->Setup(3, 12345);
         r.Frames(30);
       },
       {"FinishScreen/Card/Title", "FinishScreen/Card/LevelText", "FinishScreen/Card/MoneyText", "ContinueButton",
        "FinishScreen/Card/PictureFrame"},
       {{"ContinueButton", "FinishScreen/Card"}, {"FinishScreen/Card/MoneyText", "FinishScreen/Card"},
        {"FinishScreen/Card/PictureFrame", "FinishScreen/Card"}}},
  };
  return cases;
}

class ScreenLayoutTest : public ::testing::TestWithParam<ScreenSize> {};

// Makes three passes over each screen: everything visible stays on the screen and single lines
// fit, the listed elements keep apart, and the inner ones stay within their outer ones. No frames
// run after Layout, so all three measure the same arrangement.
TEST_P(ScreenLayoutTest, EveryScreenFitsAndKeepsItsElementsApart) {
  const ScreenSize size = GetParam();
  for (const ScreenCase& sc : Cases()) {
    SCOPED_TRACE(std::string(sc.name) + " at " + std::to_string(size.w) + "x" + std::to_string(size.h));
    // A new game for each case, so that a screen opened by one case cannot linger in the next.
    Rig rig(size);
    if (!rig.Load(sc.scene)) return;
    sc.open(rig);
    const std::vector<Element> elements = rig.Layout();
    ASSERT_FALSE(elements.empty());

    for (const Element& el : elements) {
      // A scroll view may hide part of its content, as long as the view
      // itself is on the screen (its own rectangle is checked on its own).
      const Box visible = el.clipped ? Box{std::max(el.box.x0, el.clip.x0), std::max(el.box.y0, el.clip.y0),
                                           std::min(el.box.x1, el.clip.x1), std::min(el.box.y1, el.clip.y1)}
                                     : el.box;
      // Nothing is left after clipping. A card at y 800..900 in a view spanning 100..700 gives y0
      // = 800 and y1 = 700: it is scrolled out of sight and has no place on the screen to check.
      if (visible.x1 <= visible.x0 || visible.y1 <= visible.y0) continue;
      EXPECT_TRUE(visible.Inside(rig.screen(), 1.0f)) << PathOf(el.rect->transform()) << " at " << el.box;
      // Single-line texts must fit their box; auto-sized ones shrink themselves.
      if (auto* label = el.rect->gameObject().GetComponent<engine::Label>();
          label && !label->wordWrapping() && !label->autoSize()) {
        // Uses the full rectangle and not el.box, because that one is already cut to the box's
        // width and would hide the overflow this looks for.
        const Box box = BoxOf(*el.rect);
        const float scale = (box.x1 - box.x0) / std::max(1.0f, el.rect->size().x);
        EXPECT_LE(label->preferredWidth() * scale, box.x1 - box.x0 + 2.0f)
            << PathOf(el.rect->transform()) << " \"" << label->text() << "\" is wider than its box";
      }
    }

    std::vector<std::pair<std::string, Box>> named;
    for (const char* name : sc.apart) {
      const auto found = rig.Find(name);
      // A missing name fails but does not stop the test, so one run reports every missing element.
      EXPECT_FALSE(found.empty()) << "no active " << name;
      for (const auto* rt : found) named.emplace_back(PathOf(rt->transform()), VisibleBoxOf(*rt));
    }
    // Takes each pair once. Matches of one name are in the same list, so three "Machine" cards are
    // also compared with each other, in three pairs.
    for (size_t i = 0; i < named.size(); ++i)
      for (size_t j = i + 1; j < named.size(); ++j)
        EXPECT_FALSE(named[i].second.Overlaps(named[j].second, 1.0f))
            << named[i].first << " " << named[i].second << " overlaps " << named[j].first << " " << named[j].second;

    for (const auto& [innerName, outerName] : sc.inside) {
      const auto inner = rig.Find(innerName);
      const auto outer = rig.Find(outerName);
      EXPECT_FALSE(inner.empty()) << "no active " << innerName;
      // This one has to stop the test, since the next line reads the first match.
      ASSERT_FALSE(outer.empty()) << "no active " << outerName;
      // The outer side counts with its full rectangle, while inner labels count with their words
      // only.
      const Box o = BoxOf(*outer.front());
      for (const auto* rt : inner)
        EXPECT_TRUE(VisibleBoxOf(*rt).Inside(o, 1.0f))
            << PathOf(rt->transform()) << " " << VisibleBoxOf(*rt) << " sticks out of " << outerName << " " << o;
    }
  }
}

// The machine's own parts in screen pixels (what the player must see of
// it; the bridge under the top excavator may pass behind the cards).
Box MachineOnScreen(Rig& rig, const engine::GameObject& machine) {
  const engine::Camera* camera = engine::Camera::main(rig.e);
  // Starts inside out, so that the first projected point replaces all four edges.
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (const engine::Transform* part : machine.transform().children()) {
    const std::string& name = part->gameObject().name();
    // Only direct children with these names count; arm, bridge or other parts would make the box
    // larger than what has to stay in view.
    if (name != "Body" && name != "Cab" && name != "Counterweight" && name != "TrackNear" && name != "TrackFar")
      continue;
    const engine::Mat4& m = part->localToWorldMatrix();
    // Treats each part as a unit cube around its origin and projects its eight corners. The
    // rectangle around them covers the part at any rotation, if somewhat generously.
    for (float x : {-0.5f, 0.5f})
      for (float y : {-0.5f, 0.5f})
        for (float z : {-0.5f, 0.5f}) {
          const engine::Vec3 p = camera->WorldToScreenPoint(engine::Vec3(m * engine::Vec4(x, y, z, 1.0f)));
          b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
        }
  }
  return b;
}

struct Arrangement {
  const char* name;
  int level;  // the save's level; the picture after "LastLevelIndex" = level - 1
  const char* machine;
};

// The first pictures of each arrangement in the shipped level list.
constexpr Arrangement kArrangements[] = {{"Right", 0, "RightExcavator"},
                                         {"Left", 1, "LeftExcavator"},
                                         {"Arch", 3, "ArchExcavator"},
                                         {"Top", 6, "TopExcavator"}};

// Checks both the shop and the open machine list against the excavator in each arrangement,
// comparing interface rectangles with the machine's projected box in the same screen pixels.
TEST_P(ScreenLayoutTest, TheMenuLeavesTheExcavatorInView) {
  const ScreenSize size = GetParam();
  for (const Arrangement& a : kArrangements) {
    for (bool machines : {false, true}) {
      SCOPED_TRACE(std::string(a.name) + (machines ? " with the machine list" : " with the shop") + " at " +
                   std::to_string(size.w) + "x" + std::to_string(size.h));
      Rig rig(size);
      // Written before Load, so that the scene starts from this save. The two values go together:
      // level 3 is stored with a last index of 2, and level 0 with -1.
      PlatformPrefs::SetInt("Level", a.level);
      PlatformPrefs::SetInt("LastLevelIndex", a.level - 1);
      if (!rig.Load("GamePlay")) return;
      if (machines) rig.Press("UpgradesButton");
      rig.Frames(240);  // the camera glides to the whole-level view
      rig.Layout();
      engine::GameObject* machine = rig.e.Find(a.machine);
      ASSERT_NE(machine, nullptr);
      ASSERT_TRUE(machine->activeInHierarchy()) << "the level shows another arrangement";
      const Box seen = MachineOnScreen(rig, *machine);
      // Checked first, because a machine outside the screen would clear every card and make the
      // comparison below meaningless.
      ASSERT_TRUE(seen.Inside(rig.screen(), 1.0f)) << a.machine << " " << seen;
      // The open list is compared as one container, the shop piece by piece, since the gaps
      // between its cards are where the machine may show.
      const std::vector<const char*> pieces =
          machines ? std::vector<const char*>{"UpgradesContainer"}
                   : std::vector<const char*>{"IncrementalLong", "IncrementalOil", "IncrementalPower", "IncrementalSize",
                                              "SkinButton", "UpgradesButton", "PlayButton", "PrestigeButton"};
      // A piece that is not active gives no rectangles and is passed over here; that they all
      // exist is checked by the "shop" and "machines" cases above.
      for (const char* piece : pieces)
        for (const auto* rt : rig.Find(piece))
          EXPECT_FALSE(BoxOf(*rt).Overlaps(seen, 1.0f))
              << PathOf(rt->transform()) << " " << BoxOf(*rt) << " covers " << a.machine << " " << seen;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenLayoutTest, ::testing::ValuesIn(kSizes),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, which "1280x720" satisfies; the size then shows in the test's
                           // name and can be used to filter.
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
}  // namespace cubedig
