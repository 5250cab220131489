#include "app/autoplay_hunt.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "animals/idle_walk.h"
#include "missions/game_manager.h"
#include "player/crouch.h"
#include "player/mouse_look.h"
#include "runtime/core/engine.h"
#include "runtime/core/random.h"
#include "runtime/physics/physics_world.h"
#include "runtime/render/camera.h"
#include "runtime/ui/joystick.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/virtual_button.h"
#include "targets/receivers.h"
#include "weapons/weapon.h"
#include "weapons/wind.h"

namespace app {
namespace {

// Farther than these, the view is zoomed in by the share beside them.
constexpr float kFarMetres = 100;
constexpr float kMidMetres = 55;
constexpr float kFarZoom = 0.75f;
constexpr float kMidZoom = 0.45f;
// Zoom in only once the view is this close to the target, so the turn is not learned anew in
// the middle of a long swing.
constexpr float kZoomWhenOffDeg = 4;
// A threat this close to its goal is taken before the target in the sights.
constexpr float kUrgentMetres = 40;
// Seconds a target may stay out of sight before the hunter walks towards it.
constexpr double kWalkAfterHidden_s = 3;
// The largest turn asked in one frame, in degrees: a quick flick of the thumb.
constexpr float kMaxTurnDeg = 25;
// The bullet of the bullet-camera shot slows down in flight and is gone after about 105 m: the
// last target is taken from nearer than this, and the hunter closes in on one farther off.
constexpr float kCameraShotReach = 90;
// Room the bullet's way keeps from the animal's head, which still turns after the tap, and round
// its point on the body (a share of the body's half width).
constexpr float kPartMargin = 0.1f;
constexpr float kBodyMargin = 0.4f;
// Ordinary shots go for the head, which pays double, within this range when it is in clear
// sight; the bullet-camera shot, which flies to the very point the sights rest on, takes it
// wherever it takes the shot.
constexpr float kHeadShotMetres = 45;
// Frames between walks of the whole scene for new game (spawners release it, a quarter of a
// second apart at most); in between the targets already known are followed.
constexpr int kRescanFrames = 15;
// A person whose glass has found nothing in this long walks on for a while and glasses again.
constexpr double kGlassBeforeWalking_s = 10;
constexpr double kWalkOn_s = 6;
// Game farther than this is shot from a crouch.
constexpr float kCrouchMetres = 35;
// A hunter who has stood this long within this much of one spot with game chosen and no shot
// taken steps aside and on for a while.
constexpr double kStoodStuck_s = 8;
constexpr float kMovedMetres = 0.5f;
constexpr double kStepAside_s = 2.5;
// A grazing herd bolts at the first shot: the hunter stalks it, crouched, to within this share
// of the gun's reach before taking it, so the herd is still in reach once it runs.
constexpr float kStalkShare = 0.6f;

template <class T>
T* first_under(const rt::Object* root) {
  if (!root || !root->active_in_hierarchy()) return nullptr;
  std::vector<T*> all;
  root->get_components_in_children(all);
  for (T* c : all)
    if (c->is_active_and_enabled()) return c;
  return nullptr;
}

// The fire button: the held button that fires the gun.
rt::ui::VirtualButton* fire_button(const rt::Object* controls) {
  if (!controls || !controls->active_in_hierarchy()) return nullptr;
  std::vector<rt::ui::VirtualButton*> all;
  controls->get_components_in_children(all);
  for (rt::ui::VirtualButton* b : all)
    if (b->is_active_and_enabled() && b->on_held.method == "Fire") return b;
  return nullptr;
}

// The held button that holds the named button `name` ("Crouch").
rt::ui::VirtualButton* named_button(const rt::Object* controls, std::string_view name) {
  if (!controls || !controls->active_in_hierarchy()) return nullptr;
  std::vector<rt::ui::VirtualButton*> all;
  controls->get_components_in_children(all);
  for (rt::ui::VirtualButton* b : all)
    if (b->is_active_and_enabled() && b->button_name == name) return b;
  return nullptr;
}

// The bullet-camera button, when the game shows it.
rt::ui::Button* camera_shot_button(const rt::Object* controls) {
  if (!controls || !controls->active_in_hierarchy()) return nullptr;
  std::vector<rt::ui::Button*> all;
  controls->get_components_in_children(all);
  for (rt::ui::Button* b : all)
    if (b->is_active_and_enabled() && b->on_click.method == "Fire2" && is_pressable(b->object()))
      return b;
  return nullptr;
}

// A shot's recoil lifts the view for 0.8 s. The hunter waits for it to settle, as a player
// does: it neither shoots over the game nor learns the look pad's turn from a lift it did not
// make (the move before the shot is learned once the view is back on its aim).
bool recoiling(const rt::Camera& view) {
  const auto* look = view.object().get_component<game::MouseLook>();
  return look && look->kick() != 0;
}

float angle_between(rt::Vec3 a, rt::Vec3 b) {
  const float c = dot(normalize(a), normalize(b));
  return std::acos(std::clamp(c, -1.0f, 1.0f)) * rt::kRad2Deg;
}

// The order in which game is taken: threats by the metres they have left, then the rest by how
// far the view must turn to them (and a little by distance).
float priority(const Sighting& s, rt::Vec3 eye, rt::Vec3 forward) {
  if (std::isfinite(s.metres_to_goal)) return -1000 + std::max(s.metres_to_goal, -999.0f);
  return angle_between(forward, s.centre - eye) + 0.05f * distance(eye, s.centre);
}

}  // namespace

Hunter::Hunter(const rt::Object* player, const rt::Object* controls, HumanLimits limits)
    : player_(const_cast<rt::Object*>(player)),
      controls_(const_cast<rt::Object*>(controls)),
      lookout_(player, controls),
      limits_(limits) {}

void LineUp::update(bool resting, double clock_s, double grace_s) {
  if (resting) {
    if (since < 0 || (slipped_at >= 0 && clock_s - slipped_at > grace_s)) since = clock_s;
    slipped_at = -1;
    return;
  }
  if (since < 0) return;
  if (slipped_at < 0) slipped_at = clock_s;
  if (clock_s - slipped_at > grace_s) {
    since = -1;
    slipped_at = -1;
  }
}

bool Hunter::reacted(double clock_s) const {
  return !limits_.on || clock_s - target_since_ >= limits_.reaction_s;
}

float sway_reach(const HumanLimits& limits, double held_s, bool crouched, float snap_deg,
                 double since_on_s) {
  const float settled = static_cast<float>(std::clamp(held_s / limits.settle_s, 0.0, 1.0));
  const float steady = 1 - (1 - limits.steady_share) * settled;
  const float posture = crouched ? limits.crouch_share : 1.0f;
  // A quick turn onto the target leaves the hand unsteady until it has been there a moment.
  const float snap = limits.snap_deg * std::clamp(snap_deg / 30, 0.0f, 1.0f);
  const double since = std::max(0.0, since_on_s);
  const float unsteady = static_cast<float>(std::max(0.0, 1 - since / limits.snap_settle_s));
  return limits.sway_deg * steady * posture + snap * unsteady;
}

float Hunter::sway_size(double clock_s) const {
  const double held = clock_s - std::max(still_since_, target_since_);
  const double since_on = on_target_at_ < 0 ? -1 : clock_s - on_target_at_;
  return sway_reach(limits_, held, crouching(), snap_turn_, since_on);
}

ViewAngles Hunter::sway(const rt::Transform& view, double clock_s) {
  if (!limits_.on) return {0, 0};
  if (sway_drawn_ < 0 || clock_s - sway_drawn_ >= limits_.redraw_s) {
    // The hand drifts from where it is to a new point anywhere within its reach.
    sway_from_ = sway_to_;
    const float a = rt::random_float(0, 2 * rt::kPi);
    const float r = std::sqrt(rt::random_float(0, 1));
    sway_to_ = {r * std::cos(a), r * std::sin(a)};
    sway_drawn_ = clock_s;
  }
  const float t = static_cast<float>(std::min(1.0, (clock_s - sway_drawn_) / limits_.redraw_s));
  const float eased = t * t * (3 - 2 * t);
  const auto* camera = view.object().get_component<rt::Camera>();
  const float fov = camera ? camera->field_of_view : 60;
  const float size = sway_size(clock_s) * (fov / 60);
  return {(sway_from_.yaw + (sway_to_.yaw - sway_from_.yaw) * eased) * size,
          (sway_from_.pitch + (sway_to_.pitch - sway_from_.pitch) * eased) * size};
}

bool Hunter::automatic_gun() const {
  const game::Weapon* gun = first_under<game::Weapon>(player_.get());
  return gun && gun->automatic;
}

float Hunter::gun_reach() const {
  const game::Weapon* gun = first_under<game::Weapon>(player_.get());
  if (!gun || gun->range <= 0 || gun->ammoType != game::AmmoType::Raycast)
    return std::numeric_limits<float>::infinity();
  return gun->range;
}

bool Hunter::grazing_herd(const Sighting& s) const {
  return !game::Weapon::idel_toWalk && s.animal && s.animal->get_component<game::Idle_Walk>();
}

bool Hunter::crouching() const {
  const game::Crouch* c = player_ ? player_->get_component<game::Crouch>() : nullptr;
  return c && c->crouching;
}

void Hunter::crouch(bool down, double clock_s) {
  if (crouch_.is_down()) {
    crouch_.lift();
    crouch_tapped_ = clock_s;
    return;
  }
  // A tap, then time for the hunter to go down or up before the next.
  constexpr double kCrouchTapGap_s = 0.5;
  if (crouching() == down || (crouch_tapped_ >= 0 && clock_s - crouch_tapped_ < kCrouchTapGap_s))
    return;
  if (!player_ || !player_->get_component<game::Crouch>()) return;
  const rt::ui::VirtualButton* button = named_button(controls_.get(), "Crouch");
  rt::Vec2 window;
  std::string why;
  if (button && element_window_point(button->object(), window, why)) crouch_.press(window);
}

void Hunter::pull_trigger(bool ready, double clock_s) {
  // One tap: down for a frame, then up until the next; an automatic gun's trigger stays down
  // for the burst (hold_burst).
  if (trigger_.is_down() || !ready || (last_tap_ >= 0 && clock_s - last_tap_ < limits_.tap_gap_s)) {
    fire(false);
    return;
  }
  fire(true);
  last_tap_ = clock_s;
  line_up_ = {};  // the recoil lifts the sights: the next shot is lined up afresh
  if (automatic_gun()) burst_until_ = clock_s + limits_.burst_s;
}

// The sights ride up with the recoil while the trigger is held: the burst ends early once they
// are off the game, as a person lets go.
void Hunter::hold_burst(const rt::Transform& view) {
  const std::optional<rt::RaycastHit> hit = game::windblown_ray(view.position(), view.forward());
  const bool on_game = hit && is_target_or_head(*hit->object);
  fire(on_game);
  if (!on_game) burst_until_ = -1;
}

void Hunter::let_go() {
  look_.let_go();
  zoom_.let_go();
  trigger_.lift();
  shot_.lift();
  stick_.lift();
  crouch_.lift();
  burst_until_ = -1;
}

int Hunter::gain_set() const {
  const rt::ui::Slider* slider = first_under<rt::ui::Slider>(controls_.get());
  return slider && slider->value > 1 ? 1 : 0;
}

Hunter::Choice Hunter::choose(const std::vector<Sighting>& game, rt::Vec3 eye, rt::Vec3 forward,
                              const rt::Vec3* muzzle) {
  std::vector<const Sighting*> order;
  for (const Sighting& s : game)
    order.push_back(&s);
  std::stable_sort(order.begin(), order.end(), [&](const Sighting* a, const Sighting* b) {
    return priority(*a, eye, forward) < priority(*b, eye, forward);
  });
  if (order.empty()) return {};
  // Stay on the animal in the sights unless a threat is about to strike.
  const bool urgent = order.front()->metres_to_goal < kUrgentMetres;
  for (const Sighting* s : order) {
    if (s->animal != target_ || (urgent && s != order.front())) continue;
    if (const rt::Vec3* aim = aim_point(*s, eye, s->on_ground ? muzzle : nullptr)) return {s, aim};
  }
  for (const Sighting* s : order)
    if (const rt::Vec3* aim = aim_point(*s, eye, s->on_ground ? muzzle : nullptr)) return {s, aim};
  return {order.front(), nullptr};
}

const rt::Vec3* Hunter::aim_point(const Sighting& s, rt::Vec3 eye, const rt::Vec3* muzzle) const {
  const float head_reach = muzzle ? kCameraShotReach : kHeadShotMetres;
  if (const rt::Vec3* head = clear_head_point(s, eye, head_reach, muzzle)) return head;
  return clear_aim_point(s, eye, muzzle);
}

rt::Vec3 Hunter::lead(const Sighting& s, rt::Vec3 point) {
  const double now = rt::time();
  if (s.animal != target_) {
    target_ = s.animal;
    target_since_ = last_clock_;
    velocity_ = rt::Vec3(0);
    snap_turn_ = -1;  // measured by the first aim at it
    on_target_at_ = -1;
  } else if (now > last_time_) {
    velocity_ = (s.centre - last_centre_) / static_cast<float>(now - last_time_);
  }
  last_centre_ = s.centre;
  last_time_ = now;
  // Half a frame: the game moves some animals before the shot and some after it.
  return point + velocity_ * (0.5f * rt::delta_time());
}

bool Hunter::take_camera_shot(const rt::Transform& view) {
  const rt::ui::Button* button = camera_shot_button(controls_.get());
  if (!button || !reacted(last_clock_)) return false;
  // Only at game the bullet reaches from the muzzle: a far one is left until it is nearer.
  const std::optional<rt::RaycastHit> sights = rt::raycast(view.position(), view.forward());
  if (!sights || !is_target_or_head(*sights->object) || sights->distance > kCameraShotReach)
    return false;
  const std::optional<rt::Vec3> barrel = muzzle();
  if (barrel && first_in_line(*barrel, sights->point) != sights->object) return false;
  const std::optional<Sighting> game = sight(&game::animal_or_self(*sights->object));
  if (barrel && game && !camera_shot_lands(*game, *sights->object, *barrel, sights->point))
    return false;
  trigger_.lift();
  look_.let_go();
  stick_.lift();
  rt::Vec2 window;
  std::string why;
  if (!element_window_point(button->object(), window, why)) return false;
  shot_.press(window);
  return true;
}

// A head is small and the bullet flies to the point itself: the way there must meet the head
// with room round the point. A body must leave room from the head, which still turns after the
// tap, and round the point.
bool Hunter::camera_shot_lands(const Sighting& s, const rt::Object& struck, rt::Vec3 barrel,
                               rt::Vec3 point) {
  if (s.head && &struck == s.head.get())
    return lands_on_with_margin(struck, barrel, point, kBodyMargin * s.head_radius);
  return clearance(s, barrel, point) >= kPartMargin &&
         lands_with_margin(s, barrel, point, kBodyMargin * s.radius);
}

std::vector<Sighting> Hunter::look_around() {
  if (--rescan_in_ <= 0) {
    known_ = find_game();
    rescan_in_ = kRescanFrames;
  }
  std::vector<Sighting> seen;
  for (const rt::Ref<rt::Object>& t : known_)
    if (std::optional<Sighting> s = sight(t)) seen.push_back(std::move(*s));
  return seen;
}

std::optional<rt::Vec3> Hunter::muzzle() const {
  const game::Weapon* gun = first_under<game::Weapon>(player_.get());
  if (!gun || !gun->BulletSpawnPoint) return std::nullopt;
  return gun->BulletSpawnPoint->transform().position();
}

void Hunter::zoom_for(float metres, float off_deg) {
  rt::ui::Slider* slider = first_under<rt::ui::Slider>(controls_.get());
  if (!slider) return;
  const float share = metres > kFarMetres ? kFarZoom : metres > kMidMetres ? kMidZoom : 0;
  if (share > 0 && off_deg > kZoomWhenOffDeg) return;
  zoom_.slide_to(*slider, share);
}

void Hunter::fire(bool on) {
  if (!on) {
    trigger_.lift();
    return;
  }
  if (trigger_.is_down()) return;
  const rt::ui::VirtualButton* button = fire_button(controls_.get());
  rt::Vec2 window;
  std::string why;
  if (button && element_window_point(button->object(), window, why)) trigger_.press(window);
}

void Hunter::walk(bool on, rt::Vec2 way) {
  if (!on) {
    stick_.lift();
    return;
  }
  still_since_ = last_clock_;
  const rt::ui::Joystick* stick = first_under<rt::ui::Joystick>(controls_.get());
  rt::Vec2 centre;
  std::string why;
  if (!stick || !element_window_point(stick->object(), centre, why)) return;
  if (!stick_.is_down()) {
    stick_.press(centre);  // pushed forward from the next frame on
    return;
  }
  // Forward: the thumb towards the top of the stick's range (window points run downwards).
  const float reach = stick->movement_range * rt::ui::frame_of(stick->object()).canvas_scale;
  stick_.move_to(centre + rt::Vec2(way.x, -way.y) * reach);
}

void Hunter::act(double clock_s) {
  last_clock_ = clock_s;
  if (shot_.is_down()) {
    shot_.lift();  // the second frame of the camera-shot tap
    return;
  }
  const rt::Camera* camera = player_camera(player_.get());
  if (!camera) {  // the bullet camera flies, or the mission is over
    if (off_since_ < 0) off_since_ = clock_s;
    let_go();
    return;
  }
  off_since_ = -1;
  if (clock_s < burst_until_) {
    hold_burst(camera->transform());
    return;
  }
  if (recoiling(*camera)) {
    trigger_.lift();
    return;
  }
  if (take_camera_shot(camera->transform())) return;
  hunt(camera->transform(), clock_s);
}

void Hunter::hunt(const rt::Transform& view, double clock_s) {
  const rt::Vec3 eye = view.position();
  std::vector<Sighting> game = look_around();
  if (limits_.on) {
    std::vector<Sighting> known = lookout_.known(game, view, clock_s);
    if (search(view, game, known.empty(), clock_s)) {
      stood_since_ = -1;
      return;
    }
    game = std::move(known);
  }
  // The last target on the ground falls to the bullet-camera shot, which flies from the muzzle:
  // it is in sight only when the muzzle sees it too.
  const bool last = game::GameManager::enemcount <= 1;
  const std::optional<rt::Vec3> barrel = last ? muzzle() : std::nullopt;
  const Choice choice = choose(game, eye, view.forward(), barrel ? &*barrel : nullptr);
  if (!choice.sighting) {  // nothing in the valley yet: wait for what comes
    fire(false);
    walk(false);
    stood_since_ = -1;
    return;
  }
  if (choice.aim) hidden_since_ = -1;
  if (!choice.aim && hidden_since_ < 0) hidden_since_ = clock_s;
  const bool hidden_long = !choice.aim && clock_s - hidden_since_ > kWalkAfterHidden_s;
  const rt::Vec3 point = lead(*choice.sighting, choice.aim ? *choice.aim : choice.sighting->centre);
  // The last target falls to the camera shot, the rest to the gun: beyond either's reach the
  // hunter walks closer.
  float reach = last && choice.sighting->on_ground ? kCameraShotReach : 0.95f * gun_reach();
  const bool stalking = grazing_herd(*choice.sighting);
  if (stalking) reach = std::min(reach, kStalkShare * gun_reach());
  const bool out_of_reach = distance(eye, point) > reach;
  if (limits_.on && step_aside(view, point, clock_s)) return;
  const bool walking = out_of_reach || hidden_long;
  walk(walking);
  // A person goes down on one knee for a far shot, and stands to walk on.
  // A stalk is made crouched all the way, walking and shooting.
  const bool far_shot =
      limits_.on && !walking && choice.aim && distance(eye, point) > kCrouchMetres;
  crouch(stalking || far_shot, clock_s);
  aim(view, point, choice.aim && !out_of_reach, clock_s);
}

bool Hunter::step_aside(const rt::Transform& view, rt::Vec3 target, double clock_s) {
  const rt::Vec3 here = player_->transform().position();
  if (stood_since_ < 0 || distance(here, stood_at_) > kMovedMetres || last_tap_ > stood_since_) {
    stood_at_ = here;
    stood_since_ = clock_s;
  }
  if (clock_s >= step_until_) {
    if (clock_s - stood_since_ < kStoodStuck_s) return false;
    step_until_ = clock_s + kStepAside_s;
    step_way_ = -step_way_;
  }
  fire(false);
  walk(true, rt::Vec2(step_way_, 1) * 0.7071f);
  aim(view, target, false, clock_s);
  return true;
}

bool Hunter::search(const rt::Transform& view, const std::vector<Sighting>& all, bool nothing_known,
                    double clock_s) {
  if (!nothing_known) {
    walk_on_until_ = -1;
    sweep_way_ = 0;
    if (!lookout_.want_glasses(false, clock_s)) return false;
    fire(false);
    walk(false);
    return true;
  }
  fire(false);
  if (clock_s < walk_on_until_) {
    lookout_.want_glasses(false, clock_s);
    crouch(false, clock_s);
    walk_towards(view, walk_to_);
    return true;
  }
  walk(false);
  if (lookout_.want_glasses(true, clock_s)) return true;
  const rt::Vec3 eye = view.position();
  const Sighting* nearest = nullptr;
  for (const Sighting& s : all)
    if (!nearest || angle_between(view.forward(), s.centre - eye) <
                        angle_between(view.forward(), nearest->centre - eye))
      nearest = &s;
  if (!nearest) return true;  // nothing in the valley yet: hold the glasses up and wait
  if (lookout_.glassed_for(clock_s) > kGlassBeforeWalking_s) {
    lookout_.glass_over();
    walk_to_ = nearest->centre;
    walk_on_until_ = clock_s + kWalkOn_s;
    sweep_way_ = 0;
    return true;
  }
  sweep(view, nearest->centre);
  return true;
}

// The binoculars pan at a person's pace, on round past the game's way once they have set off
// towards it (a person does not stop where they cannot yet see anything), the land's slope
// guiding the pitch.
void Hunter::sweep(const rt::Transform& view, rt::Vec3 towards) {
  const ViewAngles now = angles_of(view.forward());
  const ViewAngles to = angles_of(towards - view.position());
  if (sweep_way_ == 0) sweep_way_ = turn_between(now, to).yaw < 0 ? -1 : 1;
  const float yaw = sweep_way_ * Lookout::kSweepDegPerS * rt::unscaled_delta_time();
  const ViewAngles meant = turn_between(now, {now.yaw + yaw, to.pitch});
  look_.turn(view, meant, gain_set(), kMaxTurnDeg);
}

void Hunter::walk_towards(const rt::Transform& view, rt::Vec3 place) {
  const ViewAngles now = angles_of(view.forward());
  const ViewAngles to = angles_of(place - view.position());
  const ViewAngles meant = turn_between(now, {to.yaw, now.pitch});
  const float max_turn = std::min(kMaxTurnDeg, limits_.turn_deg_per_s * rt::unscaled_delta_time());
  look_.turn(view, meant, gain_set(), max_turn);
  walk(std::abs(meant.yaw) < 30);
}

void Hunter::aim(const rt::Transform& view, rt::Vec3 target, bool may_fire, double clock_s) {
  const rt::Vec3 eye = view.position();
  // Into the wind by as much as it will carry the bullet at that distance, as the readout says.
  const game::Wind* wind = game::Wind::current();
  const rt::Vec3 point = wind ? target - wind->drift(target - eye, distance(eye, target)) : target;
  const ViewAngles now = angles_of(view.forward());
  const ViewAngles meant = turn_between(now, angles_of(point - eye));
  const float off_deg = std::max(std::abs(meant.yaw), std::abs(meant.pitch));
  if (snap_turn_ < 0) snap_turn_ = off_deg;
  if (on_target_at_ < 0 && off_deg < 1) on_target_at_ = clock_s;
  const ViewAngles shake = sway(view, clock_s);
  const ViewAngles wanted{meant.yaw + shake.yaw, meant.pitch + shake.pitch};
  zoom_for(distance(eye, point), off_deg);
  const float max_turn =
      limits_.on ? std::min(kMaxTurnDeg, limits_.turn_deg_per_s * rt::unscaled_delta_time())
                 : kMaxTurnDeg;
  const LookControl::Turn turn = look_.turn(view, wanted, gain_set(), max_turn);
  if (!limits_.on) {
    // The shot goes where the view looks after this frame's turn: fire when that is a body or a
    // head.
    const rt::Vec3 after =
        direction_of({now.yaw + turn.expected.yaw, now.pitch + turn.expected.pitch});
    const std::optional<rt::RaycastHit> hit = game::windblown_ray(eye, after);
    fire(may_fire && turn.exact && hit && is_target_or_head(*hit->object));
    return;
  }
  // A person fires once the view has come to rest where they mean it and they have seen the
  // target there; the sway takes the shot where it takes it.
  const bool settled = std::abs(wanted.yaw - turn.expected.yaw) < 0.05f &&
                       std::abs(wanted.pitch - turn.expected.pitch) < 0.05f;
  const std::optional<rt::RaycastHit> meant_hit =
      game::windblown_ray(eye, direction_of({now.yaw + meant.yaw, now.pitch + meant.pitch}));
  // A person lines a shot up before taking it, the longer the farther the game: the sights
  // rest on the target (a moment's slip off a small one does not start it again).
  const bool resting = may_fire && turn.exact && settled;
  line_up_.update(resting, clock_s, limits_.slip_grace_s);
  const double line_up = limits_.line_up_s + limits_.line_up_per_100m * distance(eye, point) / 100;
  const bool lined_up = resting && line_up_.held_s(clock_s) >= line_up && meant_hit &&
                        is_target_or_head(*meant_hit->object);
  pull_trigger(lined_up && reacted(clock_s), clock_s);
}

}  // namespace app
