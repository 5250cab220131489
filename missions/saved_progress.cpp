#include "missions/saved_progress.h"

#include "runtime/prefs/prefs.h"

namespace game::progress {

std::string indexed(const char* prefix, int index) {
  return prefix + std::to_string(index);
}

int coins() {
  return rt::prefs().get_int(kCoins);
}

void add_coins(int amount) {
  rt::Prefs& p = rt::prefs();
  p.set_int(kCoins, p.get_int(kCoins) + amount);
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
  p.set_int(kCoins, p.get_int(kCoins) - price);
  p.save();
}

}  // namespace game::progress
