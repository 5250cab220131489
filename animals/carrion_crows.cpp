#include "animals/carrion_crows.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/engine.h"
#include "targets/carcass.h"

namespace game {
namespace {

constexpr float kDegrees = 3.14159265f / 180;
constexpr float kLookEveryS = 0.5f;  // a carcass falls for seconds: two looks a second find it

}  // namespace

void CircleOver::describe(rt::TypeBuilder<CircleOver>& t) {
  t.field("centre", &CircleOver::centre)
      .field("radius", &CircleOver::radius)
      .field("speed", &CircleOver::speed)
      .field("angle", &CircleOver::angle)
      .field("bobHeight", &CircleOver::bobHeight);
}

void CircleOver::on_frame() {
  angle = std::fmod(angle + speed * rt::delta_time(), 360.0f);
  const float a = angle * kDegrees;
  const rt::Vec3 out(std::cos(a), 0, std::sin(a));
  // Going round the way `speed` turns: the tangent, and a bank of 20 degrees into the circle.
  const float way = speed >= 0 ? 1.0f : -1.0f;
  const rt::Vec3 along = rt::Vec3(-out.z, 0, out.x) * way;
  const rt::Vec3 at = centre + out * radius + rt::Vec3(0, bobHeight * std::sin(2 * a), 0);
  const rt::Quat heading = rt::look_rotation(along);
  transform().set_position_and_rotation(at, heading * rt::angle_axis(-20 * way, {0, 0, 1}));
}

void CarrionCrows::describe(rt::TypeBuilder<CarrionCrows>& t) {
  t.field("crow", &CarrionCrows::crow)
      .field("perCarcass", &CarrionCrows::perCarcass)
      .field("arriveSeconds", &CarrionCrows::arriveSeconds)
      .field("height", &CarrionCrows::height);
}

void CarrionCrows::on_frame() {
  if ((until_look_s_ -= rt::delta_time()) <= 0) {
    until_look_s_ = kLookEveryS;
    look_for_carcasses();
  }
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    it->left_s -= rt::delta_time();
    if (it->left_s > 0 && it->carcass) {
      ++it;
      continue;
    }
    if (it->carcass) send_crows(*it->carcass);
    it = waiting_.erase(it);
  }
}

// A new carcass is one still falling (its CarcassFall is there for its first seconds).
void CarrionCrows::look_for_carcasses() {
  std::erase_if(seen_, [](const rt::Ref<rt::Object>& c) { return !c; });
  for (CarcassFall* fall : rt::find_all_of_type<CarcassFall>()) {
    rt::Object* carcass = &fall->object();
    if (std::find(seen_.begin(), seen_.end(), rt::Ref<rt::Object>(carcass)) != seen_.end())
      continue;
    seen_.emplace_back(carcass);
    waiting_.push_back({carcass, arriveSeconds});
  }
}

// The birds of one carcass spread round its circle, each at its own height, radius and pace,
// varied by the carcass's place rather than by the game's random generator.
void CarrionCrows::send_crows(const rt::Object& carcass) {
  if (!crow) return;
  const rt::Vec3 below = carcass.transform().position();
  const float seed = std::fabs(std::sin(below.x * 0.37f + below.z * 0.71f));
  for (int k = 0; k < perCarcass; ++k) {
    rt::Object* bird = rt::spawn(*crow, below, rt::identity_rotation());
    auto* flight = bird ? bird->get_component<CircleOver>() : nullptr;
    if (!flight) continue;
    const float f = static_cast<float>(k);
    flight->centre = below + rt::Vec3(0, height + 1.3f * f + seed, 0);
    flight->radius = 4 + 1.5f * f + 2 * seed;
    flight->speed = (k % 2 ? -1.0f : 1.0f) * (38 + 9 * f + 10 * seed);
    flight->angle = 360 * (f / static_cast<float>(perCarcass) + seed);
    flight->on_frame();  // on its circle from its first drawn frame
  }
}

}  // namespace game
