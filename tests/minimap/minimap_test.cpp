// The minimap: where markers sit and how opaque they are, the arrow and the turning map, the
// error lines of a map with missing parts, the one-controller rule, and the icons' layout worked
// out once a frame for all of them.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "minimap/inner_map.h"
#include "minimap/map_arrow.h"
#include "minimap/map_canvas_controller.h"
#include "minimap/map_marker.h"
#include "minimap/marker_group.h"
#include "minimap/rect_pose.h"
#include "minimap/register.h"
#include "runtime/content/content.h"
#include "runtime/core/log.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/image.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_types.h"
#include "tests/fixtures/engine_fixture.h"

namespace {

using game::MapCanvasController;
using game::MapMarker;
using rt::ui::RectTransform;

// Icons at the radar distance or farther sit this far from the map's centre; nearer ones sit in
// proportion, so a marker 5 units away with a radar of 10 is at 23.375.
constexpr float kRim = 46.75f;  // inner map radius 50 less half the default icon size 6.5
// The player stands away from the origin, so a marker placed by its world position instead of its
// offset from the player fails the position checks.
const rt::Vec3 kPlayerAt{100, 0, -40};

// Which parts of the map carry their components.
struct MapParts {
  bool player = true;
  bool inner_map = true;
  bool arrow = true;
  bool marker_group = true;
  bool marker_group_on = true;  // the marker group's own active flag
};

class Minimap : public fixtures::EngineTest {
 protected:
  // The sprite and the player are made anew for each test, but no map is: a test calls build_map()
  // itself, or leaves it out to see what happens without a controller.
  void SetUp() override {
    EngineTest::SetUp();
    rt::ui::register_ui_types();
    game::register_minimap_types();
    MapCanvasController::_instance.reset();  // the class-level reference outlives each test
    sprite = rt::AssetRef<rt::Image>::wrap(std::make_shared<rt::Image>(4, 4, rt::Color(1)), "dot");
    player = make("Player");
    player->transform().set_position(kPlayerAt);
  }

  RectTransform* rect(rt::Object* o, rt::Vec2 size) {
    auto* r = o->add_component<RectTransform>();
    r->set_size(size);
    return r;
  }

  // A 120 x 120 map on a canvas: a 100 x 100 inner map (radius 50) holding a marker group that
  // fills it, and an arrow. Built switched off and then switched on as a whole, as a scene loads.
  MapCanvasController* build_map(MapParts parts = {}) {
    rt::Object* canvas = make("Canvas");
    canvas->set_active(false);
    canvas->add_component<rt::ui::Canvas>();
    rt::Object* root = make("Map", canvas);
    rect(root, {120, 120});
    auto* map = root->add_component<MapCanvasController>();
    // Left null when the case has no player, which the controller reports when the canvas is
    // switched on.
    if (parts.player) map->playerTransform = player;
    rt::Object* inner = make("InnerMap", root);
    inner_rect = rect(inner, {100, 100});
    if (parts.inner_map) inner->add_component<game::InnerMap>();
    rt::Object* group = make("MarkerGroup", inner);
    group_rect = group->add_component<RectTransform>();
    // Anchors at opposite corners with a zero size_delta make the group take its parent's size,
    // 100 x 100 here, and follow it if the inner map is resized later.
    group_rect->anchor_min = {0, 0};
    group_rect->anchor_max = {1, 1};
    group_rect->size_delta = {0, 0};
    if (parts.marker_group) group->add_component<game::MarkerGroup>();
    group->set_active(parts.marker_group_on);
    rt::Object* arrow = make("Arrow", root);
    arrow_rect = rect(arrow, {16, 16});
    // The image stays even when MapArrow is left out, so that case lacks the component alone and
    // not the object or its rectangle.
    arrow->add_component<rt::ui::Image>();
    if (parts.arrow) arrow->add_component<game::MapArrow>();
    // The controller looks up its parts, takes the inner radius and logs what is missing during
    // this call. Tests rely on that by reading the log or innerMapRadius straight after
    // build_map() without running a frame.
    canvas->set_active(true);
    return map;
  }

