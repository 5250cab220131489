// The gun templates: each loads with its model, muzzle, moving part, shot sound, flash and decal
// bullet, and shoots when mounted on the player's view.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "projectiles/explosive.h"
#include "projectiles/generic_bullet.h"
#include "projectiles/missile_guidance.h"
#include "runtime/audio/audio_types.h"
#include "runtime/content/content.h"
#include "runtime/physics/rigid_body.h"
#include "runtime/render/decal.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/render/particle_emitter.h"
#include "runtime/render/particle_system.h"
#include "runtime/render/point_light.h"
#include "runtime/render/render_types.h"
#include "tests/fixtures/weapon_fixture.h"
#include "weapons/casing_ejector.h"
#include "weapons/weapon.h"

namespace {

using game::WeaponType;

// One row per bullet-firing gun. The name both picks the template to load and labels the test
// case, so it must be unique and hold only letters, digits and underscores.
struct GunCase {
  const char* name;
  WeaponType type;
  const char* sound;
  bool spins;  // the moving part spins rather than slides
};

void PrintTo(const GunCase& c, std::ostream* out) {
  *out << c.name;
}

// A type does not identify a template: the sniper is expected to carry the Pistol type too, and
// only name and sound tell the two rows apart.
const GunCase kGuns[] = {{"gun_pistol", WeaponType::Pistol, "sounds/shot_pistol.wav", false},
                         {"gun_rifle", WeaponType::Rifle, "sounds/shot_rifle.wav", false},
                         {"gun_sniper", WeaponType::Pistol, "sounds/shot_sniper.wav", false},
                         {"gun_shotgun", WeaponType::Shotgun, "sounds/shot_shotgun.wav", false},
                         {"gun_gatling", WeaponType::GatlingGun, "sounds/shot_gatling.wav", true}};

// WithParamInterface lets one fixture serve both TEST_P and TEST_F. GetParam() has a value only in
// the TEST_P bodies, so the TEST_F ones loop over their own lists.
class GunTemplates : public fixtures::WeaponTest, public ::testing::WithParamInterface<GunCase> {
 protected:
  // Types are registered before a test body loads its first template, because the templates carry
  // renderers, emitters, decals and sounds.
  void SetUp() override {
    WeaponTest::SetUp();
    rt::register_render_types();
    rt::register_audio_types();
  }
  // The count is cast to int so that comparing it with literals such as 0 and 4 does not mix
  // signed and unsigned.
  static int renderers_below(const rt::Object& o) {
    std::vector<rt::MeshRenderer*> found;
    o.get_components_in_children(found, true);
    return static_cast<int>(found.size());
  }
};

// Examines the loaded template itself, with nothing spawned. ASSERT guards what later lines
// dereference or index; EXPECT lets the remaining checks run on.
TEST_P(GunTemplates, LoadWithEveryPartTheGunNeeds) {
  const GunCase c = GetParam();
  rt::Object* templ = rt::load_template(c.name);
  ASSERT_TRUE(templ) << c.name;
  const auto* w = templ->get_component<game::Weapon>();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->weaponType, c.type);
  ASSERT_TRUE(w->BulletSpawnPoint);
  EXPECT_TRUE(w->BulletSpawnPoint->is_descendant_of(*templ));
  ASSERT_TRUE(w->MovableModel);
  EXPECT_TRUE(w->MovableModel->is_descendant_of(*templ));
  EXPECT_NE(w->MovableModel->parent(), templ) << "the part rests on a mount of its own";
  EXPECT_GT(renderers_below(*w->MovableModel), 0);
  // Exactly one of the two settings may be positive. The gatling needs torque above 0 and no slide
  // distance; the other four guns need the reverse.
  EXPECT_EQ(w->sliderTorque > 0, c.spins);
  EXPECT_EQ(w->sliderDis > 0, !c.spins);
  ASSERT_TRUE(w->Gun);
  EXPECT_GE(renderers_below(*w->Gun), 4);
  ASSERT_EQ(w->ShootingSounds.size(), 1u);
  EXPECT_EQ(w->ShootingSounds[0].path(), c.sound);
  EXPECT_GT(w->ShootingSounds[0]->length_s(), 0);
  ASSERT_TRUE(w->MuzzleFlashPrefab);
  EXPECT_TRUE(w->MuzzleFlashPrefab->get_component<rt::ParticleEmitter>());
  ASSERT_TRUE(w->BulletPrefab);
  const auto* bullet = w->BulletPrefab->get_component<game::GenericBullet>();
  ASSERT_TRUE(bullet);
  ASSERT_TRUE(bullet->bulletHoleDecal);
  const rt::Object& hole = *bullet->bulletHoleDecal;
  std::vector<rt::Decal*> marks;
  hole.get_components_in_children(marks, true);
  // With exactly one decal below the hole, marks[0] is the mark. Its up axis is held against the
  // forward of the hole's root, not against its own forward.
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_LT(rt::angle(marks[0]->transform().up(), hole.transform().forward()), 1e-3f)
      << "the hole faces along its forward, which the bullet turns onto the surface normal";
}

