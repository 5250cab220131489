// The whole game, played: the bot clears a few missions with a fixed seed and frame time, and a
// hash of each mission's end state (the state dump: the statics, the store and every object's
// fields) is compared with the value stored in tests/app/determinism.txt, so any change of
// behaviour shows. The values belong to one build (compiler, build type and processor): floating
// point may round differently in another, which then has no values and skips.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/game_types.h"
#include "app/options.h"
#include "app/run_loop.h"
#include "app/runtime_systems.h"
#include "missions/main_menu.h"
#include "runtime/content/content.h"
#include "runtime/core/engine.h"
#include "runtime/core/random.h"
#include "runtime/platform/platform.h"
#include "runtime/prefs/prefs.h"
#include "tests/fixtures/temp_folder.h"

namespace {

constexpr const char* kStored = TUNDRA_SOURCE_DIR "/tests/app/determinism.txt";
constexpr const char* kBuild = TUNDRA_DETERMINISM_BUILD;
constexpr const char* kRegenerate =
    "TUNDRA_DETERMINISM_UPDATE=1 build/dev/tests/app/test_app --gtest_filter='Determinism.*'";
// A short mission of each track and one with a crowd of predators.
const std::vector<std::string> kMissions = {"ordinary:0", "ordinary:6", "elite:0"};

// Numbers are hashed to six significant digits: the last bits of a float say nothing of behaviour.
void round_numbers(nlohmann::json& j) {
  if (j.is_number_float()) {
    std::ostringstream out;
    out.precision(6);
    out << j.get<double>();
    j = out.str();
  } else if (j.is_structured()) {
    for (auto& item : j)
      round_numbers(item);
  }
}

uint64_t fnv1a(const std::string& text) {
  uint64_t h = 14695981039346656037ull;
  for (const unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// Plays `mission` as `tundra --headless --autoplay --mission M --seed 1` does, in this process;
// the hash of the state dump when the bot is done.
std::string play(const std::string& mission) {
  app::Options options;
  std::string error;
  EXPECT_TRUE(app::parse_options({"--headless", "--autoplay", "--mission", mission, "--seed", "1"},
                                 options, error))
      << error;
  fixtures::TempFolder folder("tundra-determinism");
  rt::Prefs store((folder.path() / "prefs.json").string());
  rt::set_prefs(&store);
  register_game_types();
  register_game_statics();
  EXPECT_TRUE(rt::load_scene_list());
  auto platform = rt::make_headless_platform();
  EXPECT_TRUE(platform->open(rt::PlatformOptions{rt::PlatformKind::kHeadless}, error)) << error;
  rt::seed_random(*options.seed);
  const app::MissionChoice& m = *options.mission;
  game::MainMenu::isorinary = !m.elite;
  game::MainMenu::iselite_m = m.elite;
  (m.elite ? game::MainMenu::EliteCount : game::MainMenu::lvlcount) = m.index;

  std::string hash;
  {
    auto systems = std::make_unique<app::RuntimeSystems>(true);
    auto engine = std::make_unique<rt::Engine>();
    systems->add_to(*engine, *platform);
    engine->set_scene_builder(rt::build_scene);
    engine->load_scene(options.first_scene());
    app::RunLoop loop(*engine, *platform,
                      app::LoopSettings{options.effective_frame_dt(), options.max_frames});
    EXPECT_EQ(app::run_autoplay(options, loop), 0) << mission << " was not cleared";
    nlohmann::json state = rt::dump_state();
    round_numbers(state);
    std::ostringstream out;
    out << std::hex << fnv1a(state.dump());
    hash = out.str();
    engine.reset();
  }
  rt::set_prefs(nullptr);
  return hash;
}

// The stored hashes of this build, by mission; lines are "build mission hash".
std::map<std::string, std::string> stored_hashes(std::vector<std::string>& other_lines) {
  std::map<std::string, std::string> hashes;
  std::ifstream in(kStored);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string build, mission, hash;
    if (line.empty() || line[0] == '#' || !(words >> build >> mission >> hash) || build != kBuild) {
      other_lines.push_back(line);
      continue;
    }
    hashes[mission] = hash;
  }
  return hashes;
}

void store_hashes(std::vector<std::string> lines, const std::map<std::string, std::string>& mine) {
  for (const auto& [mission, hash] : mine)
    lines.push_back(std::string(kBuild) + " " + mission + " " + hash);
  std::ofstream out(kStored);
  for (const std::string& line : lines)
    out << line << "\n";
}

TEST(Determinism, EachMissionEndsInTheStoredState) {
  std::vector<std::string> other_lines;
  const std::map<std::string, std::string> stored = stored_hashes(other_lines);
  const bool update = std::getenv("TUNDRA_DETERMINISM_UPDATE") != nullptr;
  // Another build (the sanitizers', the arm64 one) has nothing to compare with: skip before
  // playing.
  if (stored.empty() && !update)
    GTEST_SKIP() << "no stored end states for build " << kBuild
                 << "; to store them: " << kRegenerate;
  std::map<std::string, std::string> played;
  for (const std::string& mission : kMissions)
    played[mission] = play(mission);

  if (update) {
    store_hashes(other_lines, played);
    GTEST_SKIP() << "stored the end states of build " << kBuild << " in " << kStored;
  }
  for (const std::string& mission : kMissions) {
    const auto it = stored.find(mission);
    const std::string want = it == stored.end() ? "(none)" : it->second;
    EXPECT_EQ(played[mission], want)
        << mission << " ends in another state than the stored one: the game behaves differently."
        << " If the change is meant, store the new end states with: " << kRegenerate
        << " (from the repository root, after building), and commit " << kStored;
  }
}

}  // namespace
