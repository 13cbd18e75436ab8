/*
 * Steps an Animator through the engine's frame loop in fixed 0.1 s frames and checks its state,
 * its playback time and the pose it writes to the rig's transform. SetUp builds the same
 * three-state graph for each test, so a test only changes parameters and runs frames. The x
 * position tells Menu (0) from Game (10).
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"

namespace engine {
namespace {

// A camera rig in the way the game drives one: a menu pose, a game pose
// reached by "isGame", a shake fired by a trigger, a spinning saw whose
// rate follows "speed".
struct Rig : ::testing::Test {
  Engine engine;
  GameObject* go = nullptr;
  Animator* anim = nullptr;
  int menu = 0, game = 0, shake = 0;
  void SetUp() override {
    go = &engine.CreateGameObject("Rig");
    // The name matters: the Game clip's "Saw" track finds this child by it, while an empty path
    // means the rig itself.
    GameObject& saw = engine.CreateGameObject("Saw", &go->transform());
    (void)saw;
    anim = &go->AddComponent<Animator>();
    auto menuClip = std::make_shared<AnimationClip>("Menu", 1.0f);
    menuClip->AddTrack("", AnimProperty::LocalPosition, {{0.0f, Vec3(0, 0, 0)}});
    auto gameClip = std::make_shared<AnimationClip>("Game", 1.0f);
    gameClip->AddTrack("", AnimProperty::LocalPosition, {{0.0f, Vec3(10, 0, 0)}});
    gameClip->AddTrack("Saw", AnimProperty::LocalEulerAngles, {{0.0f, Vec3(0)}, {1.0f, Vec3(0, 0, 90)}});
    gameClip->loop = true;
    auto shakeClip = std::make_shared<AnimationClip>("Shake", 0.5f);
    shakeClip->AddTrack("", AnimProperty::LocalPosition, {{0.0f, Vec3(10, 1, 0)}, {0.5f, Vec3(10, 0, 0)}});
    anim->AddBool("isGame");
    anim->AddFloat("speed", 1.0f);
    anim->AddTrigger("shake");
    menu = anim->AddState("Menu", menuClip);
    game = anim->AddState("Game", gameClip, 1.0f, "speed");
    shake = anim->AddState("Shake", shakeClip);
    // The number after the conditions is the blend time in seconds; the transitions with 0 switch
    // at once.
    anim->AddTransition(menu, game, {{"isGame", AnimatorCondition::If}}, 0.5f);
    anim->AddTransition(game, menu, {{"isGame", AnimatorCondition::IfNot}}, 0.0f);
    anim->AddTransition(Animator::kAnyState, shake, {{"shake", AnimatorCondition::If}}, 0.0f);
    // With no condition, the exit time alone triggers the return: 1.0 is one full pass of the
    // clip, here 0.5 s.
    anim->AddTransition(shake, game, {}, 0.0f, 1.0f);
  }
  float X() { return go->transform().localPosition().x; }
};

TEST_F(Rig, BoolParameterCrossFadesBetweenPoses) {
  engine.RunFrames(5, 0.1f);
  EXPECT_TRUE(anim->IsInState("Menu"));
  EXPECT_FLOAT_EQ(X(), 0.0f);
  anim->SetBool("isGame", true);
  engine.RunFrames(3, 0.1f);  // 0.3 s into a 0.5 s blend
  EXPECT_TRUE(anim->IsInState("Game"));
  EXPECT_TRUE(anim->IsInTransition());
  // Loose bounds leave the blend curve open; a linear one would give about 6 here.
  EXPECT_GT(X(), 1.0f);
  EXPECT_LT(X(), 9.0f);
  engine.RunFrames(3, 0.1f);
  EXPECT_FALSE(anim->IsInTransition());
  EXPECT_FLOAT_EQ(X(), 10.0f);
  anim->SetBool("isGame", false);
  engine.RunFrames(1, 0.1f);
  EXPECT_TRUE(anim->IsInState("Menu"));
  EXPECT_FLOAT_EQ(X(), 0.0f);
}

TEST_F(Rig, TriggerFiresOnceAndExitTimeReturns) {
  anim->SetBool("isGame", true);
  engine.RunFrames(10, 0.1f);
  anim->SetTrigger("shake");
  engine.RunFrames(1, 0.1f);
  EXPECT_TRUE(anim->IsInState("Shake"));
  engine.RunFrames(6, 0.1f);  // past the clip's end: back to the game pose
  EXPECT_TRUE(anim->IsInState("Game"));
  // A trigger still set would re-enter Shake through the any-state transition, and its 0.5 s clip
  // would outlast these 0.3 s.
  engine.RunFrames(3, 0.1f);
  EXPECT_TRUE(anim->IsInState("Game"));  // the trigger was consumed
}

TEST_F(Rig, FloatParameterScalesPlaybackSpeed) {
  // Keeps the Game to Menu transition from firing, since Play alone leaves isGame false.
  anim->SetBool("isGame", true);
  anim->Play("Game");
  anim->SetFloat("speed", 0.5f);
  engine.RunFrames(5, 0.1f);
  // 5 frames of 0.1 s at half speed over a 1 s clip give 0.25. The next frame adds 0.1 x 2.0 =
  // 0.2, for 0.45: a new speed affects only time still to come.
  EXPECT_NEAR(anim->normalizedTime(), 0.25f, 1e-4f);
  anim->SetFloat("speed", 2.0f);
  engine.RunFrames(1, 0.1f);
  EXPECT_NEAR(anim->normalizedTime(), 0.45f, 1e-4f);
  EXPECT_FLOAT_EQ(anim->GetFloat("speed"), 2.0f);
}

TEST_F(Rig, UnknownParametersWarnAndReadAsDefaults) {
  LogCapture log;
  anim->SetBool("right", true);
  // The failed set must not create the parameter.
  EXPECT_FALSE(anim->GetBool("right"));
  EXPECT_EQ(anim->GetFloat("isGame"), 0.0f);  // declared, but not as a float
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator.SetBool: parameter 'right' does not exist on Rig"));
  anim->Play("Nowhere");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator.Play: no state 'Nowhere' on Rig"));
}

}  // namespace
}  // namespace engine
