// Peak memory of whole runs: the built tundra run as a child process, and its peak resident set
// read from wait4's resource usage when it exits.
//   BM_PeakMemory/ordinary:0    `--offscreen --mission ordinary:0 --max-frames 600`, real
//                               rendering on the EGL surface (goal: below 250 MB), five runs
//   the other runs              the elite scene offscreen, and headless runs that
//                               show the share of GL (llvmpipe's buffers and compiled shaders)
//   BM_MissionPeak/<mission>    every mission of both tracks (as many as the mission scenes'
//                               controllers list) and the menu, offscreen, two runs each
//   peak_mib                    the largest peak of the runs, in MiB
//   lowest_peak_mib             the smallest: with llvmpipe the peak of the same run can vary
//                               with how far the game runs ahead of the rasteriser threads
//   wall_ms                     the median wall time of a run

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/child_process.h"
#include "bench/game_harness.h"

namespace {

constexpr int kRuns = 5;
constexpr int kMissionRuns = 2;
constexpr const char* kFrames = "600";

struct MemoryCase {
  std::string name;
  std::vector<std::string> args;
};

std::vector<std::string> mission_run(const char* platform, const char* mission) {
  return {platform, "--mission", mission, "--max-frames", kFrames};
}

const std::vector<MemoryCase>& memory_cases() {
  static const std::vector<MemoryCase> cases = {
      {"ordinary:0", mission_run("--offscreen", "ordinary:0")},
      {"elite:0", mission_run("--offscreen", "elite:0")},
      {"ordinary:0_headless", mission_run("--headless", "ordinary:0")},
      {"menu_headless", {"--headless", "--scene", "1", "--max-frames", kFrames}},
  };
  return cases;
}

// The menu and every mission, offscreen.
std::vector<MemoryCase> mission_cases() {
  std::vector<MemoryCase> cases = {
      {"menu", {"--offscreen", "--scene", "1", "--max-frames", kFrames}}};
  for (const bench::Mission& m : bench::all_missions())
    cases.push_back({m.name(), mission_run("--offscreen", m.name().c_str())});
  return cases;
}

void BM_PeakMemory(benchmark::State& state, const MemoryCase& run) {
  bench::TempFolder folder("tundra-bench-memory");
  long peak_kb = 0;
  long lowest_kb = 0;
  std::vector<double> wall_ms;
  for (auto _ : state) {
    const bench::ChildRun r = bench::run_tundra(run.args, folder);
    if (!r.ran || r.exit_code != 0) {
      state.SkipWithError(("tundra did not run cleanly: exit code " + std::to_string(r.exit_code) +
                           " (" + bench::tundra_path() + ")")
                              .c_str());
      return;
    }
    peak_kb = std::max(peak_kb, r.peak_rss_kb);
    lowest_kb = lowest_kb == 0 ? r.peak_rss_kb : std::min(lowest_kb, r.peak_rss_kb);
    wall_ms.push_back(r.wall_ms);
    state.SetIterationTime(r.wall_ms / 1000);
  }
  state.counters["peak_mib"] = static_cast<double>(peak_kb) / 1024;
  state.counters["lowest_peak_mib"] = static_cast<double>(lowest_kb) / 1024;
  state.counters["wall_ms"] = bench::percentile(wall_ms, 0.5);
}

}  // namespace

int main(int argc, char** argv) {
  for (const MemoryCase& run : memory_cases())
    benchmark::RegisterBenchmark(("BM_PeakMemory/" + run.name).c_str(), BM_PeakMemory, run)
        ->Iterations(kRuns)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  for (const MemoryCase& run : mission_cases())
    benchmark::RegisterBenchmark(("BM_MissionPeak/" + run.name).c_str(), BM_PeakMemory, run)
        ->Iterations(kMissionRuns)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
