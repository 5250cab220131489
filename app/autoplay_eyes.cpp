/*
 * Turns the live scene into what the bot can act on: pressable buttons, targets and the points on
 * them a shot can reach. Targets are gathered by a walk over the active objects and kept as
 * references; each is then measured afresh into a Sighting, which the line-of-sight tests take
 * together with an eye and, for the bullet-camera shot, a muzzle. Those tests rest on one ray
 * query and compare the object it hits with the animal itself. Nothing is remembered between
 * calls, so a result describes the scene only at the moment of asking.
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

namespace rt::app {
namespace {

constexpr std::array<std::string_view, 5> kGroundTags = {"Deer", "Beer", "Lion", "Tiger", "Sheep"};
constexpr std::string_view kCrowTag = "Crow";

bool is_ground_tag(std::string_view tag) {
  return std::find(kGroundTags.begin(), kGroundTags.end(), tag) != kGroundTags.end();
}

// A body that dies to shots and counts as a kill, still alive.
bool has_live_body(const Object& o) {
  const auto* body = o.get_component<game::Health>();
  return body && body->is_active_and_enabled() && !body->dead;
}

// The first enabled collider on the animal's own object: its body.
const Collider* body_of(const Object& animal) {
  for (const auto& c : animal.components()) {
    // Triggers are passed over, so an animal whose first collider is a trigger is still measured
    // by a later solid one.
    const auto* collider = dynamic_cast<const Collider*>(c.get());
    if (collider && collider->is_active_and_enabled() && !collider->is_trigger) return collider;
  }
  return nullptr;
}

// The narrowest axis decides, so the result holds whichever side the animal shows: a box of 1 x 2
// x 3 at scale 1 gives 0.5.
float smallest_half_width(const ColliderShape& shape, Vec3 scale) {
  switch (shape.kind) {
    case ColliderShape::Kind::kBox: {
      const Vec3 s = shape.size * scale;
      return 0.5f * std::min({s.x, s.y, s.z});
    }
    case ColliderShape::Kind::kSphere:
    case ColliderShape::Kind::kCapsule:
      return shape.radius * std::min({scale.x, scale.y, scale.z});
    default:
      return 0.2f;
  }
}

// The centre, then points spread over the body: when the head or another animal hides the
// middle, the haunch, the flank or the belly may still be in sight.
std::vector<Vec3> body_points(const Transform& t, const ColliderShape& shape) {
  // The centre must stay first, because sight_of takes the front point as the middle of the body.
  std::vector<Vec3> points = {t.transform_point(shape.center)};
  if (shape.kind != ColliderShape::Kind::kBox) return points;
  const Vec3 h = shape.size * 0.5f;
  // Shares of the half size in the animal's own space, turned and scaled by the transform
  // afterwards. With a box 2 high, h.y is 1 and the first offset lies 0.5 below the centre.
  const Vec3 offsets[] = {
      {0, -0.5f * h.y, 0},           {0.6f * h.x, -0.3f * h.y, 0}, {-0.6f * h.x, -0.3f * h.y, 0},
      {0, 0, -0.6f * h.z},           {0, 0.5f * h.y, 0},           {0, 0, 0.4f * h.z},
      {0, -0.5f * h.y, -0.6f * h.z}, {0, 0.5f * h.y, -0.6f * h.z}};
  for (const Vec3& offset : offsets)
    points.push_back(t.transform_point(shape.center + offset));
  return points;
}

// Metres the animal has left before it strikes or escapes, read from where it is heading.
float metres_to_goal(const Object& animal) {
  // A running attack takes precedence over a walk. The attack distance is subtracted, so the
  // result goes negative once the animal is within striking range.
  const Vec3 at = animal.transform().position();
  if (const auto* attacker = animal.get_component<game::Attacking>();
      attacker && attacker->is_active_and_enabled() && attacker->path)
    return distance(at, attacker->path->transform().position()) - game::Attacking::kAttackDistance;
  if (const auto* walker = animal.get_component<game::agantMove>();
      walker && walker->is_active_and_enabled() && walker->path)
    return distance(at, walker->path->transform().position());
  return std::numeric_limits<float>::infinity();
}

// Room the bullet-camera shot's lines keep from the animal's other parts, and round its point
// on the body (a share of the body's half width).
constexpr float kPartMargin = 0.12f;
constexpr float kBodyMargin = 0.5f;

// The spheres round the colliders below the animal (its head), in the world.
void collect_parts(const Object& o, std::vector<std::pair<Vec3, float>>& parts) {
  for (const auto& child : o.children()) {
    // An inactive child hides its whole subtree, while an active one without a collider is still
    // searched for parts further down.
    if (!child->active_in_hierarchy()) continue;
    if (const Collider* c = body_of(*child)) {
      const ColliderShape shape = c->shape();
      const Vec3 scale = child->transform().lossy_scale();
      // The largest scale and, for a box, half its diagonal make the sphere err on the wide side:
      // a box of 2 x 1 x 2 gives a radius of 1.5.
      const float widest = std::max({scale.x, scale.y, scale.z});
      float r = shape.radius * widest;
      if (shape.kind == ColliderShape::Kind::kBox) r = 0.5f * rt::length(shape.size * scale);
      if (shape.kind == ColliderShape::Kind::kCapsule)
        r = std::max(r, 0.5f * shape.height * widest);
      parts.emplace_back(child->transform().transform_point(shape.center), r);
    }
    collect_parts(*child, parts);
  }
}

Sighting sight_of(Object& animal) {
  Sighting s;
  s.animal = &animal;
  const Transform& t = animal.transform();
  if (const Collider* body = body_of(animal)) {
    const ColliderShape shape = body->shape();
    s.aim_points = body_points(t, shape);
    s.radius = smallest_half_width(shape, t.lossy_scale());
  } else {
    // Without a solid collider the only aim point is half a metre above the animal's origin, and
    // the radius keeps its default.
    s.aim_points = {t.position() + Vec3(0, 0.5f, 0)};
  }
  s.centre = s.aim_points.front();
  s.metres_to_goal = metres_to_goal(animal);
  s.on_ground = is_ground_tag(animal.tag());
  collect_parts(animal, s.parts);
  return s;
}

void find_buttons(const Object& o, std::string_view method, const MethodArg& arg,
                  ui::Button*& found) {
  if (found || !o.active_in_hierarchy()) return;
  for (ui::Button* b : o.get_components<ui::Button>()) {
    // The command is compared first, so the touch test runs only for buttons that already match.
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

bool is_target(const Object& o) {
  if (o.is_pending_destroy()) return false;
  // A species tag is enough by itself; only objects without one need a living Health.
  if (is_ground_tag(o.tag()) || o.tag() == kCrowTag) return true;
  return has_live_body(o);
}

bool is_pressable(const Object& element) {
  Vec2 window;
  std::string why;
  if (!element_window_point(element, window, why)) return false;
  const Behaviour* control = control_under(window);
  // Another control found at the centre, even a child of this element, makes the answer false.
  return control && &control->object() == &element;
}

ui::Button* pressable_button(std::string_view method, const MethodArg& arg) {
  ui::Button* found = nullptr;
  for (const ui::Canvas* canvas : ui::UiTree::top_canvases())
    find_buttons(canvas->object(), method, arg, found);
  return found;
}

std::vector<Ref<Object>> find_game() {
  std::vector<Ref<Object>> found;
  for_each_active_object([&found](Object& o) {
    if (is_target(o)) found.emplace_back(&o);
  });
  return found;
}

std::optional<Sighting> sight(const Ref<Object>& target) {
  Object* o = target.get();
  // References may be held over many frames, so the target is tested again before it is measured.
  if (!o || !o->active_in_hierarchy() || !is_target(*o)) return std::nullopt;
  return sight_of(*o);
}

Object* first_in_line(Vec3 eye, Vec3 point) {
  const Vec3 way = point - eye;
  const float length = rt::length(way);
  if (length <= 0) return nullptr;
  // The ray runs half a metre past the point, so a surface at the point or just behind it still
  // counts. The zero length was turned away above because the direction is divided by it.
  const std::optional<RaycastHit> hit = raycast(eye, way / length, length + 0.5f);
  return hit ? hit->object : nullptr;
}

float clearance(const Sighting& s, Vec3 from, Vec3 to) {
  float least = std::numeric_limits<float>::infinity();
  const Vec3 way = to - from;
  const float length2 = dot(way, way);
  for (const auto& [centre, radius] : s.parts) {
    // Finds the nearest place on the segment, held between its ends. From (0,0,0) to (0,0,10) with
    // a part at (1,0,4) of radius 0.3, t is 0.4, the distance 1 and the clearance 0.7.
    const float t = length2 > 0 ? std::clamp(dot(centre - from, way) / length2, 0.0f, 1.0f) : 0;
    least = std::min(least, distance(from + way * t, centre) - radius);
  }
  return least;
}

bool lands_with_margin(const Sighting& s, Vec3 from, Vec3 point, float margin) {
  const Vec3 way = normalize(point - from);
  // A nearly vertical way would make the cross product with up vanish, so right takes its place
  // there.
  const Vec3 side = normalize(cross(std::abs(way.y) < 0.9f ? vec3::up : vec3::right, way));
  const Vec3 up = cross(way, side);
  for (const Vec3 offset : {side, -side, up, -up})
    if (first_in_line(from, point + offset * margin) != s.animal.get()) return false;
  return true;
}

// The pointer returned leads into the sighting's own aim_points, so it must not outlive that
// sighting.
const Vec3* clear_aim_point(const Sighting& s, Vec3 eye, const Vec3* muzzle) {
  for (const Vec3& p : s.aim_points) {
    if (first_in_line(eye, p) != s.animal.get()) continue;
    if (!muzzle) return &p;
    // With a radius of 0.4 the four rays round the point stand 0.2 m off it, and each must meet
    // the animal.
    if (first_in_line(*muzzle, p) == s.animal.get() && clearance(s, eye, p) > kPartMargin &&
        clearance(s, *muzzle, p) > kPartMargin &&
        lands_with_margin(s, *muzzle, p, kBodyMargin * s.radius))
      return &p;
  }
  return nullptr;
}

Camera* player_camera(const Object* player) {
  if (!player || !player->active_in_hierarchy()) return nullptr;
  Camera* camera = player->get_component_in_children<Camera>();
  return camera && camera->is_active_and_enabled() ? camera : nullptr;
}

}  // namespace rt::app