  // An object `offset` away from the player, carrying a marker.
  MapMarker* mark(rt::Vec3 offset, const std::string& name = "Deer") {
    // The object sits outside the canvas and its marker is live at once, yet the fields set below,
    // and those a test changes afterwards, still count because the tests set them before the first
    // frame.
    rt::Object* o = make(name);
    o->transform().set_position(kPlayerAt + offset);
    auto* m = o->add_component<MapMarker>();
    m->markerSprite = sprite;
    return m;
  }

  // Dereferences MarkerImage() unchecked, so it may be called only once the marker has its icon;
  // the tests run a frame first.
  static RectTransform* icon_rect(const MapMarker* m) {
    return m->MarkerImage()->object().get_component<RectTransform>();
  }
  // Measured inside the marker group, so turning the map does not change it. Tests of a turning
  // map use on_screen_from_centre() instead.
  static rt::Vec2 icon_at(const MapMarker* m) { return game::rect_local_position(*icon_rect(m)); }
  // A rectangle's centre on screen relative to the marker group's (the map's centre).
  rt::Vec2 on_screen_from_centre(const RectTransform& r) const {
    return r.screen_center() - group_rect->screen_center();
  }
  // Where a rectangle's up points on screen.
  static rt::Vec2 screen_up(const RectTransform& r) {
    // Takes the y axis of the rectangle's screen transform and drops its length, so {0, 1} means
    // upright whatever the scale.
    return glm::normalize(r.frame().to_screen.y_axis);
  }
  // Degrees about the vertical axis: 0 faces +z, which is north on the map, and 90 faces +x, which
  // is east.
  void set_heading(float degrees) { player->transform().set_rotation(rt::euler(0, degrees, 0)); }

