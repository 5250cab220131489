#pragma once
// The player's gun: the aim probe that slows the game while the crosshair rests on an animal and
// offers the bullet-camera shot for the last target, zoom from the slider, lock-on, recoil and
// its recovery, the slide and spin of the gun's moving part, and the two ways of firing.

#include <optional>
#include <string>
#include <vector>

#include "missions/weapon_statics.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_source.h"
#include "runtime/core/asset.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"
#include "runtime/physics/ray_hit.h"
#include "runtime/render/image.h"
#include "runtime/ui/slider.h"
#include "weapons/weapon_type.h"

namespace game {

class MouseLook;

// The flags idel_toWalk and stoped come from WeaponStatics (missions/weapon_statics.h).
class Weapon : public rt::Behaviour, public WeaponStatics {
 public:
  using ObjectRef = rt::Ref<rt::Object>;

  static constexpr int kVolleyHits = 10;  // entries of `targets`

  WeaponType weaponType = WeaponType::Pistol;
  AmmoType ammoType = AmmoType::Raycast;
  ObjectRef BulletPrefab;       // decal bullet (ray weapons) or projectile; may be empty
  ObjectRef BulletSpawnPoint;   // the muzzle: where shots, flashes and the camera bullet start
  ObjectRef MuzzleFlashPrefab;  // may be empty
  ObjectRef MovableModel;       // the slide that kicks back or the barrel that spins; may be empty
  ObjectRef Shoot_Btn1;         // the ordinary fire button
  ObjectRef Shoot_btn2;         // the bullet-camera fire button
  ObjectRef ActionCamera;       // the follow camera the bullet-camera shot switches on
  ObjectRef Bullet;             // the bullet the bullet-camera shot spawns
  ObjectRef player;             // carries the MouseLook whose sensitivity the zoom sets
  ObjectRef Head;               // the player's view: origin of shots, tilted by recoil
  ObjectRef Blood;              // spawned where a shot hits a receiver
  ObjectRef Gun;                // the gun model, shown when not zoomed
  ObjectRef ZoomScope;          // the scope overlay, shown when zoomed
  ObjectRef Buttons;
  ObjectRef croshairParent;  // the crosshair group, shown when not zoomed
  float disperse = 0;        // current spread of shots
  float errorLimit = 0.5f;   // largest spread
  int Damage = 50;           // hit points per ray hit; 100 with the power upgrade
  int Force = 10;            // push given to a rigid body a ray hits
  int launchForce = 50;      // impulse given to a projectile
  rt::AssetRef<rt::Image> crosshairTexture;
  rt::AssetRef<rt::Image> lockedTexture;
  rt::Vec3 reloadOffset{0};       // slide travel in the weapon's local space
  rt::Vec3 reloadOffsetWorld{0};  // the same in world space
  rt::Vec3 newPos{0};
  rt::Vec3 newDir{0};
  rt::Vec3 newDirCam{0};                 // the view direction raised by recoil
  rt::Vec3 newPosMovable{0};             // the kicked-back position of the moving part
  float recoilSpeed = 1;                 // progress at which a recoil recovery ends
  float initRecoilSpeed = 0.2f;          // progress of the recoil recovery, seconds of game time
  float recoilVertical = 0.1f;           // vertical recoil kick
  float sliderDis = 0.2f;                // slide travel distance
  float sliderSpeed = 1;                 // progress at which a slide return ends
  float sliderTorque = 0;                // spin given to the moving part per shot, degrees per step
  float initSliderSpeed = 0.49f;         // progress of the slide return, seconds of game time
  float currentTorque = 0;               // current spin of the moving part
  float refVel = 0;                      // rate state of the spin's smoothing
  rt::RayHit hit;                        // the latest ray cast of any kind
  int bulletsIn1Shot = 1;                // rays per shot (pellets)
  ObjectRef flash;                       // the latest muzzle flash
  rt::Ref<rt::AudioSource> audioSource;  // added before the first frame
  std::vector<rt::AssetRef<rt::AudioClip>> ShootingSounds;  // entry 0: the shot
  float FireTimeStamp = 0;  // game time after which the next shot may fire
  bool automatic = false;   // spread grows while firing
  float FireRate = 0.05f;   // least time between shots, seconds
  bool recoil = true;
  bool zoomable = false;
  float initFOV = 60;                  // field of view without zoom; read from the main camera
  bool lockTarget = false;             // lock-on on
  float lockDistance = 400;            // range of the lock-on ray
  std::vector<std::string> enemyTags;  // tags lock-on accepts
  ObjectRef target;                    // the locked target
  rt::Vec3 lockGuiNoise{0};            // jitter of the lock marker
  int bulletcounter = 0;               // counts calls of Fire down
  std::vector<rt::RayHit> targets =
      std::vector<rt::RayHit>(kVolleyHits);  // the latest volley's hits
  rt::Ref<rt::ui::Slider> sl;                // the zoom slider
  std::vector<ObjectRef> croshairs;          // 0: normal crosshair; 1: on-target crosshair
  float shotHeard = 150;                     // metres at which wary animals hear a shot of this gun
  // The most the zoom slider takes off the field of view with this gun, degrees: open sights
  // magnify little, a scope a lot. 0, or the "Sights and range" option off: the slider's whole
  // range.
  float zoomLimit = 0;
  // How far a ray gun's bullet carries, metres: game beyond it is out of its reach and the shot
  // falls short (a miss). 0, or the "Sights and range" option off: as far as the ray goes.
  float range = 0;

