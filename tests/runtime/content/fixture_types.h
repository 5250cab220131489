/*
 * Defines small components whose describe functions tell the type registry which fields and
 * methods content can set or bind. Register_fixture_types enters them under the names the JSON
 * uses as "type", so it has to run before such content is built or checked. HeadShot, Probe and
 * Recorder hold references to Health, which gives the tests something to resolve across objects.
 */
#pragma once
// Behaviour classes the content tests load from their fixture files.

#include <array>
#include <string>
#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/commands.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"

namespace content_test {

enum class Kind { kDeer, kLion, kBear };

}  // namespace content_test

// The names are listed in the order of the enumerators, so "Lion", at index 1, belongs to kLion. A
// new enumerator needs its name at the same position.
template <>
struct rt::EnumNames<content_test::Kind> {
  static constexpr std::array names{"Deer", "Lion", "Bear"};
};

namespace content_test {

struct Health : rt::Behaviour {
  int health = 100;
  void Heal(int amount) { health += amount; }
  // A command method: "full" and "half" are its table, anything else is refused in content.
  void Order(const std::string& command);
  void fill() { health = 100; }
  void halve() { health /= 2; }
  static std::span<const rt::Command<Health>> commands();
  static void describe(rt::TypeBuilder<Health>& t) {
    // The command names given to content come from the same table that Order dispatches on, so the
    // two cannot drift apart.
    t.field("health", &Health::health)
        .method("Heal", &Health::Heal)
        .method("Order", &Health::Order)
        .commands(rt::command_names(commands()));
  }
};

inline std::span<const rt::Command<Health>> Health::commands() {
  // Static storage keeps the table alive after the return, which the span needs because it owns
  // nothing.
  static constexpr rt::Command<Health> kCommands[] = {{"full", &Health::fill},
                                                      {"half", &Health::halve}};
  return kCommands;
}

inline void Health::Order(const std::string& command) {
  rt::dispatch_command(*this, commands(), command);
}

struct HeadShot : rt::Behaviour {
  float damage = 1;
  rt::Ref<Health> owner;
  static void describe(rt::TypeBuilder<HeadShot>& t) {
    t.field("damage", &HeadShot::damage).field("owner", &HeadShot::owner);
  }
};

// One field of every kind content can set.
struct Probe : rt::Behaviour {
  bool flag = false;
  int count = 7;
  float speed = 1.5f;
  std::string label = "none";
  rt::Vec3 offset{0, 0, 0};
  rt::Color tint{1, 1, 1, 1};
  rt::Quat turn = rt::identity_rotation();
  Kind kind = Kind::kDeer;
  rt::Ref<rt::Object> target;
  rt::Ref<Health> health;
  std::vector<rt::Ref<rt::Object>> waypoints;
  rt::MethodBinding on_click;

  static void describe(rt::TypeBuilder<Probe>& t) {
    t.field("flag", &Probe::flag)
        .field("count", &Probe::count)
        .field("speed", &Probe::speed)
        .field("label", &Probe::label)
        .field("offset", &Probe::offset)
        .field("tint", &Probe::tint)
        .field("turn", &Probe::turn)
        .field("kind", &Probe::kind)
        .field("target", &Probe::target)
        .field("health", &Probe::health)
        .field("waypoints", &Probe::waypoints)
        .field("on_click", &Probe::on_click);
  }
};

// Records in its create hook what its reference points to, and counts the hooks of every
// Recorder.
struct Recorder : rt::Behaviour {
  rt::Ref<Health> watched;
  // Stays -1 until the create hook has run; the hook then stores the watched health, or -2 if the
  // reference is empty.
  int health_seen = -1;
  // One counter shared by all Recorders and kept between tests, so a test that reads it has to
  // reset it first.
  static inline int creates = 0;

  void on_create() override {
    ++creates;
    health_seen = watched ? watched->health : -2;
  }
  static void describe(rt::TypeBuilder<Recorder>& t) { t.field("watched", &Recorder::watched); }
};

inline void register_fixture_types() {
  auto& registry = rt::TypeRegistry::get();
  registry.add<Health>("Health");
  registry.add<HeadShot>("HeadShot");
  registry.add<Probe>("Probe");
  registry.add<Recorder>("Recorder");
}

}  // namespace content_test
