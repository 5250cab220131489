#pragma once
// The process exit codes the game promises to scripts and CI.

namespace app {

enum ExitCode : int {
  kExitOk = 0,
  // Bad command-line arguments, an unreadable script or bad content, or a window asked for where
  // there is no display; one line says which (and names --offscreen and --headless for the last).
  kExitBadInput = 2,
  kExitPlatformFailed = kExitBadInput,
  // An expect line of the script did not hold; one line names it.
  kExitExpectFailed = 3,
  // --autoplay: the bot did not clear every mission it set out to play; its summary says how many.
  kExitAutoplayFailed = 4,
  // A headless or scripted run otherwise fine whose last save of the preference store failed: the
  // progress it made is not on disk. The log says why.
  kExitSaveFailed = 5,
};

}  // namespace app
