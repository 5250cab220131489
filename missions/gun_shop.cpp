// The gun screen of the menu: browsing and buying guns, the two upgrades and the video reward.

#include "missions/main_menu.h"
#include "missions/saved_progress.h"
#include "missions/scene_refs.h"
#include "missions/store_pages.h"
#include "runtime/audio/audio_source.h"
#include "runtime/core/engine.h"
#include "runtime/prefs/prefs.h"

namespace game {
namespace {

// Prices in coins. Each serves as the balance test, the figure in the refusal notice and the
// amount charged, so the three cannot drift apart.
constexpr int kZoomPrice = 500;
constexpr int kPowerPrice = 1000;

// Any stored value below 1 counts as not owned. buy_gun passes the same key to the purchase, so
// the two must keep building it alike.
bool owns_gun(int g) {
  return rt::prefs().get_int(progress::indexed(progress::kGunOwned, g)) >= 1;
}

}  // namespace

// The price text sits inside a larger tag; returning its parent lets callers hide the whole tag,
// not just the figure. Null when there is no text.
rt::Object* MainMenu::price_tag() const {
  return PriceTExt ? PriceTExt->object().parent() : nullptr;
}

// Shows gun GunCount with either Select or Unlock and its price. The old model is hidden before
// the new one is shown because both indices can be the same, as when next is pressed on the last
// gun; in the opposite order that gun would vanish. LastIndex then remembers what is on display.
void MainMenu::refresh_gun_display() {
  const int g = GunCount;
  const bool owned = owns_gun(g);
  set_active(Select, owned);
  set_active(Unlock, !owned);
  set_active(price_tag(), !owned);
  if (!owned && PriceTExt && g >= 0 && g < static_cast<int>(GunsPrices.size()))
    PriceTExt->text = std::to_string(GunsPrices[g]);
  set_active(at(guns, LastIndex), false);
  set_active(at(Gunspecfic, LastIndex), false);
  set_active(at(guns, g), true);
  set_active(at(Gunspecfic, g), true);
  LastIndex = g;
}

std::span<const rt::Command<MainMenu>> MainMenu::gun_commands() {
  static constexpr rt::Command<MainMenu> kCommands[] = {
      {"next", &MainMenu::next_gun},
      {"Back", &MainMenu::previous_gun},
      {"Unlock", &MainMenu::buy_gun},
  };
  return kCommands;
}

void MainMenu::BtnGun(const std::string& s) {
  // The click sounds before the command is looked up, so an unknown command is heard as well.
  if (btnClick)
    if (auto* click = btnClick->get_component<rt::AudioSource>()) click->play();
  if (!rt::dispatch_command(*this, gun_commands(), s)) unknown_command("BtnGun", s);
}

// gunNo is the highest index, not a count. With gunNo 4, pressing next on gun 4 goes to 5 and back
// to 4, so browsing stops at the end and does not wrap.
void MainMenu::next_gun() {
  GunCount += 1;
  if (GunCount > gunNo) GunCount = gunNo;
  refresh_gun_display();
}

void MainMenu::previous_gun() {
  GunCount -= 1;
  if (GunCount < 0) GunCount = 0;
  refresh_gun_display();
}

void MainMenu::buy_gun() {
  if (GunCount < 0 || GunCount >= static_cast<int>(GunsPrices.size())) return;
  const int price = GunsPrices[GunCount];
  // Having exactly the price is enough: at 500, a balance of 499 is refused and 500 buys. A
  // refusal hides the gun models along with the weapon screen and opens the video panel;
  // take_video_reward makes the way back.
  if (progress::coins() < price) {
    set_active(at(guns, LastIndex), false);
    set_active(at(guns, GunCount), false);
    set_active(WatchVideo_Panel, true);
    set_active(WeaponsSelection, false);
    return;
  }
  progress::purchase(progress::indexed(progress::kGunOwned, GunCount), price);
  write_cash();
  set_active(price_tag(), false);
  set_active(Select, true);
  set_active(Unlock, false);
}

std::span<const rt::Command<MainMenu>> MainMenu::upgrade_commands() {
  static constexpr rt::Command<MainMenu> kCommands[] = {
      {"zoom", &MainMenu::buy_zoom},
      {"Power", &MainMenu::buy_power},
  };
  return kCommands;
}

void MainMenu::BtnUpdate(const std::string& s) {
  if (!rt::dispatch_command(*this, upgrade_commands(), s)) unknown_command("BtnUpdate", s);
}

void MainMenu::open_shop_from_gun_screen() {
  set_active(gunslection, false);
  set_active(at(guns, GunCount), false);
  set_active(shop, true);
  isgunselected = true;
}

// The notice states the full price, "You need 500 coins", not the amount still lacking. The text's
// parent is switched on as well, since the text cannot show under an inactive one.
void MainMenu::refuse_upgrade(int price, bool from_gun_screen) {
  if (from_gun_screen) open_shop_from_gun_screen();
  if (!shopNotice) return;
  shopNotice->text = "You need " + std::to_string(price) + " coins";
  shopNotice->object().set_active(true);
  set_active(shopNotice->object().parent(), true);
}

// An owned upgrade is shown as owned (UpgradeCard) and takes no more coins.
void MainMenu::buy_zoom() {
  if (progress::is_set(progress::kZoom)) return;
  // The gun screen's state is read as the argument, before refuse_upgrade closes that screen.
  if (progress::coins() < kZoomPrice) {
    refuse_upgrade(kZoomPrice, gunslection && gunslection->active_self());
    return;
  }
  progress::purchase(progress::kZoom, kZoomPrice);
  write_cash();
  spawn_upgrade_effect();
}

// Bought from the offer before ordinary mission 3, it returns to the gun screen (the offer is
// answered); bought in the shop or on the gun screen, the player stays where they are, and no
// gun screen opens without a mission chosen.
void MainMenu::buy_power() {
  if (progress::is_set(progress::kPower)) return;
  // Must be read before either path below closes upg_pnl; afterwards it would be false even for a
  // purchase made from the offer.
  const bool from_offer = upg_pnl && upg_pnl->active_self();
  if (progress::coins() < kPowerPrice) {
    set_active(upg_pnl, false);
    refuse_upgrade(kPowerPrice, from_offer || (gunslection && gunslection->active_self()));
    return;
  }
  progress::purchase(progress::kPower, kPowerPrice);
  write_cash();
  set_active(upg_pnl, false);
  if (from_offer) {
    set_active(gunslection, true);
    set_active(at(guns, GunCount), true);
  }
  progress::store_and_save(progress::kUpgradeAnswered, 1);
  spawn_upgrade_effect();
}

// At the display model of the highest gun index, whichever gun is shown.
void MainMenu::spawn_upgrade_effect() {
  // gunNo is used directly as an index, so guns needs gunNo + 1 entries; with fewer, the purchase
  // stands and only the effect is left out.
  rt::Object* place = at(guns, gunNo);
  if (!Effects || !place) return;
  rt::spawn(*Effects, place->transform().position(), place->transform().rotation());
}

std::span<const rt::Command<MainMenu>> MainMenu::ad_commands() {
  static constexpr rt::Command<MainMenu> kCommands[] = {
      {"promo1", &MainMenu::open_promo1},
      {"promo2", &MainMenu::open_promo2},
      {"watchvideo", &MainMenu::take_video_reward},
  };
  return kCommands;
}

void MainMenu::Ad(const std::string& s) {
  if (!rt::dispatch_command(*this, ad_commands(), s)) unknown_command("Ad", s);
}

void MainMenu::open_promo1() {
  open_store_page(kPromo1Page);
}

void MainMenu::open_promo2() {
  open_store_page(kPromo2Page);
}

void MainMenu::take_video_reward() {
  progress::take_lodge_bonus();  // once after each cleared mission; there is no video
  write_cash();
  // Hide first, then show: after a refresh both indices name the same gun, and the reverse order
  // would leave it hidden.
  set_active(at(guns, LastIndex), false);
  set_active(at(guns, GunCount), true);
  set_active(WeaponsSelection, true);
  set_active(WatchVideo_Panel, false);
}

}  // namespace game
