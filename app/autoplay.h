#pragma once
// The --autoplay bot: it plays from the store it finds (an empty one: the first mission) through
// the ordinary track and then the elite track, with the touches and buttons a player uses. It
// prints one line per mission attempt and a summary to stdout.

#include "app/options.h"
#include "app/script.h"

namespace app {

// Plays as `options` ask (with --mission: that one mission only) on the running game; returns
// the exit code: kExitOk when every mission it set out to play was cleared, else
// kExitAutoplayFailed.
int run_autoplay(const Options& options, ScriptContext& context);

}  // namespace app
