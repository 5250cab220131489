/*
 * Looks up store addresses in a JSON settings file and opens them. Reading, checking and opening
 * all go through read_store_page, so they share one set of rules and error texts. An empty string
 * stands for failure, and the reason is then in the error argument.
 */
#include "missions/store_pages.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "runtime/core/asset.h"
#include "runtime/core/log.h"
#include "runtime/platform/open_url.h"

namespace game {
namespace {

nlohmann::json read_json(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return nullptr;
  }
  // With exceptions turned off, malformed text gives a discarded value, which is not an object
  // either, so broken JSON and a top-level array end in the same error.
  nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
  if (!settings.is_object()) {
    error = path + ": not a JSON object";
    return nullptr;
  }
  return settings;
}

}  // namespace

std::string read_store_page(const std::string& path, std::string_view key, std::string& error) {
  const nlohmann::json settings = read_json(path, error);
  if (settings.is_null()) return {};
  const std::string where = path + ": store_pages." + std::string(key);
  const auto pages = settings.find("store_pages");
  if (pages == settings.end() || !pages->is_object()) {
    error = path + ": store_pages: missing";
    return {};
  }
  const auto page = pages->find(std::string(key));
  if (page == pages->end() || !page->is_string()) {
    error = where + ": missing";
    return {};
  }
  std::string url = page->get<std::string>();
  if (!rt::is_https_url(url)) {
    error = where + ": not an https address";
    return {};
  }
  return url;
}

bool check_store_pages(const std::string& path, std::string& error) {
  // Stops at the first bad page, so the error describes that one only.
  for (const char* key : {kOwnPage, kPromo1Page, kPromo2Page})
    if (read_store_page(path, key, error).empty()) return false;
  return true;
}

void open_store_page(std::string_view key) {
  std::string error;
  // The file is read again on each call, so nothing is cached between openings.
  const std::string url = read_store_page(rt::content_path("settings.json"), key, error);
  if (url.empty()) {
    rt::log_error("missions", error);
    return;
  }
  rt::open_url(url);
}

}  // namespace game
