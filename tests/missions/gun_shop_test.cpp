// The gun screen: browsing with its bounds, buying guns, the zoom and power upgrades, and the
// video coin reward after a refused purchase. Prices in the fixture: 0, 300 and 800.

#include <gtest/gtest.h>

#include <string>

#include "missions/main_menu.h"
#include "missions/shop_marks.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/ui/text.h"
#include "tests/fixtures/menu_fixture.h"

namespace {

using fixtures::MenuTest;
using game::MainMenu;

// The gun models and the details panels as '1' and '0' by index.
std::string shown(const std::vector<rt::Ref<rt::Object>>& list) {
  std::string out;
  for (const auto& o : list)
    out += o->active_self() ? '1' : '0';
  return out;
}

struct BrowseCase {
  int from;
  const char* command;
  int to;
  const char* models;  // models after, starting from the gun screen with only `from` shown
};

void PrintTo(const BrowseCase& c, std::ostream* out) {
  *out << c.command << " from gun " << c.from;
}

class Browsing : public MenuTest, public ::testing::WithParamInterface<BrowseCase> {};

TEST_P(Browsing, StaysWithinTheGunsAndRefreshes) {
  const BrowseCase c = GetParam();
  MainMenu::GunCount = c.from;
  enter_menu();
  // Models and details are switched off first, so the strings compared below show what the later
  // calls switched on and nothing left from entering the menu.
  for (const auto& g : menu->guns)
    g->set_active(false);
  for (const auto& g : menu->Gunspecfic)
    g->set_active(false);
  menu->lvlSelection(0);
  // This pair is wrong for the owned gun 0. "Back" at gun 0 does not move, yet must still correct
  // it, so the refresh cannot depend on the index changing.
  menu->Select->set_active(false);
  menu->Unlock->set_active(true);
  menu->BtnGun(c.command);
  EXPECT_EQ(MainMenu::GunCount, c.to);
  EXPECT_EQ(menu->LastIndex, c.to);
  EXPECT_EQ(shown(menu->guns), c.models);
  EXPECT_EQ(shown(menu->Gunspecfic), c.models);
  // The click sounds once even when the bound stops the move.
  EXPECT_EQ(click->play_count(), 1);
  const bool owned = c.to == 0;  // only gun 0 is owned on a first start
  EXPECT_EQ(menu->Select->active_self(), owned);
  EXPECT_EQ(menu->Unlock->active_self(), !owned);
  // The label's parent is switched, so that the whole price display goes and not just the number.
  EXPECT_EQ(menu->PriceTExt->object().parent()->active_self(), !owned);
}

// The first two rows press against the ends: gun 2 stays at 2 and gun 0 stays at 0, without
// wrapping round. The other two move by one.
INSTANTIATE_TEST_SUITE_P(NextAndBack, Browsing,
                         ::testing::Values(BrowseCase{2, "next", 2, "001"},
                                           BrowseCase{0, "Back", 0, "100"},
                                           BrowseCase{0, "next", 1, "010"},
                                           BrowseCase{2, "Back", 1, "010"}));

TEST_F(MenuTest, ALockedGunShowsItsPrice) {
  enter_menu();
  menu->BtnGun("next");
  menu->BtnGun("next");
  EXPECT_EQ(menu->PriceTExt->text, "800");
  // Going back rewrites the price, so the label follows the current gun in both directions.
  menu->BtnGun("Back");
  EXPECT_EQ(menu->PriceTExt->text, "300");
}

// An unknown command does nothing but say so, on each of the gun screen's command methods; a gun
// button clicks even then.
TEST_F(MenuTest, EveryGunButtonClicksEvenAnUnknownOne) {
  enter_menu();
  const int coins = store->get_int("CoinsAded");
  rt::LogCapture log;
  menu->BtnGun("next");
  menu->BtnGun("unknown");
  menu->BtnUpdate("Zoom");
  menu->Ad("watchvide");
  EXPECT_EQ(click->play_count(), 2);
  EXPECT_EQ(MainMenu::GunCount, 1);
  EXPECT_EQ(store->get_int("CoinsAded"), coins);
  for (const char* line :
       {"MainMenu.BtnGun has no command \"unknown\"", "MainMenu.BtnUpdate has no command \"Zoom\"",
        "MainMenu.Ad has no command \"watchvide\""})
    EXPECT_EQ(log.count(line), 1) << line;
}

TEST_F(MenuTest, ABalanceEqualToThePriceBuysTheGunAndIsSaved) {
  // Exactly the price of gun 1, so the purchase must accept an equal balance and leave 300 - 300 =
  // 0.
  store->set_int("CoinsAded", 300);
  enter_menu();
  menu->BtnGun("next");
  menu->BtnGun("Unlock");
  EXPECT_EQ(stored("gunbuy1"), 1);  // on disk: a kill now keeps the gun
  EXPECT_EQ(stored("CoinsAded"), 0);
  EXPECT_EQ(menu->Cash->text, "0");
  EXPECT_TRUE(menu->Select->active_self());
  EXPECT_FALSE(menu->Unlock->active_self());
  EXPECT_FALSE(menu->PriceTExt->object().parent()->active_self());

  restart();
  MainMenu::GunCount = 1;
  enter_menu();
  // Moving away and back makes the menu work out the buttons for gun 1 again, this time from the
  // saved purchase.
  menu->BtnGun("Back");
  menu->BtnGun("next");
  EXPECT_TRUE(menu->Select->active_self());  // still owned
}

TEST_F(MenuTest, ARefusedPurchaseThenTheBonusThenBuyingSucceeds) {
  store->set_int("CoinsAded", 100);
  enter_menu();
  menu->BtnGun("next");
  menu->BtnGun("next");
  menu->BtnGun("Unlock");
  EXPECT_TRUE(menu->WatchVideo_Panel->active_self());
  EXPECT_FALSE(menu->WeaponsSelection->active_self());
  EXPECT_FALSE(menu->guns[2]->active_self());
  EXPECT_EQ(store->get_int("gunbuy2"), 0);
  EXPECT_EQ(store->get_int("CoinsAded"), 100);

  store->set_int("lodgebonus", 1);  // a mission has been cleared since the last bonus
  menu->Ad("watchvideo");
  EXPECT_EQ(stored("CoinsAded"), 1100);
  EXPECT_EQ(menu->Cash->text, "1100");
  EXPECT_FALSE(menu->WatchVideo_Panel->active_self());
  EXPECT_TRUE(menu->WeaponsSelection->active_self());
  EXPECT_EQ(shown(menu->guns), "001");  // the same gun is shown again

  menu->BtnGun("Unlock");
  EXPECT_EQ(stored("gunbuy2"), 1);
  EXPECT_EQ(stored("CoinsAded"), 300);
  EXPECT_TRUE(menu->Select->active_self());
}

struct UpgradeCase {
  const char* command;
  int coins;
  bool bought;
  int coins_after;
};

void PrintTo(const UpgradeCase& c, std::ostream* out) {
  *out << c.command << " with " << c.coins << " coins";
}

class Upgrades : public MenuTest, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(Upgrades, BuyWhenTheBalanceCoversThePriceElseOpenTheShop) {
  const UpgradeCase c = GetParam();
  // The command is written "Power" but the saved key is "power", so the command string cannot
  // serve as the key.
  const std::string key = std::string(c.command) == "zoom" ? "zoom" : "power";
  store->set_int("CoinsAded", c.coins);
  // Saved up front because the check below reads the saved balance, and a refused upgrade need not
  // write anything.
  store->save();
  MainMenu::GunCount = 1;  // the effect still goes to the highest gun's model
  enter_menu();
  menu->lvlSelection(3);
  menu->upg_pnl->set_active(true);
  menu->BtnUpdate(c.command);
  EXPECT_EQ(stored("CoinsAded"), c.coins_after);
  EXPECT_EQ(stored(key), c.bought ? 1 : 0);
  EXPECT_EQ(menu->Cash->text, std::to_string(c.bought ? c.coins_after : c.coins));
  EXPECT_EQ(menu->shop->active_self(), !c.bought);
  // A refusal opens the shop with this flag raised and the gun screen and model hidden; a purchase
  // leaves the flag down and the gun in view.
  EXPECT_EQ(menu->isgunselected, !c.bought);
  EXPECT_EQ(menu->gunslection->active_self(), c.bought);
  EXPECT_EQ(menu->guns[1]->active_self(), c.bought);
  EXPECT_EQ(effect_copies(), c.bought ? 1 : 0);
  if (c.bought) {
    rt::Object* copy = nullptr;
    rt::for_each_active_object([&](rt::Object& o) {
      // The copy carries the same name as the object it was made from, so the original is left out
      // by its address.
      if (o.name() == "UpgradeEffect" && &o != effect) copy = &o;
    });
    ASSERT_NE(copy, nullptr);
    EXPECT_NEAR(rt::distance(copy->transform().position(), menu->guns[2]->transform().position()),
                0, 1e-5);
  }
}

// The prices are 500 for zoom and 1000 for power. Each is tried one coin short and at the exact
// price, and the last row checks the change: 1500 - 1000 = 500.
INSTANTIATE_TEST_SUITE_P(ZoomAndPower, Upgrades,
                         ::testing::Values(UpgradeCase{"zoom", 499, false, 499},
                                           UpgradeCase{"zoom", 500, true, 0},
                                           UpgradeCase{"Power", 999, false, 999},
                                           UpgradeCase{"Power", 1000, true, 0},
                                           UpgradeCase{"Power", 1500, true, 500}));

TEST_F(MenuTest, PowerClosesTheOfferEitherWayAndABuyAnswersIt) {
  store->set_int("CoinsAded", 999);
  enter_menu();
  menu->lvlSelection(3);
  menu->upg_pnl->set_active(true);
  menu->BtnUpdate("Power");
  EXPECT_FALSE(menu->upg_pnl->active_self());
  // Closing after a refusal does not count as an answer, so the saved mark stays 0 until something
  // is bought.
  EXPECT_EQ(stored("updated"), 0);

  // The balance is raised in the store without entering the menu again, so the price check has to
  // read it at the press. The panel is reopened because the refused press closed it.
  store->set_int("CoinsAded", 1000);
  menu->upg_pnl->set_active(true);
  menu->BtnUpdate("Power");
  EXPECT_FALSE(menu->upg_pnl->active_self());
  EXPECT_EQ(stored("updated"), 1);
  EXPECT_EQ(engine->requested_scene(), -1);  // back to the gun screen, not to the mission
}

TEST_F(MenuTest, ZoomLeavesTheUpgradeOfferUnanswered) {
  store->set_int("CoinsAded", 500);
  enter_menu();
  menu->BtnUpdate("zoom");
  EXPECT_EQ(stored("zoom"), 1);
  // Buying zoom writes its own key and leaves the mark of the offer alone, unlike buying power.
  EXPECT_EQ(stored("updated"), 0);
  EXPECT_EQ(stored("power"), 0);
}

// An owned upgrade takes no more coins, wherever it is pressed, and its card says so.
TEST_F(MenuTest, AnOwnedUpgradeShowsAsOwnedAndTakesNoCoins) {
  store->set_int("CoinsAded", 5000);
  enter_menu();
  rt::Object* card = make("ZoomCard");
  auto* marks = card->add_component<game::UpgradeCard>();
  marks->key = "zoom";
  marks->price = make("Price", card);
  marks->owned = panel("Owned");
  frames(1);
  EXPECT_TRUE(marks->price->active_self());
  EXPECT_FALSE(marks->owned->active_self());

  menu->Btn("shp");
  menu->BtnUpdate("zoom");
  menu->BtnUpdate("Power");
  EXPECT_EQ(stored("CoinsAded"), 3500);
  frames(1);
  EXPECT_FALSE(marks->price->active_self());
  EXPECT_TRUE(marks->owned->active_self());

  for (const char* again : {"zoom", "Power", "zoom"})
    menu->BtnUpdate(again);
  EXPECT_EQ(stored("CoinsAded"), 3500);
  EXPECT_EQ(effect_copies(), 2);
}

struct ShopCase {
  const char* command;
  int coins;
  const char* notice;  // "" when the purchase goes through
  int coins_after;
};

void PrintTo(const ShopCase& c, std::ostream* out) {
  *out << c.command << " with " << c.coins << " coins";
}

class ShopFromTheMainMenu : public MenuTest, public ::testing::WithParamInterface<ShopCase> {};

// Opened from the main menu, the shop keeps the player there: a refused purchase says what is
// missing, a bought one opens no gun screen (there is no mission chosen), and Back goes home.
TEST_P(ShopFromTheMainMenu, KeepsThePlayerInTheShopAndBackGoesHome) {
  const ShopCase c = GetParam();
  store->set_int("CoinsAded", c.coins);
  enter_menu();
  menu->Btn("shp");
  menu->BtnUpdate(c.command);
  EXPECT_TRUE(menu->shop->active_self());
  EXPECT_FALSE(menu->gunslection->active_self());
  EXPECT_FALSE(menu->isgunselected);
  EXPECT_EQ(store->get_int("CoinsAded"), c.coins_after);
  const bool refused = *c.notice != 0;
  EXPECT_EQ(menu->shopNotice->object().parent()->active_self(), refused);
  if (refused) {
    EXPECT_EQ(menu->shopNotice->text, c.notice);
  }
  menu->Btn("bck");
  EXPECT_TRUE(menu->mainmenu->active_self());
  EXPECT_FALSE(menu->gunslection->active_self());
  EXPECT_FALSE(menu->shop->active_self());
}

INSTANTIATE_TEST_SUITE_P(Upgrades, ShopFromTheMainMenu,
                         ::testing::Values(ShopCase{"zoom", 0, "You need 500 coins", 0},
                                           ShopCase{"Power", 999, "You need 1000 coins", 999},
                                           ShopCase{"zoom", 500, "", 0},
                                           ShopCase{"Power", 1200, "", 200}));

// From the gun screen a refused upgrade still opens the shop over it, now saying what is missing.
TEST_F(MenuTest, ARefusedUpgradeOnTheGunScreenOpensTheShopWithTheNote) {
  enter_menu();
  menu->lvlSelection(1);
  menu->BtnUpdate("zoom");
  EXPECT_TRUE(menu->shop->active_self());
  EXPECT_TRUE(menu->isgunselected);
  EXPECT_EQ(menu->shopNotice->text, "You need 500 coins");
}

TEST_F(MenuTest, TheBonusPanelOffersItsCoinsOnlyWhenAClearMadeThemReady) {
  enter_menu();
  auto* bonus = menu->WatchVideo_Panel->add_component<game::LodgeBonusPanel>();
  bonus->ready = make("Ready", menu->WatchVideo_Panel.get());
  bonus->waiting = make("Waiting", menu->WatchVideo_Panel.get());
  for (const int ready : {0, 1, 0}) {
    store->set_int("lodgebonus", ready);
    menu->WatchVideo_Panel->set_active(true);
    EXPECT_EQ(bonus->ready->active_self(), ready == 1);
    EXPECT_EQ(bonus->waiting->active_self(), ready == 0);
    menu->WatchVideo_Panel->set_active(false);
  }
}

}  // namespace
