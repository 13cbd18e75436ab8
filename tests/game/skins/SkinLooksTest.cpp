// The skins' looks built from their catalogue data: heads, arm paint,
// drones, pictures, and the dressing of the catalogue.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/inventory/ItemCatalogue.h"
#include "game/skins/DressSkins.h"
#include "game/skins/SkinArmPaint.h"
#include "game/skins/SkinDrone.h"
#include "game/skins/SkinHead.h"
#include "game/skins/SkinHeadModels.h"
#include "game/skins/SkinIcon.h"
#include "game/skins/SkinMeshes.h"

namespace cubedig::testing {
namespace {

using engine::Vec3;

std::vector<ItemRef> CatalogueSkins() {
  std::vector<ItemRef> out;
  for (const ItemRef& item : ItemCatalogue::Default())
    if (item->ItemType == ItemType::Skin) out.push_back(item);
  return out;
}

// One skin per head model, in the classic colours unless the catalogue has
// a skin with that model.
std::vector<ItemRef> OnePerModel() {
  std::vector<ItemRef> out;
  for (const std::string& id : ItemCatalogue::HeadModels()) {
    auto s = std::make_shared<Item>();
    s->ID = "TEST_" + id;
    s->HeadModel = id;
    // The copy takes the whole item, ID included, so a TEST_ id remains only where no catalogue
    // skin uses the model. Writing through *s fills the new item and leaves the catalogue's shared
    // one unchanged.
    for (const ItemRef& c : CatalogueSkins())
      if (c->HeadModel == id) *s = *c;
    out.push_back(s);
  }
  return out;
}

// Starts inside out, so the first vertex sets both ends of the z range. Without a vertex it keeps
// a radius of 0 and a zMax of -1e9, which fails the size checks.
struct Extent {
  float radius = 0.0f, zMin = 1e9f, zMax = -1e9f;
};

// How far the drawn parts reach, from every vertex.
Extent Reach(engine::GameObject& root) {
  Extent e;
  for (auto* r : root.GetComponentsInChildren<engine::MeshRenderer>()) {
    auto* f = r->GetComponent<engine::MeshFilter>();
    if (!f || !f->sharedMesh) continue;
    for (const Vec3& v : f->sharedMesh->vertices()) {
      // Goes through world space into the root's own, so a part's offset and turn under the root
      // count but the root's place in the scene does not.
      const Vec3 p = root.transform().InverseTransformPoint(r->transform().TransformPoint(v));
      // Distance from the z axis, the one the head spins about, so the turn of the head does not
      // matter: a vertex at x 0.6 and y 0.8 reaches 1.0.
      e.radius = std::max(e.radius, std::hypot(p.x, p.y));
      e.zMin = std::min(e.zMin, p.z);
      e.zMax = std::max(e.zMax, p.z);
    }
  }
  return e;
}

// What a head is made of: its meshes and colours, as a comparable summary.
std::multiset<std::string> Makeup(engine::GameObject& root) {
  // A multiset ignores the order of the parts but counts repeats, so eight equal teeth differ from
  // seven. Parts are told apart by object name and colour; place and size are not compared.
  std::multiset<std::string> out;
  for (auto* r : root.GetComponentsInChildren<engine::MeshRenderer>()) {
    const engine::Color c = r->sharedMaterial->color;
    out.insert(r->gameObject().name() + "/" + std::to_string(static_cast<int>(c.r * 255)) + "," +
               std::to_string(static_cast<int>(c.g * 255)) + "," + std::to_string(static_cast<int>(c.b * 255)));
  }
  return out;
}

TEST(SkinHeadTest, EveryModelBuildsVisiblePartsThatFitWhereTheSawTurns) {
  engine::Engine e;
  for (const ItemRef& skin : OnePerModel()) {
    SCOPED_TRACE(skin->HeadModel);
    engine::GameObject& head = e.CreateGameObject("Head");
    BuildSkinHead(head, *skin);
    const auto renderers = head.GetComponentsInChildren<engine::MeshRenderer>();
    EXPECT_GE(renderers.size(), 8u);
    for (auto* r : renderers) {
      ASSERT_TRUE(r->sharedMaterial);
      EXPECT_TRUE(r->GetComponent<engine::MeshFilter>() && r->GetComponent<engine::MeshFilter>()->sharedMesh);
    }
    // A head as wide as the classic saw, reaching into the wall no further
    // than the head's trigger and never behind the pivot.
    const Extent x = Reach(head);
    EXPECT_GT(x.radius, 0.6f);
    EXPECT_LT(x.radius, 1.05f);
    EXPECT_GT(x.zMin, -0.05f);
    EXPECT_LT(x.zMax, 1.4f);
    EXPECT_GT(x.zMax, 0.8f);
    auto* anim = head.GetComponent<engine::Animator>();
    ASSERT_TRUE(anim);
    // The arm passes its head's rotation speed through this parameter; a model without it could
    // not follow the pace of the head.
    EXPECT_TRUE(anim->HasParameter("speed"));
  }
}

TEST(SkinHeadTest, EveryModelLooksDifferentAndEveryCatalogueSkinIsDressedInItsOwnColours) {
  engine::Engine e;
  // Keyed by the makeup, so emplace refuses a second model with the same parts, and the entry it
  // finds names the earlier model for the message.
  std::map<std::multiset<std::string>, std::string> seen;
  for (const ItemRef& skin : OnePerModel()) {
    engine::GameObject& head = e.CreateGameObject("Head");
    BuildSkinHead(head, *skin);
    auto [it, fresh] = seen.emplace(Makeup(head), skin->HeadModel);
    EXPECT_TRUE(fresh) << skin->HeadModel << " is built like " << it->second;
  }
  // Among the catalogue's skins the head colours differ too.
  std::set<std::string> colours;
  // Real skins only: the items OnePerModel makes for models no skin uses share the default colours
  // and would collide here.
  for (const ItemRef& skin : CatalogueSkins()) {
    engine::GameObject& head = e.CreateGameObject("Head");
    BuildSkinHead(head, *skin);
    bool wearsItsColour = false;
    for (auto* r : head.GetComponentsInChildren<engine::MeshRenderer>())
      if (r->sharedMaterial->color == skin->HeadColor) wearsItsColour = true;
    EXPECT_TRUE(wearsItsColour) << skin->ID;
    const engine::Color c = skin->HeadColor;
    EXPECT_TRUE(colours.insert(std::to_string(c.r) + std::to_string(c.g) + std::to_string(c.b)).second) << skin->ID;
  }
}

TEST(SkinHeadTest, TheHeadTurnsAtTheSpeedTheHeadAsksForAndCounterPartsTurnBack) {
  engine::Engine e;
  ItemRef twin = std::make_shared<Item>();
  twin->HeadModel = "twin_disc";
  engine::GameObject& head = e.CreateGameObject("Head");
  BuildSkinHead(head, *twin);
  engine::Transform* front = head.transform().Find("Front");
  ASSERT_TRUE(front);
  auto* anim = head.GetComponent<engine::Animator>();
  // turnSeconds is the time of one full turn at the speed the head starts with, so the steps below
  // are given as fractions of it.
  const float turn = SkinHeadModels::Find("twin_disc")->turnSeconds;
  anim->Step(turn * 0.25f);  // a quarter turn
  // The head turns in the negative direction, and -90 degrees reads back as 270. The front disc
  // adds +180 of its own, and -90 + 180 gives the 90 checked in world space next.
  EXPECT_NEAR(head.transform().localEulerAngles().z, 270.0f, 1.0f);
  // The front disc turns twice as fast the other way inside it: a quarter
  // turn back seen from outside.
  EXPECT_NEAR(engine::Rotation::ToEuler(front->rotation()).z, 90.0f, 1.0f);
  anim->SetFloat("speed", 0.0f);
  const float z = head.transform().localEulerAngles().z;
  // Three tenths of a turn would be 108 degrees if the speed were ignored, far outside the
  // tolerance.
  anim->Step(turn * 0.3f);
  EXPECT_NEAR(head.transform().localEulerAngles().z, z, 0.01f);

  // The fist punches toward the wall and comes back.
  ItemRef fist = std::make_shared<Item>();
  fist->HeadModel = "robot_fist";
  engine::GameObject& fistHead = e.CreateGameObject("Head");
  BuildSkinHead(fistHead, *fist);
  engine::Transform* hand = fistHead.transform().Find("Fist");
  ASSERT_TRUE(hand);
  const float t = SkinHeadModels::Find("robot_fist")->turnSeconds;
  fistHead.GetComponent<engine::Animator>()->Step(t * 0.06f);
  EXPECT_NEAR(hand->localPosition().z, 0.22f, 0.01f);
  // Steps add up: 0.06 and 0.19 make a quarter of the turn, by which time the fist has gone out to
  // 0.22 and is back at its rest.
  fistHead.GetComponent<engine::Animator>()->Step(t * 0.19f);
  EXPECT_NEAR(hand->localPosition().z, 0.0f, 0.01f);
}

TEST(SkinHeadTest, AnUnknownModelBuildsTheClassicSawAndSaysSo) {
  engine::Engine e;
  engine::LogCapture log;
  Item odd;
  odd.ID = "ODD";
  odd.HeadModel = "teapot";
  engine::GameObject& head = e.CreateGameObject("Head");
  BuildSkinHead(head, odd);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Skin ODD: no head model \"teapot\", the classic saw stands in"));
  // An item left at its defaults gives the classic saw, and in the same default colours as the odd
  // one, which matters since Makeup compares colours too.
  Item classic;
  engine::GameObject& saw = e.CreateGameObject("Saw");
  BuildSkinHead(saw, classic);
  EXPECT_EQ(Makeup(head), Makeup(saw));
}

