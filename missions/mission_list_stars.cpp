/*
 * Colours a flat row of star images from the stored ratings, three to a mission.
 */
#include "missions/mission_list_stars.h"

#include "missions/saved_progress.h"
#include "runtime/prefs/prefs.h"

namespace game {
namespace {

const rt::Color kLit{1, 0.8f, 0.3f, 1};
const rt::Color kUnlit{0.30f, 0.36f, 0.44f, 0.9f};

}  // namespace

void MissionListStars::describe(rt::TypeBuilder<MissionListStars>& t) {
  t.field("prefix", &MissionListStars::prefix).field("starImages", &MissionListStars::starImages);
}

void MissionListStars::on_enable() {
  for (size_t i = 0; i < starImages.size(); ++i) {
    rt::ui::Image* star = starImages[i].get();
    // A null entry still takes up its index, so later stars keep their mission.
    if (!star) continue;
    const int mission = static_cast<int>(i / 3);
    const int best = rt::prefs().get_int(progress::indexed(prefix.c_str(), mission));
    // Image 7 is mission 2's second star, lit from a rating of 2.
    star->color = static_cast<int>(i % 3) < best ? kLit : kUnlit;
  }
}

}  // namespace game
