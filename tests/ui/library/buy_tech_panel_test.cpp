/*
 * Checks the library screen, where gold buys a random technology: the shown chances, the price,
 * the wait between draws and the pool of candidates. Open builds the scene, the stock, the
 * technologies, one library and the panel, and has to run first in each test. ShowShop ties the
 * panel to a library, RefreshPanel brings pool, wait and button up to date, and OnClickBuy makes
 * the draw, which the tests also call directly when the button can't be pressed.
 */
#include "ui/library/buy_tech_panel.h"

#include <memory>
#include <string>
#include <vector>

#include "core/definitions/construction_data.h"
#include "ui/shop/trade_scene.h"
#include "world/research/tech.h"
#include "world/research/tech_manager.h"

namespace Vessaro {
namespace {

/// A library whose price is 20 gold, with three technologies of weights 1, 1 and 2, each sold
/// as a copy of its own research item.
class LibraryDraw : public TradeTest {
 protected:
  // extra_scene has to be set before Start, and techs_ and notes_ must be filled before
  // MakeLibrary reads them.
  void Open() {
    extra_scene = [](Engine::Scene& scene) {
      scene.CreateObject("Research")->AddComponent<TechManager>();
    };
    Start();
    Stock().AddItem(gold, 100);
    for (const char* id : {"notes_a", "notes_b", "notes_c"}) {
      techs_.push_back(std::make_unique<TechData>());
      techs_.back()->id = std::string("tech_") + id;
      notes_.push_back(Good(id, 1));
    }
    library = MakeLibrary("Library");
    panel = MakePanel<BuyTechPanel>(4, 0, false);
    panel->refresh_day = AddLabel(&panel->object(), "Days");
    panel->ShowShop(library);
  }

  // Each call appends three copies to copies_, in the order of techs_. The libraries share the
  // technologies and research items but have separate copies, so entries of two libraries match by
  // id and not by address.
  Tech* MakeLibrary(const std::string& name) {
    Engine::SceneObject* holder = Make(name);
    auto* made = holder->AddComponent<Tech>();
    made->title = "Library";
    made->required_items = {{gold, 20}};
    world_->Step(0);
    const int weights[] = {1, 1, 2};
    for (std::size_t i = 0; i < techs_.size(); ++i) {
      copies_.push_back(std::make_unique<ItemTechData>(*notes_[i]));
      copies_.back()->tech = techs_[i].get();
      made->all_techs.push_back({copies_.back().get(), weights[i]});
    }
    return made;
  }

  ShopSlot* Candidate(int i) { return panel->buy_slots[i].Get(); }

