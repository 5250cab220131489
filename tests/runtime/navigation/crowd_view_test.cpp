// Which agents of a large crowd the main camera may see: every near one, those ahead in a wide
// cone, none far behind or far off to the side; and all of them without a camera.

#include <gtest/gtest.h>

#include "runtime/navigation/crowd_view.h"
#include "tests/runtime/navigation/nav_fixture.h"

namespace {

using rt::Vec3;

struct SeenCase {
  const char* name;
  Vec3 position;
  bool seen;
};

void PrintTo(const SeenCase& c, std::ostream* out) {
  *out << c.name;
}

class CrowdViewCases : public nav_fixture::NavSceneTest,
                       public ::testing::WithParamInterface<SeenCase> {};

// The camera stands 2 m up at the origin and looks along +z.
TEST_P(CrowdViewCases, SeeAheadAndNearOnly) {
  rt::Object* camera = rt::create_object("Camera");
  camera->transform().set_position(Vec3(0, 2, 0));
  const rt::CrowdView view(*camera);
  EXPECT_EQ(view.may_see(GetParam().position), GetParam().seen);
}

INSTANTIATE_TEST_SUITE_P(Cases, CrowdViewCases,
                         ::testing::Values(SeenCase{"FarAhead", Vec3(10, 0, 150), true},
                                           SeenCase{"WideAhead", Vec3(60, 0, 30), true},
                                           SeenCase{"NearBehind", Vec3(0, 0, -15), true},
                                           SeenCase{"FarBehind", Vec3(0, 0, -40), false},
                                           SeenCase{"FarToTheSide", Vec3(60, 0, 5), false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CrowdViewWithoutCamera, SeesEverything) {
  EXPECT_TRUE(rt::CrowdView().may_see(Vec3(0, 0, -500)));
}

}  // namespace