TEST(SkinHeadTest, ThePrefabBuildsTheSameHeadWhenInstantiated) {
  engine::Engine e;
  ItemRef skin = ItemCatalogue::Find("MAGMA_MACE");
  ASSERT_TRUE(skin);
  engine::GameObject& parent = e.CreateGameObject("Head Parent");
  engine::GameObject& made = e.Instantiate(SkinHeadPrefab(skin), &parent.transform());
  engine::GameObject& direct = e.CreateGameObject("Direct");
  BuildSkinHead(direct, *skin);
  EXPECT_EQ(Makeup(made), Makeup(direct));
  EXPECT_EQ(made.transform().parent(), &parent.transform());
}

TEST(SkinArmPaintTest, TheArmWearsTheSkinsThreeColoursInFreshMaterials) {
  for (const ItemRef& skin : CatalogueSkins()) {
    SCOPED_TRACE(skin->ID);
    const ArmPaint a = SkinArmPaint(*skin), b = SkinArmPaint(*skin);
    ASSERT_TRUE(a.CylindarMaterial && a.JointOuter && a.JointCenter);
    EXPECT_EQ(a.CylindarMaterial->color, skin->CylindarColor);
    EXPECT_EQ(a.JointOuter->color, skin->JointOuterColor);
    EXPECT_EQ(a.JointCenter->color, skin->JointCenterColor);
    EXPECT_TRUE(a.CylindarMaterial->lit);
    EXPECT_NE(a.CylindarMaterial, b.CylindarMaterial);  // recolouring one arm never reaches another
  }
}

