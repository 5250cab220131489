/*
 * Turns the live scene into what the bot can act on: which objects are targets, where their bodies
 * and heads lie, and which aim points a ray can reach. find_game gathers targets in a walk over
 * active objects, and sight measures one of them afresh into a Sighting, which clear_aim_point and
 * clear_head_point then test with raycasts from the eye and, when given, the muzzle. Buttons take
 * a separate path: a search by bound method and argument, confirmed by asking which control a
 * touch would reach. Nothing is cached between calls, so a Sighting goes stale once its animal
 * moves.
 */
#include "app/autoplay_eyes.h"

#include <algorithm>
#include <array>

#include "animals/agant_move.h"
#include "animals/attacking.h"
#include "app/ui_gestures.h"
#include "runtime/core/engine.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/physics_world.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/ui_tree.h"
#include "targets/receivers.h"

namespace app {
namespace {

// These tags both make an object a target and set on_ground in its Sighting; the crow's tag does
// only the first.
constexpr std::array<std::string_view, 5> kGroundTags = {"Deer", "Beer", "Lion", "Tiger", "Sheep"};
constexpr std::string_view kCrowTag = "Crow";

bool is_ground_tag(std::string_view tag) {
  return std::find(kGroundTags.begin(), kGroundTags.end(), tag) != kGroundTags.end();
}

// A body that dies to shots and counts as a kill, still alive.
bool has_live_body(const rt::Object& o) {
  const auto* body = o.get_component<game::Health>();
  return body && body->is_active_and_enabled() && !body->dead;
}

// The first enabled collider on the animal's own object: its body.
const rt::Collider* body_of(const rt::Object& animal) {
  for (const auto& c : animal.components()) {
    const auto* collider = dynamic_cast<const rt::Collider*>(c.get());
    if (collider && collider->is_active_and_enabled() && !collider->is_trigger) return collider;
  }
  return nullptr;
}

// Takes the narrowest world dimension, so margins derived from it fit in every direction: a box of
// 1 x 1.2 x 2 at scale 1 gives 0.5. A capsule's height plays no part, and other shapes fall back
// to 0.2.
float smallest_half_width(const rt::ColliderShape& shape, rt::Vec3 scale) {
  switch (shape.kind) {
    case rt::ColliderShape::Kind::kBox: {
      const rt::Vec3 s = shape.size * scale;
      return 0.5f * std::min({s.x, s.y, s.z});
    }
    case rt::ColliderShape::Kind::kSphere:
    case rt::ColliderShape::Kind::kCapsule:
      return shape.radius * std::min({scale.x, scale.y, scale.z});
    default:
      return 0.2f;
  }
}

// The centre, then points spread over the body: when the head or another animal hides the
// middle, the haunch, the flank or the belly may still be in sight.
std::vector<rt::Vec3> body_points(const rt::Transform& t, const rt::ColliderShape& shape) {
  // The centre must stay first: sight_of reads it back with front(), and clear_aim_point returns
  // the first point that passes, so the order is also the order of preference.
  std::vector<rt::Vec3> points = {t.transform_point(shape.center)};
  if (shape.kind != rt::ColliderShape::Kind::kBox) return points;
  // Offsets are shares of the half size in the collider's local space; transform_point then
  // applies the animal's turn and scale. With a length of 2 along z, -0.6 lands 0.6 behind the
  // centre.
  const rt::Vec3 h = shape.size * 0.5f;
  const rt::Vec3 offsets[] = {
      {0, -0.5f * h.y, 0},           {0.6f * h.x, -0.3f * h.y, 0}, {-0.6f * h.x, -0.3f * h.y, 0},
      {0, 0, -0.6f * h.z},           {0, 0.5f * h.y, 0},           {0, 0, 0.4f * h.z},
      {0, -0.5f * h.y, -0.6f * h.z}, {0, 0.5f * h.y, -0.6f * h.z}};
  for (const rt::Vec3& offset : offsets)
    points.push_back(t.transform_point(shape.center + offset));
  return points;
}

// Metres the animal has left before it strikes or escapes, read from where it is heading.
float metres_to_goal(const rt::Object& animal) {
  const rt::Vec3 at = animal.transform().position();
  // The strike happens kAttackDistance short of the path object, so that is taken off, and the
  // result goes negative once the attacker is nearer than that. A walker's distance is used whole.
  if (const auto* attacker = animal.get_component<game::Attacking>();
      attacker && attacker->is_active_and_enabled() && attacker->path)
    return distance(at, attacker->path->transform().position()) - game::Attacking::kAttackDistance;
  if (const auto* walker = animal.get_component<game::agantMove>();
      walker && walker->is_active_and_enabled() && walker->path)
    return distance(at, walker->path->transform().position());
  // The hunter's priority() tests for a finite value, so infinity puts this animal behind every
  // threat.
  return std::numeric_limits<float>::infinity();
}

// Room the bullet-camera shot's lines keep from the animal's other parts, and round its point
// on the body (a share of the body's half width).
constexpr float kPartMargin = 0.12f;
constexpr float kBodyMargin = 0.5f;

// The spheres round the colliders below the animal (its head), in the world.
void collect_parts(const rt::Object& o, std::vector<std::pair<rt::Vec3, float>>& parts) {
  for (const auto& child : o.children()) {
    if (!child->active_in_hierarchy()) continue;
    if (const rt::Collider* c = body_of(*child)) {
      const rt::ColliderShape shape = c->shape();
      const rt::Vec3 scale = child->transform().lossy_scale();
      // The largest scale is used so that the sphere errs on the big side and clearance is not
      // overstated.
      const float widest = std::max({scale.x, scale.y, scale.z});
      float r = shape.radius * widest;
      // Half the diagonal reaches the box's corners: 0.2 x 0.2 x 0.1 gives 0.5 * 0.3 = 0.15.
      if (shape.kind == rt::ColliderShape::Kind::kBox) r = 0.5f * rt::length(shape.size * scale);
      if (shape.kind == rt::ColliderShape::Kind::kCapsule)
        r = std::max(r, 0.5f * shape.height * widest);
      parts.emplace_back(child->transform().transform_point(shape.center), r);
    }
    collect_parts(*child, parts);
  }
}

// The first part below the animal with a head-shot receiver and a collider.
void find_head(const rt::Object& o, Sighting& s) {
  for (const auto& child : o.children()) {
    // s.head doubles as the stop signal: once a deeper call has set it, the remaining siblings are
    // skipped.
    if (s.head || !child->active_in_hierarchy()) continue;
    const rt::Collider* c = body_of(*child);
    const auto* receiver = child->get_component<game::HeadShot>();
    // A part that fails this test is not taken, but the search still goes on among its children.
    if (c && receiver && !receiver->dead) {
      const rt::ColliderShape shape = c->shape();
      s.head = child.get();
      s.head_centre = child->transform().transform_point(shape.center);
      s.head_radius = smallest_half_width(shape, child->transform().lossy_scale());
      return;
    }
    find_head(*child, s);
  }
}

Sighting sight_of(rt::Object& animal) {
  Sighting s;
  s.animal = &animal;
  const rt::Transform& t = animal.transform();
  if (const rt::Collider* body = body_of(animal)) {
    const rt::ColliderShape shape = body->shape();
    s.aim_points = body_points(t, shape);
    s.radius = smallest_half_width(shape, t.lossy_scale());
  } else {
    // Without a body collider the only aim point is half a metre above the animal's origin, and
    // radius keeps its default.
    s.aim_points = {t.position() + rt::Vec3(0, 0.5f, 0)};
  }
  s.centre = s.aim_points.front();
  s.metres_to_goal = metres_to_goal(animal);
  s.on_ground = is_ground_tag(animal.tag());
  collect_parts(animal, s.parts);
  find_head(animal, s);
  return s;
}

void find_buttons(const rt::Object& o, std::string_view method, const rt::MethodArg& arg,
                  rt::ui::Button*& found) {
  if (found || !o.active_in_hierarchy()) return;
  for (rt::ui::Button* b : o.get_components<rt::ui::Button>()) {
    // The cheap comparisons come first because is_pressable has to look up what lies under the
    // touch point.
    if (b->is_active_and_enabled() && b->on_click.method == method && b->on_click.arg == arg &&
        is_pressable(o)) {
      found = b;
      return;
    }
  }
  for (const auto& child : o.children())
    find_buttons(*child, method, arg, found);
}

}  // namespace

bool is_target(const rt::Object& o) {
  if (o.is_pending_destroy()) return false;
  // A tagged animal counts by its tag alone; Health is consulted only for objects with other tags.
  if (is_ground_tag(o.tag()) || o.tag() == kCrowTag) return true;
  return has_live_body(o);
}

bool is_target_or_head(const rt::Object& o) {
  if (is_target(o)) return true;
  if (!o.get_component<game::HeadShot>()) return false;
  rt::Object& animal = game::animal_or_self(const_cast<rt::Object&>(o));
  // If the lookup gives back the object itself, is_target has already refused it above, so only a
  // different owner is worth testing.
  return &animal != &o && is_target(animal);
}

bool is_pressable(const rt::Object& element) {
  rt::Vec2 window;
  std::string why;
  if (!element_window_point(element, window, why)) return false;
  const rt::Behaviour* control = control_under(window);
  // Compared by object, so another control found at that point, even one on a child element, makes
  // this one not pressable.
  return control && &control->object() == &element;
}

rt::ui::Button* pressable_button(std::string_view method, const rt::MethodArg& arg) {
  rt::ui::Button* found = nullptr;
  for (const rt::ui::Canvas* canvas : rt::ui::UiTree::top_canvases())
    find_buttons(canvas->object(), method, arg, found);
  return found;
}

std::vector<rt::Ref<rt::Object>> find_game() {
  std::vector<rt::Ref<rt::Object>> found;
  rt::for_each_active_object([&found](rt::Object& o) {
    if (is_target(o)) found.emplace_back(&o);
  });
  return found;
}

std::optional<Sighting> sight(const rt::Ref<rt::Object>& target) {
  rt::Object* o = target.get();
  // Hunter keeps its list from find_game over several frames, so each condition is checked again
  // here: the object may since have gone, been switched off or stopped being a target.
  if (!o || !o->active_in_hierarchy() || !is_target(*o)) return std::nullopt;
  return sight_of(*o);
}

rt::Object* first_in_line(rt::Vec3 eye, rt::Vec3 point) {
  const rt::Vec3 way = point - eye;
  const float length = rt::length(way);
  // With eye and point in the same place there is no direction, and the division below would be by
  // zero.
  if (length <= 0) return nullptr;
  // The ray runs half a metre past the point, so a surface just behind it still counts: for a
  // point 10 m away it is 10.5 m long.
  const std::optional<rt::RaycastHit> hit = rt::raycast(eye, way / length, length + 0.5f);
  return hit ? hit->object : nullptr;
}

float clearance(const Sighting& s, rt::Vec3 from, rt::Vec3 to) {
  float least = std::numeric_limits<float>::infinity();
  const rt::Vec3 way = to - from;
  const float length2 = dot(way, way);
  for (const auto& [centre, radius] : s.parts) {
    // The share of the way at which it passes nearest the sphere's centre, clamped to the two
    // ends. For a way from the origin to (0,0,10) and a sphere of radius 0.3 at (1,0,4), t is 0.4,
    // the distance 1 and the clearance 0.7.
    const float t = length2 > 0 ? std::clamp(dot(centre - from, way) / length2, 0.0f, 1.0f) : 0;
    least = std::min(least, distance(from + way * t, centre) - radius);
  }
  return least;
}

bool lands_on_with_margin(const rt::Object& part, rt::Vec3 from, rt::Vec3 point, float margin) {
  const rt::Vec3 way = normalize(point - from);
  // Crossing with up would give almost nothing for a steep way, so past 0.9 the right axis takes
  // its place.
  const rt::Vec3 side =
      normalize(cross(std::abs(way.y) < 0.9f ? rt::vec3::up : rt::vec3::right, way));
  const rt::Vec3 up = cross(way, side);
  // Four rays fan out from the same start to points left, right, above and below; one that meets
  // anything else first, or nothing, fails the test.
  for (const rt::Vec3 offset : {side, -side, up, -up})
    if (first_in_line(from, point + offset * margin) != &part) return false;
  return true;
}

bool lands_with_margin(const Sighting& s, rt::Vec3 from, rt::Vec3 point, float margin) {
  return s.animal && lands_on_with_margin(*s.animal, from, point, margin);
}

// The result points into s.aim_points, so the Sighting must outlive it.
const rt::Vec3* clear_aim_point(const Sighting& s, rt::Vec3 eye, const rt::Vec3* muzzle) {
  for (const rt::Vec3& p : s.aim_points) {
    // A ray stopped by the head returns the head's object, not the animal's, so the point is
    // passed over and the next one tried.
    if (first_in_line(eye, p) != s.animal.get()) continue;
    if (!muzzle) return &p;
    if (first_in_line(*muzzle, p) == s.animal.get() && clearance(s, eye, p) > kPartMargin &&
        clearance(s, *muzzle, p) > kPartMargin &&
        lands_with_margin(s, *muzzle, p, kBodyMargin * s.radius))
      return &p;
  }
  return nullptr;
}

// A head shot keeps this share of the head's half width round its point on either side, for
// the head's own motion and the aim's last error.
constexpr float kHeadMargin = 0.5f;

// The result points into the Sighting, as in clear_aim_point. The range check comes before up to
// eight raycasts; a head radius of 0.2 asks for 0.1 of room.
const rt::Vec3* clear_head_point(const Sighting& s, rt::Vec3 eye, float reach,
                                 const rt::Vec3* muzzle) {
  const rt::Object* head = s.head.get();
  if (!head || distance(eye, s.head_centre) > reach) return nullptr;
  const float margin = kHeadMargin * s.head_radius;
  if (!lands_on_with_margin(*head, eye, s.head_centre, margin)) return nullptr;
  if (muzzle && !lands_on_with_margin(*head, *muzzle, s.head_centre, margin)) return nullptr;
  return &s.head_centre;
}

rt::Camera* player_camera(const rt::Object* player) {
  // Hunter::act takes null as the sign to let go of its touches.
  if (!player || !player->active_in_hierarchy()) return nullptr;
  rt::Camera* camera = player->get_component_in_children<rt::Camera>();
  return camera && camera->is_active_and_enabled() ? camera : nullptr;
}

}  // namespace app
