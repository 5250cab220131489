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

constexpr int kZoomPrice = 500;
constexpr int kPowerPrice = 1000;

bool owns_gun(int g) {
  return rt::prefs().get_int(progress::indexed(progress::kGunOwned, g)) >= 1;
}

}  // namespace

rt::Object* MainMenu::price_tag() const {
  return PriceTExt ? PriceTExt->object().parent() : nullptr;
}

// Select and Unlock are opposites here: an owned gun offers Select alone, an unowned one Unlock
// and its price. The price text stays as it was if GunsPrices has no entry for the index.
void MainMenu::refresh_gun_display() {
  const int g = GunCount;
  const bool owned = owns_gun(g);
  set_active(Select, owned);
  set_active(Unlock, !owned);
  set_active(price_tag(), !owned);
  if (!owned && PriceTExt && g >= 0 && g < static_cast<int>(GunsPrices.size()))
    PriceTExt->text = std::to_string(GunsPrices[g]);
  // Hiding comes before showing because LastIndex can equal g at either end of the browser; the
  // reverse order would leave the current gun switched off.
  set_active(at(guns, LastIndex), false);
  set_active(at(Gunspecfic, LastIndex), false);
  set_active(at(guns, g), true);
  set_active(at(Gunspecfic, g), true);
  LastIndex = g;
}

// GunCount is held within 0 to gunNo: with gunNo 4, "next" at 4 makes 5 and falls back to 4.
void MainMenu::BtnGun(const std::string& s) {
  if (btnClick)
    if (auto* click = btnClick->get_component<rt::AudioSource>()) click->play();
  if (s == "next") {
    GunCount += 1;
    if (GunCount > gunNo) GunCount = gunNo;
    refresh_gun_display();
  }
  if (s == "Back") {
    GunCount -= 1;
    if (GunCount < 0) GunCount = 0;
    refresh_gun_display();
  }
  if (s == "Unlock") buy_gun();
}

// A balance equal to the price is enough. When it falls short, the video panel replaces the
// browsing controls and the gun model, and nothing is charged.
void MainMenu::buy_gun() {
  if (GunCount < 0 || GunCount >= static_cast<int>(GunsPrices.size())) return;
  const int price = GunsPrices[GunCount];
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

void MainMenu::BtnUpdate(const std::string& s) {
  if (s == "zoom") buy_zoom();
  if (s == "Power") buy_power();
}

void MainMenu::open_shop_from_gun_screen() {
  set_active(gunslection, false);
  set_active(at(guns, GunCount), false);
  set_active(shop, true);
  isgunselected = true;
}

void MainMenu::buy_zoom() {
  if (progress::coins() < kZoomPrice) {
    open_shop_from_gun_screen();
    return;
  }
  progress::purchase(progress::kZoom, kZoomPrice);
  write_cash();
  spawn_upgrade_effect();
}

// This can also be reached from the offer panel raised by select_mission, which has already hidden
// the gun screen and the models. So upg_pnl is closed on both paths, and after a purchase the
// screen and the gun are turned on again.
void MainMenu::buy_power() {
  if (progress::coins() < kPowerPrice) {
    set_active(upg_pnl, false);
    open_shop_from_gun_screen();
    return;
  }
  progress::purchase(progress::kPower, kPowerPrice);
  write_cash();
  set_active(upg_pnl, false);
  set_active(gunslection, true);
  set_active(at(guns, GunCount), true);
  // With the offer marked as answered, the next "select" goes straight to loading.
  progress::store_and_save(progress::kUpgradeAnswered, 1);
  spawn_upgrade_effect();
}

// At the display model of the highest gun index, whichever gun is shown.
void MainMenu::spawn_upgrade_effect() {
  rt::Object* place = at(guns, gunNo);
  if (!Effects || !place) return;
  rt::spawn(*Effects, place->transform().position(), place->transform().rotation());
}

void MainMenu::Ad(const std::string& s) {
  if (s == "promo1") open_store_page(kPromo1Page);
  if (s == "promo2") open_store_page(kPromo2Page);
  if (s == "watchvideo") {
    progress::add_coins(1000);  // there is no video to watch: the coins come at once
    write_cash();
    // Brings back the browser that buy_gun closed. The gun itself is not bought: "Unlock" has to
    // be pressed again.
    set_active(at(guns, LastIndex), false);
    set_active(at(guns, GunCount), true);
    set_active(WeaponsSelection, true);
    set_active(WatchVideo_Panel, false);
  }
}

}  // namespace game
