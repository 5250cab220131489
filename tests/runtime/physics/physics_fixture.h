#pragma once
// A real engine with a physics world and an empty live scene built in code, plus helpers to place
// colliders and a behaviour that records the contacts it is told about.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/core/engine.h"
#include "runtime/physics/character_controller.h"
#include "runtime/physics/colliders.h"
#include "runtime/physics/physics_types.h"
#include "runtime/physics/physics_world.h"
#include "runtime/physics/rigid_body.h"

namespace physics_test {

// Remembers every collision hook call of its object.
class ContactLog : public rt::Behaviour {
 public:
  std::vector<rt::Collision> begun;
  void on_collision(const rt::Collision& c) override { begun.push_back(c); }
  // The names of the other objects, in order.
  std::vector<std::string> others() const {
    std::vector<std::string> out;
    for (const auto& c : begun)
      out.push_back(c.other ? c.other->name() : "?");
    return out;
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() {
    rt::register_physics_types();
    rt::TypeRegistry::get().add<ContactLog>("ContactLog");
    engine_ = std::make_unique<rt::Engine>();
    world_ = std::make_unique<rt::PhysicsWorld>();
    engine_->add_system(world_.get());
    engine_->set_scene_builder([](int, rt::Scene&) { return true; });
  }
  ~PhysicsTest() override {
    world_.reset();
    engine_.reset();
  }

  rt::Object* make(const std::string& name, rt::Vec3 position, rt::Object* parent = nullptr) {
    rt::Object* o = engine_->scene().create_object(name, parent);
    if (parent) {
      o->transform().set_local_position(position);
    } else {
      o->transform().set_position(position);
    }
    return o;
  }
  // An object of the scene by path ("Root/Child").
  rt::Object* scene_object(const std::string& path) { return engine_->scene().find_path(path); }
  rt::BoxCollider* box(rt::Object* o, rt::Vec3 size, rt::Vec3 center = rt::Vec3(0)) {
    auto* c = o->add_component<rt::BoxCollider>();
    c->size = size;
    c->center = center;
    return c;
  }
  rt::SphereCollider* sphere(rt::Object* o, float radius) {
    auto* c = o->add_component<rt::SphereCollider>();
    c->radius = radius;
    return c;
  }
  // A box at `position` that never moves.
  rt::Object* wall(const std::string& name, rt::Vec3 position, rt::Vec3 size) {
    rt::Object* o = make(name, position);
    box(o, size);
    return o;
  }
  rt::RigidBody* body(rt::Object* o, bool kinematic = false) {
    auto* b = o->add_component<rt::RigidBody>();
    b->is_kinematic = kinematic;
    return b;
  }
  ContactLog* contact_log(rt::Object* o) { return o->add_component<ContactLog>(); }
  void frames(int n, double dt = 0.02) {
    for (int i = 0; i < n; ++i)
      engine_->run_frame(dt);
  }
  rt::PhysicsWorld& world() { return *world_; }

  std::unique_ptr<rt::Engine> engine_;
  std::unique_ptr<rt::PhysicsWorld> world_;
};

}  // namespace physics_test
