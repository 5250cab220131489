#include "weapons/weapon.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "animals/agant_move.h"
#include "animals/attacking.h"
#include "animals/thaw.h"
#include "missions/game_manager.h"
#include "missions/options_screen.h"
#include "missions/saved_progress.h"
#include "player/hunter_presence.h"
#include "player/mouse_look.h"
#include "projectiles/bullet_script.h"
#include "projectiles/explosive.h"
#include "projectiles/generic_bullet.h"
#include "projectiles/missile_guidance.h"
#include "runtime/animation/animation.h"
#include "runtime/animation/animator.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/random.h"
#include "runtime/input/input.h"
#include "runtime/physics/physics_world.h"
#include "runtime/prefs/prefs.h"
#include "runtime/render/camera.h"
#include "targets/receivers.h"
#include "weapons/grenade_arc.h"
#include "weapons/wind.h"

namespace game {
namespace {

// Starts the weapon's Noises under its name. Noises ends by calling this, so the routine restarts
// itself through the scheduler rather than by a call that reads as endless recursion.
void start_noises(Weapon& w) {
  w.start_routine(w.Noises(), "Noises");
}

constexpr float kAimRange = 10000;
constexpr float kAimTimeScale = 0.5f;
constexpr float kWoundFade_s = 0.003f;
constexpr int kHeadShotDamage = 1000;
constexpr float kZoomedSensitivity = 0.5f;
constexpr float kUnzoomedSensitivity = 0.8f;
constexpr float kSpreadGrowthPerSecond = 25;
// The named button the on-screen fire button holds (a mouse click on it is a touch as well).
constexpr std::string_view kFireButton = "Fire1";
// The wheel moves the zoom slider: the axis gives 0.1 a notch, and ten notches cross the slider.
constexpr std::string_view kScrollAxis = "Mouse ScrollWheel";
constexpr float kScrollPerNotch = 0.1f;
constexpr float kNotchesAcrossSlider = 10;

// Crow is not in this list, so a crow gets the on-target crosshair and slow motion but not the
// bullet-camera button.
constexpr std::string_view kGroundAnimalTags[] = {"Deer", "Beer", "Lion", "Tiger", "Sheep"};

bool is_ground_animal(const rt::Object& o) {
  return std::any_of(std::begin(kGroundAnimalTags), std::end(kGroundAnimalTags),
                     [&o](std::string_view tag) { return o.compare_tag(tag); });
}

bool is_animal(const rt::Object& o) {
  return is_ground_animal(o) || o.compare_tag("Crow");
}

void set_active(const rt::Ref<rt::Object>& o, bool on) {
  if (o) o->set_active(on);
}

// Entry `i` of a list the scene may have left short.
void set_active_at(const std::vector<rt::Ref<rt::Object>>& list, size_t i, bool on) {
  if (i < list.size()) set_active(list[i], on);
}

bool is_active(const rt::Ref<rt::Object>& o) {
  return o && o->active_self();
}

bool is_active_at(const std::vector<rt::Ref<rt::Object>>& list, size_t i) {
  return i < list.size() && is_active(list[i]);
}

// The wounded walk each species limps into when hit, and the score panel its death asks for.
struct Wound {
  std::string_view tag;
  std::string_view clip;
  // A reference to a GameManager static, so setting it through a const row still changes the
  // game-wide flag.
  bool& flag;
};

}  // namespace

void Weapon::describe(rt::TypeBuilder<Weapon>& t) {
  t.field("weaponType", &Weapon::weaponType)
      .field("ammoType", &Weapon::ammoType)
      .field("BulletPrefab", &Weapon::BulletPrefab)
      .field("BulletSpawnPoint", &Weapon::BulletSpawnPoint)
      .field("MuzzleFlashPrefab", &Weapon::MuzzleFlashPrefab)
      .field("MovableModel", &Weapon::MovableModel)
      .field("Shoot_Btn1", &Weapon::Shoot_Btn1)
      .field("Shoot_btn2", &Weapon::Shoot_btn2)
      .field("ActionCamera", &Weapon::ActionCamera)
      .field("Bullet", &Weapon::Bullet)
      .field("player", &Weapon::player)
      .field("Head", &Weapon::Head)
      .field("Blood", &Weapon::Blood)
      .field("Gun", &Weapon::Gun)
      .field("ZoomScope", &Weapon::ZoomScope)
      .field("Buttons", &Weapon::Buttons)
      .field("croshairParent", &Weapon::croshairParent)
      .field("disperse", &Weapon::disperse)
      .field("errorLimit", &Weapon::errorLimit)
      .field("Damage", &Weapon::Damage)
      .field("Force", &Weapon::Force)
      .field("launchForce", &Weapon::launchForce)
      .field("crosshairTexture", &Weapon::crosshairTexture)
      .field("lockedTexture", &Weapon::lockedTexture)
      .field("reloadOffset", &Weapon::reloadOffset)
      .field("reloadOffsetWorld", &Weapon::reloadOffsetWorld)
      .field("newPos", &Weapon::newPos)
      .field("newDir", &Weapon::newDir)
      .field("newDirCam", &Weapon::newDirCam)
      .field("newPosMovable", &Weapon::newPosMovable)
      .field("recoilSpeed", &Weapon::recoilSpeed)
      .field("initRecoilSpeed", &Weapon::initRecoilSpeed)
      .field("recoilVertical", &Weapon::recoilVertical)
      .field("sliderDis", &Weapon::sliderDis)
      .field("sliderSpeed", &Weapon::sliderSpeed)
      .field("sliderTorque", &Weapon::sliderTorque)
      .field("initSliderSpeed", &Weapon::initSliderSpeed)
      .field("currentTorque", &Weapon::currentTorque)
      .field("refVel", &Weapon::refVel)
      .field("hit", &Weapon::hit)
      .field("bulletsIn1Shot", &Weapon::bulletsIn1Shot)
      .field("flash", &Weapon::flash)
      .field("audioSource", &Weapon::audioSource)
      .field("ShootingSounds", &Weapon::ShootingSounds)
      .field("FireTimeStamp", &Weapon::FireTimeStamp)
      .field("automatic", &Weapon::automatic)
      .field("FireRate", &Weapon::FireRate)
      .field("recoil", &Weapon::recoil)
      .field("zoomable", &Weapon::zoomable)
      .field("initFOV", &Weapon::initFOV)
      .field("lockTarget", &Weapon::lockTarget)
      .field("lockDistance", &Weapon::lockDistance)
      .field("enemyTags", &Weapon::enemyTags)
      .field("target", &Weapon::target)
      .field("lockGuiNoise", &Weapon::lockGuiNoise)
      .field("bulletcounter", &Weapon::bulletcounter)
      .field("targets", &Weapon::targets)
      .field("sl", &Weapon::sl)
      .field("croshairs", &Weapon::croshairs)
      .field("shotHeard", &Weapon::shotHeard)
      .field("zoomLimit", &Weapon::zoomLimit)
      .field("range", &Weapon::range)
      .method("Fire", &Weapon::Fire)
      .method("Fire2", &Weapon::Fire2);
}

// The two static flags outlive a single weapon, so they are cleared here. initFOV has to be read
// before set_up_zoom_upgrade, which computes from it; without a main camera the field keeps its
// value.
void Weapon::on_start() {
  if (rt::has_prefs() && rt::prefs().get_int(progress::kPower) == 1) Damage = 100;
  idel_toWalk = false;
  stoped = false;
  audioSource = object().add_component<rt::AudioSource>();
  if (rt::Camera* cam = rt::main_camera()) initFOV = cam->field_of_view;
  if (weaponType == WeaponType::Rifle || weaponType == WeaponType::GatlingGun) automatic = true;
  set_up_zoom_upgrade();
}

// The slider's far end narrows the view to half of what it does without the upgrade: every
// step of the slider takes that much more off the field of view, so the slider itself is left
// as the scene made it (several guns share it) and its near end stays where it was.
void Weapon::set_up_zoom_upgrade() {
  zoom_stretch_ = 1;
  if (!sl || sl->max_value <= 0 || !rt::has_prefs()) return;
  if (rt::prefs().get_int(progress::kZoom) != 1) return;
  const float narrowest = initFOV - sl->max_value;
  zoom_stretch_ = (initFOV - narrowest / 2) / sl->max_value;
}

// The spread settles when the fire button is let go. Releases are edges of an input frame, which
// a frame sees whatever number of fixed steps it runs (none in some frames of slow motion).
void Weapon::on_frame() {
  if (rt::input::button_up(kFireButton)) disperse = 0;
  zoom_by_wheel();
}

// The mouse wheel is the zoom slider's second control on a desktop (not while paused, when the
// pause screens lie over the slider).
void Weapon::zoom_by_wheel() {
  const float notches = rt::input::axis(kScrollAxis) / kScrollPerNotch;
  if (notches == 0 || !sl || rt::time_scale() == 0) return;
  const float step = (sl->max_value - sl->min_value) / kNotchesAcrossSlider;
  sl->set_value(sl->value + notches * step);
}

void Weapon::on_fixed_step() {
  probe_aim();
  zoom();
  if (lockTarget) LocateTarget();
  if (recoil) RecoilRecovery();
  return_slide();
  spin();
}

void Weapon::probe_aim() {
  const rt::Camera* cam = rt::main_camera();
  if (!cam) return;
  const rt::Ray ray = cam->viewport_point_to_ray({0.5f, 0.5f, 0});
  const std::optional<rt::RaycastHit> cast = rt::raycast(ray.origin, ray.direction, kAimRange);
  hit = rt::RayHit::from(cast);
  if (!cast) return;  // the sky: crosshair, buttons and time scale stay as they are
  rt::Object& aimed_at = animal_or_self(*cast->object);  // a head counts as its animal
  if (is_animal(aimed_at)) {
    aim_at_game(aimed_at);
  } else {
    aim_elsewhere();
  }
}

void Weapon::aim_at_game(const rt::Object& animal) {
  const bool reaches = weaponType != WeaponType::GrenadeLauncher || grenade_reaches(animal);
  set_active_at(croshairs, 0, !reaches);
  set_active_at(croshairs, 1, reaches);
  rt::set_time_scale(kAimTimeScale);
  if (!is_ground_animal(animal) || GameManager::enemcount > 1) return;
  set_active(Shoot_Btn1, false);
  set_active(Shoot_btn2, true);
  if (BulletSpawnPoint) BulletSpawnPoint->transform().look_at(hit.point);
}

// A grenade reaches the animal when it lands on it or within its blast of where the animal stands;
// one that falls short, or flies over, leaves the crosshair as it is off game.
bool Weapon::grenade_reaches(const rt::Object& animal) const {
  const std::optional<rt::RaycastHit> landing = predict_grenade(*this);
  if (!landing) return false;
  if (landing->object && &animal_or_self(*landing->object) == &animal) return true;
  return rt::distance(landing->point, animal.transform().position()) <= grenade_blast_radius(*this);
}

void Weapon::aim_elsewhere() {
  set_active_at(croshairs, 0, true);
  set_active_at(croshairs, 1, false);
  set_active(Shoot_Btn1, true);
  set_active(Shoot_btn2, false);
  rt::set_time_scale(1);
}

void Weapon::zoom() {
  if (!sl) return;
  const float v = sl->value;
  if (v == 1) return;  // exactly 1 keeps whatever the last step set
  const bool zoomed_in = v > 1;
  const bool limited = zoomLimit > 0 && options::gun_limits();
  const float taken = limited ? std::min(v, zoomLimit) : v;
  if (rt::Camera* cam = rt::main_camera()) cam->field_of_view = initFOV - taken * zoom_stretch_;
  set_active(Gun, !zoomed_in);
  set_active(ZoomScope, zoomed_in);
  set_active(croshairParent, !zoomed_in);
  set_look_sensitivity(zoomed_in ? kZoomedSensitivity : kUnzoomedSensitivity);
}

void Weapon::set_look_sensitivity(float s) {
  if (!player) return;
  MouseLook* look = player->get_component<MouseLook>();
  if (!look) return;
  look->sensitivityX = s;
  look->sensitivityY = s;
}

void Weapon::LocateTarget() {
  if (!target && Head) {
    const rt::Transform& view = Head->transform();
    const std::optional<rt::RaycastHit> cast =
        rt::raycast(view.position(), view.forward(), lockDistance);
    hit = rt::RayHit::from(cast);
    if (cast) {
      rt::Object& o = *cast->object;
      const auto tag = std::find(enemyTags.begin(), enemyTags.end(), o.tag());
      if (tag != enemyTags.end()) {
        target = &o;
        rt::debug_log("Target Name: " + o.name());
      }
    }
  }
  if (rt::input::pointer_button_down(1)) target = nullptr;
}

void Weapon::RecoilRecovery() {
  if (!Head) return;
  if (MouseLook* look = Head->get_component<MouseLook>()) {
    recover_kick(*look);
    return;
  }
  const rt::Vec3 rest = root_of(object()).transform().forward();
  if (initRecoilSpeed >= recoilSpeed) return;
  rt::Transform& view = Head->transform();
  newDirCam = view.forward() + rt::Vec3(0, recoilVertical * 0.5f, 0);
  view.set_rotation(rt::look_rotation(rt::lerp(newDirCam, rest, initRecoilSpeed / recoilSpeed)));
  initRecoilSpeed += rt::delta_time();
}

// A view that a look pitches would lose every turn of the recovery to the look's next frame, and
// drawing it onto the root's level forward would throw away the player's aim. So the recovery
// works on the pitch above the aim, which the look adds to its own: each step lifts the view by
// half of recoilVertical and draws it back onto the aim with the weight the recovery has reached,
// as it does on a bare view. It starts with a shot (before any there is no lift to recover) and
// leaves the view on the aim when it ends.
void Weapon::recover_kick(MouseLook& look) {
  if (!kicked_) return;
  if (initRecoilSpeed >= recoilSpeed) {
    look.set_kick(0);
    kicked_ = false;
    return;
  }
  // In the vertical plane of the view: x along the level forward, y up.
  const float aim = look.rotationY * rt::kDeg2Rad;
  const float lifted = aim + look.kick() * rt::kDeg2Rad;
  const float w = rt::clamp(initRecoilSpeed / recoilSpeed, 0, 1);
  const rt::Vec2 kicked{std::cos(lifted), std::sin(lifted) + recoilVertical * 0.5f};
  const rt::Vec2 rest{std::cos(aim), std::sin(aim)};
  const rt::Vec2 view = kicked + (rest - kicked) * w;
  look.set_kick((std::atan2(view.y, view.x) - aim) * rt::kRad2Deg);
  initRecoilSpeed += rt::delta_time();
}

void Weapon::return_slide() {
  if (sliderDis <= 0 || !MovableModel) return;
  rt::Transform& part = MovableModel->transform();
  const rt::Transform* mount = part.parent();
  if (!mount) return;  // the part rests on its parent's origin; without one there is no rest
  if (initSliderSpeed >= sliderSpeed) return;
  reloadOffsetWorld = transform().transform_direction(reloadOffset);
  newPosMovable = part.position() + reloadOffsetWorld;
  part.set_position(rt::lerp(newPosMovable, mount->position(), initSliderSpeed / sliderSpeed));
  initSliderSpeed += rt::delta_time();
}

// The spin eases out over several steps, and refVel must keep its value between them because
// smooth_damp carries its rate of change there.
void Weapon::spin() {
  if (currentTorque <= 0 || !MovableModel) return;
  MovableModel->transform().rotate(rt::vec3::forward, currentTorque, rt::Space::kSelf);
  currentTorque = rt::smooth_damp(currentTorque, 0, refVel, 0.5f, rt::delta_time());
}

// Arms the motion that return_slide and spin play out. Setting the progress back to 0.2 restarts
// the slide even if the last return has not finished.
void Weapon::MovableEffect() {
  if (!MovableModel) return;
  if (sliderDis > 0) {
    initSliderSpeed = 0.2f;
    reloadOffset = rt::Vec3(0, 0, -sliderDis);
    reloadOffsetWorld = transform().transform_direction(reloadOffset);
    newPosMovable = MovableModel->transform().position() + reloadOffsetWorld;
  }
  if (sliderTorque > 0) currentTorque = sliderTorque;
}

void Weapon::Fire() {
  idel_toWalk = true;
  stoped = false;
  bulletcounter -= 1;
  const float now = static_cast<float>(rt::time());
  if (now <= FireTimeStamp) return;
  FireTimeStamp = now + FireRate;
  if (!Head) return;  // the view is where every shot starts
  HunterPresence::hear_shot(Head->transform().position(), shotHeard);
  if (weaponType == WeaponType::Shotgun) disperse = errorLimit;
  const rt::Transform& muzzle = BulletSpawnPoint ? BulletSpawnPoint->transform() : transform();
  const rt::Vec3 launch_position = muzzle.position();
  const rt::Quat launch_rotation = muzzle.rotation();
  if (ammoType == AmmoType::Raycast) {
    fire_rays(launch_position, launch_rotation);
  } else {
    launch_projectile(launch_position, launch_rotation);
  }
  if (MuzzleFlashPrefab)
    flash = spawn_at_muzzle(*MuzzleFlashPrefab, launch_position, launch_rotation);
  MovableEffect();
  if (automatic)
    disperse = rt::clamp(disperse + kSpreadGrowthPerSecond * rt::delta_time(), 0, errorLimit);
  if (recoil) kick_recoil();
  play_shot_sound();
}

void Weapon::fire_rays(rt::Vec3 launch_position, rt::Quat launch_rotation) {
  int volley_hits = 0;
  for (int i = 0; i < bulletsIn1Shot; ++i) {
    const rt::Transform& view = Head->transform();
    const float x = rt::random_float(-disperse, disperse);
    const float y = rt::random_float(-disperse, disperse);
    const float z = rt::random_float(-disperse, disperse);
    const rt::Vec3 direction = view.forward() + rt::Vec3(x, y, z) / 100.0f;
    std::optional<rt::RaycastHit> cast = windblown_ray(view.position(), direction);
    // Beyond the gun's reach the shot falls short: a miss.
    if (cast && range > 0 && cast->distance > range && options::gun_limits()) cast.reset();
    hit = rt::RayHit::from(cast);
    if (cast) {
      resolve_hit(launch_position, launch_rotation, volley_hits);
    } else if (BulletPrefab) {
      spawn_at_muzzle(*BulletPrefab, launch_position, launch_rotation);
    }
  }
}

// Every row whose condition holds applies, in this order.
void Weapon::resolve_hit(rt::Vec3 launch_position, rt::Quat launch_rotation, int& volley_hits) {
  rt::Object& o = *hit.object;
  if (weaponType == WeaponType::Shotgun) {
    if (volley_hits < static_cast<int>(targets.size())) targets[volley_hits] = hit;
    ++volley_hits;
  }
  if (Health* body = o.get_component<Health>()) {
    if (Blood) rt::spawn(*Blood, hit.point, o.transform().rotation());
    body->ReduceHealth(Damage);
  }
  resolve_species(o);
  if (Failed* protected_object = o.get_component<Failed>()) protected_object->ReduceHealth(Damage);
  if (Exp* destructible = o.get_component<Exp>()) destructible->ReduceHealth(Damage);
  if (HeadShot* head = o.get_component<HeadShot>()) {
    if (Blood) rt::spawn(*Blood, hit.point, o.transform().rotation());
    head->ReduceHealth(kHeadShotDamage);
    // The panel of the animal's own species, as a body kill raises it.
    bool* flag = GameManager::species_flag(animal_of(o).tag());
    if (flag && head->HP <= 0) *flag = true;
  }
  if (hit.rigidbody)
    hit.rigidbody->add_force_at_position(transform().forward() * static_cast<float>(Force),
                                         hit.point, rt::ForceMode::kForce);
  if (BulletPrefab && !o.get_component<Health>()) {
    rt::Object* decal = spawn_at_muzzle(*BulletPrefab, launch_position, launch_rotation);
    if (auto* bullet = decal->get_component<GenericBullet>()) bullet->target = hit;
  }
}

// The wounded limp of a hit animal, and its score panel once the hit has killed it.
void Weapon::resolve_species(rt::Object& o) {
  const Wound wounds[] = {{"Deer", "WoundedWalk_4", GameManager::deer},
                          {"Sheep", "WoundedWalk_4", GameManager::shep},
                          {"Tiger", "WoundedWalk_8", GameManager::tigr},
                          {"Lion", "Wounded", GameManager::lion},
                          {"Beer", "WoundedWalk_0", GameManager::beer}};
  for (const Wound& w : wounds) {
    if (!o.compare_tag(w.tag)) continue;
    // The limp starts on each hit, fatal or not, while the flag waits for HP at 0 or below and is
    // not raised here for an object without Health.
    if (auto* anim = o.get_component<rt::Animation>()) anim->cross_fade(w.clip, kWoundFade_s);
    const Health* body = o.get_component<Health>();
    if (body && body->HP <= 0) w.flag = true;
  }
  // A crow's flag goes up on any hit, whatever its HP.
  if (o.compare_tag("Crow")) GameManager::crow = true;
}

// Unlike the copies from spawn_at_muzzle, this one is not made a child of the weapon, so turning
// the gun does not drag it along. Each component is optional.
void Weapon::launch_projectile(rt::Vec3 launch_position, rt::Quat launch_rotation) {
  if (!BulletPrefab) return;
  rt::Object* copy = rt::spawn(*BulletPrefab, launch_position, launch_rotation);
  if (auto* body = copy->get_component<rt::RigidBody>())
    body->add_force(copy->transform().forward() * static_cast<float>(launchForce),
                    rt::ForceMode::kImpulse);
  if (auto* blast = copy->get_component<Explosive>()) {
    blast->damage = Damage;
    blast->force = Force;
  }
  if (auto* guidance = copy->get_component<MissileGuidance>()) {
    guidance->target = target;  // none when nothing is locked
    guidance->owner = &object();
    guidance->enemyTags = enemyTags;
    guidance->lockTarget = lockTarget;
    guidance->lockDistance = lockDistance;
  }
}

rt::Object* Weapon::spawn_at_muzzle(const rt::Object& templ, rt::Vec3 position, rt::Quat rotation) {
  rt::Object* copy = rt::spawn(templ, position, rotation);
  copy->set_parent(&object(), true);
  return copy;
}

void Weapon::kick_recoil() {
  initRecoilSpeed = 0.2f;
  kicked_ = true;
  newDirCam = Head->transform().forward() + rt::Vec3(0, recoilVertical * 0.5f, 0);
}

void Weapon::play_shot_sound() {
  if (audioSource && !ShootingSounds.empty()) audioSource->play_one_shot(ShootingSounds[0]);
}

void Weapon::Fire2() {
  remember_hunt();
  stoped = true;
  idel_toWalk = false;
  set_active_at(croshairs, 0, false);
  set_active_at(croshairs, 1, false);
  if (!BulletSpawnPoint) return;
  const rt::Transform& muzzle = BulletSpawnPoint->transform();
  rt::Object* bullet = Bullet ? rt::spawn(*Bullet, muzzle.position(), muzzle.rotation()) : nullptr;
  set_active(ActionCamera, true);
  set_active(ZoomScope, false);
  set_active(Shoot_btn2, false);
  set_active(Shoot_Btn1, false);
  set_active(player, false);
  agantMove::isstop = true;
  agantMove::strt = true;
  Attacking::isstop = true;
  GameManager::isstop = true;
  // Last, so that a bullet whose first ray already ended its flight gives the hunt back now.
  if (BulletScript* flight = bullet ? bullet->get_component<BulletScript>() : nullptr)
    flight->set_shooter([gun = rt::Ref<Weapon>(this)](bool killed) {
      if (Weapon* shooter = gun.get()) shooter->camera_bullet_ended(killed);
    });
}

// A second camera bullet fired while one flies keeps the state from before the first.
void Weapon::remember_hunt() {
  if (before_shot_) return;
  before_shot_ = HuntBeforeShot{is_active(player),
                                is_active(Shoot_Btn1),
                                is_active(Shoot_btn2),
                                is_active_at(croshairs, 0),
                                is_active_at(croshairs, 1),
                                is_active(ZoomScope),
                                idel_toWalk};
}

void Weapon::camera_bullet_ended(bool killed) {
  if (killed && GameManager::enemcount <= 0) {
    before_shot_.reset();  // the mission clears: the follow camera stays on the kill
    return;
  }
  resume_hunt();
}

void Weapon::resume_hunt() {
  if (!before_shot_) return;
  const HuntBeforeShot was = *before_shot_;
  before_shot_.reset();
  set_active(ActionCamera, false);  // first, so the player's view is the main camera again
  set_active(player, was.player);
  set_active(Shoot_Btn1, was.fire_button);
  set_active(Shoot_btn2, was.camera_shot_button);
  set_active_at(croshairs, 0, was.crosshair);
  set_active_at(croshairs, 1, was.on_target_crosshair);
  set_active(ZoomScope, was.scope);
  idel_toWalk = was.animals_running;
  stoped = false;
  agantMove::isstop = false;
  agantMove::strt = false;
  Attacking::isstop = false;
  GameManager::isstop = false;
  thaw_frozen_animals();
  rt::set_time_scale(1);
}

// One run sets one jitter, then waits a whole number of tenths of a second, possibly none. Without
// a target the last lockGuiNoise stays.
rt::Routine Weapon::Noises() {
  if (target) {
    const int x = rt::random_int(0, 4);
    const int y = rt::random_int(0, 2);
    const int z = rt::random_int(0, 2);
    lockGuiNoise = rt::Vec3(x, y, z);
  }
  co_await rt::wait(rt::random_int(0, 3) * 0.1);
  start_noises(*this);
}

rt::Routine Weapon::activeagain() {
  co_await rt::wait(0.5);
  // Checked after the wait, since the view may have been destroyed in the meantime.
  if (!Head) co_return;
  if (auto* animator = Head->get_component<rt::Animator>())
    animator->cross_fade("walkanimations", 0.003f);
}

}  // namespace game
