/*
 * Keeps coins, purchases and mission marks as integers in the shared preference store. Nothing is
 * cached here, so a read sees the last value set, and writers save once after their last change.
 */
#include "missions/saved_progress.h"

#include <algorithm>
#include <cstdint>

#include "runtime/prefs/prefs.h"

namespace game::progress {
namespace {

// `balance` + `change`, held within the 32-bit range: a balance at the top stays there instead of
// wrapping round to a debt.
int saturated(int balance, int64_t change) {
  // Widened before adding: 2147483647 + 1 would overflow an int, but here gives 2147483648, which
  // the clamp brings back to 2147483647.
  const int64_t sum = int64_t{balance} + change;
  return static_cast<int>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

}  // namespace

std::string indexed(const char* prefix, int index) {
  return prefix + std::to_string(index);
}

int coins() {
  return rt::prefs().get_int(kCoins);
}

void add_coins(int amount) {
  rt::Prefs& p = rt::prefs();
  p.set_int(kCoins, saturated(p.get_int(kCoins), amount));
  p.save();
}

void store_and_save(const std::string& key, int value) {
  rt::Prefs& p = rt::prefs();
  p.set_int(key, value);
  p.save();
}

void purchase(const std::string& owned_key, int price) {
  rt::Prefs& p = rt::prefs();
  p.set_int(owned_key, 1);
  // The price is widened before the minus sign, since negating the lowest int would overflow.
  p.set_int(kCoins, saturated(p.get_int(kCoins), -int64_t{price}));
  p.save();
}

bool is_set(const std::string& key) {
  return rt::prefs().get_int(key) == 1;
}

int next_ordinary_mission(int missions) {
  int n = 0;
  // Stops at the first gap: with 0, 1 and 3 marked, the result is 2.
  while (n < missions && is_set(indexed(kOrdinaryCleared, n)))
    ++n;
  return n;
}

bool take_lodge_bonus() {
  rt::Prefs& p = rt::prefs();
  if (p.get_int(kLodgeBonus) != 1) return false;
  p.set_int(kLodgeBonus, 0);
  p.set_int(kCoins, p.get_int(kCoins) + kLodgeBonusCoins);
  p.save();
  return true;
}

}  // namespace game::progress
