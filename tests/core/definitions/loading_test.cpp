/*
 * Checks that adding one TheData component fills the static definition lists from a content
 * folder, so that records can then be looked up by id or attribute type. The types are registered
 * before the database is opened, and the definition source is set before the component is added,
 * because the component loads through it.
 */
#include <gtest/gtest.h>

#include "core/definitions/construction_data.h"
#include "core/definitions/item_data.h"
#include "core/definitions/the_data.h"
#include "core/definitions/unit_data.h"
#include "core/register_types.h"
#include "engine/content/database.h"
#include "engine/content/engine_types.h"
#include "engine/platform/language.h"
#include "engine/scene/scene.h"

namespace Vessaro {
namespace {

TEST(DefinitionLoading, TheDataFillsEveryListFromTheContentAndKeepsIdentity) {
  Engine::RegisterEngineTypes();
  RegisterColonyTypes();
  Engine::ContentDatabase content(VESSARO_TEST_DATA "/definitions");
  SetDefinitionSource([&](std::string_view folder) { return content.LoadFolder(folder); });
  Engine::World world;
  world.CreateObject("Data")->AddComponent<TheData>();

  EXPECT_EQ(TheData::Get()->load_folder, "Data_en");
  ASSERT_EQ(ItemData::ilist.size(), 2u);
  EXPECT_EQ(ItemData::ilist[0]->id, "bread");
  ItemData* wood = ItemData::Get("wood");
  ConstructionData* house = ConstructionData::Get("house");
  ASSERT_TRUE(wood && house);
  EXPECT_EQ(house->GetItemCost(wood), 5);
  // A construction is also found through the CraftData list, as the same object and not as a copy.
  EXPECT_EQ(CraftData::Get("house"), house);
  auto* bread = ItemUseData::Get("bread");
  ASSERT_TRUE(bread);
  EXPECT_TRUE(bread->HasGroup("food"));
  EXPECT_EQ(*bread->pritroty_dic.Find(AttributeType::Hunger), 7);
  EXPECT_EQ(*bread->pritroty_dic.Find(AttributeType::Health), 100);

  ASSERT_TRUE(AttributeData::Get(AttributeType::Hunger));
  EXPECT_FLOAT_EQ(AttributeData::Get(AttributeType::Hunger)->value_per_hour, -2);

  Engine::SetCurrentLanguage("zh");
  EXPECT_EQ(wood->GetTitle(), "木材");
  Engine::SetCurrentLanguage("en");

  // A second load refills the lists with the very same records.
  world.CreateObject("Again")->AddComponent<TheData>();
  EXPECT_EQ(ItemData::Get("wood"), wood);
  // The source holds the local database by reference, so it is taken out before that database is
  // destroyed.
  SetDefinitionSource({});
}

}  // namespace
}  // namespace Vessaro