TEST_P(GunTemplates, MountedOnTheViewShootsFlashesAndMovesItsPart) {
  const GunCase c = GetParam();
  rt::Object* templ = rt::load_template(c.name);
  ASSERT_TRUE(templ);
  build_gun();  // the player, view and controls; its own gun stays off
  rt::Object* mounted = rt::spawn(*templ, head);
  mounted->transform().set_local_position({0.2f, -0.2f, 0.4f});
  auto* w = mounted->get_component<game::Weapon>();
  using ObjectField = game::Weapon::ObjectRef game::Weapon::*;
  for (ObjectField field : {&game::Weapon::Shoot_Btn1, &game::Weapon::Shoot_btn2,
                            &game::Weapon::ZoomScope, &game::Weapon::croshairParent,
                            &game::Weapon::Blood, &game::Weapon::Head, &game::Weapon::player})
    w->*field = weapon->*field;
  w->croshairs = weapon->croshairs;
  w->sl = weapon->sl;
  rt::Object* rock = target("Rock", "Untagged");
  frames(45);  // the recovery at the start has settled the view
  const rt::Quat part_rotation = w->MovableModel->transform().local_rotation();
  const rt::Vec3 part_position = w->MovableModel->transform().local_position();
  w->Fire();
  int decals = 0;
  for (const auto& child : mounted->children()) {
    if (const auto* b = child->get_component<game::GenericBullet>()) {
      ++decals;
      EXPECT_TRUE(b->target.object == rock);
    }
  }
  EXPECT_GE(decals, 1);
  ASSERT_TRUE(w->flash);
  EXPECT_TRUE(w->flash->get_component<rt::ParticleEmitter>()->is_playing());
  frames(2);
  if (c.spins) {
    EXPECT_GT(rt::angle(w->MovableModel->transform().local_rotation(), part_rotation), 1);
  } else {
    EXPECT_LT(w->MovableModel->transform().local_position().z, part_position.z - 0.005f);
  }
  frames(75);  // 1.5 s: the smoke has cleared
  EXPECT_FALSE(w->flash) << "a flash removes itself";
}

// Runs the particle system in the test's engine while it lives.
struct ParticlesAdvancing {
  explicit ParticlesAdvancing(rt::Engine& e) : engine(e) { engine.add_system(&system); }
  ~ParticlesAdvancing() { engine.remove_system(&system); }
  rt::Engine& engine;
  rt::ParticleSystem system;
};

