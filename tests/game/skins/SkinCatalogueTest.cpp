// The authored skins: enough of them, priced and named as the shop needs,
// with bonuses that grow with the price and that the bonus rules honour.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "game/inventory/ItemCatalogue.h"
#include "game/skins/SkinHeadModels.h"

namespace cubedig::testing {
namespace {

std::vector<ItemRef> Skins() {
  std::vector<ItemRef> out;
  for (const ItemRef& item : ItemCatalogue::Default())
    if (item->ItemType == ItemType::Skin) out.push_back(item);
  std::stable_sort(out.begin(), out.end(), [](const ItemRef& a, const ItemRef& b) { return a->Order < b->Order; });
  return out;
}

TEST(SkinCatalogueTest, ADefaultSkinAndNineToBuyEachWithItsOwnModelNameAndOrder) {
  ASSERT_FALSE(ItemCatalogue::Default().empty()) << ItemCatalogue::LoadError();
  const auto skins = Skins();
  ASSERT_GE(skins.size(), 10u);
  EXPECT_EQ(skins.front()->ID, "Default");
  EXPECT_TRUE(skins.front()->UnlockedByDefault);
  std::set<std::string> models, names;
  std::set<int> orders;
  for (const ItemRef& s : skins) {
    SCOPED_TRACE(s->ID);
    EXPECT_TRUE(models.insert(s->HeadModel).second) << "two skins share the model " << s->HeadModel;
    EXPECT_TRUE(names.insert(s->Name).second);
    EXPECT_TRUE(orders.insert(s->Order).second);
    EXPECT_FALSE(s->Name.empty());
    EXPECT_EQ(s->Max, 1);
    EXPECT_NE(SkinHeadModels::Find(s->HeadModel), nullptr);
    if (s->UnlockedByDefault) continue;
    EXPECT_TRUE(std::all_of(s->ID.begin(), s->ID.end(), [](char c) { return std::isupper(c) || c == '_'; }));
    EXPECT_FALSE(s->UseFormula);
    EXPECT_GT(s->PrestigePrice, 0);
    EXPECT_EQ(s->Price, s->PrestigePrice);  // the cheapest locked skin is the cheapest to buy
    EXPECT_GT(s->RvPrice, 0);
  }
  // Only one default skin, so the fallback of the equipped skin is never in doubt.
  EXPECT_EQ(std::count_if(skins.begin(), skins.end(), [](const ItemRef& s) { return s->UnlockedByDefault; }), 1);
}

TEST(SkinCatalogueTest, DearerSkinsNeverGiveLessAndBonusesStayModest) {
  const auto skins = Skins();
  const Item* previous = nullptr;
  for (const ItemRef& s : skins) {
    SCOPED_TRACE(s->ID);
    if (s->UnlockedByDefault) {
      // The default skin gives nothing: the bonuses are what a purchase buys.
      EXPECT_EQ(s->SizePercent + s->FuelPercent + s->PowerPercent, 0);
      continue;
    }
    EXPECT_GT(s->SizePercent + s->FuelPercent, 0);
    EXPECT_LE(s->SizePercent, 30);
    EXPECT_LE(s->FuelPercent, 30);
    // The power bonus counts in whole hundreds (a head's power is multiplied
    // by the truncated hundreds plus one): anything else would be a label
    // promising a bonus the head never gets.
    EXPECT_EQ(s->PowerPercent % 100, 0);
    EXPECT_LE(s->PowerPercent, 100);
    if (previous) {
      EXPECT_GT(s->PrestigePrice, previous->PrestigePrice) << "the list is ordered by price";
      EXPECT_GE(s->SizePercent, previous->SizePercent);
      EXPECT_GE(s->FuelPercent, previous->FuelPercent);
      EXPECT_GE(s->PowerPercent, previous->PowerPercent);
    }
    previous = s.get();
  }
}

}  // namespace
}  // namespace cubedig::testing