  rt::AssetRef<rt::Image> sprite;
  rt::Object* player = nullptr;
  RectTransform* inner_rect = nullptr;
  RectTransform* group_rect = nullptr;
  RectTransform* arrow_rect = nullptr;
};

void expect_near(rt::Vec2 actual, rt::Vec2 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// The map's settings start at its defaults; a case names only those it changes.
struct PlaceCase {
  // Designated initializers must follow the order of declaration, so moving a field here means
  // reordering the entries of kPlaceCases too.
  const char* name;
  bool hide_out_of_radius = true;
  bool use_opacity = true;
  // World distance at which an icon reaches the rim, before scale is applied.
  float radar = 10;
  // World distance beyond which an icon is hidden when hide_out_of_radius is off; fading runs from
  // radar to here.
  float max_radar = 10;
  // Multiplies both distances: with 2, a radar of 10 and a maximum of 20 act as 20 and 40.
  float scale = 1;
  float minimal = 0.3f;
  rt::Vec3 offset;  // from the player
  bool shown;
  float from_centre;  // on the map, along the direction of the offset
  // Expected alpha. Like from_centre, it is not checked when shown is false, because the test
  // returns before reading it.
  float opacity;
};

// GoogleTest finds this by argument-dependent lookup and prints the name on a failure; without it
// the parameter would show as raw bytes.
void PrintTo(const PlaceCase& c, std::ostream* os) {
  *os << c.name;
}

class Placement : public Minimap, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(Placement, FollowsDistanceAndSwitches) {
  const PlaceCase c = GetParam();
  MapCanvasController* map = build_map();
  map->hideOutOfRadius = c.hide_out_of_radius;
  map->useOpacity = c.use_opacity;
  map->radarDistance = c.radar;
  map->maxRadarDistance = c.max_radar;
  map->scale = c.scale;
  map->minimalOpacity = c.minimal;
  MapMarker* m = mark(c.offset);
  frames(1);
  ASSERT_NE(m->MarkerImage(), nullptr);
  EXPECT_EQ(m->isVisible(), c.shown);
  // A hidden icon has no position or opacity worth checking, so the zeros in the hidden cases are
  // only placeholders.
  if (!c.shown) return;
  // The map is seen from above: world x becomes map x, world z becomes map y, and height is
  // dropped.
  const rt::Vec2 flat{c.offset.x, c.offset.z};
  // Normalizing a zero vector gives NaN, so a marker right above the player needs its own
  // direction; its expected position is the centre anyway.
  const rt::Vec2 direction = glm::length(flat) > 0 ? glm::normalize(flat) : rt::Vec2(0);
  expect_near(icon_at(m), direction * c.from_centre);
  EXPECT_NEAR(m->MarkerImage()->color.a, c.opacity, 1e-4);
  // Compared with its own alpha, so this line checks only that the tint stays white.
  EXPECT_EQ(m->MarkerImage()->color, rt::Color(1, 1, 1, m->MarkerImage()->color.a));
}

const PlaceCase kPlaceCases[] = {
    PlaceCase{.name = "DefaultsRimAtTheRadarDistance",
              .offset = {6, 0, 8},
              .shown = true,
              .from_centre = kRim,
              .opacity = 1},
    PlaceCase{.name = "DefaultsHideJustBeyond",
              .offset = {6.006f, 0, 8.008f},
              .shown = false,
              .from_centre = 0,
              .opacity = 0},
    PlaceCase{.name = "InsideScalesWithDistance",
              .offset = {-3, 0, -4},
              .shown = true,
              .from_centre = kRim / 2,
              .opacity = 1},
    PlaceCase{.name = "FadeHalfWay",
              .hide_out_of_radius = false,
              .max_radar = 20,
              .offset = {9, 0, 12},
              .shown = true,
              .from_centre = kRim,
              .opacity = 0.5f},
    PlaceCase{.name = "FadeFloorsAtMinimal",
              .hide_out_of_radius = false,
              .max_radar = 20,
              .offset = {11.4f, 0, -15.2f},
              .shown = true,
              .from_centre = kRim,
              .opacity = 0.3f},
    PlaceCase{.name = "FadeWithoutFloor",
              .hide_out_of_radius = false,
              .max_radar = 20,
              .minimal = 0,
              .offset = {11.4f, 0, -15.2f},
              .shown = true,
              .from_centre = kRim,
              .opacity = 0.1f},
    PlaceCase{.name = "FadeShownAtTheMaximum",
              .hide_out_of_radius = false,
              .max_radar = 20,
              .offset = {-12, 0, 16},
              .shown = true,
              .from_centre = kRim,
              .opacity = 0.3f},
    PlaceCase{.name = "FadeHiddenBeyondTheMaximum",
              .hide_out_of_radius = false,
              .max_radar = 20,
              .offset = {12.006f, 0, 16.008f},
              .shown = false,
              .from_centre = 0,
              .opacity = 0},
    PlaceCase{.name = "NoSwitchesRimAtFullOpacity",
              .hide_out_of_radius = false,
              .use_opacity = false,
              .max_radar = 20,
              .offset = {9, 0, 12},
              .shown = true,
              .from_centre = kRim,
              .opacity = 1},
    PlaceCase{.name = "NoSwitchesRimAtTheMaximum",
              .hide_out_of_radius = false,
              .use_opacity = false,
              .max_radar = 20,
              .offset = {12, 0, 16},
              .shown = true,
              .from_centre = kRim,
              .opacity = 1},
    PlaceCase{.name = "NoSwitchesHiddenBeyondTheMaximum",
              .hide_out_of_radius = false,
              .use_opacity = false,
              .max_radar = 20,
              .offset = {12.006f, 0, 16.008f},
              .shown = false,
              .from_centre = 0,
              .opacity = 0},
    PlaceCase{.name = "HidingBeatsFading",
              .max_radar = 20,
              .offset = {9, 0, 12},
              .shown = false,
              .from_centre = 0,
              .opacity = 0},
    PlaceCase{.name = "RightAboveThePlayerAtTheCentre",
              .offset = {0, 50, 0},
              .shown = true,
              .from_centre = 0,
              .opacity = 1},
    PlaceCase{.name = "HeightIsIgnored",
              .offset = {6, -30, 8},
              .shown = true,
              .from_centre = kRim,
              .opacity = 1},
    PlaceCase{.name = "ScaleStretchesTheRadar",
              .hide_out_of_radius = false,
              .max_radar = 20,
              .scale = 2,
              .offset = {6, 0, 8},
              .shown = true,
              .from_centre = kRim / 2,
              .opacity = 1},
    PlaceCase{.name = "ScaleStretchesTheFade",
              .hide_out_of_radius = false,
              .max_radar = 20,
              .scale = 2,
              .offset = {18, 0, 24},
              .shown = true,
              .from_centre = kRim,
              .opacity = 0.5f},
};

INSTANTIATE_TEST_SUITE_P(Cases, Placement, ::testing::ValuesIn(kPlaceCases),
                         [](const ::testing::TestParamInfo<PlaceCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores here and
                           // needs each name to be unique within the suite, so a case's name must
                           // keep to that.
                           return info.param.name;
                         });

// At the radar distance an icon's centre stops at the radius less half its own size: 50 - 20 / 2 =
// 40, so its edge touches the rim instead of crossing it.
TEST_F(Minimap, TheRimKeepsALargerIconInside) {
  build_map();
  MapMarker* m = mark({0, 0, 10});
  m->markerSize = 20;
  frames(1);
  expect_near(icon_at(m), {0, 40});
  EXPECT_EQ(icon_rect(m)->size(), rt::Vec2(20, 20));
}

TEST_F(Minimap, TheInnerMapRadiusIsTakenOnce) {
  MapCanvasController* map = build_map();
  EXPECT_FLOAT_EQ(map->innerMapRadius, 50);
  // If the radius were read again it would now be 150 and the icon would land at 146.75; the
  // expected kRim shows that the 50 taken at creation still holds.
  inner_rect->set_size({300, 300});
  MapMarker* m = mark({10, 0, 0});
  frames(1);
  expect_near(icon_at(m), {kRim, 0});
}

TEST_F(Minimap, ClearingIsActiveHidesAtOnceEvenNextToThePlayer) {
  build_map();
  // Half a unit away is well inside the radar, so distance cannot be what hides this icon.
  MapMarker* m = mark({0.5f, 0, 0});
  frames(1);
  ASSERT_TRUE(m->isVisible());
  m->isActive = false;
  frames(1);
  EXPECT_FALSE(m->isVisible());
  m->isActive = true;
  frames(1);
  EXPECT_TRUE(m->isVisible());
}

TEST_F(Minimap, AMarkerFollowsItsObject) {
  build_map();
  MapMarker* m = mark({0, 0, 5});
  frames(1);
  expect_near(icon_at(m), {0, kRim / 2});
  m->transform().set_position(kPlayerAt + rt::Vec3(-5, 0, 0));
  frames(1);
  expect_near(icon_at(m), {-kRim / 2, 0});
  // Fifty units is past the default radar of 10, so the same icon that was just placed must now be
  // hidden.
  m->transform().set_position(kPlayerAt + rt::Vec3(-50, 0, 0));
  frames(1);
  EXPECT_FALSE(m->isVisible());
}

TEST_F(Minimap, EachMarkerOwnsOneIconUnderTheGroupUntilItIsDestroyed) {
  build_map();
  MapMarker* near = mark({3, 0, 0}, "Near");
  MapMarker* far = mark({300, 0, 0}, "Far");
  frames(1);
  rt::Object& group = group_rect->object();
  // The far marker gets an icon too although it is out of range, and the icons stand in the order
  // their markers were made.
  ASSERT_EQ(group.children().size(), 2u);
  for (const auto& icon : group.children())
    EXPECT_EQ(icon->name(), "Marker");
  EXPECT_EQ(&near->MarkerImage()->object(), group.children()[0].get());
  EXPECT_EQ(near->MarkerImage()->sprite.get(), sprite.get());
  EXPECT_EQ(icon_rect(near)->size(), rt::Vec2(6.5f, 6.5f));
  EXPECT_TRUE(near->isVisible());
  EXPECT_FALSE(far->isVisible());  // created hidden; nothing has shown it
  // The reference turns empty once the object is gone, so it can be tested after the destroy where
  // a plain pointer would dangle.
  rt::Ref<rt::Object> near_icon = &near->MarkerImage()->object();
  // The icon lives under the marker group, not under the marked object, so it does not go with its
  // parent. It is switched off in the first frame and removed by the second.
  rt::destroy(&near->object());
  frames(1);
  ASSERT_TRUE(near_icon);
  EXPECT_FALSE(near_icon->active_self());  // off the map in the frame its marker went
  frames(1);
  EXPECT_FALSE(near_icon);
  EXPECT_EQ(group.children().size(), 1u);
}

TEST_F(Minimap, WithoutAPlayerIconsStayHidden) {
  build_map({.player = false});
  MapMarker* m = mark({1, 0, 0});
  // One unit away is within range, so only the missing player can keep the icon hidden; several
  // frames show that it does not appear later either.
  frames(3);
  ASSERT_NE(m->MarkerImage(), nullptr);
  EXPECT_FALSE(m->isVisible());
}

// The player faces `heading`; a marker stands 5 units straight ahead of them.
struct HeadingCase {
  float heading;
  bool rotate_map;
};

void PrintTo(const HeadingCase& c, std::ostream* out) {
  *out << "heading " << c.heading << (c.rotate_map ? ", map turns" : ", map fixed");
}

class Heading : public Minimap, public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(Heading, TheArrowPointsAtWhatThePlayerFaces) {
  const HeadingCase c = GetParam();
  MapCanvasController* map = build_map();
  map->rotateMap = c.rotate_map;
  set_heading(c.heading);
  // Turning {0, 0, 5} by the heading puts the marker in front of the player: at heading 90 it
  // stands 5 units to the east.
  MapMarker* m = mark(rt::euler(0, c.heading, 0) * rt::Vec3(0, 0, 5));
  frames(1);
  // The icon's own place on screen supplies the expected arrow direction, so one check serves both
  // the fixed and the turning map.
  const rt::Vec2 ahead = glm::normalize(on_screen_from_centre(*icon_rect(m)));
  expect_near(screen_up(*arrow_rect), ahead);
  EXPECT_NEAR(glm::length(on_screen_from_centre(*icon_rect(m))), kRim / 2, 1e-3);
  expect_near(screen_up(*icon_rect(m)), {0, 1});  // icons stay upright
  if (c.rotate_map) {
    expect_near(ahead, {0, 1});  // what the player faces is always up
    // North swings opposite to the player's turn: at heading 90 the map's up points to {-1, 0},
    // the left of the screen.
    expect_near(screen_up(*map->mapRect),
                glm::normalize(rt::Vec2(-std::sin(c.heading * rt::kDeg2Rad),
                                        std::cos(c.heading * rt::kDeg2Rad))));
  } else {
    expect_near(screen_up(*map->mapRect), {0, 1});  // north stays up
  }
}

// Without a name generator the instances are only numbered, and the text from PrintTo tells which
// heading failed.
INSTANTIATE_TEST_SUITE_P(Cases, Heading,
                         ::testing::Values(HeadingCase{0, false}, HeadingCase{90, false},
                                           HeadingCase{200, false}, HeadingCase{315, false},
                                           HeadingCase{0, true}, HeadingCase{90, true},
                                           HeadingCase{200, true}, HeadingCase{315, true}));

// Every marker places its icon in the marker group's layout of the present frame, worked out
// once for all of them: it must follow the map as it turns from one frame to the next.
TEST_F(Minimap, ManyIconsFollowTheTurningMapFrameAfterFrame) {
  MapCanvasController* map = build_map();
  map->rotateMap = true;
  // The distances are 5, 5, 5 and 10, so with the default radar the first three icons sit half way
  // out and the last on the rim.
  const rt::Vec3 offsets[] = {{0, 0, 5}, {5, 0, 0}, {-3, 0, -4}, {0, 0, -10}};
  std::vector<MapMarker*> markers;
  for (const rt::Vec3& offset : offsets)
    markers.push_back(mark(offset));
  for (const float heading : {0.0f, 40.0f, 135.0f, 290.0f}) {
    set_heading(heading);
    frames(1);
    for (size_t i = 0; i < markers.size(); ++i) {
      // On screen, what lies at the player's heading is up and east is to its right.
      const rt::Vec3 seen = rt::euler(0, -heading, 0) * offsets[i];
      // Ten is the default radar distance. At heading 40 the first marker is seen at about {-3.21,
      // 3.83}, still 5 away, so its icon belongs near {-15.0, 17.9}.
      const float from_centre = glm::length(rt::Vec2(seen.x, seen.z)) / 10 * kRim;
      const rt::Vec2 want = glm::normalize(rt::Vec2(seen.x, seen.z)) * from_centre;
      expect_near(on_screen_from_centre(*icon_rect(markers[i])), want);
      expect_near(screen_up(*icon_rect(markers[i])), {0, 1});
    }
  }
}

TEST_F(Minimap, AnIconShownAgainIsUprightInTheFrameItShows) {
  MapCanvasController* map = build_map();
  map->rotateMap = true;
  MapMarker* m = mark({0, 0, 50});  // beyond the radar: hidden
  frames(1);
  ASSERT_FALSE(m->isVisible());
  set_heading(70);  // the map turns while the icon is hidden
  // The map turns to 70 in this frame while the icon is hidden. An icon that kept its old rotation
  // until the frame after it shows would appear tilted below.
  frames(1);
  m->transform().set_position(kPlayerAt + rt::Vec3(0, 0, 5));
  frames(1);
  ASSERT_TRUE(m->isVisible());
  expect_near(screen_up(*icon_rect(m)), {0, 1});
}

TEST_F(Minimap, AMarkerUsesTheImageItsFieldNamesNow) {
  build_map();
  MapMarker* m = mark({0, 0, 5});
  frames(1);
  rt::ui::Image* made = m->MarkerImage();
  ASSERT_NE(made, nullptr);
  // The replacement goes under the same marker group, so its local position can be compared in the
  // same way as that of the icon the marker made.
  rt::Object* other = make("OtherIcon", &group_rect->object());
  rect(other, {4, 4});
  auto* replacement = other->add_component<rt::ui::Image>();
  m->markerImage = replacement;
  frames(1);
  EXPECT_EQ(m->MarkerImage(), replacement);
  expect_near(icon_at(m), {0, kRim / 2});
  // Reading MarkerImage() straight after the assignment, with no frame between, shows that the
  // field itself decides the answer.
  m->markerImage = made;
  EXPECT_EQ(m->MarkerImage(), made);
  rt::destroy(&made->object());
  frames(1);
  // Once the image's object is destroyed the marker gives null; it neither goes back to the
  // replacement nor holds a dangling pointer.
  EXPECT_EQ(m->MarkerImage(), nullptr);
}

TEST_F(Minimap, SwitchingRotateMapOffLeavesTheMapWhereItWas) {
  MapCanvasController* map = build_map();
  map->rotateMap = true;
  set_heading(90);
  frames(1);
  EXPECT_NEAR(game::rect_world_rotation(*map->mapRect), 90, 1e-3);
  map->rotateMap = false;
  set_heading(30);
  frames(1);
  // Switching the option off stops the turning but does not bring the map back to 0.
  EXPECT_NEAR(game::rect_world_rotation(*map->mapRect), 90, 1e-3);
  // Rotation counts counter-clockwise, so heading 30 reads as -30. The arrow follows the player
  // alone, not the map left at 90.
  EXPECT_NEAR(game::rect_world_rotation(*arrow_rect), -30, 1e-3);
}

struct RadiusCase {
  rt::Vec2 size;
  rt::Vec2 pivot;
  float radius;
};

void PrintTo(const RadiusCase& c, std::ostream* out) {
  *out << "size " << c.size.x << " x " << c.size.y << ", pivot " << c.pivot.x << " " << c.pivot.y;
}

class InnerMapRadius : public Minimap, public ::testing::WithParamInterface<RadiusCase> {};

// The radius is the smaller of width times pivot x and height times pivot y: 100 x 100 with pivot
// {0.25, 0.5} reaches 25 left and 50 down, giving 25. A pivot on the lower left corner gives 0.
TEST_P(InnerMapRadius, IsTheShorterReachFromThePivotToTheLowerLeftCorner) {
  const RadiusCase c = GetParam();
  rt::Object* canvas = make("Canvas");
  canvas->add_component<rt::ui::Canvas>();
  rt::Object* o = make("InnerMap", canvas);
  RectTransform* r = rect(o, c.size);
  // Set before the component is added, and the radius is read without running a frame.
  r->pivot = c.pivot;
  EXPECT_FLOAT_EQ(o->add_component<game::InnerMap>()->getMapRadius(), c.radius);
}

INSTANTIATE_TEST_SUITE_P(Cases, InnerMapRadius,
                         ::testing::Values(RadiusCase{{100, 100}, {0.5f, 0.5f}, 50},
                                           RadiusCase{{100, 60}, {0.5f, 0.5f}, 30},
                                           RadiusCase{{60, 100}, {0.5f, 0.5f}, 30},
                                           RadiusCase{{100, 100}, {0.25f, 0.5f}, 25},
                                           RadiusCase{{100, 100}, {1, 1}, 100},
                                           RadiusCase{{100, 100}, {0, 0}, 0}));

struct MissingCase {
  const char* name;
  MapParts parts;
  const char* line;  // the one error line logged; "" for none
};

void PrintTo(const MissingCase& c, std::ostream* os) {
  *os << c.name;
}

class MissingPart : public Minimap, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingPart, IsReportedOnceWhenTheMapIsCreated) {
  const MissingCase c = GetParam();
  // Capturing must begin before build_map(), because the lines are logged while the map is
  // switched on.
  rt::LogCapture log;
  build_map(c.parts);
  if (*c.line == '\0') {
    EXPECT_EQ(log.count("error:"), 0);
  } else {
    // Exactly one line of any kind may appear, so a missing part must not set off further messages
    // about the parts that depend on it.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], std::string("[game] error: ") + c.line);
  }
}

// A marker group that is switched off gives the same line as one without its component. The texts
// are compared letter for letter, spelling included.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissingPart,
    ::testing::Values(
        MissingCase{"Nothing", {}, ""},
        MissingCase{"Player", {.player = false}, "You must specify the player transform"},
        MissingCase{
            "InnerMap", {.inner_map = false}, "InnerMap component is missing from children"},
        MissingCase{"Arrow", {.arrow = false}, "MapArrow component is missing from children"},
        MissingCase{"MarkerGroup",
                    {.marker_group = false},
                    "MerkerGroup component is missing. It must be a child of InnerMap"},
        MissingCase{"MarkerGroupSwitchedOff",
                    {.marker_group_on = false},
                    "MerkerGroup component is missing. It must be a child of InnerMap"}),
    [](const ::testing::TestParamInfo<MissingCase>& info) { return info.param.name; });

