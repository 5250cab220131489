// The grenade launcher's sight: the landing mark's arc comes down where a launched grenade does,
// and its crosshair turns red only on an animal the grenade reaches. The sights the mission scenes
// give each gun when zoomed in.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include <functional>

#include "projectiles/explosive.h"
#include "runtime/core/fields.h"
#include "runtime/physics/colliders.h"
#include "runtime/physics/rigid_body.h"
#include "tests/fixtures/weapon_fixture.h"
#include "weapons/grenade_arc.h"

namespace {

using game::WeaponType;

// Launches real grenades under gravity and checks that they burst where predict_grenade, given the
// same weapon, said they would, then reads the mission scenes' JSON to check each gun's overlay
// image and pose. The fixture lays flat ground and builds a grenade template and a launcher; a
// test calls raise() first, because that also starts the gun, then predicts, then steps frames.
// The MissionSights tests use no fixture and open content by relative path, so they have to run
// from the directory that holds content.
class GrenadeSight : public fixtures::WeaponTest {
 protected:
  void SetUp() override {
    WeaponTest::SetUp();
    physics->set_gravity({0, -9.81f, 0});
    ground = make("Ground");
    // The box is 1 m thick, so a centre at -0.5 puts its top face at y = 0.
    ground->transform().set_position({0, -0.5f, 0});
    ground->add_component<rt::BoxCollider>()->size = rt::Vec3(400, 1, 400);
    grenade = templ("Grenade");
    auto* body = grenade->add_component<rt::RigidBody>();
    body->mass = 1;
    body->drag = 0.05f;
    grenade->add_component<rt::SphereCollider>()->radius = 0.07f;
    auto* blast = grenade->add_component<game::Explosive>();
    blast->detonation = game::Detonation::CollisionBased;
    blast->lifeTime = 8;
    blast->blastRadius = 6;
    blast->Effect = templ("Explosion");
    build_gun(WeaponType::GrenadeLauncher);
    weapon->ammoType = game::AmmoType::Projectile;
    weapon->BulletPrefab = grenade;
    weapon->launchForce = 18;
  }
  // The launcher raised by `pitch_deg` above the level view.
  void raise(float pitch_deg) {
    // A positive turn about x tips +z downwards, so the pitch is negated to lift the barrel.
    gun->transform().set_local_rotation(rt::euler(-pitch_deg, 0, 0));
    start_gun();
  }
  // Finds the burst by the name given to the Effect template, or returns null. Only active objects
  // are visited, so the template itself must be inactive or the wait for a burst would end before
  // the shot.
  rt::Object* explosion() {
    rt::Object* found = nullptr;
    rt::for_each_active_object([&](rt::Object& o) {
      if (o.name() == "Explosion") found = &o;
    });
    return found;
  }

