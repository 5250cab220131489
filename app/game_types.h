#pragma once
// Registration of every component class (runtime and game) and of the game's class-level statics.

// Registers every runtime and game component class with the type registry (idempotent).
void register_game_types();
// Registers the statics of the game classes for the state dump.
void register_game_statics();
