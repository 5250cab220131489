#pragma once
// The frame loop: runs the engine's frames on a platform until the game ends, and lets a script
// advance it a few frames at a time.

#include <cstdint>
#include <functional>
#include <optional>

#include "app/script.h"
#include "runtime/core/engine.h"
#include "runtime/platform/platform.h"

namespace app {

// Why the loop stopped running frames.
enum class LoopEnd { kRunning, kQuit, kWindowClosed, kMaxFrames, kSceneFailed };

// How frames are timed and how many may run.
struct LoopSettings {
  // Simulated seconds per frame; unset: the platform's measured real frame time.
  std::optional<double> frame_dt;
  // Frames to run at most; unset: no limit.
  std::optional<int64_t> max_frames;
};

// Runs frames with a fixed or measured frame time and stops for good at the first end condition.
class RunLoop : public ScriptContext {
 public:
  RunLoop(rt::Engine& engine, rt::Platform& platform, LoopSettings settings);

  bool run_frames(int64_t count) override;
  bool run_seconds(double seconds) override;
  rt::Platform& platform() override { return platform_; }
  std::optional<double> fixed_frame_dt() const override { return settings_.frame_dt; }

  // Runs frames until the game ends. A window run in a browser runs one frame per animation
  // frame of the page instead, and this call does not return (the page's event loop goes on;
  // what the caller holds on its stack stays alive): `browser_end` is called once the game ends.
  void run_to_end(std::function<void()> browser_end = {});
  LoopEnd end() const { return end_; }
  int64_t frames_run() const { return frames_run_; }

 private:
  // Runs one frame if the game goes on; false once it has ended.
  bool step();
  // The browser's animation-frame callback: one frame, or the end of the run.
  static void browser_frame(void* loop);
  LoopEnd check_end() const;

  rt::Engine& engine_;
  rt::Platform& platform_;
  LoopSettings settings_;
  LoopEnd end_ = LoopEnd::kRunning;
  int64_t frames_run_ = 0;
  std::function<void()> browser_end_;
};

}  // namespace app
