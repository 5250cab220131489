#pragma once
// The process exit codes the game promises to scripts and CI.

namespace rt::app {

enum ExitCode : int {
  kExitOk = 0,
  // The platform could not start (no display, a build without graphics): neither the arguments
  // nor the content are at fault.
  kExitPlatformFailed = 1,
  // Bad command-line arguments, an unreadable script or bad content; one line says which.
  kExitBadInput = 2,
  // An expect line of the script did not hold; one line names it.
  kExitExpectFailed = 3,
};

}  // namespace rt::app
