#pragma once
// The way back from a freeze: a bullet-camera shot that misses gives the hunt back, and the
// animals it stopped walk, run, patrol and charge again from where they stood.

namespace game {

// Switches the navigation agent, the behaviour and the animation of every frozen animal on again.
// A frozen animal is one whose movement behaviour (agantMove, Attacking, Idle_Walk,
// RandomPetroling) is switched off on an active object: nothing else switches them off.
void thaw_frozen_animals();

}  // namespace game
