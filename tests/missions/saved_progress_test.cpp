// The balance operations of the saved progress: what they store and save, at the edges of the
// 32-bit range too.

#include "missions/saved_progress.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <vector>

#include "runtime/prefs/prefs.h"
#include "tests/fixtures/temp_folder.h"

namespace {

namespace progress = game::progress;

class SavedProgress : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.made());
    store.emplace((folder.path() / "prefs.json").string());
    rt::set_prefs(&*store);
  }
  void TearDown() override { rt::set_prefs(nullptr); }
  // The balance a fresh read of the file holds.
  int saved_coins() const { return rt::Prefs(store->path()).get_int(progress::kCoins); }

  fixtures::TempFolder folder{"tundra-progress"};
  std::optional<rt::Prefs> store;
};

// A balance never wraps round: near the top a reward stops at the largest balance, near the
// bottom a price stops at the smallest.
TEST_F(SavedProgress, BalanceSaturatesInsteadOfWrappingRound) {
  struct Case {
    int balance;
    int added;  // a reward, or minus a price
    int expected;
  };
  const std::vector<Case> cases = {
      {150, 50, 200},
      {INT_MAX - 10, 50, INT_MAX},
      {INT_MAX, 100, INT_MAX},
      {INT_MIN + 10, -1000, INT_MIN},
      {INT_MAX, -1000, INT_MAX - 1000},
  };
  for (const Case& c : cases) {
    store->set_int(progress::kCoins, c.balance);
    if (c.added >= 0) {
      progress::add_coins(c.added);
    } else {
      progress::purchase("gunbuy3", -c.added);
    }
    EXPECT_EQ(progress::coins(), c.expected) << c.balance << " + " << c.added;
    EXPECT_EQ(saved_coins(), c.expected) << c.balance << " + " << c.added;
  }
}

}  // namespace
