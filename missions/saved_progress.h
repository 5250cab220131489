#pragma once
// The keys of the saved progress in the preference store, and the balance operations that every
// writer shares: each reads the stored value, writes the new one and saves at once.

#include <string>

namespace game::progress {

inline constexpr const char* kCoins = "CoinsAded";
inline constexpr const char* kOrdinaryCleared = "Unlock";  // followed by the mission index
inline constexpr const char* kEliteCleared = "Unlockj";    // followed by the mission index
inline constexpr const char* kEliteOpen = "unlock";
inline constexpr const char* kGunOwned = "gunbuy";  // followed by the gun index
inline constexpr const char* kUpgradeAnswered = "updated";
inline constexpr const char* kPower = "power";
inline constexpr const char* kZoom = "zoom";
// The best star rating of a mission, 1 to 3 (absent: never cleared since stars were kept).
inline constexpr const char* kOrdinaryStars = "Stars";  // followed by the mission index
inline constexpr const char* kEliteStars = "Starsj";    // followed by the mission index
// 1 while the hunters' lodge offers its bonus coins: set by each cleared mission, taken once.
inline constexpr const char* kLodgeBonus = "lodgebonus";
inline constexpr int kLodgeBonusCoins = 1000;

// An indexed key: the prefix followed by the index in decimal ("Unlock12").
std::string indexed(const char* prefix, int index);

int coins();
// Adds `amount` to the stored balance and saves the store. The balance saturates at the ends of
// the 32-bit range rather than wrapping round.
void add_coins(int amount);
// Stores `value` under `key` and saves the store.
void store_and_save(const std::string& key, int value);
// Stores 1 under `owned_key` and takes `price` from the balance in one save, so a kill never
// keeps the coins spent without the thing bought (or the other way round).
void purchase(const std::string& owned_key, int price);

// Whether a mark ("Unlock" + n, an upgrade key...) holds 1.
bool is_set(const std::string& key);
// The first mission of the ordinary track that has not been cleared, among `missions`; `missions`
// when every one has been.
int next_ordinary_mission(int missions);

// Adds the lodge's bonus coins and uses the bonus up, in one save, if a cleared mission has made
// it ready; false (and nothing changed) if not.
bool take_lodge_bonus();

}  // namespace game::progress
