#pragma once
// The store pages the gun shop and the reward screen open: the game's own page and the pages of two
// other games, whose addresses are settings in content/settings.json under "store_pages".

#include <string>
#include <string_view>

namespace game {

// Keys under "store_pages".
inline constexpr const char* kOwnPage = "game";       // rating the game
inline constexpr const char* kPromo1Page = "other1";  // "promo1" of the buttons
inline constexpr const char* kPromo2Page = "other2";  // "promo2" of the buttons

// The address under `key` in the settings file at `path`. Empty with one line in `error` (naming
// the file and the key) when the file cannot be read or the address is missing or not https.
std::string read_store_page(const std::string& path, std::string_view key, std::string& error);

// Every store page of the settings file at `path` is present and https; else one line in `error`.
bool check_store_pages(const std::string& path, std::string& error);

// Opens the page under `key` of content/settings.json. A bad or missing address logs one line and
// opens nothing; the screen goes on.
void open_store_page(std::string_view key);

}  // namespace game