  static void describe(rt::TypeBuilder<Weapon>& t);
  static rt::Json dump_statics() { return {{"idel_toWalk", idel_toWalk}, {"stoped", stoped}}; }

  void on_start() override;
  void on_frame() override;
  void on_fixed_step() override;

  // One pull of the trigger; the fire button calls it every frame while held and the rate gate
  // decides which calls shoot.
  void Fire();
  // The bullet-camera shot: launches the bullet the follow camera chases and freezes the player,
  // the animals and the controls while it flies.
  void Fire2();
  // The camera bullet's flight is over. Unless its kill cleared the last target, the hunt comes
  // back as it was before the shot (see resume_hunt), so the player can shoot again.
  void camera_bullet_ended(bool killed);
  // Gives the hunt back after a camera shot: the follow camera goes off; the player, the fire
  // buttons, the crosshairs and the scope are as they were before the shot; the stop flags are
  // cleared, the frozen animals move again and time runs at normal speed. Nothing happens when
  // no camera shot is in flight.
  void resume_hunt();

  // Jitters the lock marker while a target is held, then starts itself again. Nothing in the
  // game starts it; an animation or a later screen may.
  rt::Routine Noises();
  // Brings the view's walk animation back half a second after it is started; nothing in the
  // game starts it either.
  rt::Routine activeagain();

 private:
  void set_up_zoom_upgrade();
  void probe_aim();
  void aim_at_game(const rt::Object& animal);
  bool grenade_reaches(const rt::Object& animal) const;
  void aim_elsewhere();
  void zoom();
  void zoom_by_wheel();
  void set_look_sensitivity(float s);
  void LocateTarget();
  void RecoilRecovery();
  void recover_kick(MouseLook& look);
  void return_slide();
  void spin();
  void MovableEffect();

  // Rays of one shot from the view, each resolved against what it hit.
  void fire_rays(rt::Vec3 launch_position, rt::Quat launch_rotation);
  void resolve_hit(rt::Vec3 launch_position, rt::Quat launch_rotation, int& volley_hits);
  void resolve_species(rt::Object& o);
  void launch_projectile(rt::Vec3 launch_position, rt::Quat launch_rotation);
  // A copy of `templ` at the launch point, made a child of the weapon's object.
  rt::Object* spawn_at_muzzle(const rt::Object& templ, rt::Vec3 position, rt::Quat rotation);
  void kick_recoil();
  void play_shot_sound();
  void remember_hunt();

  // Degrees off the field of view per unit of the zoom slider: 1, or more with the zoom upgrade.
  float zoom_stretch_ = 1;
  // A shot has lifted the view of a look, and the recovery has not yet brought it back.
  bool kicked_ = false;

  // What the camera shot hides and stops, as it was the moment before the shot; held from Fire2
  // until the shot's end, so a miss can give the hunt back as it was.
  struct HuntBeforeShot {
    bool player = false;
    bool fire_button = false;
    bool camera_shot_button = false;
    bool crosshair = false;
    bool on_target_crosshair = false;
    bool scope = false;
    bool animals_running = false;  // idel_toWalk
  };
  std::optional<HuntBeforeShot> before_shot_;
};

}  // namespace game