TEST(SkinDroneTest, TheDroneWearsTheSkinsColoursAndItsRotorsTurn) {
  engine::Engine e;
  ItemRef skin = ItemCatalogue::Find("SUGAR_RUSH");
  ASSERT_TRUE(skin);
  engine::GameObject& drone = e.CreateGameObject("Drone");
  BuildSkinDrone(drone, *skin);
  const auto renderers = drone.GetComponentsInChildren<engine::MeshRenderer>();
  EXPECT_GE(renderers.size(), 10u);
  std::set<std::string> names;
  bool body = false, accent = false;
  for (auto* r : renderers) {
    body = body || r->sharedMaterial->color == skin->DroneColor;
    accent = accent || r->sharedMaterial->color == skin->DroneAccentColor;
  }
  EXPECT_TRUE(body);
  EXPECT_TRUE(accent);
  engine::Transform* rotor = drone.transform().Find("Rotors/Rotor 2");
  ASSERT_TRUE(rotor);
  // A quarter turn in 0.05 seconds, which at an even pace is one turn in 0.2 seconds.
  drone.GetComponent<engine::Animator>()->Step(0.05f);
  EXPECT_NEAR(std::fabs(rotor->localEulerAngles().y), 90.0f, 1.0f);
}

// Mean difference per pixel, summed over the four channels: 0 for equal pictures, 0.5 if just the
// red differs by 0.5 everywhere. Every second pixel in both directions is read, hence the division
// by a quarter of the area. Both textures have to be kSkinIconSize on each side.
float Difference(const engine::Sprite& a, const engine::Sprite& b) {
  float sum = 0.0f;
  for (int y = 0; y < kSkinIconSize; y += 2)
    for (int x = 0; x < kSkinIconSize; x += 2) {
      const engine::Color p = a.texture->GetPixel(x, y), q = b.texture->GetPixel(x, y);
      sum += std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b) + std::fabs(p.a - q.a);
    }
  return sum / (kSkinIconSize * kSkinIconSize / 4);
}

