/*
 * Checks how scenes are registered, loaded at once, at the end of a frame or in the background,
 * and what outlives a change of scene. The fixture registers two scenes whose builders create one
 * recording component apiece, so the journal shows which objects were destroyed. A plain or
 * background load needs ticks to take effect, while the immediate one has switched scenes by the
 * time it returns.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Log.h"

using namespace engine;
using coretest::Journal;
using coretest::Recorder;

namespace {

const float kDt = 1.0f / 60.0f;

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registration order sets the build index, so this one is 0 and the next is 1. The builder
    // runs when the scene loads, not here.
    engine.RegisterScene("Preloader", [this](Scene&) { engine.CreateGameObject("boot").AddComponent<Recorder>(&j, "boot"); });
    engine.RegisterScene("Menu", [this](Scene&) { engine.CreateGameObject("menu").AddComponent<Recorder>(&j, "menu"); },
                         {[this] { ++preloadSteps; }, [this] { ++preloadSteps; }, [this] { ++preloadSteps; }});
  }
  Journal j;  // outlives the engine, whose teardown still reports
  Engine engine;
  int preloadSteps = 0;
};

TEST_F(SceneTest, RegistryHasBuildIndicesInOrder) {
  EXPECT_EQ(engine.sceneCountInBuildSettings(), 2);
  EXPECT_EQ(engine.SceneBuildIndex("Preloader"), 0);
  EXPECT_EQ(engine.SceneBuildIndex("Menu"), 1);
  EXPECT_EQ(engine.SceneBuildIndex("Nope"), -1);
}

TEST_F(SceneTest, LoadSceneReplacesAtTheEndOfTheFrameAndKeepsSurvivors) {
  engine.LoadSceneImmediate("Preloader");
  GameObject& keeper = engine.CreateGameObject("keeper");
  keeper.AddComponent<Recorder>(&j, "keeper");
  // Not marked itself: it has to survive through its marked parent.
  engine.CreateGameObject("child", &keeper.transform());
  engine.DontDestroyOnLoad(keeper);
  // A Ref tests false once its object is destroyed, so it can be checked after the load, where a
  // plain pointer would dangle.
  Ref<GameObject> boot(engine.Find("boot"));
  Ref<GameObject> kept(keeper);

  std::vector<std::string> loaded;
  engine.sceneLoaded().Subscribe([&](Scene& s) { loaded.push_back(s.name()); });
  engine.LoadScene("Menu");
  EXPECT_EQ(engine.activeScene().name(), "Preloader") << "not before the end of the frame";
  engine.Tick(kDt);
  EXPECT_EQ(engine.activeScene().name(), "Menu");
  EXPECT_EQ(engine.activeScene().buildIndex(), 1);
  EXPECT_FALSE(boot);
  ASSERT_TRUE(kept);
  EXPECT_TRUE(kept->survivesSceneLoad());
  EXPECT_NE(engine.Find("child"), nullptr);
  EXPECT_NE(engine.Find("menu"), nullptr);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Menu"}));
  EXPECT_NE(std::find(j.begin(), j.end(), "boot.OnDestroy"), j.end());
  EXPECT_EQ(std::find(j.begin(), j.end(), "keeper.OnDestroy"), j.end());
}

TEST_F(SceneTest, UnknownSceneLogsAndKeepsTheCurrentOne) {
  engine.LoadSceneImmediate("Preloader");
  LogCapture cap;
  engine.LoadScene("Missing");
  engine.Tick(kDt);
  EXPECT_EQ(engine.activeScene().name(), "Preloader");
  // Counted after the tick, so the refused load is reported once and not again at the end of the
  // frame.
  EXPECT_EQ(cap.Lines().size(), 1u);
}

TEST_F(SceneTest, BackgroundLoadReportsProgressAndWaitsForActivation) {
  engine.LoadSceneImmediate("Preloader");
  auto op = engine.LoadSceneAsync("Menu");
  ASSERT_TRUE(op);
  // Cleared before the first tick, so no tick can activate the scene early.
  op->allowSceneActivation = false;
  bool completed = false;
  op->completed = [&] { completed = true; };
  std::vector<float> progress;
  for (int i = 0; i < 6; ++i) {
    engine.Tick(kDt);
    progress.push_back(op->progress());
  }
  EXPECT_EQ(preloadSteps, 3);
  // One preload step runs per frame and the three share 0.9 of the progress: 0.3, 0.6, 0.9.
  EXPECT_FLOAT_EQ(progress[0], 0.3f);
  EXPECT_FLOAT_EQ(progress[2], 0.9f);
  EXPECT_FLOAT_EQ(progress[5], 0.9f) << "held at 0.9 until activation is allowed";
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(engine.activeScene().name(), "Preloader");

  op->allowSceneActivation = true;
  engine.Tick(kDt);
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(completed);
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(engine.activeScene().name(), "Menu");
}

struct Counter : SceneService {
  // The count of live instances is static, so it can still be read after the scene has destroyed
  // the service.
  explicit Counter(Scene&) { ++alive; }
  ~Counter() override { --alive; }
  static inline int alive = 0;
};

TEST_F(SceneTest, SceneServicesLiveExactlyAsLongAsTheirScene) {
  engine.LoadSceneImmediate("Preloader");
  Counter& c = engine.activeScene().Service<Counter>();
  EXPECT_EQ(&c, &engine.activeScene().Service<Counter>());
  EXPECT_EQ(Counter::alive, 1);
  engine.LoadSceneImmediate("Menu");
  EXPECT_EQ(Counter::alive, 0);
  // Looking a service up does not create it, unlike Service, which made one on its first call
  // above.
  EXPECT_EQ(engine.activeScene().FindService<Counter>(), nullptr);
}

}  // namespace
