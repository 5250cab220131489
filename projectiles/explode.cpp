/*
 * Scatters randomly sized copies of one object around its own position at start and throws them
 * outward with an impulse. Spawning fills the shared list pieces and pushing walks it, so the
 * order in on_start matters. Pieces and spawner are removed by separate timers, so either may
 * outlast the other.
 */
#include "projectiles/explode.h"

#include "runtime/core/engine.h"
#include "runtime/core/random.h"
#include "runtime/physics/rigid_body.h"

namespace game {
namespace {

constexpr double kPieceLife_s = 5;
constexpr float kPushRadius = 10;
constexpr float kUpwardsModifier = 0;
// Offsets are whole units in [-2, 2): a piece lies within -2 to +1 of the centre on each axis.
constexpr int kOffsetMin = -2;
constexpr int kOffsetMax = 2;

}  // namespace

void Explode::on_start() {
  spawn_pieces();
  push_pieces();  // only once every piece is out
  rt::destroy(&object(), lifetime);
}

void Explode::spawn_pieces() {
  if (!BlastPiece) return;
  const rt::Vec3 centre = transform().position();
  for (int i = 0; i < amount; ++i) {
    // Sizes run from a third of scale up to scale, so a scale of 3 gives pieces of 1 to 3.
    const float s = rt::random_float(scale / 3, scale);
    const int x = rt::random_int(kOffsetMin, kOffsetMax);
    const int y = rt::random_int(kOffsetMin, kOffsetMax);
    const int z = rt::random_int(kOffsetMin, kOffsetMax);
    rt::Object* piece = rt::spawn(*BlastPiece, centre + rt::Vec3(x, y, z), rt::identity_rotation());
    piece->transform().set_local_scale(rt::Vec3(s));
    pieces.push_back(piece);
    rt::destroy(piece, kPieceLife_s);
  }
}

void Explode::push_pieces() {
  const rt::Vec3 centre = transform().position();
  for (const rt::Ref<rt::Object>& piece : pieces) {
    if (!piece) continue;
    if (auto* rb = piece->get_component<rt::RigidBody>())
      rb->add_explosion_force(force, centre, kPushRadius, kUpwardsModifier,
                              rt::ForceMode::kImpulse);
  }
}

}  // namespace game