TEST(SkinIconTest, EverySkinHasItsOwnRoundPictureMadeOnce) {
  std::vector<std::shared_ptr<engine::Sprite>> icons;
  for (const ItemRef& skin : CatalogueSkins()) {
    SCOPED_TRACE(skin->ID);
    auto icon = SkinIcon(*skin);
    ASSERT_TRUE(icon && icon->texture);
    EXPECT_EQ(icon->texture->width(), kSkinIconSize);
    EXPECT_EQ(icon->texture->height(), kSkinIconSize);
    // The same pointer, not just an equal picture: a repeated request must not draw it again.
    EXPECT_EQ(SkinIcon(*skin), icon);
    // Opaque in the middle, clear in the corners: a round badge.
    EXPECT_GT(icon->texture->GetPixel(64, 64).a, 0.95f);
    EXPECT_LT(icon->texture->GetPixel(2, 2).a, 0.05f);
    EXPECT_LT(icon->texture->GetPixel(125, 125).a, 0.05f);
    // Compared before it joins the list, or it would meet itself and score 0. This way each pair
    // of skins is compared once.
    for (const auto& other : icons) EXPECT_GT(Difference(*icon, *other), 0.08f);
    icons.push_back(icon);
    auto drone = SkinDroneIcon(*skin);
    ASSERT_TRUE(drone && drone->texture);
    EXPECT_NE(drone, icon);
  }
  // A look changed in code gets a picture of its own.
  Item recoloured = *CatalogueSkins().front();
  // The ID is still the one of the first skin, so the stored picture has to be found by the look
  // and not by the ID alone.
  recoloured.CylindarColor = engine::Color(0.1f, 0.8f, 0.2f);
  EXPECT_NE(SkinIcon(recoloured), SkinIcon(*CatalogueSkins().front()));
}

TEST(DressSkinsTest, SkinsGetTheirTemplatesMaterialsAndPicturesWhileMachinesAndAuthoredPartsAreLeftAlone) {
  auto skin = std::make_shared<Item>();
  skin->ID = "FROST";
  skin->HeadModel = "ice_crystal";
  auto authored = std::make_shared<Item>();
  authored->ID = "AUTHORED";
  auto ownIcon = SkinIcon(*skin);
  auto ownMaterial = engine::Material::Lit(engine::Color::White());
  // Filled in before dressing, so DressSkins has to keep these two and supply what is still empty,
  // such as the joint paint checked below.
  authored->Icon = ownIcon;
  authored->CylindarMaterial = ownMaterial;
  auto machine = std::make_shared<Item>();
  machine->ID = "TANK";
  machine->ItemType = ItemType::Upgrade;
  // The items are changed in place through their shared pointers, and the null at the end has to
  // be passed over.
  DressSkins({skin, authored, machine, nullptr});

  EXPECT_TRUE(skin->Icon && skin->DroneIcon && skin->HeadObject && skin->Drone);
  EXPECT_TRUE(skin->CylindarMaterial && skin->JointOuter && skin->JointCenter);
  EXPECT_EQ(skin->CylindarMaterial->color, skin->CylindarColor);
  EXPECT_EQ(authored->Icon, ownIcon);
  EXPECT_EQ(authored->CylindarMaterial, ownMaterial);
  EXPECT_TRUE(authored->JointOuter);
  EXPECT_FALSE(machine->Icon || machine->HeadObject || machine->CylindarMaterial || machine->Drone);

  // The engine comes into being only now: dressing stores templates and needs no scene to do it.
  engine::Engine e;
  engine::GameObject& head = e.Instantiate(*skin->HeadObject);
  engine::GameObject& direct = e.CreateGameObject("Direct");
  BuildSkinHead(direct, *skin);
  EXPECT_EQ(Makeup(head), Makeup(direct));
  engine::GameObject& drone = e.Instantiate(*skin->Drone);
  EXPECT_FALSE(drone.GetComponentsInChildren<engine::MeshRenderer>().empty());
}

TEST(SkinMeshesTest, TurnedShapesFaceOutwardSoTheyAreNotCulledAway) {
  // The shapes are convex: every face, wound clockwise from outside, faces
  // away from the middle of the axis, and its shading normal agrees.
  for (const auto& mesh : {SkinMeshes::Cone(), SkinMeshes::Spike(), SkinMeshes::Gem(),
                           SkinMeshes::Turned({{0.3f, -1.0f}, {0.3f, 1.0f}}, 6, true)}) {
    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    const auto& t = mesh->triangles();
    ASSERT_FALSE(t.empty());
    const Vec3 middle(0.0f, mesh->bounds().center.y, 0.0f);
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
      const Vec3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
      const Vec3 face = glm::cross(b - a, c - a);
      // The vector runs from the middle of the shape to the centre of the face; a positive product
      // with the face's normal means the face points outward. A triangle without area has a zero
      // normal and fails as well.
      EXPECT_GT(glm::dot(face, (a + b + c) / 3.0f - middle), 0.0f) << mesh->name() << " face " << i / 3;
      EXPECT_GT(glm::dot(face, n[t[i]]), 0.0f) << mesh->name() << " face " << i / 3;
    }
  }
}

}  // namespace
}  // namespace cubedig::testing