  Tech* library = nullptr;
  BuyTechPanel* panel = nullptr;
  std::vector<std::unique_ptr<TechData>> techs_;
  std::vector<ItemData*> notes_;
  std::vector<std::unique_ptr<ItemTechData>> copies_;
};

TEST_F(LibraryDraw, ChancesFollowTheWeightsAndADrawRestsTheLibrary) {
  Open();
  EXPECT_EQ(panel->shop_title->text(), "Library");
  ASSERT_EQ(panel->available_techs.size(), 3u);
  // Weight 2 out of 1 + 1 + 2 is 50%, weight 1 is 25%.
  Click(panel, Candidate(2));
  EXPECT_EQ(panel->title->text(), "notes_c:50%");
  Click(panel, Candidate(0));
  EXPECT_EQ(panel->title->text(), "notes_a:25%");
  // At most two decimals, with no zeros added at the end.
  EXPECT_EQ(BuyTechPanel::FormatChance(100.0 / 3 * 1.0), "33.33");
  EXPECT_EQ(BuyTechPanel::FormatChance(12.5), "12.5");
  EXPECT_EQ(ButtonText(panel), "Draw Tech");
  EXPECT_TRUE(Pressable(panel)) << "a new scene starts with no wait";

  panel->OnClickBuy();
  EXPECT_EQ(Held("gold"), 80);
  // The draw is random, so the test only requires that the three counts add up to one.
  int gained = 0;
  for (ItemData* note : notes_) gained += Stock().CountItem(note);
  EXPECT_EQ(gained, 1);
  panel->RefreshPanel();
  EXPECT_EQ(panel->refresh_day->text(), "Refresh Day ： 3");
  EXPECT_FALSE(Pressable(panel));

  // The wait drops by one on each later day on which the screen is looked at.
  Data().day = 10;
  // From 3 the wait goes to 2 on day 10, to 1 on day 20 and to 0 on day 21.
  panel->RefreshPanel();
  EXPECT_EQ(panel->day, 2);
  Data().day = 20;
  panel->RefreshPanel();
  EXPECT_EQ(panel->refresh_day->text(), "Refresh Day ： 1") << "however many days passed";
  panel->RefreshPanel();
  EXPECT_EQ(panel->day, 1) << "not twice on the same day";
  Data().day = 21;
  panel->RefreshPanel();
  EXPECT_TRUE(Pressable(panel));
}

TEST_F(LibraryDraw, ADrawWithNothingToDrawTakesNothing) {
  Open();
  GroupData scrolls;
  scrolls.id = "scrolls";
  // Two ways to have nothing to draw: first weights of zero, then a filter group that no item
  // belongs to.
  for (int weights : {0, 1}) {
    panel->filter = weights ? &scrolls : nullptr;
    if (!weights) {
      for (ItemSet& entry : panel->available_techs) entry.quantity = 0;
    }
    panel->RefreshPanel();
    EXPECT_EQ(panel->GetTechProbability(), 0);
    EXPECT_TRUE(Pressable(panel)) << "the pool is not empty";
    panel->OnClickBuy();
    EXPECT_EQ(Held("gold"), 100) << weights;
    EXPECT_EQ(panel->day, 0) << "no draw, no wait";
  }
}

TEST_F(LibraryDraw, ThePoolLosesHeldAndCompletedTechnologiesFromAnyLibrary) {
  Open();
  Stock().AddItem(notes_[0], 1);
  panel->RefreshPanel();
  EXPECT_EQ(panel->available_techs.size(), 3u) << "one research item held keeps it";
  Stock().AddItem(notes_[0], 1);
  panel->RefreshPanel();
  EXPECT_EQ(panel->available_techs.size(), 2u) << "two leave the pool";

  // A second library brings its own copies; completing a technology must take it out anyway.
  Tech* second = MakeLibrary("Library2");
  panel->ShowShop(second);
  // Completion is recorded by the technology's id, which both libraries share.
  Data().CompleteTech(techs_[2]->id, 1);
  panel->RefreshPanel();
  for (const ItemSet& entry : panel->available_techs) {
    EXPECT_NE(entry.item->id, "notes_c");
  }

  Engine::SetCurrentLanguage("zh");
  panel->ShowShop(second);
  EXPECT_EQ(panel->shop_title->text(), "Library") << "no Chinese name: the stored one";
  second->optionTitle = {"图书馆"};
  panel->ShowShop(second);
  EXPECT_EQ(panel->shop_title->text(), "图书馆");
  EXPECT_EQ(ButtonText(panel), "抽取科技");
}

TEST_F(LibraryDraw, APulledDownLibraryLeavesThePoolWhole) {
  Open();
  // Leaves the panel with a selection that belongs to the library about to be destroyed.
  Click(panel, Candidate(2));
  Tech* second = MakeLibrary("Library2");
  library->object().Destroy();
  // MakeLibrary appends three copies per call, so the first three belong to the first library.
  copies_.erase(copies_.begin(), copies_.begin() + 3);  // the first library's own items go too
  world_->Step(0);

  panel->ShowShop(second);
  ASSERT_EQ(panel->available_techs.size(), 3u);
  Click(panel, Candidate(2));
  EXPECT_EQ(panel->title->text(), "notes_c:50%");
  // The two entries add up to 120 gold.
  second->required_items = {{gold, 60}, {gold, 60}};
  panel->RefreshPanel();
  EXPECT_FALSE(Pressable(panel)) << "100 gold covers each entry of the price but not both";
  panel->OnClickBuy();
  EXPECT_EQ(Held("gold"), 100);

  panel->day = 0;
  second->required_items = {{gold, 20}};
  panel->OnClickBuy();
  EXPECT_EQ(Held("gold"), 80);
  int gained = 0;
  for (ItemData* note : notes_) gained += Stock().CountItem(note);
  EXPECT_EQ(gained, 1);

  // With the last library gone too, a press finds no price to take and grants nothing.
  second->object().Destroy();
  world_->Step(0);
  // Clears the wait left by the last draw, so that the wait can't be what stops this one.
  panel->day = 0;
  panel->OnClickBuy();
  EXPECT_EQ(Held("gold"), 80);
  gained = 0;
  for (ItemData* note : notes_) gained += Stock().CountItem(note);
  EXPECT_EQ(gained, 1);
}

}  // namespace
}  // namespace Vessaro
