// The same pile on Box2D, the library one would pick for bodies in a plane:
// N boxes in the bin, no wall (Box2D has no use for the wall's 6,400
// statics beside a pile) and no sleeping, as on the other two. Box2D likes
// bodies of 0.1 to 10 m, so the scene also runs scaled by 8 (cubes of a
// metre); figures come back in the pile's own units either way.
//
// Box2D rounds every polygon by a skin of b2_polygonRadius (1 cm), so its
// separations are measured between the rounded boxes: at the pile's size
// the cubes stand 2 cm further apart than they are drawn.

#include <box2d/box2d.h>

#include <vector>

#include "Scenes.h"

namespace physicsbench {
namespace {

class Box2dScene final : public Scene {
 public:
  Box2dScene(int loose, Box2dSetting setting)
      : setting_(setting), world_(b2Vec2(0, -9.81f * setting.scale)) {
    const float s = setting.scale;
    world_.SetAllowSleeping(false);
    auto addStatic = [&](float x, float y, float hx, float hy) {
      b2BodyDef def;
      def.position.Set(x * s, y * s);
      b2Body* body = world_.CreateBody(&def);
      b2PolygonShape box;
      box.SetAsBox(hx * s, hy * s);
      body->CreateFixture(&box, 0.0f);
    };
    addStatic((kBinLeft + kBinRight) / 2, kFloorTop - kFloorThickness / 2, (kBinRight - kBinLeft) / 2 + 0.5f,
              kFloorThickness / 2);
    for (float x : {kBinLeft - 0.1f, kBinRight + 0.1f}) addStatic(x, kFloorTop + 10.0f, 0.1f, 10.0f);
    b2PolygonShape cube;
    cube.SetAsBox(kCube / 2 * s, kCube / 2 * s);
    b2FixtureDef fixture;
    fixture.shape = &cube;
    // 0.1 kg a cube, as on the other two; friction as the engine's colliders.
    fixture.density = 0.1f / (kCube * kCube * s * s);
    fixture.friction = 0.6f;
    for (int i = 0; i < loose; ++i) {
      float x, y;
      LooseStart(i, x, y);
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position.Set(x * s, y * s);
      b2Body* body = world_.CreateBody(&def);
      body->CreateFixture(&fixture);
      loose_.push_back(body);
    }
  }

  void Step() override { world_.Step(kStep, setting_.velocityIterations, setting_.positionIterations); }
  void KnockLoose() override {}
  void RetireOne() override {}
  void UndoRetire() override {}

  int LooseBelowFloor() const override {
    int n = 0;
    for (const b2Body* b : loose_)
      if (b->GetPosition().y < (kFloorTop - kFloorThickness) * setting_.scale) ++n;
    return n;
  }
  int HeadContacts() const override { return 0; }
  int Pairs() const override { return const_cast<b2World&>(world_).GetContactCount(); }

  PileContacts Contacts() const override {
    PileContacts out;
    double depth = 0;
    for (const b2Contact* c = world_.GetContactList(); c; c = c->GetNext()) {
      if (!c->IsTouching()) continue;
      b2WorldManifold m;
      c->GetWorldManifold(&m);
      const int n = c->GetManifold()->pointCount;
      for (int i = 0; i < n; ++i) {
        ++out.points;
        if (m.separations[i] < 0) depth += -m.separations[i];
      }
    }
    if (out.points > 0) out.meanDepth = depth / out.points / setting_.scale;
    out.cubes = static_cast<int>(loose_.size());
    return out;
  }

 private:
  Box2dSetting setting_;
  b2World world_;
  std::vector<b2Body*> loose_;
};

}  // namespace

std::unique_ptr<Scene> MakeBox2dScene(int loose, Box2dSetting setting) {
  return std::make_unique<Box2dScene>(loose, setting);
}

}  // namespace physicsbench