  rt::Object* ground = nullptr;
  rt::Object* grenade = nullptr;
};

TEST_F(GrenadeSight, TheMarkIsWhereTheGrenadeLands) {
  for (float pitch : {5.0f, 20.0f, 40.0f}) {
    SCOPED_TRACE(pitch);
    raise(pitch);
    const auto landing = game::predict_grenade(*weapon);
    ASSERT_TRUE(landing);
    EXPECT_EQ(landing->object, ground);
    weapon->FireTimeStamp = 0;
    weapon->Fire();
    // Stops at the first frame with a burst; a grenade that never bursts runs out the 400 frames
    // and fails the assertion below.
    for (int i = 0; i < 400 && !explosion(); ++i)
      frames(1);
    rt::Object* blast = explosion();
    ASSERT_TRUE(blast);
    EXPECT_LT(rt::distance(blast->transform().position(), landing->point), 1.0f)
        << "lands " << rt::distance(muzzle->transform().position(), landing->point) << " m out";
    // The old burst has to be gone before the next pitch, or explosion() would find it at once and
    // compare it with the new landing point.
    rt::destroy(blast);
    frames(1);
  }
}

TEST_F(GrenadeSight, TheCrosshairTurnsRedOnlyOnAnAnimalTheGrenadeReaches) {
  raise(20);
  const auto landing = game::predict_grenade(*weapon);
  ASSERT_TRUE(landing);
  const float reach = rt::distance(head->transform().position(), landing->point);
  struct Case {
    float distance;
    bool red;
  };
  for (const Case c : {Case{reach, true}, Case{reach + 40, false}}) {
    SCOPED_TRACE(c.distance);
    rt::Object* deer = target("Deer", "Deer", c.distance);
    // Eye height keeps the deer on the level line of sight at both distances, so the aim meets it
    // either way and only the grenade's reach differs.
    deer->transform().set_position({0, fixtures::WeaponTest::kEyeHeight, c.distance});
    // The deer was moved after its creation, so physics needs the new pose before the sight's
    // queries run.
    physics->sync_transforms();
    frames(2);
    EXPECT_EQ(weapon->croshairs[1]->active_self(), c.red);
    EXPECT_EQ(weapon->croshairs[0]->active_self(), !c.red);
    EXPECT_FLOAT_EQ(rt::time_scale(), 0.5f) << "slow motion as on any aim at game";
    rt::destroy(deer);
    frames(1);
  }
}

TEST(MissionSights, EachGunLooksThroughItsOwnSight) {
  const std::map<std::string, std::string> expected = {
      {"@gun_pistol", "textures/iron_sight.png"},
      {"@gun_shotgun", "textures/iron_sight.png"},
      {"@gun_grenade", "textures/iron_sight.png"},
      {"@gun_rifle", "textures/red_dot_sight.png"},
      {"@gun_gatling", "textures/red_dot_sight.png"},
      {"@gun_missile", "textures/red_dot_sight.png"},
      {"@gun_sniper", "textures/scope_overlay.png"}};
  for (const char* scene : {"content/scenes/ordinary.json", "content/scenes/elite.json"}) {
    SCOPED_TRACE(scene);
    std::ifstream in(scene);
    ASSERT_TRUE(in);
    const nlohmann::json root = nlohmann::json::parse(in);
    std::map<std::string, std::string> sprite_of;  // overlay id to the sight image it shows
    std::map<std::string, std::string> sight_of;   // gun template to its overlay id
    // A std::function, so that the lambda can call itself. The contains() checks must come first,
    // since operator[] on a const json with a missing key is undefined.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& o) {
      if (o.is_object()) {
        if (o.contains("template") && o.contains("overrides") && o["overrides"].contains("Weapon"))
          sight_of[o["template"]] = o["overrides"]["Weapon"].value("ZoomScope", "");
        // Only direct children are searched for an Image. The id is stored with a leading "#" to
        // match the form of ZoomScope: id "scope" becomes "#scope".
        if (o.contains("id") && o.contains("children"))
          for (const auto& child : o["children"])
            for (const auto& c : child.value("components", nlohmann::json::array()))
              if (c.value("type", "") == "Image" && c.contains("sprite"))
                sprite_of["#" + o["id"].get<std::string>()] = c["sprite"];
      }
      if (o.is_object() || o.is_array())
        for (const auto& v : o)
          walk(v);
    };
    walk(root);
    // Catches a gun added to the scene, which the loop below would not notice because it visits
    // only the expected names.
    ASSERT_EQ(sight_of.size(), expected.size());
    for (const auto& [gun, sprite] : expected)
      EXPECT_EQ(sprite_of[sight_of[gun]], sprite) << gun;
  }
}

// Each gun as the scene holds it: the line along its bore through the muzzle crosses the aim
// ray where the guns are zeroed, so the barrel points at the crosshair rather than beside it.
TEST(MissionSights, EveryGunPointsAtTheCrosshair) {
  constexpr float kZeroedAt_m = 25;
  std::ifstream in("content/scenes/ordinary.json");
  ASSERT_TRUE(in);
  const rt::Json root = rt::Json::parse(in);
  int guns = 0;
  std::function<void(const rt::Json&)> walk = [&](const rt::Json& o) {
    if (o.is_object() && o.contains("overrides") && o["overrides"].contains("Weapon")) {
      // Drops the leading "@": "@gun_rifle" gives content/templates/gun_rifle.json.
      const std::string name = o["template"].get<std::string>().substr(1);
      std::ifstream t("content/templates/" + name + ".json");
      const rt::Json gun = rt::Json::parse(t);
      rt::Vec3 muzzle{0};
      for (const auto& c : gun["children"])
        if (c.value("id", "") == "muzzle")
          muzzle = {c["position"][0].get<float>(), c["position"][1].get<float>(),
                    c["position"][2].get<float>()};
      const auto& p = o["position"];
      const auto& r = o["rotation"];
      const rt::Quat turn = rt::euler(r[0].get<float>(), r[1].get<float>(), r[2].get<float>());
      // The muzzle offset is turned with the gun before the gun's position is added, which puts it
      // in the space where the aim ray runs along +z from the origin.
      const rt::Vec3 from =
          rt::Vec3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>()) + turn * muzzle;
      const rt::Vec3 bore = turn * rt::Vec3(0, 0, 1);
      const rt::Vec3 aim(0, 0, kZeroedAt_m);
      // Projects the aim point onto the bore line, which works because bore has unit length. An
      // unturned gun with its muzzle at (0.2, -0.2, 0.5) gets 24.5 along the bore, so nearest is
      // (0.2, -0.2, 25), 0.28 m off, and fails.
      const rt::Vec3 nearest = from + bore * rt::dot(aim - from, bore);
      EXPECT_LT(rt::distance(nearest, aim), 0.05f) << name;
      ++guns;
    }
    if (o.is_object() || o.is_array())
      for (const auto& v : o)
        walk(v);
  };
  walk(root);
  // Without this count the test would pass on a scene in which the walk found no guns.
  EXPECT_EQ(guns, 7);
}

}  // namespace
