#include "targets/carcass.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/engine.h"
#include "runtime/navigation/nav_mesh_agent.h"
#include "runtime/physics/colliders.h"
#include "runtime/physics/physics_world.h"
#include "runtime/render/camera.h"
#include "runtime/render/decal.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/render/skinned_mesh_renderer.h"

namespace game {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kPoolSpreadS = 3.0f;   // the blood spreads for this long after the body lands
constexpr float kDriftS = 0.35f;       // a running animal carries on for this long as it falls
constexpr float kStumbleDegrees = 14;  // a body kill pitches forward on its first stagger
constexpr rt::Color kPoolColour{0.32f, 0.02f, 0.02f, 0.88f};

float smooth(float u) {
  u = std::clamp(u, 0.0f, 1.0f);
  return u * u * (3 - 2 * u);
}

void copy_renderers(const rt::Object& from, rt::Object& to) {
  for (const auto* r : from.get_components<rt::MeshRenderer>()) {
    auto* copy = to.add_component<rt::MeshRenderer>();
    copy->shape = r->shape;
    copy->mesh = r->mesh;
    copy->material = r->material;
  }
  // A skinned coat finds the carcass's own copies of its bones by their names.
  for (const auto* r : from.get_components<rt::SkinnedMeshRenderer>()) {
    auto* copy = to.add_component<rt::SkinnedMeshRenderer>();
    copy->mesh = r->mesh;
    copy->material = r->material;
  }
}

// The meshes of `from` and its active descendants, each in its present local pose.
void copy_meshes(const rt::Object& from, rt::Object& to) {
  copy_renderers(from, to);
  for (const auto& child : from.children()) {
    if (!child->active_self()) continue;
    rt::Object* c = rt::create_object(child->name(), &to);
    const rt::Transform& t = child->transform();
    c->transform().set_local_pose(t.local_position(), t.local_rotation(), t.local_scale());
    copy_meshes(*child, *c);
  }
}

// The first hit straight down from above `animal` that is not the animal itself.
std::optional<rt::RaycastHit> ground_under(const rt::Object& animal) {
  rt::Vec3 from = animal.transform().position() + rt::Vec3(0, 1.5f, 0);
  for (int tries = 0; tries < 4; ++tries) {
    std::optional<rt::RaycastHit> hit = rt::raycast(from, {0, -1, 0}, 500.0f);
    if (!hit) return std::nullopt;
    if (!hit->object || (hit->object != &animal && !hit->object->is_descendant_of(animal)))
      return hit;
    from = hit->point - rt::Vec3(0, 0.01f, 0);
  }
  return std::nullopt;
}

float half_width_of(const rt::Object& animal) {
  const auto* box = animal.get_component<rt::BoxCollider>();
  if (!box) return 0.2f;
  return 0.5f * box->size.x * animal.transform().lossy_scale().x;
}

// Away from the hunter: the side of the animal that faces off from the main camera.
float side_away_from_hunter(const rt::Object& animal) {
  const rt::Camera* cam = rt::main_camera();
  if (!cam) return 1;
  const rt::Vec3 right = animal.transform().transform_direction({1, 0, 0});
  const rt::Vec3 from_hunter = animal.transform().position() - cam->object().transform().position();
  return rt::dot(right, from_hunter) >= 0 ? 1.0f : -1.0f;
}

rt::Object* make_pool(const rt::RaycastHit& ground) {
  rt::Object* pool = rt::create_object("BloodPool");
  pool->transform().set_position(ground.point + ground.normal * 0.02f);
  pool->transform().set_rotation(rt::from_to_rotation({0, 1, 0}, ground.normal));
  auto* mark = pool->add_component<rt::Decal>();
  mark->colour = kPoolColour;
  mark->size = {0.01f, 0.01f};  // it spreads once the body lies
  return pool;
}

}  // namespace

rt::Object* leave_carcass(rt::Object& animal, DeathKind kind) {
  const rt::Transform& t = animal.transform();
  rt::Object* carcass = rt::create_object("Carcass");
  carcass->transform().set_local_pose(t.position(), t.rotation(), t.lossy_scale());
  copy_meshes(animal, *carcass);

  auto* fall = carcass->add_component<CarcassFall>();
  fall->kind = kind;
  fall->start = t.position();
  fall->upright = t.rotation();
  fall->half_width = half_width_of(animal);
  fall->side = side_away_from_hunter(animal);
  if (kind == DeathKind::kBody)
    if (const auto* agent = animal.get_component<rt::NavMeshAgent>())
      fall->drift = agent->velocity() * kDriftS;
  fall->drift.y = 0;
  fall->pool_size_m = std::clamp(fall->half_width * 6, 0.5f, 2.4f);
  const std::optional<rt::RaycastHit> ground = ground_under(animal);
  fall->ground_y = ground ? ground->point.y : t.position().y;
  if (ground) fall->pool = make_pool(*ground);
  return carcass;
}

void CarcassFall::on_frame() {
  elapsed_ += rt::delta_time();
  const float drop_s = std::sqrt(2 * std::max(0.0f, start.y - ground_y) / kGravity);
  const float fall = std::max(fall_s(), drop_s);
  pose_at(std::min(1.0f, elapsed_ / fall));
  spread_pool((elapsed_ - fall) / kPoolSpreadS);
  if (elapsed_ >= fall + kPoolSpreadS) rt::destroy(this);
}

// u in [0, 1]: the stagger (body kills), the roll onto its side and the drop onto the snow.
void CarcassFall::pose_at(float u) {
  const bool body = kind == DeathKind::kBody;
  const float roll_u = body ? std::clamp((u - 0.3f) / 0.7f, 0.0f, 1.0f) : u;
  const float roll = 90 * roll_u * roll_u;  // gathers speed as it goes over
  const float pitch = body ? kStumbleDegrees * std::sin(std::min(u, 0.6f) / 0.6f * 3.14159f) : 0;
  const rt::Vec3 forward = rt::normalized(upright * rt::Vec3(0, 0, 1));
  const rt::Vec3 right = rt::normalized(upright * rt::Vec3(1, 0, 0));
  const rt::Quat turn = rt::angle_axis(-side * roll, forward) * rt::angle_axis(pitch, right);
  rt::Vec3 at = start + drift * smooth(u);
  at.y = start.y + (ground_y - start.y) * u * u + half_width * std::sin(roll * 3.14159f / 180);
  transform().set_position_and_rotation(at, turn * upright);
}

void CarcassFall::spread_pool(float u) {
  if (!pool || u < 0) return;
  if (auto* mark = pool->get_component<rt::Decal>()) {
    const float across = pool_size_m * (0.2f + 0.8f * smooth(u));
    mark->size = {across, across * 0.8f};
  }
}

}  // namespace game