TEST_F(Minimap, AMapWithoutAnInnerMapStillTurnsItsArrow) {
  build_map({.inner_map = false});
  set_heading(90);
  frames(1);
  // Heading 90 turns the arrow a quarter clockwise, which counts as -90.
  EXPECT_NEAR(game::rect_world_rotation(*arrow_rect), -90, 1e-3);
}

TEST_F(Minimap, AnArrowWithoutARectangleSaysWhereItBelongs) {
  MapCanvasController* map = build_map({.arrow = false});
  // This object has no RectTransform, which is what the expected message complains about. The
  // capture starts after build_map(), so the line about the missing arrow is not counted.
  rt::Object* bare = make("BareArrow");
  map->mapArrow = bare->add_component<game::MapArrow>();
  rt::LogCapture log;
  frames(1);
  EXPECT_EQ(log.count("[game] error: You must place the MapArrow on a UI image"), 1);
}

TEST_F(Minimap, AMarkerWithoutASpriteSaysSoAndStillShows) {
  build_map();
  rt::LogCapture log;
  MapMarker* m = mark({1, 0, 0});
  // Takes away the sprite that mark() set, before the first frame in which the marker would use
  // it.
  m->markerSprite = {};
  frames(1);
  ASSERT_EQ(log.lines().size(), 1u);
  // The message begins with a space of its own, hence the two spaces after the colon.
  EXPECT_EQ(log.lines()[0], "[game] error:  Please, specify the marker sprite.");
  EXPECT_TRUE(m->isVisible());
}

