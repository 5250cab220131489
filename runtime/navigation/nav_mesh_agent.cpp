#include "runtime/navigation/nav_mesh_agent.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/navigation/nav_crowd.h"
#include "runtime/navigation/navigation.h"

namespace rt {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kMovedByCode = 1e-3f;  // metres the object may drift before it counts as moved
constexpr float kArrived = 0.05f;      // metres from the destination that count as there
constexpr float kTurnMinSpeed = 0.1f;  // slower than this, the agent keeps its heading
// Visibility shortcuts are left out: a raycast per agent per frame costs a fifth of the crowd's
// time, and the corners of the corridor are already pulled straight.
constexpr unsigned char kSteering = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE |
                                    DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_TOPO;

Vec3 to_vec(const float* v) {
  return Vec3(v[0], v[1], v[2]);
}

bool is_pending_state(unsigned char state) {
  return state == DT_CROWDAGENT_TARGET_REQUESTING ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// What the crowd needs to know of an agent's fields.
dtCrowdAgentParams crowd_params(const NavMeshAgent& agent, float max_speed, bool avoid) {
  dtCrowdAgentParams params{};
  params.radius = agent.radius;
  params.height = agent.height;
  params.maxAcceleration = agent.acceleration;
  params.maxSpeed = max_speed;
  params.collisionQueryRange = agent.radius * 8;
  params.pathOptimizationRange = agent.radius * 30;
  params.separationWeight = 2;
  params.updateFlags = kSteering;
  if (!avoid) params.updateFlags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
  return params;
}

// The tallest, fastest and briskest agent the crowd takes: far past any animal of the game.
constexpr float kMaxAgentHeight = 20;
constexpr float kMaxAgentSpeed = 100;
constexpr float kMaxAgentAcceleration = 1000;

// Why the crowd cannot take the agent's settings, or empty. Its neighbour grid is sized for a
// radius of at most NavCrowd::kMaxAgentRadius: far past it the crowd's proximity queries cover
// millions of cells and the game hangs.
std::string settings_fault(const NavMeshAgent& a) {
  const auto outside = [](float v, float low, float high) { return !(v >= low && v <= high); };
  const auto text = [](float v) {
    char out[32];
    std::snprintf(out, sizeof out, "%g", static_cast<double>(v));
    return std::string(out);
  };
  if (outside(a.radius, 0.01f, NavCrowd::kMaxAgentRadius))
    return "radius " + text(a.radius) + " is outside 0.01 to " + text(NavCrowd::kMaxAgentRadius) +
           " m, the agents the crowd is set up for";
  if (outside(a.height, 0.01f, kMaxAgentHeight))
    return "height " + text(a.height) + " is outside 0.01 to " + text(kMaxAgentHeight) + " m";
  if (outside(a.speed, 0, kMaxAgentSpeed) || outside(a.acceleration, 0, kMaxAgentAcceleration))
    return "speed and acceleration must lie within 0 to " + text(kMaxAgentSpeed) + " m/s and " +
           text(kMaxAgentAcceleration) + " m/s^2";
  return {};
}

}  // namespace

void NavMeshAgent::describe(TypeBuilder<NavMeshAgent>& t) {
  t.field("speed", &NavMeshAgent::speed)
      .field("angular_speed", &NavMeshAgent::angular_speed)
      .field("acceleration", &NavMeshAgent::acceleration)
      .field("stopping_distance", &NavMeshAgent::stopping_distance)
      .field("auto_braking", &NavMeshAgent::auto_braking)
      .field("radius", &NavMeshAgent::radius)
      .field("height", &NavMeshAgent::height)
      .field("base_offset", &NavMeshAgent::base_offset)
      .field("is_stopped", &NavMeshAgent::is_stopped)
      .check(settings_fault);
}

NavMeshAgent::~NavMeshAgent() {
  if (slot_ >= 0 && Navigation::current()) Navigation::current()->remove_agent(*this);
}

void NavMeshAgent::on_enable() {
  if (Navigation* nav = Navigation::current()) nav->add_agent(*this);
}

void NavMeshAgent::on_disable() {
  if (Navigation* nav = Navigation::current()) nav->remove_agent(*this);
}

NavCrowd* NavMeshAgent::crowd() const {
  Navigation* nav = Navigation::current();
  return nav && crowd_index_ >= 0 ? nav->crowd() : nullptr;
}

Vec3 NavMeshAgent::object_position() const {
  return transform().position();
}

Vec3 NavMeshAgent::feet_position() const {
  return object_position() - Vec3(0, base_offset, 0);
}

bool NavMeshAgent::place(NavCrowd& crowd) {
  written_position_ = object_position();
  if (crowd.active_count() >= crowd.capacity()) {
    log_warning("navigation", object().path() + ": NavMeshAgent left out, the crowd is full (" +
                                  std::to_string(crowd.capacity()) + " agents)");
    return false;
  }
  crowd_index_ = crowd.add(feet_position(), crowd_params(*this, speed, true));
  if (crowd_index_ < 0) {
    if (!warned_off_mesh_)
      log_warning("navigation", object().path() + ": NavMeshAgent is not near the walkable mesh");
    warned_off_mesh_ = true;
    return false;
  }
  warned_off_mesh_ = false;
  request_waiting_ = false;
  const Vec3 target = destination_;
  if (has_destination_ && !crowd.request(crowd_index_, target, destination_))
    has_destination_ = false;
  return true;
}

void NavMeshAgent::leave_crowd(NavCrowd& crowd) {
  if (crowd_index_ >= 0) crowd.remove(crowd_index_);
  crowd_index_ = -1;
}

bool NavMeshAgent::set_destination(Vec3 target) {
  Navigation* nav = Navigation::current();
  if (!nav || slot_ < 0) return false;
  if (!nav->crowd()) {
    // The scene is still loading: ask again once the mesh exists.
    destination_ = target;
    has_destination_ = request_waiting_ = true;
    return true;
  }
  NavCrowd* c = crowd();
  if (!c) return false;
  Vec3 on_mesh;
  if (!c->request(crowd_index_, target, on_mesh)) return false;
  destination_ = on_mesh;
  has_destination_ = true;
  request_waiting_ = false;
  return true;
}

Vec3 NavMeshAgent::destination() const {
  return has_destination_ ? destination_ : feet_position();
}

void NavMeshAgent::reset_path() {
  has_destination_ = request_waiting_ = false;
  if (NavCrowd* c = crowd()) c->reset(crowd_index_);
}

bool NavMeshAgent::path_pending() const {
  if (!has_destination_) return false;
  if (request_waiting_) return true;
  const NavCrowd* c = crowd();
  return c && is_pending_state(c->agent(crowd_index_).targetState);
}

bool NavMeshAgent::has_path() const {
  const NavCrowd* c = crowd();
  return has_destination_ && c && c->agent(crowd_index_).targetState == DT_CROWDAGENT_TARGET_VALID;
}

float NavMeshAgent::remaining_distance() const {
  if (!has_path()) return kInfinity;
  return crowd()->path_distance(crowd_index_);
}

Vec3 NavMeshAgent::velocity() const {
  const NavCrowd* c = crowd();
  return c ? to_vec(c->agent(crowd_index_).vel) : Vec3(0);
}

bool NavMeshAgent::warp(Vec3 position) {
  transform().set_position(position + Vec3(0, base_offset, 0));
  Navigation* nav = Navigation::current();
  NavCrowd* c = nav ? nav->crowd() : nullptr;
  if (!c || slot_ < 0) return false;
  leave_crowd(*c);
  if (!place(*c)) return false;
  transform().set_position(to_vec(c->agent(crowd_index_).npos) + Vec3(0, base_offset, 0));
  written_position_ = object_position();
  return true;
}

float NavMeshAgent::allowed_speed(NavCrowd& c) {
  near_end_ = false;
  if (is_stopped) return 0;
  if (!has_path()) return speed;
  bool to_end = false;
  const float left = c.corner_distance(crowd_index_, to_end);
  if (!to_end) return speed;
  const float margin = std::max(stopping_distance, kArrived);
  near_end_ = left < margin + 2 * radius;
  if (left <= margin) {
    // Arrived: stand still instead of creeping on.
    dtCrowdAgent& a = c.editable(crowd_index_);
    a.vel[0] = a.vel[1] = a.vel[2] = 0;
    return 0;
  }
  if (!auto_braking) return speed;
  return std::min(speed, std::sqrt(2 * std::max(acceleration, 0.1f) * (left - margin)));
}

void NavMeshAgent::follow_moves(NavCrowd& c) {
  if (distance(object_position(), written_position_) <= kMovedByCode) return;
  // Code moved the object (a spawn, a script): the agent follows it there.
  leave_crowd(c);
  place(c);
}

void NavMeshAgent::prepare(NavCrowd& c, bool avoid_others) {
  if (crowd_index_ < 0) return;
  const float max_speed = allowed_speed(c);
  // Avoidance keeps a radius from the mesh's edges, which the bake already keeps: close to the
  // end it would stop the agent short of a destination by a wall, so it is dropped there.
  c.set_params(crowd_index_, crowd_params(*this, max_speed, avoid_others && !near_end_));
}

void NavMeshAgent::apply(NavCrowd& c, float dt, float ahead_s) {
  const dtCrowdAgent& a = c.agent(crowd_index_);
  Transform& t = transform();
  // Face where the agent means to go (its steering), turning about the vertical only.
  const Vec3 heading(a.nvel[0], 0, a.nvel[2]);
  Quat rotation = t.rotation();
  if (length(heading) > kTurnMinSpeed) {
    const Vec3 forward = t.forward();
    const float yaw = std::atan2(forward.x, forward.z) * kRad2Deg;
    const float target = std::atan2(heading.x, heading.z) * kRad2Deg;
    const float turn = clamp(delta_angle(yaw, target), -angular_speed * dt, angular_speed * dt);
    rotation = angle_axis(yaw + turn, vec3::up);  // euler(0, y, 0) without its two idle turns
  }
  const Vec3 walked = to_vec(a.npos) + to_vec(a.vel) * ahead_s;
  t.set_position_and_rotation(walked + Vec3(0, base_offset, 0), rotation);
  written_position_ = t.position();
}

}  // namespace rt