// A shot lights the scene for an instant, leaves smoke, kicks the model back and up (the muzzle
// and the aim stay put) and, from the guns that eject, throws a casing.
TEST_P(GunTemplates, AShotFlashesSmokesKicksAndEjects) {
  const GunCase c = GetParam();
  rt::Object* templ = rt::load_template(c.name);
  ASSERT_TRUE(templ);
  build_gun();
  ParticlesAdvancing particles(*engine);  // the smoke's bursts are emitted as frames advance
  rt::Object* mounted = rt::spawn(*templ, head);
  auto* w = mounted->get_component<game::Weapon>();
  w->Head = weapon->Head;
  frames(45);
  const rt::Vec3 rest = w->Gun->transform().local_position();
  const rt::Vec3 muzzle = w->BulletSpawnPoint->transform().local_position();
  w->Fire();
  ASSERT_TRUE(w->flash);
  const auto* light = w->flash->get_component<rt::PointLight>();
  ASSERT_TRUE(light);
  EXPECT_GT(light->current_intensity(), 0);
  frames(1);
  EXPECT_LT(w->Gun->transform().local_position().z, rest.z - 0.001f) << "kicked back";
  EXPECT_EQ(w->BulletSpawnPoint->transform().local_position(), muzzle) << "the muzzle stays";
  const auto* port = w->Gun->find_child("EjectionPort");
  const std::string name = c.name;
  const bool ejects = name == "gun_rifle" || name == "gun_gatling" || name == "gun_sniper";
  ASSERT_EQ(port != nullptr, ejects) << "the rifle, gatling and sniper rifle eject casings";
  if (port) {
    const auto* ejector = port->get_component<game::CasingEjector>();
    ASSERT_TRUE(ejector && ejector->casing);
    EXPECT_EQ(ejector->out(), 1) << "one casing a shot";
  }
  frames(6);  // 0.1 s
  EXPECT_EQ(light->current_intensity(), 0) << "the flash's light is out";
  std::vector<rt::ParticleEmitter*> emitters;
  w->flash->get_components_in_children(emitters);
  size_t smoke = 0;
  for (const rt::ParticleEmitter* e : emitters)
    if (!e->additive) smoke += e->particles().size();
  EXPECT_GT(smoke, 0u) << "smoke hangs after the flash";
  frames(15);
  EXPECT_NEAR(w->Gun->transform().local_position().z, rest.z, 1e-4f) << "settled";
}

// The launchers fire one explosive body each; the missile launcher's carries its guidance.
TEST_F(GunTemplates, LaunchersLaunchExplosiveProjectiles) {
  struct Launcher {
    const char* name;
    WeaponType type;
    // The launched object must bear exactly this name in the scene, since that is how it is found
    // after the shot.
    const char* projectile;
    bool guided;
  };
  for (const Launcher& l :
       {Launcher{"gun_grenade", WeaponType::GrenadeLauncher, "ImpactGrenade", false},
        Launcher{"gun_missile", WeaponType::MissileLauncher, "Missile", true}}) {
    rt::Object* templ = rt::load_template(l.name);
    ASSERT_TRUE(templ) << l.name;
    const auto* w = templ->get_component<game::Weapon>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->weaponType, l.type);
    EXPECT_EQ(w->ammoType, game::AmmoType::Projectile);
    ASSERT_TRUE(w->BulletPrefab);
    EXPECT_TRUE(w->BulletPrefab->get_component<game::Explosive>()) << l.name;
    // Checked both ways: the missile must have guidance and the grenade must not.
    EXPECT_EQ(w->BulletPrefab->get_component<game::MissileGuidance>() != nullptr, l.guided);
    EXPECT_TRUE(w->BulletPrefab->get_component<rt::RigidBody>()) << l.name;
    build_gun();
    rt::Object* mounted = rt::spawn(*templ, head);
    auto* gun = mounted->get_component<game::Weapon>();
    gun->Head = weapon->Head;
    gun->player = weapon->player;
    frames(2);
    gun->Fire();
    rt::Object* launched = rt::find(l.projectile);
    ASSERT_TRUE(launched) << l.name;
    // Compares the launched instance, not the prefab, with the Damage of the gun that fired it.
    EXPECT_EQ(launched->get_component<game::Explosive>()->damage, gun->Damage);
    // Both launchers run in one test and build_gun() is called again for the next, so this round's
    // gun, projectile and player are cleared away and a frame is run first.
    rt::destroy(mounted);
    rt::destroy(launched);
    player->set_active(false);
    frames(1);
  }
}

// Every gun marks where each of the player's hands goes, under the model the zoom hides, so the
// hands let go while the scope is up.
TEST_F(GunTemplates, EachGunMarksWhereBothHandsGoOnItsModel) {
  for (const char* name : {"gun_pistol", "gun_rifle", "gun_sniper", "gun_shotgun", "gun_gatling",
                           "gun_grenade", "gun_missile"}) {
    rt::Object* templ = rt::load_template(name);
    ASSERT_TRUE(templ) << name;
    const auto* w = templ->get_component<game::Weapon>();
    ASSERT_TRUE(w && w->Gun) << name;
    EXPECT_TRUE(w->Gun->find_child("SupportGrip")) << name;
    EXPECT_TRUE(w->Gun->find_child("FiringGrip")) << name;
  }
}

