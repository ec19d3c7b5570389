/*
 * Checks how definitions are found, sorted, priced, required and drawn at random. Make and Tag
 * build them in code, and the fixture serves them as the folder for whatever path is loaded.
 * Stock, buildings and research are answered from containers that a test fills. A test that reads
 * a static list must make its definitions, call Load and only then ask, while tests that hold
 * their own list or ask one definition directly need no Load.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "core/definitions/colony_queries.h"
#include "core/definitions/construction_data.h"
#include "core/definitions/data_tool.h"
#include "core/definitions/item_data.h"
#include "core/definitions/unit_data.h"
#include "engine/math/random.h"
#include "engine/platform/language.h"

namespace Vessaro {
namespace {

/// Definitions made in code, served as one folder, with a colony whose answers the test sets.
class DefinitionsTest : public testing::Test {
 protected:
  void SetUp() override {
    // Titles and sorting depend on the language, so it is fixed here and a test that changes it
    // does not affect the next.
    Engine::SetCurrentLanguage("en");
    SetDefinitionSource([this](std::string_view) { return folder_; });
    ColonyQueries::Get() = {};
    // An item the test never stocked is answered with 0, because the map adds a zero entry for an
    // unknown key.
    ColonyQueries::Get().stock_count = [this](const ItemData& item) { return stock_[&item]; };
    ColonyQueries::Get().count_constructions = [this](const ConstructionData& kind) {
      return built_[&kind];
    };
    ColonyQueries::Get().tech_completed = [this](const TechData& tech) {
      return researched_.contains(&tech);
    };
  }
  void TearDown() override {
    // The callbacks hold a pointer to this fixture, so they are cleared before it is gone.
    SetDefinitionSource({});
    ColonyQueries::Get() = {};
    Engine::SetCurrentLanguage("en");
  }

  template <typename T>
  // NOLINTNEXTLINE(performance-unnecessary-value-param): moved into the made type's members
  T* Make(std::string id, std::string title = "", int sort_order = 0) {
    auto made = std::make_unique<T>();
    made->id = std::move(id);
    made->title = std::move(title);
    made->sort_order = sort_order;
    // The raw pointer stays valid after the move below, since only ownership changes hands and the
    // object stays where it is.
    T* raw = made.get();
    folder_.push_back(raw);
    owned_.push_back(std::move(made));
    return raw;
  }
  GroupData* Tag(std::string id) {
    auto made = std::make_unique<GroupData>();
    made->id = std::move(id);
    GroupData* raw = made.get();
    folder_.push_back(raw);
    owned_.push_back(std::move(made));
    return raw;
  }

  // Holds the definitions in the order they were made, without owning them. The list below keeps
  // them alive until the test ends.
  std::vector<Engine::Asset*> folder_;
  std::vector<std::unique_ptr<Engine::Asset>> owned_;
  std::map<const ItemData*, int> stock_;
  std::map<const ConstructionData*, int> built_;
  std::set<const TechData*> researched_;
};

TEST_F(DefinitionsTest, TitlesFollowTheLanguageRule) {
  struct Case {
    std::string language;
    OptionTexts options;
    std::string expected;
  };
  // Only Chinese reads the options, and only the first one. When it is missing the plain title is
  // used, even if a second is there, but an empty text counts as given and yields an empty title.
  const std::vector<Case> cases = {
      {"zh", {std::string("面包")}, "面包"},
      {"zh", {}, "Bread"},
      {"zh", {std::nullopt, std::string("second")}, "Bread"},
      {"zh", {std::string("")}, ""},
      {"en", {std::string("面包")}, "Bread"},
      {"fr", {std::string("面包")}, "Bread"},
  };
  auto* bread = Make<ItemData>("bread", "Bread");
  for (const Case& c : cases) {
    Engine::SetCurrentLanguage(c.language);
    bread->optionTitle = c.options;
    EXPECT_EQ(bread->GetTitle(), c.expected) << c.language;
  }
}

TEST_F(DefinitionsTest, SortedListsOrderBySortOrderThenCultureAwareTitle) {
  // Made out of order on purpose. Zinc leads by its sort order of 1, and a comparison of bytes
  // would put "Bread" before "apple", as capitals come first.
  Make<ItemData>("bread", "Bread", 5);
  Make<ItemData>("apple", "apple", 5);
  Make<ItemData>("zinc", "Zinc", 1);
  ItemData::Load("Data_en");
  ASSERT_EQ(ItemData::ilist.size(), 3u);
  EXPECT_EQ(ItemData::ilist[0]->id, "zinc");
  EXPECT_EQ(ItemData::ilist[1]->id, "apple");
  EXPECT_EQ(ItemData::ilist[2]->id, "bread");
}

TEST_F(DefinitionsTest, CostsSumInFirstSeenOrderAndSkipNulls) {
  auto* wood = Make<ItemData>("wood");
  auto* stone = Make<ItemData>("stone");
  auto* house = Make<ConstructionData>("house");
  // Wood keeps its first place and sums to 2 + 3 = 5. The entry without an item is dropped along
  // with its 9.
  house->craft_items = {{wood, 2}, {stone, 1}, {nullptr, 9}, {wood, 3}};
  CraftCostData cost = house->GetCraftCost();
  std::vector<std::pair<ItemData*, int>> items(cost.items.begin(), cost.items.end());
  EXPECT_EQ(items, (std::vector<std::pair<ItemData*, int>>{{wood, 5}, {stone, 1}}));
}

TEST_F(DefinitionsTest, RequirementsCountBuildingsTechnologiesAndTheBuildLimit) {
  auto* well = Make<ConstructionData>("well");
  auto* irrigation = Make<TechData>("irrigation");
  auto* garden = Make<ConstructionData>("garden");
  // Naming a building twice asks for two of them. A technology is either completed or not, so
  // naming it twice asks for no more than once.
  garden->craft_requirements = {well, well, irrigation, irrigation};
  EXPECT_FALSE(garden->HasRequirements());
  researched_.insert(irrigation);
  built_[well] = 1;
  EXPECT_FALSE(garden->HasRequirements());
  built_[well] = 2;
  EXPECT_TRUE(garden->HasRequirements());

  auto* hall = Make<ConstructionData>("hall");
  // The limit counts what already stands: with none built the hall is allowed, with one built it
  // is not.
  hall->build_limit = 1;
  EXPECT_TRUE(hall->HasRequirements());
  built_[hall] = 1;
  EXPECT_FALSE(hall->HasRequirements());
}

TEST_F(DefinitionsTest, TagsMatchByIdentityOrExactIdAndUnknownTagsAreFreshStrays) {
  auto* food = Tag("food");
  auto* bread = Make<ItemData>("bread");
  bread->groups = {food};
  GroupData::Load("Data_en");
  // No tag means no condition, so every item passes.
  EXPECT_TRUE(bread->HasGroup(static_cast<const GroupData*>(nullptr)));
  EXPECT_TRUE(bread->HasGroup(food));
  EXPECT_TRUE(bread->HasGroup("food"));
  EXPECT_FALSE(bread->HasGroup("Food"));
  EXPECT_EQ(GroupData::GetGroupData("food"), food);
  // An unknown id yields a new tag with an empty id on each call, so two strays never compare
  // equal and no item carries one.
  GroupData* stray = GroupData::GetGroupData("none");
  EXPECT_TRUE(stray->id.empty());
  EXPECT_NE(stray, GroupData::GetGroupData("none"));
  EXPECT_FALSE(bread->HasGroup(stray));
}

TEST_F(DefinitionsTest, ItemKindLookupsPassOverOtherKinds) {
  // Spear and stew share an id, so each typed lookup has to go past the item of the other kind.
  // "plain" exists, but not as the kind asked for, and gives null.
  auto* spear = Make<ItemEquipData>("shared");
  auto* stew = Make<ItemUseData>("shared");
  Make<ItemEquipData>("plain");
  ItemData::Load("Data_en");
  EXPECT_EQ(ItemEquipData::Get("shared"), spear);
  EXPECT_EQ(ItemUseData::Get("shared"), stew);
  EXPECT_EQ(ItemProjData::Get("plain"), nullptr);
  EXPECT_EQ(stew->GetUseValue(AttributeType::Heat), 0);

  ItemData sack;
  // Whole items only: 10 / 3 gives 3, and 2 / 5 gives 0. A size of 0 must not be divided by, and
  // counts as one unit per item.
  for (auto [cargo_size, cargo, fits] :
       std::vector<std::tuple<int, int, int>>{{3, 10, 3}, {0, 10, 10}, {5, 2, 0}}) {
    sack.cargo_size = cargo_size;
    EXPECT_EQ(sack.GetQuantity(cargo), fits);
  }
}

// The id index must answer as a search of the list would, however the list changed since it
// last answered: reordered, refilled in the same storage, renamed in place, shortened.
TEST_F(DefinitionsTest, IdLookupsFollowTheListThroughEveryChange) {
  ItemData a, b, c, twin;
  a.id = "a";
  b.id = "b";
  c.id = "c";
  twin.id = "a";
  // The null entry must be stepped over, and the twin sits last so that the first "a" wins.
  std::vector<ItemData*> list{&a, &b, nullptr, &twin};
  EXPECT_EQ(FindById(list, "a"), &a) << "the first of two with one id";
  EXPECT_EQ(FindById(list, "b"), &b);
  EXPECT_EQ(FindById(list, "c"), nullptr);

  std::swap(list[0], list[3]);
  EXPECT_EQ(FindById(list, "a"), &twin) << "reordered in place";
  // Four entries replace four, so address and length of the storage stay as they were and only the
  // contents tell that the list changed.
  list.assign({&c, &b, &a, &twin});
  EXPECT_EQ(FindById(list, "c"), &c) << "refilled in the same storage";
  EXPECT_EQ(FindById(list, "a"), &a);
  // The list itself is untouched here: an index that watched its pointers alone would still answer
  // "c".
  c.id = "d";
  EXPECT_EQ(FindById(list, "c"), nullptr) << "renamed in place";
  EXPECT_EQ(FindById(list, "d"), &c);
  // This takes off the twin and a, both entries with the id "a", and leaves c and b.
  list.pop_back();
  list.pop_back();
  EXPECT_EQ(FindById(list, "a"), nullptr) << "shortened";
  EXPECT_EQ(FindById(list, "b"), &b);
}

TEST_F(DefinitionsTest, LootDrawsEachEntryWithItsOwnChance) {
  auto* first = Make<ItemData>("first");
  auto* second = Make<ItemData>("second");
  LootData table;
  // The chances add up to 0.75. The remaining quarter draws nothing, which comes back as null and
  // is counted under that key.
  table.items = {{first, 0.25f}, {second, 0.5f}};
  Engine::Random::Shared().Seed(7);
  std::map<ItemData*, int> drawn;
  for (int i = 0; i < 20000; ++i) ++drawn[table.GetRandomItem()];
  // Over 20000 draws the spread of a share is below 0.004, so 0.02 is wide enough for chance and
  // still catches a wrong weight.
  EXPECT_NEAR(drawn[first] / 20000.0, 0.25, 0.02);
  EXPECT_NEAR(drawn[second] / 20000.0, 0.5, 0.02);
  EXPECT_NEAR(drawn[nullptr] / 20000.0, 0.25, 0.02);
}

TEST_F(DefinitionsTest, ExperienceCurve) {
  LevelData skill;
  skill.xp_per_level = 100;
  skill.level_max = 5;
  skill.bonus_value = 0.1f;
  // The level is 1 plus the full hundreds, kept between 1 and 5: 450 gives 5 and 10000 stays
  // there. By the same sum -150 would fall to 0, and is held at 1.
  for (auto [xp, level] : std::vector<std::pair<int, int>>{
           {0, 1}, {99, 1}, {100, 2}, {450, 5}, {10000, 5}, {-50, 1}, {-150, 1}})
    EXPECT_EQ(skill.GetLevel(xp), level) << xp;
  // The way back is (level - 1) times 100 with the level held in range, so 9 counts as 5 and needs
  // 400.
  for (auto [level, xp] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {3, 200}, {9, 400}})
    EXPECT_EQ(skill.GetRequiredXP(level), xp) << level;
  // The bonus starts above the first level: (3 - 1) times 0.1 is 0.2.
  EXPECT_FLOAT_EQ(skill.GetBonusValue(3), 0.2f);
  EXPECT_FLOAT_EQ(skill.GetBonusValue(1), 0);
  // With no experience per level there is nothing to divide by, and the level stays 1.
  skill.xp_per_level = 0;
  EXPECT_EQ(skill.GetLevel(12345), 1);
}

TEST_F(DefinitionsTest, UniqueNamesKeepBothLanguagesTogether) {
  ColonistSkinData skin;
  // "Extra" has no Chinese partner, so it cannot form a pair. With the first two pairs taken by
  // living colonists, Tariq is the one name left in every draw.
  skin.names = {"Yusuf", "Maryam", "Tariq", "Extra"};
  skin.zh_names = {"优素福", "玛丽亚姆", "塔里克"};
  ColonyQueries::Get().living_colonist_names = [] {
    return std::vector<std::pair<std::string, std::string>>{{"优素福", "Yusuf"},
                                                            {"玛丽亚姆", "Maryam"}};
  };
  for (int i = 0; i < 20; ++i) {
    BilingualName name = skin.GetRandomUniqueName(true);
    EXPECT_EQ(name["en"], "Tariq");
    EXPECT_EQ(name["zh"], "塔里克");
  }
  Engine::SetCurrentLanguage("fr");
  // There is no name list for French, and the result is an empty name.
  EXPECT_EQ(skin.GetRandomName(), "");
}

TEST_F(DefinitionsTest, RandomStockHoldsDistinctItemsAndEndsWhenCandidatesRunOut) {
  auto* wood = Make<ItemData>("wood");
  auto* stone = Make<ItemData>("stone");
  std::vector<ItemData*> candidates{wood, stone};
  for (int i = 0; i < 20; ++i) {
    // The upper bound is left out: {2, 3} always means two slots and {0, 1} none.
    auto stock = DataTool::GetRandomInventoryItem(candidates, {2, 3}, {1, 5});
    ASSERT_EQ(stock.size(), 2u);
    EXPECT_NE(stock[0].item, stock[1].item);
    EXPECT_TRUE(DataTool::GetRandomInventoryItem(candidates, {0, 1}, {1, 5}).empty());
  }
  // More slots than distinct candidates, and weights that are all zero, still end.
  EXPECT_EQ(DataTool::GetRandomInventoryItem(candidates, {9, 10}, {1, 2}).size(), 2u);
  EXPECT_TRUE(DataTool::GetRandomInventoryItemByPossibility({{wood, 0}, {stone, 0}}, {3, 4}, {1, 2})
                  .empty());
}

TEST_F(DefinitionsTest, TagPaymentsTakeTheLowestPriorityFirst) {
  auto* grain = Tag("grain");
  auto* barley = Make<ItemData>("barley");
  auto* wheat = Make<ItemData>("wheat");
  barley->priority = 1;
  wheat->priority = 2;
  barley->groups = wheat->groups = {grain};
  ItemData::Load("Data_en");
  stock_[barley] = 4;
  stock_[wheat] = 20;
  // Barley has the lower priority number and goes first with all 4, then wheat gives the missing 6
  // of its 20.
  auto payment = DataTool::GetPayItemGroup(grain, 10);
  ASSERT_EQ(payment.size(), 2u);
  EXPECT_EQ(payment[0].item, barley);
  EXPECT_EQ(payment[0].quantity, 4);
  EXPECT_EQ(payment[1].quantity, 6);
  stock_[barley] = 3;
  stock_[wheat] = 8;
  // One kind has to cover the 5 alone. Barley's 3 fall short, so wheat is chosen, and the quantity
  // is its whole stock of 8, not the 5 asked for.
  ItemSet special = DataTool::GetSpecialItemDataByGroup(grain, 5);
  EXPECT_EQ(special.item, wheat);
  EXPECT_EQ(special.quantity, 8);
  EXPECT_TRUE(DataTool::GetPayItemGroup(nullptr, 3).empty());
}

TEST_F(DefinitionsTest, SoldierTagMatchesLowerCasedIdsOnly) {
  auto* soldier_tag = Tag("Soldier");
  auto* spearman = Make<SoldierItemData>("spearman");
  spearman->groups = {soldier_tag};
  std::vector<ItemData*> items{spearman};
  // The tag's id is lower-cased before it is compared with the text as given, so "soldier" finds
  // "Soldier" while the exact spelling does not. HasGroup, in contrast, compares ids exactly.
  EXPECT_EQ(DataTool::GetGroupItemData(items, "soldier").size(), 1u);
  EXPECT_TRUE(DataTool::GetGroupItemData(items, "Soldier").empty());
  EXPECT_EQ(spearman->Type(), ItemType::Default);
}

}  // namespace
}  // namespace Vessaro