TEST_F(Minimap, WithoutAControllerMarkedObjectsDestroyThemselves) {
  rt::LogCapture log;
  // No map is built in this test. The whole marked object goes within one frame, not just its
  // marker component.
  rt::Ref<rt::Object> deer = &mark({1, 0, 0})->object();
  frames(1);
  EXPECT_FALSE(deer);
  EXPECT_GE(log.count("[game] error: You must add the map to the UI canvas"), 1);
}

TEST_F(Minimap, WithTwoControllersMarkedObjectsDestroyThemselvesAndEveryAskLogs) {
  build_map();
  // Keeps the second map's root, so that destroying it later leaves a single controller.
  rt::Object* second = &build_map()->object();
  rt::LogCapture log;
  rt::Ref<rt::Object> marked[] = {&mark({1, 0, 0})->object(), &mark({2, 0, 0})->object(),
                                  &mark({3, 0, 0})->object()};
  frames(1);
  for (const auto& o : marked)
    EXPECT_FALSE(o);
  const char* duplicate = "[game] error: You have more than one MapCanvasController in the scene.";
  // Each marker asked once before its first frame and once in that frame.
  EXPECT_EQ(log.count(duplicate), 6);
  EXPECT_EQ(MapCanvasController::Instance(), nullptr);
  EXPECT_EQ(MapCanvasController::Instance(), nullptr);
  EXPECT_EQ(log.count(duplicate), 8);
  EXPECT_EQ(log.lines().size(), 8u);
  // The reference stays empty while there are two controllers, so each call searches and logs
  // again: six lines from the markers plus two from the calls above make eight.
  EXPECT_FALSE(MapCanvasController::_instance);

  rt::destroy(second);
  frames(1);
  MapCanvasController* left = MapCanvasController::Instance();
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(MapCanvasController::Instance(), left);
  // With one controller left the search succeeds silently, so the count stays at eight.
  EXPECT_EQ(log.lines().size(), 8u);
  EXPECT_EQ(MapCanvasController::dump_statics()["_instance"], "Canvas/Map/MapCanvasController");
}