// Every part of every gun is drawn from a generated mesh with its normals, and the barrel ends
// at the muzzle: the model's front lies at the muzzle, round the line of the bore, so the flash,
// the shots and the sight line all leave from the barrel's crown.
TEST_F(GunTemplates, EachModelEndsInItsBarrelAtTheMuzzle) {
  for (const char* name : {"gun_pistol", "gun_rifle", "gun_sniper", "gun_shotgun", "gun_gatling",
                           "gun_grenade", "gun_missile"}) {
    SCOPED_TRACE(name);
    rt::Object* templ = rt::load_template(name);
    ASSERT_TRUE(templ);
    const auto* w = templ->get_component<game::Weapon>();
    ASSERT_TRUE(w && w->Gun && w->BulletSpawnPoint);
    const rt::Transform& gun = templ->transform();
    const rt::Vec3 muzzle =
        gun.inverse_transform_point(w->BulletSpawnPoint->transform().position());
    std::vector<rt::MeshRenderer*> parts;
    w->Gun->get_components_in_children(parts, true);
    float front = -1e9f;
    rt::Vec3 crown_min{1e9f}, crown_max{-1e9f};  // the bounds of what lies within 1 cm of the front
    std::vector<rt::Vec3> points;
    for (const rt::MeshRenderer* part : parts) {
      ASSERT_TRUE(part->mesh) << part->object().name() << " is no generated model";
      const rt::MeshData& m = *part->mesh_data();
      EXPECT_EQ(m.normals.size(), m.positions.size()) << part->object().name();
      for (const rt::Vec3& p : m.positions) {
        points.push_back(gun.inverse_transform_point(part->transform().transform_point(p)));
        front = std::max(front, points.back().z);
      }
    }
    for (const rt::Vec3& p : points) {
      if (p.z < front - 0.01f) continue;
      crown_min = glm::min(crown_min, p);
      crown_max = glm::max(crown_max, p);
    }
    EXPECT_NEAR(front, muzzle.z, 0.005f) << "the barrel ends at the muzzle";
    for (int axis = 0; axis < 2; ++axis) {
      EXPECT_LT(crown_min[axis], muzzle[axis]) << "axis " << axis;
      EXPECT_GT(crown_max[axis], muzzle[axis]) << "axis " << axis;
      EXPECT_NEAR((crown_min[axis] + crown_max[axis]) / 2, muzzle[axis], 0.006f)
          << "the crown is round the bore, axis " << axis;
    }
  }
}

// The generated models are wound as the renderer culls: each triangle clockwise seen from
// outside, so cross(b - a, c - a) runs with its corners' normals. Wound the other way, the near
// side of a barrel is culled and the parts inside it show through its far wall.
TEST_F(GunTemplates, EveryGeneratedModelFacesOutwards) {
  std::vector<std::string> paths = {"meshes/guns/glove_left.json", "meshes/guns/glove_right.json"};
  for (const char* name : {"gun_pistol", "gun_rifle", "gun_sniper", "gun_shotgun", "gun_gatling",
                           "gun_grenade", "gun_missile", "brass_casing"}) {
    rt::Object* templ = rt::load_template(name);
    ASSERT_TRUE(templ) << name;
    std::vector<rt::MeshRenderer*> parts;
    templ->get_components_in_children(parts, true);
    for (const rt::MeshRenderer* part : parts)
      if (part->mesh) paths.push_back(part->mesh.path());
  }
  EXPECT_GT(paths.size(), 20u) << "the guns, gloves and casing are drawn from generated models";
  for (const std::string& path : paths) {
    std::string error;
    const auto mesh = rt::AssetRef<rt::MeshData>::load(path, error);
    ASSERT_TRUE(mesh) << error;
    const rt::MeshData& m = *mesh;
    int inward = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
      const uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
      const rt::Vec3 face =
          rt::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
      if (rt::dot(face, m.normals[a] + m.normals[b] + m.normals[c]) < 0) ++inward;
    }
    EXPECT_EQ(inward, 0) << path;
  }
}

TEST_F(GunTemplates, PassTheContentCheck) {
  // The check covers all content, but only lines naming a template with one of these prefixes fail
  // here; "gun_" matches gun_pistol and gun_missile alike.
  for (const std::string& line : rt::check_content()) {
    for (const char* mine : {"gun_", "muzzle_flash", "bullet_decal", "bullet_hole"})
      EXPECT_EQ(line.find(std::string("templates/") + mine), std::string::npos) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(Guns, GunTemplates, ::testing::ValuesIn(kGuns),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
