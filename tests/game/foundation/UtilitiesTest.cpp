/*
 * Checks the small shared helpers: number labels, random picks and shuffles, key cycling, event
 * clearing, and the search, tagging, activation and timing helpers for scene objects. Helpers that
 * work on plain values are tested on locals, with seeded generators so that random results repeat
 * from run to run. Those that need game objects run in the SceneHelpers fixture, which gives each
 * test its own engine with one loaded scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/foundation/ExtensionMethodsList.h"
#include "game/foundation/OrderedDictionary.h"
#include "game/foundation/TextExtension.h"
#include "game/foundation/UsefulExtensions.h"

namespace cubedig {
namespace {

namespace UE = UsefulExtensions;
namespace EL = ExtensionMethodsList;

TEST(TextExtensionTest, TextNumber) {
  // Values up to and including 1000, negatives too, stay plain; above that they are shown in
  // thousands with one decimal. The decimal is dropped only for an exact multiple of 1000, judged
  // before rounding: 2000 gives 2k, but 1999 rounds to 2.0k.
  const std::pair<int, const char*> cases[] = {
      {999, "999"},     {1000, "1000"},     {1001, "1.0k"},     {1500, "1.5k"},   {2000, "2k"},
      {12345, "12.3k"}, {1050, "1.1k"},     {1049, "1.0k"},     {1950, "2.0k"},   {1999, "2.0k"},
      {0, "0"},         {-5000, "-5000"},   {2147483647, "2147483.6k"}, {1000000, "1000k"},
  };
  for (const auto& [v, text] : cases) EXPECT_EQ(TextExtension::TextNumber(v), text) << v;
}

TEST(TextExtensionTest, FloatAndLabelForms) {
  // The same threshold holds for floats, and the dollar sign follows the k. 2000.5 is not a whole
  // thousand, so it keeps its decimal as 2.0k.
  const std::tuple<float, bool, const char*> cases[] = {
      {999.5f, false, "999.5"}, {2500.0f, true, "2.5k$"}, {3000.0f, false, "3k"}, {1000.0f, true, "1000$"},
      {1050.0f, false, "1.1k"}, {2000.5f, false, "2.0k"}, {12.0f, true, "12$"},  {0.1f, false, "0.1"},
      {-3.0f, false, "-3"},
  };
  for (const auto& [v, dollar, text] : cases) EXPECT_EQ(TextExtension::NumberText(v, dollar), text) << v;

  // The label setters accept any type of the right shape: one kind is written through SetText, the
  // other through a text member.
  struct UiLabel {
    std::string value;
    void SetText(std::string t) { value = std::move(t); }
  } ui;
  struct WorldLabel {
    std::string text;
  } world;
  TextExtension::SetNumberTextMeshUGUI(ui, 2500, true);
  EXPECT_EQ(ui.value, "2.5k$");
  TextExtension::SetNumberTextMesh(world, 1500, false);
  EXPECT_EQ(world.text, "1.5k");
  TextExtension::SetNumberText(ui, 999.5f, false);
  EXPECT_EQ(ui.value, "999.5");
}

TEST(ListHelpers, RandomPicksAndDraws) {
  engine::Random random(7);
  const std::vector<int> three = {1, 2, 3};
  for (int i = 0; i < 50; ++i) {
    const int v = EL::GetRandom(three, random);
    EXPECT_TRUE(v >= 1 && v <= 3);
  }
  for (int i = 0; i < 20; ++i) {
    // Asking for five out of three yields each item once, in random order, hence the sort before
    // comparing.
    auto all = EL::GetRandomRange(three, 5, random);
    ASSERT_EQ(all.size(), 3u);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, three);
  }
  const std::vector<int> ten = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  auto some = EL::GetRandomRange(ten, 4, random);
  ASSERT_EQ(some.size(), 4u);
  // Sorting puts equal values side by side, so adjacent_find reaching the end proves there are no
  // repeats.
  std::sort(some.begin(), some.end());
  EXPECT_EQ(std::adjacent_find(some.begin(), some.end()), some.end()) << "distinct";
}

TEST(ListHelpers, ShuffleSwapsEachIndexWithAnyIndexInOrder) {
  std::vector<int> list = {10, 20, 30, 40, 50};
  // Equal seeds make both generators give the same draws, so the shuffle must draw once per index,
  // in ascending order, from the full range. A shuffle that narrows the range as it goes would
  // give another result.
  engine::Random a(42), b(42);
  // The same walk done by hand with the same generator.
  std::vector<int> expected = list;
  for (int i = 0; i < 5; ++i) std::swap(expected[static_cast<size_t>(i)], expected[static_cast<size_t>(b.Range(0, 5))]);
  EL::Shuffle(list, a);
  EXPECT_EQ(list, expected);

  engine::LogCapture log;
  // The cast selects the pointer overload, where null is reported as a warning.
  EL::Shuffle(static_cast<std::vector<int>*>(nullptr), a);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Can't shuffle, the list is null"));
}

TEST(ListHelpers, ChooseRangeAndRemoveEmpty) {
  engine::Random random(3);
  int hits = 0;
  // The chance is a percentage: 25 of 100 over 2000 draws should hit about 500 times, and the
  // bounds leave roughly five standard deviations each way.
  for (int i = 0; i < 2000; ++i) hits += UE::Choose(25.0f, random) ? 1 : 0;
  EXPECT_GT(hits, 400);
  EXPECT_LT(hits, 600);
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(UE::Choose(0.0f, random));
  for (int i = 0; i < 100; ++i) {
    // The range runs between zero and the argument, so a negative argument gives values from -4 up
    // to 0.
    const float neg = UE::Range(-4.0f, random);
    EXPECT_TRUE(neg <= 0.0f && neg >= -4.0f);
  }
  int a = 1, b = 2;
  // Nulls stand at the front, in the middle and at the end; the remaining pointers must keep their
  // order.
  std::vector<int*> ptrs = {nullptr, &a, nullptr, &b, nullptr};
  EL::RemoveEmpty(ptrs);
  EXPECT_EQ(ptrs, (std::vector<int*>{&a, &b}));
}

TEST(KeyCycling, NextAndPreviousFollowInsertionOrder) {
  OrderedDictionary<std::string, int> d;
  d.Set("1920x1080", 0);
  d.Set("1680x1050", 1);
  d.Set("1280x800", 2);
  EXPECT_EQ(UE::GetNextKey(d, std::string("1920x1080")), "1680x1050");
  // Stepping past the last key wraps to the first.
  EXPECT_EQ(UE::GetNextKey(d, std::string("1280x800")), "1920x1080");
  // An unknown key counts as being outside the list: next gives the first key, previous gives the
  // last.
  EXPECT_EQ(UE::GetNextKey(d, std::string("640x480")), "1920x1080");
  EXPECT_EQ(UE::GetPreviousKey(d, std::string("1680x1050")), "1920x1080");
  EXPECT_EQ(UE::GetPreviousKey(d, std::string("1920x1080")), "1280x800");
  EXPECT_EQ(UE::GetPreviousKey(d, std::string("640x480")), "1280x800");
  d.Set("1920x1080", 9);  // replacing keeps the place
  EXPECT_EQ(d.begin()->first, "1920x1080");
  EXPECT_FALSE(d.TryAdd("1280x800", 5));
  // Any dictionary with ordered keys works too.
  const std::map<int, int> m = {{1, 0}, {5, 0}, {9, 0}};
  EXPECT_EQ(UE::GetNextKey(m, 9), 1);
  EXPECT_EQ(UE::GetPreviousKey(m, 1), 9);
}

TEST(ClearDelegatesTest, RemovesEverySubscriber) {
  engine::Event<int> e;
  int calls = 0;
  // Both handlers raise the same counter, so a single survivor would show.
  e.Subscribe([&](int) { ++calls; });
  e.Subscribe([&](int) { ++calls; });
  UE::ClearDelegates(e);
  e.Invoke(1);
  EXPECT_EQ(calls, 0);
}

// An empty component that gives the deep search a type to look for.
class Marker : public engine::Component {};

class SceneHelpers : public ::testing::Test {
 protected:
  SceneHelpers() {
    engine.RegisterScene("S", [](engine::Scene&) {});
    engine.LoadSceneImmediate("S");
  }
  engine::GameObject& Make(const std::string& name, engine::GameObject* parent, const std::string& tag,
                           bool marker) {
    engine::GameObject& go = engine.CreateGameObject(name, parent ? &parent->transform() : nullptr);
    go.SetTag(tag);
    if (marker) go.AddComponent<Marker>();
    return go;
  }
  // The member shares its name with the namespace. Before :: the compiler looks up only
  // namespaces, types and templates, so engine::GameObject still resolves inside the class.
  engine::Engine engine;
};

TEST_F(SceneHelpers, FindDeepChildIsBreadthFirstSelfFirstInactiveIncluded) {
  auto& root = Make("root", nullptr, "T", true);
  auto& a = Make("a", &root, "T", true);
  auto& b = Make("b", &root, "Other", true);
  auto& c = Make("c", &root, "T", false);
  auto& a1 = Make("a1", &a, "T", true);
  auto& c1 = Make("c1", &c, "T", true);
  c1.SetActive(false);
  (void)b;
  const auto tagged = UE::FindDeepChild<Marker>(root, "T");
  std::vector<std::string> names;
  for (auto* m : tagged) names.push_back(m->gameObject().name());
  // b fails on its tag and c has no Marker, yet the search still goes on through c to the inactive
  // c1.
  EXPECT_EQ(names, (std::vector<std::string>{"root", "a", "a1", "c1"}));
  const auto all = UE::FindDeepChildNoTag<Marker>(root);
  names.clear();
  for (auto* m : all) names.push_back(m->gameObject().name());
  // This order tells the two walks apart: depth first would list a1 before b.
  EXPECT_EQ(names, (std::vector<std::string>{"root", "a", "b", "a1", "c1"}));
  (void)a1;
}

TEST_F(SceneHelpers, SetTagsRecursiveAndSetActiveHelpers) {
  auto& root = Make("root", nullptr, "Untagged", false);
  auto& child = Make("child", &root, "Untagged", true);
  auto& grandchild = Make("grandchild", &child, "Untagged", false);
  UE::SetTagsRecursive(root, "Player");
  for (auto* go : {&root, &child, &grandchild}) EXPECT_EQ(go->tag(), "Player");

  // Given a component, the helper switches the game object that owns it.
  UE::SetActive(child.GetComponent<Marker>(), false);
  EXPECT_FALSE(child.activeSelf());
  UE::SetActive(static_cast<engine::Component*>(nullptr), true);  // nothing happens
  engine::Ref<engine::GameObject> gone(&grandchild);
  UE::SetActive(std::vector<engine::Ref<engine::GameObject>>{root, gone, nullptr}, false);
  EXPECT_FALSE(root.activeSelf());
  // activeSelf is the object's own flag. Its parent is already inactive, so only this flag shows
  // that the list call reached it.
  EXPECT_FALSE(grandchild.activeSelf());
  UE::SetActive(std::vector<engine::GameObject*>{&root, nullptr}, true);
  EXPECT_TRUE(root.activeSelf());
}

TEST_F(SceneHelpers, ShowAndHideAUiGroup) {
  auto& group = engine.CreateGameObject("panel").AddComponent<engine::CanvasGroup>();
  UE::Hide(group);
  EXPECT_FALSE(group.interactable);
  EXPECT_FALSE(group.blocksRaycasts);
  EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
  UE::Show(group);
  EXPECT_TRUE(group.interactable);
  EXPECT_TRUE(group.blocksRaycasts);
  EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
}

class Waiter : public engine::Component {
 public:
  // Negative means the wait has not finished yet.
  float doneAt = -1.0f;
  engine::Routine Run(float s) {
    co_await UE::WaitSeconds(s);
    doneAt = time().UnscaledTime();
  }
};

TEST_F(SceneHelpers, WaitSecondsUsesTruncatedMillisecondsOfRealTime) {
  auto& w = engine.CreateGameObject("w").AddComponent<Waiter>();
  engine.time().SetTimeScale(0.0f);  // real time: runs on while paused
  w.StartCoroutine(w.Run(0.1009f));   // 100 ms
  // Frames end at 0.03, 0.06, 0.09 and 0.12 s, so a 100 ms wait completes on the fourth.
  engine.RunFrames(4, 0.03f);         // 0.12 s
  EXPECT_NEAR(w.doneAt, 0.12f, 1e-4f);
  w.doneAt = -1.0f;
  w.StartCoroutine(w.Run(0.25f));
  engine.RunFrames(8, 0.03f);         // 0.24 s: not yet
  EXPECT_LT(w.doneAt, 0.0f);
  // The ninth frame reaches 0.27 s, past the 250 ms wait.
  engine.RunFrames(1, 0.03f);
  EXPECT_GT(w.doneAt, 0.0f);
}

}  // namespace
}  // namespace cubedig