TEST_F(Minimap, TheKeptControllerIsFoundAgainOnceItIsGone) {
  MapCanvasController* first = build_map();
  mark({1, 0, 0});
  frames(1);
  // The marker's frame has left the first controller in the static reference, which is the state
  // the rest of the test starts from.
  ASSERT_EQ(MapCanvasController::_instance.get(), first);
  rt::destroy(&first->object());
  frames(1);
  // Built after the first map is gone. The stale reference must count as empty, or the late marker
  // would find no controller to place it.
  MapCanvasController* replacement = build_map();
  MapMarker* m = mark({0, 0, 2}, "Late");
  frames(1);
  EXPECT_EQ(MapCanvasController::Instance(), replacement);
  EXPECT_TRUE(m->isVisible());
}

TEST_F(Minimap, TheTemplateIsACompleteMapInTheTopRightCorner) {
  rt::Object* templ = rt::load_template("minimap");
  ASSERT_NE(templ, nullptr);
  rt::Object* canvas = make("Canvas");
  canvas->add_component<rt::ui::Canvas>();
  // Switched off so that the copy can be given its player before the controller looks for it;
  // otherwise the missing player would be logged.
  canvas->set_active(false);
  rt::Object* copy = rt::spawn(*templ, canvas);
  auto* map = copy->get_component<MapCanvasController>();
  map->playerTransform = player;
  rt::LogCapture log;
  canvas->set_active(true);
  // Forty units would be out of range under the default settings, so being shown depends on the
  // template's own radar values.
  MapMarker* m = mark({0, 0, 40});
  frames(1);
  EXPECT_EQ(log.count("error:"), 0);
  // The test sets only playerTransform, so the controller must have found these four by itself.
  ASSERT_TRUE(map->innerMap && map->mapArrow && map->markerGroup && map->mapRect);
  EXPECT_GT(map->innerMapRadius, 0);
  EXPECT_TRUE(m->isVisible());
  const rt::Vec2 centre = map->mapRect->screen_center();
  // The screen is 1280 x 720 with y growing upward, so a centre past both halves lies in the top
  // right quarter.
  EXPECT_GT(centre.x, 1280 / 2);
  EXPECT_GT(centre.y, 720 / 2);
  for (rt::Vec2 corner : map->mapRect->world_corners()) {
    EXPECT_LE(corner.x, 1280);
    EXPECT_LE(corner.y, 720);
  }
  const rt::Vec2 at = m->MarkerImage()->object().get_component<RectTransform>()->screen_center();
  // The icon must sit on the rim, worked out from the template's own radius and marker size rather
  // than from kRim.
  EXPECT_NEAR(glm::length(at - centre), map->innerMapRadius - m->markerSize / 2, 1e-2);
}

}  // namespace
